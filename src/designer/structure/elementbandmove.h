#pragma once

#include <QList>

class TQRCustomBand;
class TQRModelObject;
class TQRepDesigner;

// Moving elements from their band onto another one, as the structure tree's drag does.
//
// One change the user can undo: the report is marked modified (the undo step) once,
// before anything moves. Elements keep their place within the new band as far as they
// fit: Left and Top stay, taken back only as far as needed to lie inside the band
// (never above or left of its corner). They land in front of the band's elements and
// end up selected, in the order given.
//
// Refused, with nothing changed and nothing recorded, when any of them is protected
// against moving (BlockMove): the engine tells the user which one, as a refused drag on
// the page does. Elements already on `band`, bands and anything not on a band of this
// report are left out; with none left nothing happens. Returns how many moved.
namespace ElementBandMove {
int moveToBand(TQRepDesigner &designer, const QList<TQRModelObject *> &elements, TQRCustomBand *band);
}
