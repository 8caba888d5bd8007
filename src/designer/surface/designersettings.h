#pragma once

#include "designeroptions.h"

class DesignSurface;
class TQRepDesigner;

// The designer engine's display and grid settings as the options dialog and the surface
// see them.
DesignerOptions optionsOf(const TQRepDesigner &designer);
// Writes them back, in the dialog's order (band-name font, grid and key steps, undo depth,
// frame colour, band names, frames, frame style).
void applyOptions(TQRepDesigner &designer, const DesignerOptions &options);

// View ▸ Options: the dialog over `surface` for its engine and report; on OK the engine,
// the report and the surface (its grid switch) take the values and the surface repaints.
// True on OK.
bool EditDesignerOptions(DesignSurface *surface);
