#pragma once

#include <QString>

class Component;
class TQuickRep;

// The bookings list that `quillon-cli render-demo`, the benchmarks and the tests render
// over the demo database: a title, a page header with column titles, a group per room with
// a header and a footer holding the count and the total price, a detail band with data
// fields and a notes field that wraps and stretches, a page footer with the page number
// and a summary with the totals. Everything is owned by `owner`; the bookings table reads
// "bookings.DAT" in `dataFolder` in room order.
namespace DemoReport {
TQuickRep *buildBookingsList(Component *owner, const QString &dataFolder);
} // namespace DemoReport
