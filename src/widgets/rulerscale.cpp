/*
 * Turns a unit, a zoom and a size into a list of marks, ordered from left to right. Each scale
 * first works out how many steps fit the width, then multiplies the step by the index and rounds
 * only the product, so rounding errors do not add up along the ruler.
 */
#include "rulerscale.h"

#include <cmath>

namespace {
int roundPixel(double value)
{
    return int(std::lround(value));
}
} // namespace

QList<RulerMark> rulerMarks(QR::TQRUnit units, int zoom, int width, int height, double pixelsPerInch)
{
    QList<RulerMark> marks;
    const double p = pixelsPerInch;
    const double z = zoom;
    const int half = height / 2;
    // Zoom and resolution are divisors below, so bad values end in an empty list.
    if (zoom <= 0 || width <= 0 || p <= 0)
        return marks;

    switch (units) {
    case QR::Inches: {
        const double step = p / 4 * z / 100;
        // At 96 pixels per inch, zoom 100 and width 960 this gives 40 quarter inches of 24 pixels;
        // i = 4 lands on x = 96 with the label "1".
        const int n = roundPixel(width / p / z * 400);
        for (int i = 1; i <= n; ++i) {
            const int x = roundPixel(i * step);
            if (i % 4 == 0)
                marks.append({RulerMark::Major, x, 2, height, QString::number(i / 4), 2});
            else if (zoom >= 50)
                marks.append({RulerMark::Minor, x, half, height, {}, 0});
        }
        break;
    }
    case QR::MM: {
        const double pixelsPerMillimetre = p / 25.4 * z / 100;
        const int n = roundPixel(width / pixelsPerMillimetre);
        for (int i = 1; i <= n; ++i) {
            const int x = roundPixel(i * pixelsPerMillimetre);
            // Tenths are tested first because they are multiples of five too.
            if (i % 10 == 0)
                marks.append({RulerMark::Major, x, 2, height, QString::number(i / 10), 1});
            else if (i % 5 == 0)
                marks.append({RulerMark::Minor, x, zoom < 31 ? height - 4 : half, height, {}, 0});
            else if (zoom > 49)
                marks.append({RulerMark::Minor, x, height - 4, height, {}, 0});
        }
        break;
    }
    case QR::Characters: {
        const double charactersPerInch = 80.0 / 8 / 2.54;
        // With 96 pixels per inch the step is about 148.8 pixels, so the first marks fall on 149
        // and 298.
        const double step = charactersPerInch * p / 2.54;
        const int n = roundPixel(width / p * 25.4 / charactersPerInch / 10);
        for (int c = 1; c <= n; ++c)
            marks.append({RulerMark::Character, roundPixel(step * c), 2, height, QString::number(c * 10), 2});
        break;
    }
    case QR::Pixels:
    case QR::Native:
        break;
    }
    return marks;
}
