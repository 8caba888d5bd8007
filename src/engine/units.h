#pragma once

#include "qrenums.h"

// Every length of the report model is held as a double in design pixels: pixels at
// 96 per inch and zoom 100. Nothing in the model depends on zoom or unit; this file is
// the one place that converts.
//
// Report units, per design pixel:
//   MM          25.4 mm per inch
//   Inches      1 per 96 pixels
//   Pixels      the design pixel itself
//   Characters  a fixed typewriter grid: 10 characters per inch across, 6 lines per inch
//               down (so the axis matters)
//   Native      tenths of a millimetre, the unit of the engine's print position
// Conversions between report units and design pixels are exact (no rounding); only the
// integer Left/Top/Width/Height at a zoom are rounded, as stated below.
namespace ReportUnits {

constexpr double kDesignPixelsPerInch = 96.0;
constexpr int kMinZoom = 1;
constexpr int kMaxZoom = 1000;

enum class Axis { Horizontal, Vertical };

// Design pixels per one unit along the axis.
double pixelsPerUnit(QR::TQRUnit unit, Axis axis = Axis::Horizontal);

double toDesign(double value, QR::TQRUnit unit, Axis axis = Axis::Horizontal);
double fromDesign(double designPixels, QR::TQRUnit unit, Axis axis = Axis::Horizontal);

double millimetresToDesign(double mm);
double designToMillimetres(double designPixels);

// The integer a designer sees at `zoom` percent: design × zoom / 100 to the nearest whole
// number, halves to the even one (so 0.5 → 0, 1.5 → 2; the same rule at every zoom keeps
// neighbouring edges consistent).
int toZoomed(double designPixels, int zoom);
// The design length an integer at `zoom` stands for: value × 100 / zoom, exact.
double fromZoomed(int value, int zoom);

// Zoom kept within 1..1000 percent.
int clampZoom(int zoom);

} // namespace ReportUnits
