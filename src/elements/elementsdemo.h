#pragma once

#include <QString>

class Component;
class TDesignQuickReport;

// A report built from the design-time classes over the demo database's bookings (the
// first 60, ordered by room), showing what the design elements add to the engine:
// - a title with a rotated label and a memo whose lines carry "%%expression%%" parts and
//   a "%DEL" line;
// - a detail band whose room suppresses repeated values (again at the top of each page)
//   and whose price prints blank when zero;
// - a page footer that leaves the last page (NotOnLastPage; the run adds the summary
//   band that tells the last page) and a band printed only on even pages.
// Everything is owned by `form` (a plain loader too, which applies the bands' print
// rules); `dataFolder` holds the demo database.
TDesignQuickReport *BuildElementsDemo(Component *form, const QString &dataFolder);
