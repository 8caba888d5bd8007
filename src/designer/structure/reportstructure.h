#pragma once

#include <QList>
#include <QSet>
#include <QString>

#include <functional>

class TQRCustomBand;
class TQRModelObject;
class TQuickRep;

// The report as the structure tree shows it: its bands in the order they print (the band
// stack's order: page header, title, column header, groups outermost first, sub-details
// with their header and footer, the detail, group footers innermost first, summary, page
// footer, every child band right after its parent, bands that never print last), each with
// its elements from the top, then from the left. Elements that lie on the page itself
// rather than on a band come after the bands, in the same order.
//
// What a row says: the kind, the name, and in parentheses a short hint of what it shows
// (the data field, the expression, the caption's first line). Hidden: an element or band
// switched off (Enabled or EditorEnabled false) or a band the fill never reaches (a child
// of no band, a sub-detail without dataset, a second band of a kind that prints once, a
// group header or footer that belongs to no group). Locked: any protection flag set.
namespace ReportStructure {

struct Band {
    TQRCustomBand *band = nullptr;
    QList<TQRModelObject *> elements;
};

struct Layout {
    QList<Band> bands;
    QList<TQRModelObject *> onPage;            // elements placed on the report itself
    QSet<const TQRModelObject *> hidden;       // see isHidden
};

Layout of(const TQuickRep *report);

// Texts of the rows: `key` of the language file, `builtIn` when it has none.
using TextLookup = std::function<QString(const QString &key, const QString &builtIn)>;

// "Label HeadingLabel (Rooms)", "Detail DetailBand1", "Data field RoomField (bookings.Room)".
QString rowText(const TQRModelObject *object, const TextLookup &texts = {});
// The kind alone ("Label", "Page header", "Group header").
QString kindText(const TQRModelObject *object, const TextLookup &texts = {});

// Whether the object does not print: switched off, a band the fill never prints, or an
// element of such a band.
bool isHidden(const TQRModelObject *object, const TQuickRep *report);
// The protection flags that are set (BlockDelete, BlockMove, ...); empty: not locked.
QStringList locks(const TQRModelObject *object);

} // namespace ReportStructure
