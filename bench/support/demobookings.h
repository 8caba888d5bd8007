#pragma once

// The demo database with `records` bookings (and nothing archived or recurring), for the
// benchmarks that read the bookings list. Header only, like the rest of bench/support.

#include "data/dataerror.h"
#include "data/demodatabase.h"

#include <cstdio>

namespace BenchData {
// False (the reason on standard error) when the database cannot be made.
inline bool makeBookings(const QString &folder, int records)
{
    DemoDatabaseOptions options;
    options.bookings = records;
    options.archived = 0;
    options.recurring = 0;
    try {
        DemoDatabase::create(folder, options);
    } catch (const EDatabaseError &e) {
        std::fprintf(stderr, "%s\n", qPrintable(e.message()));
        return false;
    }
    return true;
}
} // namespace BenchData
