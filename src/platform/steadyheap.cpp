#include "steadyheap.h"

#if defined(__GLIBC__)
#include <malloc.h>
#endif

void keepHeapSteady()
{
#if defined(__GLIBC__)
    // Blocks up to 32 MB come from the heap instead of their own mappings, and the heap is
    // given back only when 256 MB lie free at its top.
    mallopt(M_MMAP_THRESHOLD, 32 * 1024 * 1024);
    mallopt(M_TRIM_THRESHOLD, 256 * 1024 * 1024);
#endif
}
