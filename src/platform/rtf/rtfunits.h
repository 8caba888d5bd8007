#pragma once

#include <QtGlobal>

// Conversions between RTF's units and QTextDocument's, in one place.
namespace Rtf {

// Twips are 1/1440 inch; Qt lays documents out in pixels at 96 dpi, so 15 twips a pixel.
constexpr int kTwipsPerPixel = 15;
// The hanging space between a list item's bullet and its text that word processors use
// by default (a quarter inch).
constexpr int kListHangTwips = 360;
// Font sizes beyond what word processors accept are clamped to this range (points).
constexpr qreal kMinPointSize = 1.0;
constexpr qreal kMaxPointSize = 1638.0;

inline qreal twipsToPixels(int twips) { return twips / qreal(kTwipsPerPixel); }
// Rounded to the nearest twip, halves away from zero.
inline int pixelsToTwips(qreal pixels) { return qRound(pixels * kTwipsPerPixel); }

// \fsN counts half-points; a value outside the accepted range is clamped to it.
inline qreal halfPointsToPoints(int halfPoints)
{
    return qBound(kMinPointSize, halfPoints / 2.0, kMaxPointSize);
}
// Rounded to the nearest half point, halves away from zero; clamped like the above.
inline int pointsToHalfPoints(qreal points)
{
    return qRound(qBound(kMinPointSize, points, kMaxPointSize) * 2);
}

// A list item: RTF measures its left indent to the text, with the bullet hanging in
// front of it (\li720\fi-360). Qt puts the bullet in the list's own indent
// (level × indentWidth) in front of the block's margin. So, with `listIndent` the space
// Qt reserves for the list in pixels:
//   RTF left  = (margin + listIndent) in twips,     margin = RTF left - listIndent
//   RTF first = textIndent in twips - 360,          textIndent = RTF first + 360
// A margin that would come out negative is 0 (the text then starts where Qt's list
// indent ends).
struct ListItemIndents
{
    int leftTwips;
    int firstTwips;
};
inline ListItemIndents listItemToRtf(qreal margin, qreal textIndent, qreal listIndent)
{
    return {pixelsToTwips(margin + listIndent), pixelsToTwips(textIndent) - kListHangTwips};
}
inline qreal listItemMargin(int leftTwips, qreal listIndent)
{
    return qMax<qreal>(0, twipsToPixels(leftTwips) - listIndent);
}
inline qreal listItemTextIndent(int firstTwips)
{
    return twipsToPixels(firstTwips + kListHangTwips);
}

} // namespace Rtf
