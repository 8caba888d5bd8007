#pragma once

// The calling thread's processor time: on a shared machine wall time says more about the
// neighbours than about the code. Header only, like the rest of bench/support.

#include <ctime>

namespace BenchTime {
inline double threadCpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}
} // namespace BenchTime
