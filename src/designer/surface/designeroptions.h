#pragma once

#include "core/colors.h"
#include "core/vcl.h"

#include <QFont>

// The designer's display and grid settings the options dialog edits and the surface
// shows: band captions and their font, element frames, the snapping grid and the arrow
// key step, the undo depth. The designer engine holds them; the surface reads a copy.
struct DesignerOptions {
    bool showBandNames = true;
    QFont bandNameFont;
    // The captions' colour (the band-name font's own; the font dialog leaves it alone).
    TColor bandNameColor = Colors::clSilver;
    // Quarter turns (clockwise, 0 to 3) of the captions: turned, a caption runs down the
    // band's left edge and leaves the band's contents readable.
    int bandNameRotation = 0;
    bool showComponentFrames = true;
    Vcl::TPenStyle componentFrameStyle = Vcl::psDot;
    TColor componentFrameColor = Colors::clGray;
    // Drags snap to this grid (a size below 1 snaps nothing).
    int gridSizeX = 4;
    int gridSizeY = 4;
    // Arrow keys move and size by this much.
    int keyboardMoveX = 1;
    int keyboardMoveY = 1;
    int undoLevels = 1;
    // The grid drawn on the bands as dots.
    bool showGrid = false;
    int minElementWidth = 5;
    int minElementHeight = 5;

    bool operator==(const DesignerOptions &) const = default;
};
