#pragma once

struct PrintContext;
class TVARazeraDBImage;
class TVARazeraExpr;
class TVARazeraLabel;

// The element printing that replaces the engine's for a kind (see elementprinting.h).

// A label or calculated value with a Degree: one line of text rotated about the corner
// LayoutRotatedText finds, clipped to the element, on the element's background, with its
// frame. AutoSize makes the element the rotated text's bounding box. The calculated value
// shows rotatedCaption() and resets after the print with ResetAfterPrint.
void printRotatedLabel(TVARazeraLabel *label, PrintContext &ctx);
void printRotatedExpr(TVARazeraExpr *expr, PrintContext &ctx);

// A picture from a field: the engine's printing for a blob field, else the picture file the
// field names, stretched into the element (an empty picture then fills it with the element's
// colour) or at its own size from the top left or centred, clipped to the element; the frame
// on top.
void printPictureFromFile(TVARazeraDBImage *image, PrintContext &ctx);
