#include "steadyheap.h"

// Any C library header defines __GLIBC__; without one before the test below the settings
// were never compiled in.
#include <cstdlib>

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
    // The heaps of further threads (the PDF output's) are trimmed after every large free
    // down to this pad, whatever the threshold says: Qt's PDF writer frees two 16 MB
    // buffers at every page, and each page faulted them in again. A pad as large as such
    // a heap can grow keeps them; it only keeps memory already touched, never a higher
    // peak (the main heap grows by it too, but untouched memory costs nothing).
    mallopt(M_TOP_PAD, 64 * 1024 * 1024);
#endif
}
