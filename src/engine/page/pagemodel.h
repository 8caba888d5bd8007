#pragma once

#include "printedpage.h"

#include <QByteArray>
#include <QHash>
#include <QList>
#include <QMutex>
#include <QString>
#include <QWaitCondition>

#include <memory>

class QTemporaryFile;

// The pages of one filled report, kept compact: each page is encoded when it is appended, and
// once the encoded pages in memory exceed the memory budget the older ones move to a
// temporary file. A long report therefore fills in bounded memory; page(i) decodes on demand
// and keeps the last decoded page for repeated access (a preview repainting).
//
// One thread may append while others read: an output thread paints finished pages while
// the fill goes on. The appending side calls finish() when no more pages will come, so that
// readers waiting for a page learn that it will never exist.
class PageModel
{
public:
    // Pages are read back soon after they are filled (by the output or the preview), so a
    // few megabytes keep that reading in memory; the rest goes to the spill file.
    static constexpr qint64 kDefaultMemoryBudget = 8 * 1024 * 1024;

    explicit PageModel(qint64 memoryBudget = kDefaultMemoryBudget);
    ~PageModel();
    PageModel(const PageModel &) = delete;
    PageModel &operator=(const PageModel &) = delete;

    void appendPage(const PrintedPage &page);
    int pageCount() const;
    // An empty page (no items, zero size) for an index out of range or a page that can no
    // longer be read back from the spill file.
    PrintedPage page(int index) const;
    QSizeF pageSize(int index) const;
    // Forgets every page and starts over unfinished.
    void clear();

    // No more pages will be appended (until clear()).
    void finish();
    bool finished() const;
    // Blocks until page `index` exists (true) or the model is finished without it (false).
    bool waitForPage(int index) const;

    // Bounds how far appending may run ahead of reading: with a limit, appendPage waits
    // while `pages` appended pages have not been read yet (by page()), so that a fill
    // faster than its output holds a few pages instead of spilling all of them. A reader
    // that stops reading for a while is not waited for again until it reads. 0 (the
    // default) never waits, as a preview that reads what it shows needs.
    void setReadAhead(int pages);
    // Whether a page stays readable once its reader has taken it (the default). Off, with
    // a bounded read-ahead, a page is handed to the one reader and then dropped (page()
    // gives an empty page for it; its size stays known): an output that reads each page
    // once then costs neither encoding nor the spill file.
    void setKeepReadPages(bool keep);
    // The memory budget from now on (pages over it move to the spill file).
    void setMemoryBudget(qint64 bytes);

    qint64 bytesInMemory() const;
    qint64 bytesSpilled() const;

    // Stable text form of all pages, for golden tests and the command line.
    QString dumpAsText() const;

    static QByteArray encode(const PrintedPage &page);
    static bool decode(const QByteArray &data, PrintedPage &page);

private:
    struct Slot {
        QSizeF size;
        QByteArray data;        // empty once spilled
        qint64 fileOffset = -1;
        qint64 length = 0;
    };
    void spillOldest();

    mutable QMutex m_lock;
    mutable QWaitCondition m_grown;
    mutable QWaitCondition m_read;
    // The pages as they were appended, by index, until their reader takes them: with a
    // bounded read-ahead the few pages waiting are handed over without decoding.
    mutable QHash<int, PrintedPage> m_fresh;
    int m_readAhead = 0;
    bool m_keepReadPages = true;
    mutable int m_pagesRead = 0;          // one past the furthest page read
    mutable bool m_readerStalled = false;
    bool m_finished = false;
    quint64 m_generation = 0;   // counts clear(), so a page decoded before one is not cached after
    QList<Slot> m_slots;
    qint64 m_memoryBudget;
    qint64 m_bytesInMemory = 0;
    qint64 m_bytesSpilled = 0;
    int m_firstInMemory = 0;
    std::unique_ptr<QTemporaryFile> m_spill;
    mutable int m_cachedIndex = -1;
    mutable PrintedPage m_cachedPage;
};
