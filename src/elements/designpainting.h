#pragma once

#include <QRect>
#include <QSize>

class QObject;

// What the designer's views paint for the design classes beyond the engine's drawing, as
// facts the views read (the painting itself belongs to the designer surface).

// After its engine drawing an element paints its engine frame (the Frame property) at the
// zoom, then the designer's component frame (when the designer shows them). Not every
// class paints both.
struct ElementFramePainting {
    bool engineFrame = false;
    bool componentFrame = false;
    // The engine frame's rectangle is the client rectangle one pixel narrower and lower.
    bool frameRectShrunk = false;
};

// For the ten element classes; nothing for anything else.
ElementFramePainting framePaintingOf(const QObject *element);
// The rectangle the engine frame is painted around, from the element's client rectangle.
QRect engineFrameRect(const QObject *element, const QRect &clientRect);
// Where a band's or the report's design background goes at `zoom` percent: (dx, dy) and the
// picture's size in unzoomed pixels, each corner scaled and rounded (halves to even).
QRect designBackgroundRect(const QSize &picture, int dx, int dy, int zoom);
