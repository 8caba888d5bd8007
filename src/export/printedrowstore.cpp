/*
 * Keeps printed rows in a temporary file that `append` opens at the first row, and reads them back
 * through a second handle. The file holds no row count, so `m_count` tells `forEach` where to
 * stop, and `write` and `read` must handle the same fields in the same order. A failure to open or
 * write sticks: later rows are dropped and reading fails until `clear`.
 */
#include "printedrowstore.h"

namespace {
constexpr int kVersion = QDataStream::Qt_6_4;

void write(QDataStream &out, const PrintedRow &row)
{
    out << quint8(row.role) << qint32(row.page) << qint32(row.cells.size());
    for (const PrintedCell &c : row.cells)
        out << c.left << c.width << c.value << c.text << c.format << c.currency;
}

bool read(QDataStream &in, PrintedRow &row)
{
    quint8 role = 0;
    qint32 page = 0, cells = 0;
    in >> role >> page >> cells;
    if (in.status() != QDataStream::Ok || role > quint8(RowRole::Overlay) || cells < 0)
        return false;
    row.role = RowRole(role);
    row.page = page;
    row.cells.clear();
    // The status ends the loop where the data ends, so a wrong cell count cannot keep it running.
    for (qint32 i = 0; i < cells && in.status() == QDataStream::Ok; ++i) {
        PrintedCell c;
        in >> c.left >> c.width >> c.value >> c.text >> c.format >> c.currency;
        row.cells << c;
    }
    return in.status() == QDataStream::Ok;
}
} // namespace

void PrintedRowStore::append(const PrintedRow &row)
{
    if (m_failed)
        return;
    if (!m_file) {
        m_file = std::make_unique<QTemporaryFile>();
        if (!m_file->open()) {
            m_failed = true;
            return;
        }
    }
    m_file->seek(m_file->size());
    QDataStream out(m_file.get());
    out.setVersion(kVersion);
    write(out, row);
    if (out.status() != QDataStream::Ok)
        m_failed = true;
    ++m_count;
}

void PrintedRowStore::clear()
{
    m_file.reset();
    m_count = 0;
    m_complete = false;
    m_failed = false;
}

bool PrintedRowStore::forEach(const std::function<bool(const PrintedRow &)> &take) const
{
    if (m_failed)
        return false;
    if (!m_file)
        return true;
    // Rows may still sit in the write buffer, where the second handle would miss them.
    m_file->flush();
    QFile reader(m_file->fileName());
    if (!reader.open(QIODevice::ReadOnly))
        return false;
    QDataStream in(&reader);
    in.setVersion(kVersion);
    PrintedRow row;
    for (int i = 0; i < m_count; ++i) {
        if (!read(in, row))
            return false;
        // A stop asked for by `take` still counts as success.
        if (!take(row))
            return true;
    }
    return true;
}
