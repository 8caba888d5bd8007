#pragma once

// The designer's zoom steps, in percent.
namespace ZoomSteps {

constexpr int kDefault = 100;
constexpr int kMaximum = 300;

// Doubles, at most 300.
int increased(int zoom);
// Halves to the nearest whole number (halves to the even one) while the half stays above
// 10; otherwise the zoom stays as it is.
int decreased(int zoom);

} // namespace ZoomSteps
