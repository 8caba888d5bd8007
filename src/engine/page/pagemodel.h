#pragma once

#include "printedpage.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <memory>

class QTemporaryFile;

// The pages of one filled report, kept compact: each page is encoded when it is appended, and
// once the encoded pages in memory exceed the memory budget the older ones move to a
// temporary file. A long report therefore fills in bounded memory; page(i) decodes on demand
// and keeps the last decoded page for repeated access (a preview repainting).
class PageModel
{
public:
    static constexpr qint64 kDefaultMemoryBudget = 32 * 1024 * 1024;

    explicit PageModel(qint64 memoryBudget = kDefaultMemoryBudget);
    ~PageModel();
    PageModel(const PageModel &) = delete;
    PageModel &operator=(const PageModel &) = delete;

    void appendPage(const PrintedPage &page);
    int pageCount() const { return int(m_slots.size()); }
    // An empty page (no items, zero size) for an index out of range or a page that can no
    // longer be read back from the spill file.
    PrintedPage page(int index) const;
    QSizeF pageSize(int index) const;
    void clear();

    qint64 bytesInMemory() const { return m_bytesInMemory; }
    qint64 bytesSpilled() const { return m_bytesSpilled; }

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

    QList<Slot> m_slots;
    qint64 m_memoryBudget;
    qint64 m_bytesInMemory = 0;
    qint64 m_bytesSpilled = 0;
    int m_firstInMemory = 0;
    std::unique_ptr<QTemporaryFile> m_spill;
    mutable int m_cachedIndex = -1;
    mutable PrintedPage m_cachedPage;
};
