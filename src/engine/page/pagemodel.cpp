/*
 * Stores filled pages as compact bytes and gives them back on demand. appendPage encodes a page
 * into a slot, wakes waiting readers, holds the fill back while it is too far ahead of reading,
 * then spills the oldest slots until the budget fits. page() tries the cached page, then the pages
 * not yet taken, then the slot's bytes or the spill file. One mutex guards this state; appendPage
 * and page() encode and decode outside it. The put and get functions must stay mirror images,
 * field by field.
 */
#include "pagemodel.h"

#include "pagebytes.h"
#include "pagedump.h"

#include <QDataStream>
#include <QDir>
#include <QIODevice>
#include <QTemporaryFile>

#include <cstring>

namespace {
// Bumped whenever the encoding changes; pages never outlive the process, so a mismatch can
// only mean a corrupted spill file.
constexpr quint8 kEncodingVersion = 2;

void putPoint(PageBytesWriter &out, const QPointF &p)
{
    out.put(p.x());
    out.put(p.y());
}

QPointF getPoint(PageBytesReader &in)
{
    double x = 0, y = 0;
    in.get(x);
    in.get(y);
    return QPointF(x, y);
}

// Stored as corner and size, both through putPoint; getRect reads them back in that order.
void putRect(PageBytesWriter &out, const QRectF &r)
{
    putPoint(out, r.topLeft());
    putPoint(out, QPointF(r.width(), r.height()));
}

QRectF getRect(PageBytesReader &in)
{
    const QPointF topLeft = getPoint(in), size = getPoint(in);
    return QRectF(topLeft, QSizeF(size.x(), size.y()));
}

void putPen(PageBytesWriter &out, const PenSpec &pen)
{
    out.put(pen.color);
    out.put(pen.width);
    out.put(pen.style);
}

void getPen(PageBytesReader &in, PenSpec &pen)
{
    in.get(pen.color);
    in.get(pen.width);
    in.get(pen.style);
}

void putFont(PageBytesWriter &out, const FontSpec &f)
{
    // One bit for each flag: bold and underlined gives 1 | 4 = 5. getFont tests the same bits.
    const quint8 style = (f.bold ? 1 : 0) | (f.italic ? 2 : 0) | (f.underline ? 4 : 0) | (f.strikeOut ? 8 : 0);
    out.putText(f.family);
    out.put(f.pointSize);
    out.put(style);
}

void getFont(PageBytesReader &in, FontSpec &f)
{
    quint8 style = 0;
    in.getText(f.family);
    in.get(f.pointSize);
    in.get(style);
    f.bold = style & 1;
    f.italic = style & 2;
    f.underline = style & 4;
    f.strikeOut = style & 8;
}

// Images keep Qt's own format, which carries everything a QImage is.
QByteArray imageBytes(const QImage &image)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    // Writer and reader must name the same stream version, or the image bytes may not be
    // understood when read back.
    out.setVersion(QDataStream::Qt_6_4);
    out << image;
    return bytes;
}

bool imageFromBytes(const QByteArray &bytes, QImage &image)
{
    QDataStream in(bytes);
    in.setVersion(QDataStream::Qt_6_4);
    in >> image;
    return in.status() == QDataStream::Ok;
}

// The kind goes first, then just the fields that kind needs. A field left out here comes back with
// its DrawItem default unless readItem sets it, so a new field has to be added in both functions
// at the same place.
void writeItem(PageBytesWriter &out, const DrawItem &d)
{
    out.put(quint8(d.kind));
    switch (d.kind) {
    case DrawKind::Text:
        putRect(out, d.rect);
        out.putText(d.text);
        out.put(d.color);
        out.put(d.brush.color);
        out.put(d.brush.style);
        out.put(quint8(d.align));
        out.put(d.clip);
        out.put(d.angle);
        putFont(out, d.font);
        // The reader knows the angle by this point and tests the same condition, so unrotated text
        // saves the origin.
        if (d.angle != 0)
            putPoint(out, d.origin);
        break;
    case DrawKind::Line:
        putPoint(out, d.line.p1());
        putPoint(out, d.line.p2());
        putPen(out, d.pen);
        break;
    case DrawKind::Rectangle:
    case DrawKind::Ellipse:
        putRect(out, d.rect);
        putPen(out, d.pen);
        out.put(d.brush.color);
        out.put(d.brush.style);
        break;
    case DrawKind::Image:
        putRect(out, d.rect);
        out.put(d.clip);
        putRect(out, d.clipRect);
        out.putBytes(imageBytes(d.image));
        break;
    case DrawKind::RichText:
        putRect(out, d.rect);
        out.putText(d.text);
        break;
    case DrawKind::Frame:
        putRect(out, d.rect);
        out.put(d.sides);
        putPen(out, d.pen);
        break;
    case DrawKind::Polygon:
        // The corners go out as raw memory in this machine's own layout, which will do because the
        // same process reads them back.
        out.putBytes(QByteArray(reinterpret_cast<const char *>(d.polygon.constData()),
                                d.polygon.size() * qsizetype(sizeof(QPointF))));
        putPen(out, d.pen);
        out.put(d.brush.color);
        out.put(d.brush.style);
        break;
    }
}

bool readItem(PageBytesReader &in, DrawItem &d)
{
    quint8 kind = 0;
    in.get(kind);
    // Checked before the cast, so that the switch never sees an unknown kind. A kind numbered
    // above Polygon would be refused here until the bound is moved.
    if (!in.ok() || kind > quint8(DrawKind::Polygon))
        return false;
    d.kind = DrawKind(kind);
    quint8 align = 0;
    switch (d.kind) {
    case DrawKind::Text:
        d.rect = getRect(in);
        in.getText(d.text);
        in.get(d.color);
        in.get(d.brush.color);
        in.get(d.brush.style);
        in.get(align);
        in.get(d.clip);
        in.get(d.angle);
        // Values above 2 are clamped, so a damaged byte still gives one of the first three
        // alignments.
        d.align = TextAlign(qMin<quint8>(align, 2));
        getFont(in, d.font);
        if (d.angle != 0)
            d.origin = getPoint(in);
        break;
    case DrawKind::Line: {
        const QPointF p1 = getPoint(in), p2 = getPoint(in);
        d.line = QLineF(p1, p2);
        getPen(in, d.pen);
        break;
    }
    case DrawKind::Rectangle:
    case DrawKind::Ellipse:
        d.rect = getRect(in);
        getPen(in, d.pen);
        in.get(d.brush.color);
        in.get(d.brush.style);
        break;
    case DrawKind::Image: {
        d.rect = getRect(in);
        in.get(d.clip);
        d.clipRect = getRect(in);
        QByteArray bytes;
        in.getBytes(bytes);
        // The image is decoded just when its bytes were read in full; a decoding error makes the
        // whole page fail.
        if (in.ok() && !imageFromBytes(bytes, d.image))
            return false;
        break;
    }
    case DrawKind::RichText:
        d.rect = getRect(in);
        in.getText(d.text);
        // Not part of the encoding: the painter cuts rich text to its box in any case.
        d.clip = true;
        break;
    case DrawKind::Frame:
        d.rect = getRect(in);
        in.get(d.sides);
        getPen(in, d.pen);
        break;
    case DrawKind::Polygon: {
        // The corners as the writer laid them out: whole points or the page is damaged.
        QByteArray corners;
        in.getBytes(corners);
        // With 16-byte points, 48 bytes are three corners and 50 bytes are refused.
        if (corners.size() % qsizetype(sizeof(QPointF)) != 0)
            return false;
        d.polygon.resize(corners.size() / qsizetype(sizeof(QPointF)));
        if (!corners.isEmpty())
            std::memcpy(static_cast<void *>(d.polygon.data()), corners.constData(), size_t(corners.size()));
        getPen(in, d.pen);
        in.get(d.brush.color);
        in.get(d.brush.style);
        // The box is not stored but worked out from the corners.
        d.rect = d.polygon.boundingRect();
        break;
    }
    }
    // The reads above are not checked one by one; this reports a failure in any of them.
    return in.ok();
}
} // namespace

PageModel::PageModel(qint64 memoryBudget) : m_memoryBudget(memoryBudget) {}

PageModel::~PageModel() = default;

QByteArray PageModel::encode(const PrintedPage &page)
{
    QByteArray data;
    // About what a line of text takes, so that the page grows its buffer a few times only.
    data.reserve(16 + page.items.size() * 96);
    PageBytesWriter out(data);
    out.put(kEncodingVersion);
    out.put(page.size.width());
    out.put(page.size.height());
    out.put(quint32(page.items.size()));
    for (const DrawItem &d : page.items)
        writeItem(out, d);
    return data;
}

// When this returns false, `page` may already hold the size and some of the items, so the caller
// has to discard it, as page() does.
bool PageModel::decode(const QByteArray &data, PrintedPage &page)
{
    PageBytesReader in(data);
    quint8 version = 0;
    double width = 0, height = 0;
    quint32 count = 0;
    in.get(version);
    in.get(width);
    in.get(height);
    in.get(count);
    // Checked before the size and count are used, since with another version they would mean
    // nothing.
    if (!in.ok() || version != kEncodingVersion)
        return false;
    page.size = QSizeF(width, height);
    page.items.clear();
    // Each item takes at least two bytes, so a count beyond that is corruption, not a size
    // to reserve.
    if (count > quint32(data.size()))
        return false;
    page.items.reserve(count);
    for (quint32 i = 0; i < count; ++i) {
        DrawItem d;
        if (!readItem(in, d))
            return false;
        page.items.append(std::move(d));
    }
    return true;
}

namespace {
// How long an appending side waits for a reader that reads nothing before it goes on
// without it: longer than any page takes to paint, short enough that a reader that gave
// up costs a fill one pause.
constexpr int kReaderStallMs = 2000;
} // namespace

// The lock is released while encoding so that readers are not held up. Page order therefore
// depends on there being one appending thread.
void PageModel::appendPage(const PrintedPage &page)
{
    QMutexLocker locker(&m_lock);
    // A page only handed over to its one reader is never read again: no need to encode
    // it, unless that reader has stopped taking pages.
    const bool handOverOnly = m_readAhead > 0 && !m_keepReadPages && !m_readerStalled;
    locker.unlock();
    Slot slot;
    slot.size = page.size;
    if (!handOverOnly) {
        slot.data = encode(page);
        slot.length = slot.data.size();
    }
    locker.relock();
    // Must come before the slot is appended, while m_slots.size() is still the index of the new
    // page.
    if (m_readAhead > 0)
        m_fresh.insert(int(m_slots.size()), page);
    m_bytesInMemory += slot.length;
    m_slots.append(std::move(slot));
    m_grown.wakeAll();
    // With a limit of 3 and nothing read, the fourth page waits (4 - 0 > 3); once page 0 is read,
    // 4 - 1 = 3 lets the fill go on.
    while (m_readAhead > 0 && !m_readerStalled && m_slots.size() - m_pagesRead > m_readAhead) {
        const int before = m_pagesRead;
        // A timeout counts as a stall only if no new page was read meanwhile. The flag ends the
        // waiting until page() moves further and clears it.
        if (!m_read.wait(&m_lock, kReaderStallMs) && m_pagesRead == before)
            m_readerStalled = true;
    }
    // The newest page stays in memory even when it exceeds the budget alone. A failed spill raises
    // the budget to the maximum, which also ends this loop.
    while (m_bytesInMemory > m_memoryBudget && m_firstInMemory < m_slots.size() - 1)
        spillOldest();
}

void PageModel::setReadAhead(int pages)
{
    const QMutexLocker locker(&m_lock);
    m_readAhead = qMax(0, pages);
    // Wakes a waiting appendPage so that it tests the new limit; 0 lets it go on at once.
    m_read.wakeAll();
}

void PageModel::setKeepReadPages(bool keep)
{
    const QMutexLocker locker(&m_lock);
    m_keepReadPages = keep;
}

void PageModel::setMemoryBudget(qint64 bytes)
{
    const QMutexLocker locker(&m_lock);
    // Nothing is spilled here; the next appendPage applies the new budget.
    m_memoryBudget = qMax<qint64>(0, bytes);
}

int PageModel::pageCount() const
{
    const QMutexLocker locker(&m_lock);
    return int(m_slots.size());
}

void PageModel::finish()
{
    {
        const QMutexLocker locker(&m_lock);
        // Set under the lock, so that waitForPage cannot test the flag, miss the wake-up and then
        // sleep on.
        m_finished = true;
    }
    m_grown.wakeAll();
}

bool PageModel::finished() const
{
    const QMutexLocker locker(&m_lock);
    return m_finished;
}

bool PageModel::waitForPage(int index) const
{
    if (index < 0)
        return false;
    QMutexLocker locker(&m_lock);
    // A wake-up may be for an earlier page, so the condition is tested again each time.
    while (index >= m_slots.size() && !m_finished)
        m_grown.wait(&m_lock);
    return index < m_slots.size();
}

qint64 PageModel::bytesInMemory() const
{
    const QMutexLocker locker(&m_lock);
    return m_bytesInMemory;
}

qint64 PageModel::bytesSpilled() const
{
    const QMutexLocker locker(&m_lock);
    return m_bytesSpilled;
}

// The caller holds m_lock and makes sure that m_firstInMemory is a valid index. Slots below that
// index have left memory; the rest have not been spilled.
void PageModel::spillOldest()
{
    Slot &slot = m_slots[m_firstInMemory];
    const auto fresh = m_fresh.constFind(m_firstInMemory);
    if (slot.data.isEmpty() && fresh != m_fresh.constEnd()) {
        // Appended unencoded for a reader that has not taken it: it must stay readable.
        slot.data = encode(*fresh);
        // Counted in first, so that the subtraction after the write evens out.
        slot.length = slot.data.size();
        m_bytesInMemory += slot.length;
    }
    if (!m_spill) {
        m_spill = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/quillon-pages-XXXXXX"));
        if (!m_spill->open()) {
            // Without a spill file the pages stay in memory: slower to grow, never lost.
            m_spill.reset();
            m_memoryBudget = std::numeric_limits<qint64>::max();
            return;
        }
    }
    // page() leaves the file position wherever it last read, so each write seeks to the end first.
    const qint64 offset = m_spill->size();
    if (!m_spill->seek(offset) || m_spill->write(slot.data) != slot.length) {
        // The slot is still unchanged and readable from memory. Lifting the budget stops the loop
        // in appendPage from trying the same slot again and again.
        m_memoryBudget = std::numeric_limits<qint64>::max();
        return;
    }
    slot.fileOffset = offset;
    m_bytesInMemory -= slot.length;
    m_bytesSpilled += slot.length;
    slot.data = QByteArray();
    // The file can serve the page now, so the copy waiting for its reader is dropped too.
    m_fresh.remove(m_firstInMemory);
    ++m_firstInMemory;
}

PrintedPage PageModel::page(int index) const
{
    QByteArray data;
    quint64 generation = 0;
    {
        const QMutexLocker locker(&m_lock);
        generation = m_generation;
        if (index < 0 || index >= m_slots.size())
            return {};
        // Counts up to the furthest page: reading index 4 marks pages 0 to 4 as read. It runs
        // before the cache test, so any read that moves further lets a waiting fill go on.
        if (index >= m_pagesRead) {
            m_pagesRead = index + 1;
            m_readerStalled = false;
            m_read.wakeAll();
        }
        if (index == m_cachedIndex)
            return m_cachedPage;
        if (const auto fresh = m_fresh.find(index); fresh != m_fresh.end()) {
            // Taken out of m_fresh for good. Later reads use the cache or decode the slot; a page
            // that was only handed over has no bytes there, so decode() fails and the result is an
            // empty page.
            const PrintedPage p = std::move(*fresh);
            m_fresh.erase(fresh);
            m_cachedIndex = index;
            m_cachedPage = p;
            return p;
        }
        const Slot &slot = m_slots[index];
        data = slot.data;
        // An offset of -1 means the bytes are still in memory. Seeking and reading stay under the
        // lock because they share one file position with spillOldest.
        if (slot.fileOffset >= 0) {
            if (!m_spill || !m_spill->seek(slot.fileOffset))
                return {};
            data = m_spill->read(slot.length);
        }
    }
    // Decoded outside the lock: the fill appending on another thread need not wait for it.
    PrintedPage p;
    if (!decode(data, p))
        return {};
    const QMutexLocker locker(&m_lock);
    // A clear() during decoding has changed the generation; caching now would show an old page
    // under an index of the new report.
    if (generation == m_generation) {
        m_cachedIndex = index;
        m_cachedPage = p;
    }
    return p;
}

// Answered from the slot, so it neither decodes the page nor counts as reading it.
QSizeF PageModel::pageSize(int index) const
{
    const QMutexLocker locker(&m_lock);
    return index >= 0 && index < m_slots.size() ? m_slots[index].size : QSizeF();
}

// Drops the pages, the spill file and the reading state. The read-ahead limit, the keep setting
// and the memory budget stay as they are.
void PageModel::clear()
{
    const QMutexLocker locker(&m_lock);
    m_slots.clear();
    m_spill.reset();
    m_bytesInMemory = 0;
    m_bytesSpilled = 0;
    m_firstInMemory = 0;
    m_cachedIndex = -1;
    m_cachedPage = PrintedPage();
    m_finished = false;
    m_fresh.clear();
    m_pagesRead = 0;
    m_readerStalled = false;
    ++m_generation;
}

// Goes through page(), so it counts as a reader and leaves the last page in the cache.
QString PageModel::dumpAsText() const
{
    QString out;
    for (int i = 0; i < pageCount(); ++i)
        out += dumpPage(page(i), i + 1);
    return out;
}
