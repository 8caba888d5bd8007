#pragma once

#include "pageexports.h"

#include <QString>

#include <functional>

// Pages written one file each (pictures of pages) on every core: a batch of as many pages
// as there are threads is written at once, then the batch's progress is told in page
// order on the calling thread, where a cancel takes effect before the next batch. Each
// page's file depends on its page alone, so the files are the same whatever the number of
// threads.
namespace PageBatches {
// Readies page `page`'s file on the calling thread (in page order); an empty result stops.
using PagePlace = std::function<QString(int page, QString *error)>;
// Writes page `page` to `path`; called on any thread, several at once.
using PageWrite = std::function<bool(int page, const QString &path, QString *error)>;

// As many threads as the machine has, but no more pictures of `bytesPerPage` at once than
// fit in 128 MB (a page at 300 dots per inch is 35 MB).
int threadsFor(qint64 bytesPerPage);

// Pages `from`..`to` (1-based); `threads` 0 for as many as the machine has. False with the
// first failing page's reason; a cancel through `progress` returns false with an empty one.
bool write(int from, int to, const PagePlace &place, const PageWrite &writePage, const ExportProgress &progress,
           QString *error, int threads = 0);
} // namespace PageBatches
