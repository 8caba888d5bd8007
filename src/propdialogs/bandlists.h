#pragma once

#include "engine/qrenums.h"

#include <QList>
#include <QString>

#include <functional>

class Component;
class TQuickRep;

// What the band dialogs' lists offer, apart from the widgets: every entry says which
// component it stands for (none for the "None" entry), so a list of any length maps
// back without a table of fixed size, and list positions never stand for values.
struct ComponentChoice
{
    QString text;
    Component *component = nullptr;
};

namespace BandLists {

// The name a nameless band shows.
inline constexpr char16_t kNameless[] = u"-?-";

// "None" and then every band owned by `form` that `accept` lets through (all when empty)
// except `self`, by name, in the form's order.
QList<ComponentChoice> bandChoices(const Component *form, const Component *self, const QString &noneText,
                                   const std::function<bool(Component *)> &accept = {});
// The same with only plain bands (neither child, group nor sub-detail).
QList<ComponentChoice> plainBandChoices(const Component *form, const Component *self, const QString &noneText);
// "None", the report (its dataset's name, or "Report" without one) and every sub-detail
// band owned by `form` except `self`.
QList<ComponentChoice> masterChoices(const Component *form, const TQuickRep *report, const Component *self,
                                     const QString &noneText);
// The entry standing for `component`; 0 (None) when there is none.
int indexOf(const QList<ComponentChoice> &choices, const Component *component);

// The band types of the band dialog's type list, in list order.
QList<QR::TQRBandType> typeOrder();

// Which page options a band type allows (a disallowed one is unchecked and disabled).
struct PageOptions
{
    bool forceNewPage = true;
    bool forceNewColumn = true;
    bool notOnFirstPage = true;
    bool oddEvenPages = true;
    bool notOnLastPage = false;
    bool alignToBottom = true;
};
// For a type outside the list (sub-detail, overlay, none chosen) nothing is restricted.
PageOptions pageOptions(int typeListIndex);

} // namespace BandLists
