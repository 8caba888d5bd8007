#pragma once

#include <QString>
#include <QStringList>

class Component;
class TDataSet;
class TQuickRep;

// The benchmark's list: six data fields of the bookings table in one detail band, a page
// header with the column titles and a page footer with the page number, on A4. The
// records come from the table itself or from a query of all its records.
namespace BenchList {
extern const QStringList kFields;
extern const double kColumnLeft[6];     // design pixels from the left margin
constexpr double kColumnWidth = 110;
constexpr double kHeaderHeight = 24;
constexpr double kDetailHeight = 18;
constexpr double kFooterHeight = 24;

TDataSet *bookings(Component *owner, const QString &dataFolder, bool query);
TQuickRep *build(Component *owner, TDataSet *bookings);
} // namespace BenchList
