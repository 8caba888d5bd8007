#pragma once

#include <QList>
#include <QRectF>

class TQRCustomBand;
class TQuickRep;

// Where a designer shows a report's bands: one below the other from the top margin, in
// the order the fill prints them, each as wide as it prints. The design page and the
// first printed page then agree: an element at (x, y) on a band prints at the band's
// place plus (x, y).
//
// Order from the top: page header, title, column header, group headers (outermost, the
// topmost, first), sub-details that print before the detail, the detail, the other
// sub-details (each between its header and footer band), the group footers (innermost
// first), the summary, the page footer, the overlay; every child band right below its
// parent (a chain of children in its order); bands of the same kind keep their order
// from the top. Bands the fill never prints (a footer of no group, a child of no parent)
// follow at the end, so that the user still sees and can fix them.
//
// Widths: the page header, title, summary, page footer and overlay span the printable
// width between the margins; column header, groups, detail and sub-details (with their
// headers, footers and children) one column of the page. Heights are the bands' own.
namespace BandStack {
struct Place {
    TQRCustomBand *band = nullptr;
    QRectF rect;   // design pixels on the page
};

QList<Place> layout(const TQuickRep *report);
// Moves and widens the bands to their places (one change announcement); true when any
// band moved.
bool apply(TQuickRep *report);
// The height of a new band: one line of the report's font with a little room above and
// below, in design pixels (whole pixels).
double newBandHeight(const TQuickRep *report);
} // namespace BandStack
