/*
 * Works out what the band dialogs' lists contain and which options a band type allows, without
 * touching a widget. The choice functions put the None entry first, which gives indexOf() a
 * position 0 to fall back on. plainBandChoices() and masterChoices() filter through bandChoices(),
 * and pageOptions() takes positions in typeOrder(), so that order must match the list on screen.
 */
#include "bandlists.h"

#include "elements/designbands.h"

#include "engine/bands.h"
#include "engine/quickrep.h"

namespace BandLists {

namespace {

QString bandText(const Component *band)
{
    return band->name().isEmpty() ? QString::fromUtf16(kNameless) : band->name();
}

} // namespace

QList<ComponentChoice> bandChoices(const Component *form, const Component *self, const QString &noneText,
                                   const std::function<bool(Component *)> &accept)
{
    // None goes in before `form` is checked, so the list has an entry 0 even without a form.
    QList<ComponentChoice> choices{{noneText, nullptr}};
    if (!form)
        return choices;
    for (Component *c : form->components()) {
        if (c == self || !qobject_cast<TQRCustomBand *>(c))
            continue;
        if (accept && !accept(c))
            continue;
        choices.append({bandText(c), c});
    }
    return choices;
}

QList<ComponentChoice> plainBandChoices(const Component *form, const Component *self, const QString &noneText)
{
    return bandChoices(form, self, noneText, [](Component *c) { return qobject_cast<TQRBand *>(c) != nullptr; });
}

QList<ComponentChoice> masterChoices(const Component *form, const TQuickRep *report, const Component *self,
                                     const QString &noneText)
{
    QList<ComponentChoice> choices{{noneText, nullptr}};
    if (report) {
        const QString text = report->dataSet() ? report->dataSet()->name() : QStringLiteral("Report");
        // ComponentChoice holds a pointer to a non-const component, hence the cast; the report is
        // not changed here.
        choices.append({text, const_cast<TQuickRep *>(report)});
    }
    const auto subDetails =
        bandChoices(form, self, noneText, [](Component *c) { return qobject_cast<TQRSubDetail *>(c) != nullptr; });
    // bandChoices() brings a None entry of its own, which mid(1) drops: from None, A, B only A and
    // B are added after the report.
    choices.append(subDetails.mid(1));
    return choices;
}

int indexOf(const QList<ComponentChoice> &choices, const Component *component)
{
    if (!component)
        return 0;
    for (int i = 0; i < choices.size(); ++i)
        if (choices[i].component == component)
            return i;
    // A component that is not offered also shows as None.
    return 0;
}

QList<QR::TQRBandType> typeOrder()
{
    return {QR::rbTitle, QR::rbPageHeader, QR::rbColumnHeader, QR::rbDetail,
            QR::rbGroupHeader, QR::rbGroupFooter, QR::rbSummary, QR::rbPageFooter};
}

PageOptions pageOptions(int typeListIndex)
{
    PageOptions o;
    const QList<QR::TQRBandType> order = typeOrder();
    // Catches the -1 of an empty selection too. Only notOnLastPage has to be set, because its
    // default is false and the others start as true.
    if (typeListIndex < 0 || typeListIndex >= order.size()) {
        o.notOnLastPage = true;
        return o;
    }
    switch (order[typeListIndex]) {
    case QR::rbTitle:
        o.forceNewPage = o.forceNewColumn = o.notOnFirstPage = o.oddEvenPages = false;
        break;
    case QR::rbPageHeader:
    case QR::rbColumnHeader:
        o.forceNewPage = o.forceNewColumn = false;
        break;
    case QR::rbDetail:
        o.notOnFirstPage = o.oddEvenPages = false;
        break;
    // Position 7 loses both force options and alignToBottom, keeps the odd and even pages, and is
    // the only listed type that gains notOnLastPage.
    case QR::rbPageFooter:
        o.forceNewPage = o.forceNewColumn = o.alignToBottom = false;
        o.notOnLastPage = true;
        break;
    // Group header, group footer and summary keep the defaults.
    default:
        break;
    }
    return o;
}

} // namespace BandLists
