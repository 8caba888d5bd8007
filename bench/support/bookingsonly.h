#pragma once

// The demo database with `records` bookings and nothing the list benchmarks do not read
// (no archive, no recurring bookings). Header only, as the rest of bench/support.

#include "data/dataerror.h"
#include "data/demodatabase.h"

#include <QString>

namespace BenchData {
// False with the database's message in *error when it could not be made.
inline bool createBookings(const QString &folder, int records, QString *error)
{
    DemoDatabaseOptions options;
    options.bookings = records;
    options.archived = 0;
    options.recurring = 0;
    try {
        DemoDatabase::create(folder, options);
    } catch (const EDatabaseError &e) {
        *error = e.message();
        return false;
    }
    return true;
}
} // namespace BenchData
