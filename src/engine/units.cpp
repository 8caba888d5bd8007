/*
 * Converts lengths through one factor, pixelsPerUnit: multiplied towards design pixels, divided on
 * the way back.
 */
#include "units.h"

#include "core/rounding.h"

#include <algorithm>
#include <limits>

namespace ReportUnits {

double pixelsPerUnit(QR::TQRUnit unit, Axis axis)
{
    switch (unit) {
    case QR::MM: return kDesignPixelsPerInch / 25.4;
    case QR::Inches: return kDesignPixelsPerInch;
    case QR::Pixels: return 1.0;
    // 9.6 pixels across and 16 down.
    case QR::Characters: return axis == Axis::Horizontal ? kDesignPixelsPerInch / 10.0 : kDesignPixelsPerInch / 6.0;
    case QR::Native: return kDesignPixelsPerInch / 254.0;
    }
    return 1.0;
}

double toDesign(double value, QR::TQRUnit unit, Axis axis)
{
    return value * pixelsPerUnit(unit, axis);
}

double fromDesign(double designPixels, QR::TQRUnit unit, Axis axis)
{
    return designPixels / pixelsPerUnit(unit, axis);
}

double millimetresToDesign(double mm)
{
    return toDesign(mm, QR::MM);
}

double designToMillimetres(double designPixels)
{
    return fromDesign(designPixels, QR::MM);
}

int clampZoom(int zoom)
{
    return std::clamp(zoom, kMinZoom, kMaxZoom);
}

int toZoomed(double designPixels, int zoom)
{
    // 37.8 pixels at zoom 50 give 18.9, rounded to 19; fromZoomed turns 19 into 38, so a round
    // trip through integers can shift a length.
    const double v = designPixels * clampZoom(zoom) / 100.0;
    // Beyond the integer range a geometry is meaningless; keep it finite rather than wrap.
    constexpr double lo = std::numeric_limits<int>::min();
    constexpr double hi = std::numeric_limits<int>::max();
    // Written as a negation so that NaN, for which the comparison is false, returns here and never
    // reaches the cast to int.
    if (!(v > lo))
        return std::numeric_limits<int>::min();
    if (!(v < hi))
        return std::numeric_limits<int>::max();
    return int(RoundHalfEven(v));
}

double fromZoomed(int value, int zoom)
{
    // The clamp keeps the divisor at 1 or more, so zoom 0 is read as 1.
    return double(value) * 100.0 / clampZoom(zoom);
}

} // namespace ReportUnits
