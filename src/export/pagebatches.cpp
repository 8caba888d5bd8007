/*
 * Writes a range of pages batch by batch, the first page of a batch on the calling thread and the
 * others on a thread each. A batch takes three steps in turn: prepare all paths, write all pages
 * and wait for them, then go through results and progress in page order.
 */
#include "pagebatches.h"

#include <QThread>

#include <thread>
#include <vector>

namespace PageBatches {
int threadsFor(qint64 bytesPerPage)
{
    constexpr qint64 kBudget = 128 * 1024 * 1024;
    const qint64 machine = qMax(1, QThread::idealThreadCount());
    // Pages of 35 MB give 128 / 35 = 3 threads if the machine has that many; a page above the
    // budget gives 0, raised to 1.
    return int(qBound<qint64>(1, kBudget / qMax<qint64>(1, bytesPerPage), machine));
}

bool write(int from, int to, const PagePlace &place, const PageWrite &writePage, const ExportProgress &progress,
           QString *error, int threads)
{
    const int width = threads > 0 ? threads : qMax(1, QThread::idealThreadCount());
    for (int first = from; first <= to; first += width) {
        const int last = qMin(to, first + width - 1);
        const size_t count = size_t(last - first + 1);
        std::vector<QString> paths(count);
        for (size_t i = 0; i < count; ++i) {
            paths[i] = place(first + int(i), error);
            if (paths[i].isEmpty())
                return false;
        }
        std::vector<QString> errors(count);
        // Not vector<bool>, which packs its values into shared bytes: threads setting neighbouring
        // results would race.
        std::vector<char> written(count, 0);
        const auto work = [&](size_t i) { written[i] = writePage(first + int(i), paths[i], &errors[i]); };
        std::vector<std::thread> workers;
        // No return may come between here and the joins, since destroying a thread that is not
        // joined ends the program.
        for (size_t i = 1; i < count; ++i)
            workers.emplace_back(work, i);
        work(0);
        for (std::thread &w : workers)
            w.join();
        for (size_t i = 0; i < count; ++i) {
            if (!written[i]) {
                *error = errors[i];
                return false;
            }
            if (progress && !progress(first + int(i) - from + 1, to - from + 1)) {
                error->clear();
                return false;
            }
        }
    }
    return true;
}
} // namespace PageBatches
