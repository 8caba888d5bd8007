#include "rounding.h"

#include <cmath>

qint64 RoundHalfEven(double value)
{
    return qint64(std::nearbyint(value));   // the default rounding mode is to nearest even
}

int MulDiv(int a, int b, int c)
{
    if (c == 0)
        return -1;
    const qint64 p = qint64(a) * qint64(b);
    qint64 q = p / c;
    const qint64 r = p % c;
    // Round half away from zero.
    if (2 * std::llabs(r) >= std::llabs(qint64(c)))
        q += ((p < 0) != (c < 0)) ? -1 : 1;
    return int(q);
}
