/*
 * Finds where a rotated text starts and how large its bounding box is. The quadrant of the angle
 * picks the offset that keeps the rotated cell's box at the element's top-left corner. Screen mode
 * then scales offset and box, and alignment shares out the space left over. Scaling has to come
 * first, because the element's size arrives already zoomed.
 */
#include "rotatedtext.h"

#include "core/rounding.h"

#include <QtMath>

#include <cmath>

namespace {
int truncated(double v)
{
    return int(std::trunc(v));
}
} // namespace

RotatedTextLayout LayoutRotatedText(const RotatedTextInput &in, bool autoSize)
{
    const int a = in.degree;
    const double w = in.textWidth;
    const double h = in.textHeight;
    const double t = a * M_PI / 1800.0;

    double dx = 0, dy = 0;
    // With a = 900, w = 100 and h = 20, dx is 0 and dy 100: the text starts at the bottom of a box
    // 20 wide and 100 high and runs upwards.
    if (a <= 900) {
        dx = 0;
        dy = std::sin(t) * w;
    } else if (a <= 1800) {
        dx = -std::cos(t) * w;
        dy = std::sin(t) * w + std::cos((1800 - a) * M_PI / 1800.0) * h;
    } else if (a <= 2700) {
        dx = -std::cos(t) * w + std::sin((a - 1800) * M_PI / 1800.0) * h;
        dy = std::sin((2700 - a) * M_PI / 1800.0) * h;
    } else {
        dx = std::sin((3600 - a) * M_PI / 1800.0) * h;
        dy = 0;
    }
    const int offsetX = truncated(dx);
    const int offsetY = truncated(dy);
    int boxW = truncated(std::abs(std::cos(t) * w)) + truncated(std::abs(std::sin(t) * h));
    int boxH = truncated(std::abs(std::sin(t) * w)) + truncated(std::abs(std::cos(t) * h));

    RotatedTextLayout out;
    if (in.printMode) {
        out.originX = offsetX;
        out.originY = offsetY;
    } else {
        out.originX = int(RoundHalfEven(offsetX * in.zoom / 100.0));
        out.originY = int(RoundHalfEven(offsetY * in.zoom / 100.0));
        boxW = int(RoundHalfEven(boxW * in.zoom / 100.0));
        boxH = int(RoundHalfEven(boxH * in.zoom / 100.0));
    }
    out.width = boxW;
    out.height = boxH;
    if (autoSize)
        return out;

    // Negative when the text is larger than the element; the shifts below then move it left or up.
    const int freeW = in.boxWidth - boxW;
    const int freeH = in.boxHeight - boxH;
    switch (in.alignment) {
    case Vcl::taLeftJustify:
        if (a <= 1800)
            out.originY += freeH;
        if (a > 900 && a <= 2700)
            out.originX += freeW;
        break;
    case Vcl::taRightJustify:
        if (a < 900 || a >= 2700)
            out.originX += freeW;
        if (a >= 1800)
            out.originY += freeH;
        break;
    case Vcl::taCenter:
        if (a == 2700)
            out.originX += freeW;
        else if (a != 900)
            out.originX += PascalDiv(freeW, 2);
        out.originY += a == 1800 ? freeH : PascalDiv(freeH, 2);
        break;
    }
    return out;
}
