#pragma once

#include <QString>
#include <QStringList>

class Component;
class TDBISAMTable;
class TQuickRep;

// The benchmark's list: six data fields of the bookings table in one detail band, a page
// header with the column titles and a page footer with the page number, on A4.
namespace BenchList {
extern const QStringList kFields;
extern const double kColumnLeft[6];     // design pixels from the left margin
constexpr double kColumnWidth = 110;
constexpr double kHeaderHeight = 24;
constexpr double kDetailHeight = 18;
constexpr double kFooterHeight = 24;

TDBISAMTable *bookingsTable(Component *owner, const QString &dataFolder);
TQuickRep *build(Component *owner, TDBISAMTable *bookings);
} // namespace BenchList
