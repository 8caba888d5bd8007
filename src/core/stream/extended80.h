#pragma once

#include <array>
#include <cstdint>

// The 80-bit x87 extended-precision format of stream values (type 5): 64-bit mantissa
// with an explicit integer bit, 15-bit exponent biased by 16383, sign; little-endian.
namespace Extended80 {

using Bytes = std::array<unsigned char, 10>;

// Exact for every double: zeros keep their sign, denormals become normal extended
// numbers, infinities stay infinities, NaNs stay NaNs with their payload.
Bytes fromDouble(double value);

// Rounded to the nearest double, ties to even. Values beyond double's range become
// +-inf, values below half the smallest denormal become +-0. Exponent 0x7FFF is an
// infinity when the fraction bits are clear, else a NaN; unnormals (integer bit clear
// with a non-zero exponent) are read by their plain value rather than refused.
double toDouble(const Bytes &bytes);
double toDouble(const unsigned char *bytes);

} // namespace Extended80
