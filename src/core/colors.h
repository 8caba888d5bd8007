#pragma once

#include <QColor>
#include <QString>

// The class library's colour integers: red in the low byte, then green, then blue.
// Negative values (0x80000000 | index) are system colours.
using TColor = qint32;

namespace Colors {
constexpr TColor clBlack = 0x000000;
constexpr TColor clMaroon = 0x000080;
constexpr TColor clGreen = 0x008000;
constexpr TColor clOlive = 0x008080;
constexpr TColor clNavy = 0x800000;
constexpr TColor clPurple = 0x800080;
constexpr TColor clTeal = 0x808000;
constexpr TColor clGray = 0x808080;
constexpr TColor clSilver = 0xC0C0C0;
constexpr TColor clRed = 0x0000FF;
constexpr TColor clLime = 0x00FF00;
constexpr TColor clYellow = 0x00FFFF;
constexpr TColor clBlue = 0xFF0000;
constexpr TColor clFuchsia = 0xFF00FF;
constexpr TColor clAqua = 0xFFFF00;
constexpr TColor clWhite = 0xFFFFFF;
constexpr TColor clNone = 0x1FFFFFFF;
constexpr TColor clDefault = 0x20000000;
constexpr TColor clSystem = qint32(0x80000000);
constexpr TColor clWindowText = clSystem | 8;
constexpr TColor clWindow = clSystem | 5;
constexpr TColor clBtnFace = clSystem | 15;
constexpr TColor clHighlight = clSystem | 13;
constexpr TColor clHighlightText = clSystem | 14;

constexpr TColor rgb(int r, int g, int b) { return TColor(r | (g << 8) | (b << 16)); }

// "clRed" ⇄ value for the names a stream may hold; false / empty for others.
bool identToColor(const QString &ident, TColor &color);
QString colorToIdent(TColor color);

// Resolves system colours to the classic Windows palette, for painting.
QColor toQColor(TColor color);
TColor fromQColor(const QColor &color);
} // namespace Colors
