#pragma once

#include <QtGlobal>

// Nearest whole number, halves to the even neighbour (2.5 -> 2, 3.5 -> 4, -2.5 -> -2),
// the rounding of the class library's Round.
qint64 RoundHalfEven(double value);

// a * b / c rounded to the nearest, halves away from zero, as Windows' MulDiv; -1 when
// c is 0.
int MulDiv(int a, int b, int c);

// Integer division truncating towards zero, as Pascal's div.
constexpr int PascalDiv(int a, int b) { return a / b; }
