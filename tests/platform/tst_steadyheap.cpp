#include "platform/steadyheap.h"

#include <QTest>

#include <cstdlib>
#include <cstring>

#if defined(__GLIBC__)
#include <malloc.h>
#endif

class TestSteadyHeap : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Expect: once the heap is kept steady, a block of a few megabytes (a PDF page's
    // stream) comes from the heap rather than a mapping of its own, and freeing it keeps
    // it there. The settings once compiled to nothing without anyone noticing.
    void largeBlocksStayInTheHeap()
    {
#if defined(__GLIBC__)
        keepHeapSteady();
        const size_t mappedBefore = mallinfo2().hblks;
        void *block = std::malloc(4 * 1024 * 1024);
        QVERIFY(block);
        std::memset(block, 1, 4 * 1024 * 1024);
        QCOMPARE(mallinfo2().hblks, mappedBefore);
        const size_t heapBefore = mallinfo2().arena;
        std::free(block);
        QCOMPARE(mallinfo2().arena, heapBefore);
#else
        QSKIP("the heap settings are the GNU C library's");
#endif
    }
};

QTEST_GUILESS_MAIN(TestSteadyHeap)
#include "tst_steadyheap.moc"
