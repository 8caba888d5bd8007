#include "pagemodel.h"

#include "pagedump.h"

#include <QDataStream>
#include <QDir>
#include <QIODevice>
#include <QTemporaryFile>

namespace {
// Bumped whenever the encoding changes; pages never outlive the process, so a mismatch can
// only mean a corrupted spill file.
constexpr quint8 kEncodingVersion = 1;

void writeFont(QDataStream &out, const FontSpec &f)
{
    const quint8 style = (f.bold ? 1 : 0) | (f.italic ? 2 : 0) | (f.underline ? 4 : 0) | (f.strikeOut ? 8 : 0);
    out << f.family << f.pointSize << style;
}

void readFont(QDataStream &in, FontSpec &f)
{
    quint8 style = 0;
    in >> f.family >> f.pointSize >> style;
    f.bold = style & 1;
    f.italic = style & 2;
    f.underline = style & 4;
    f.strikeOut = style & 8;
}

void writeItem(QDataStream &out, const DrawItem &d)
{
    out << quint8(d.kind);
    switch (d.kind) {
    case DrawKind::Text:
        out << d.rect << d.text << d.color << d.brush.color << d.brush.style << quint8(d.align)
            << d.clip << d.angle;
        writeFont(out, d.font);
        if (d.angle != 0)
            out << d.origin;
        break;
    case DrawKind::Line:
        out << d.line << d.pen.color << d.pen.width << d.pen.style;
        break;
    case DrawKind::Rectangle:
    case DrawKind::Ellipse:
        out << d.rect << d.pen.color << d.pen.width << d.pen.style << d.brush.color << d.brush.style;
        break;
    case DrawKind::Image:
        out << d.rect << d.clip << d.clipRect << d.image;
        break;
    case DrawKind::RichText:
        out << d.rect << d.text;
        break;
    case DrawKind::Frame:
        out << d.rect << d.sides << d.pen.color << d.pen.width << d.pen.style;
        break;
    case DrawKind::Polygon:
        out << d.polygon << d.pen.color << d.pen.width << d.pen.style << d.brush.color << d.brush.style;
        break;
    }
}

bool readItem(QDataStream &in, DrawItem &d)
{
    quint8 kind = 0;
    in >> kind;
    if (kind > quint8(DrawKind::Polygon))
        return false;
    d.kind = DrawKind(kind);
    quint8 align = 0;
    switch (d.kind) {
    case DrawKind::Text:
        in >> d.rect >> d.text >> d.color >> d.brush.color >> d.brush.style >> align >> d.clip >> d.angle;
        d.align = TextAlign(qMin<quint8>(align, 2));
        readFont(in, d.font);
        if (d.angle != 0)
            in >> d.origin;
        break;
    case DrawKind::Line:
        in >> d.line >> d.pen.color >> d.pen.width >> d.pen.style;
        break;
    case DrawKind::Rectangle:
    case DrawKind::Ellipse:
        in >> d.rect >> d.pen.color >> d.pen.width >> d.pen.style >> d.brush.color >> d.brush.style;
        break;
    case DrawKind::Image:
        in >> d.rect >> d.clip >> d.clipRect >> d.image;
        break;
    case DrawKind::RichText:
        in >> d.rect >> d.text;
        d.clip = true;
        break;
    case DrawKind::Frame:
        in >> d.rect >> d.sides >> d.pen.color >> d.pen.width >> d.pen.style;
        break;
    case DrawKind::Polygon:
        in >> d.polygon >> d.pen.color >> d.pen.width >> d.pen.style >> d.brush.color >> d.brush.style;
        d.rect = d.polygon.boundingRect();
        break;
    }
    return in.status() == QDataStream::Ok;
}
} // namespace

PageModel::PageModel(qint64 memoryBudget) : m_memoryBudget(memoryBudget) {}

PageModel::~PageModel() = default;

QByteArray PageModel::encode(const PrintedPage &page)
{
    QByteArray data;
    QDataStream out(&data, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_6_4);
    out << kEncodingVersion << page.size << quint32(page.items.size());
    for (const DrawItem &d : page.items)
        writeItem(out, d);
    return data;
}

bool PageModel::decode(const QByteArray &data, PrintedPage &page)
{
    QDataStream in(data);
    in.setVersion(QDataStream::Qt_6_4);
    quint8 version = 0;
    quint32 count = 0;
    in >> version >> page.size >> count;
    if (in.status() != QDataStream::Ok || version != kEncodingVersion)
        return false;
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

void PageModel::appendPage(const PrintedPage &page)
{
    Slot slot;
    slot.size = page.size;
    slot.data = encode(page);
    slot.length = slot.data.size();
    {
        const QMutexLocker locker(&m_lock);
        m_bytesInMemory += slot.length;
        m_slots.append(std::move(slot));
        while (m_bytesInMemory > m_memoryBudget && m_firstInMemory < m_slots.size() - 1)
            spillOldest();
    }
    m_grown.wakeAll();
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

void PageModel::spillOldest()
{
    Slot &slot = m_slots[m_firstInMemory];
    if (!m_spill) {
        m_spill = std::make_unique<QTemporaryFile>(QDir::tempPath() + QStringLiteral("/quillon-pages-XXXXXX"));
        if (!m_spill->open()) {
            // Without a spill file the pages stay in memory: slower to grow, never lost.
            m_spill.reset();
            m_memoryBudget = std::numeric_limits<qint64>::max();
            return;
        }
    }
    const qint64 offset = m_spill->size();
    if (!m_spill->seek(offset) || m_spill->write(slot.data) != slot.length) {
        m_memoryBudget = std::numeric_limits<qint64>::max();
        return;
    }
    slot.fileOffset = offset;
    m_bytesInMemory -= slot.length;
    m_bytesSpilled += slot.length;
    slot.data = QByteArray();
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
        if (index == m_cachedIndex)
            return m_cachedPage;
        const Slot &slot = m_slots[index];
        data = slot.data;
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
    if (generation == m_generation) {
        m_cachedIndex = index;
        m_cachedPage = p;
    }
    return p;
}

QSizeF PageModel::pageSize(int index) const
{
    const QMutexLocker locker(&m_lock);
    return index >= 0 && index < m_slots.size() ? m_slots[index].size : QSizeF();
}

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
    ++m_generation;
}

QString PageModel::dumpAsText() const
{
    QString out;
    for (int i = 0; i < pageCount(); ++i)
        out += dumpPage(page(i), i + 1);
    return out;
}
