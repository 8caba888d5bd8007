#include "extended80.h"

#include <bit>
#include <cstring>

namespace Extended80 {

namespace {
constexpr int kExtendedBias = 16383;
constexpr int kDoubleBias = 1023;
constexpr std::uint64_t kIntegerBit = std::uint64_t(1) << 63;
constexpr std::uint64_t kDoubleFraction = (std::uint64_t(1) << 52) - 1;

// m / 2^shift rounded to nearest, ties to even; shift may exceed 63.
std::uint64_t roundShift(std::uint64_t m, int shift)
{
    if (shift <= 0)
        return m;
    if (shift > 64)
        return 0;
    if (shift == 64) {
        const std::uint64_t half = kIntegerBit;
        return m > half ? 1 : 0;   // an exact tie rounds to the even 0
    }
    std::uint64_t q = m >> shift;
    const std::uint64_t rest = m & ((std::uint64_t(1) << shift) - 1);
    const std::uint64_t half = std::uint64_t(1) << (shift - 1);
    if (rest > half || (rest == half && (q & 1)))
        ++q;
    return q;
}

double fromBits(std::uint64_t bits)
{
    return std::bit_cast<double>(bits);
}
}

Bytes fromDouble(double value)
{
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(value);
    const bool negative = bits >> 63;
    const int exponent = int((bits >> 52) & 0x7FF);
    const std::uint64_t fraction = bits & kDoubleFraction;

    int e = 0;
    std::uint64_t mantissa = 0;
    if (exponent == 0x7FF) {                 // infinity or NaN: payload kept
        e = 0x7FFF;
        mantissa = kIntegerBit | (fraction << 11);
    } else if (exponent == 0 && fraction == 0) {
        e = 0;
        mantissa = 0;
    } else if (exponent == 0) {              // denormal: normalise
        const int top = 63 - std::countl_zero(fraction);   // highest set bit, 0..51
        mantissa = fraction << (63 - top);
        e = top - 1074 + kExtendedBias;
    } else {
        e = exponent - kDoubleBias + kExtendedBias;
        mantissa = kIntegerBit | (fraction << 11);
    }

    Bytes out{};
    for (int i = 0; i < 8; ++i)
        out[i] = static_cast<unsigned char>(mantissa >> (8 * i));
    const unsigned signExponent = (negative ? 0x8000u : 0u) | unsigned(e);
    out[8] = static_cast<unsigned char>(signExponent & 0xFF);
    out[9] = static_cast<unsigned char>(signExponent >> 8);
    return out;
}

double toDouble(const unsigned char *bytes)
{
    std::uint64_t mantissa = 0;
    for (int i = 0; i < 8; ++i)
        mantissa |= std::uint64_t(bytes[i]) << (8 * i);
    const unsigned signExponent = unsigned(bytes[8]) | (unsigned(bytes[9]) << 8);
    const std::uint64_t sign = std::uint64_t(signExponent >> 15) << 63;
    const int e = int(signExponent & 0x7FFF);

    if (e == 0x7FFF) {
        const std::uint64_t fraction = mantissa & ~kIntegerBit;
        if (fraction == 0)
            return fromBits(sign | (std::uint64_t(0x7FF) << 52));
        std::uint64_t payload = fraction >> 11;
        payload |= std::uint64_t(1) << 51;   // quiet, and never mistaken for infinity
        return fromBits(sign | (std::uint64_t(0x7FF) << 52) | payload);
    }
    if (mantissa == 0)
        return fromBits(sign);

    // value = mantissa * 2^(e - bias - 63); extended denormals use exponent 1.
    int unbiased = (e == 0 ? 1 : e) - kExtendedBias;
    const int lead = std::countl_zero(mantissa);
    mantissa <<= lead;
    unbiased -= lead;   // now value = 1.f * 2^unbiased with bit 63 the integer bit

    if (unbiased > kDoubleBias)
        return fromBits(sign | (std::uint64_t(0x7FF) << 52));
    if (unbiased >= 1 - kDoubleBias) {
        std::uint64_t q = roundShift(mantissa, 11);
        if (q >> 53) {   // rounding carried into a new bit
            q >>= 1;
            ++unbiased;
            if (unbiased > kDoubleBias)
                return fromBits(sign | (std::uint64_t(0x7FF) << 52));
        }
        const std::uint64_t biased = std::uint64_t(unbiased + kDoubleBias);
        return fromBits(sign | (biased << 52) | (q & kDoubleFraction));
    }
    // Denormal result: the bits of q are the whole encoding (a carry into bit 52 makes
    // it the smallest normal number, which is the right answer).
    const int shift = 11 + (1 - kDoubleBias - unbiased);
    return fromBits(sign | roundShift(mantissa, shift));
}

double toDouble(const Bytes &bytes)
{
    return toDouble(bytes.data());
}

} // namespace Extended80
