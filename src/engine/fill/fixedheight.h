#pragma once

#include <QMetaObject>

class TQRPrintable;

// Whether a printable can only ever ask the measuring pass for its own box: it does not
// stretch, and nothing of the user's (an OnPrint handler) runs while its text is made, so
// it makes no difference when that happens. The fill then takes the band's height from
// the boxes and prints such a band in one pass.
//
// A class that knows this of itself registers a test. The test is looked up for the
// printable's own class only: a derived class may print differently (and registers its
// own test if it can). Printables of other classes are always printed to be measured.
using FixedHeightTest = bool (*)(const TQRPrintable *printable);
void registerFixedHeight(const QMetaObject &printableClass, FixedHeightTest test);
bool hasFixedHeight(const TQRPrintable *printable);

// The engine's labels, data fields and system data without AutoStretch and without an
// OnPrint handler; for derived classes that print as these do.
bool fixedHeightLabel(const TQRPrintable *printable);
