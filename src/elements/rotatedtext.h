#pragma once

#include "core/vcl.h"

// Where a rotated text goes inside its element (LayoutRotatedText). Pure arithmetic on
// whole pixels, so it can be checked by tables:
// - `textWidth`, `textHeight`: the unrotated text cell, measured in pixels at zoom 100;
// - `degree`: 1..3600, tenths of a degree counter-clockwise;
// - print mode lays out in unzoomed pixels and `boxWidth`/`boxHeight` are the element's
//   size at zoom 100; screen mode scales the text by `zoom` and the box is the element's
//   size at that zoom.
struct RotatedTextInput {
    int degree = 0;
    int textWidth = 0;
    int textHeight = 0;
    Vcl::TAlignment alignment = Vcl::taLeftJustify;
    int zoom = 100;
    bool printMode = true;
    int boxWidth = 0;
    int boxHeight = 0;
};

struct RotatedTextLayout {
    // Where the top-left corner of the unrotated text cell goes, from the element's
    // top-left corner (the origin the text is rotated around).
    int originX = 0;
    int originY = 0;
    // The bounding box of the rotated text (the element's size under AutoSize).
    int width = 0;
    int height = 0;
};

// With `autoSize` the text keeps the box's top-left corner (the element takes the
// bounding box's size); otherwise it is shifted inside the box by the alignment.
RotatedTextLayout LayoutRotatedText(const RotatedTextInput &input, bool autoSize);
