#pragma once

#include "../support/barelist.h"

#include <QString>
#include <QStringList>

#include <functional>

class Component;
class TDataSet;
class TQRBand;
class TQRDBText;
class TQRLabel;
class TQRSysData;
class TQuickRep;

// The benchmark's list: six data fields of the bookings table in one detail band, a page
// header with the column titles and a page footer with the page number, on A4. The
// records come from the table itself or from a query of all its records.
// The numbers are the hand-painted list's, so that both print the same pages.
namespace BenchList {
using BareList::kColumnLeft;
using BareList::kColumnWidth;
using BareList::kDetailHeight;
using BareList::kFooterHeight;
using BareList::kHeaderHeight;

// What makes the list's bands and elements: the engine's classes, or those of the report
// files the designer writes.
struct Makers {
    std::function<TQRBand *(Component *owner)> band;
    std::function<TQRLabel *(Component *owner)> label;
    std::function<TQRDBText *(Component *owner)> dbText;
    std::function<TQRSysData *(Component *owner)> sysData;
};
Makers engineMakers();

TDataSet *bookings(Component *owner, const QString &dataFolder, bool query);
TQuickRep *build(Component *owner, TDataSet *bookings);
// The bands and elements of the list on `report`, made by `makers` with `owner`.
void addBands(Component *owner, TQuickRep *report, TDataSet *bookings, const Makers &makers);
} // namespace BenchList
