/*
 * Numbers rows from zero as they are appended, holds the first ones in memory and encodes the rest
 * into blocks in one temporary file. Rows past the head gather in a pending block, which is
 * written once it is full or as soon as a read goes beyond the head. Reading finds the block that
 * holds a number, decodes it whole and keeps it as the single cached block. Failures to write or
 * read back surface as EDatabaseError.
 */
#include "queryresult.h"

#include "dataerror.h"
#include "recordcodec.h"

#include <QDir>

#include <algorithm>

namespace {

constexpr int kBlockRows = 1000;

[[noreturn]] void failKeeping(const QString &why)
{
    throw EDatabaseError(QStringLiteral("Cannot keep the records of the query in a temporary file: %1").arg(why));
}

} // namespace

QueryResult::QueryResult(int keptInMemory) : m_keptInMemory(qMax(0, keptInMemory))
{
}

QueryResult::~QueryResult() = default;

void QueryResult::clear()
{
    m_count = 0;
    m_head.clear();
    m_file.reset();
    m_blockFirst.clear();
    m_blockOffset.clear();
    m_pending.clear();
    m_pendingRows = 0;
    m_pendingValues.clear();
    m_cachedBlock = -1;
    m_cached.clear();
}

void QueryResult::append(QVector<QVariant> &&row)
{
    // Once the file exists, no row joins the head again, even if the memory limit is raised: head
    // rows must keep the lowest numbers.
    if (!m_file && m_head.size() < m_keptInMemory) {
        m_head.append(std::move(row));
        ++m_count;
        return;
    }
    if (!m_file) {
        // Qt gives no folder when TMPDIR names one that does not exist: the file would
        // land in the working folder.
        const QString folder = QDir::tempPath();
        if (folder.isEmpty())
            failKeeping(QStringLiteral("the folder for temporary files (TMPDIR) does not exist"));
        m_file = std::make_unique<QTemporaryFile>(QDir(folder).filePath(QStringLiteral("quillon-query-XXXXXX")));
        if (!m_file->open()) {
            const QString why = m_file->errorString();
            m_file.reset();
            failKeeping(why);
        }
    }
    const qsizetype before = m_pending.size();
    if (!RecordCodec::append(m_pending, row)) {
        m_pending.truncate(before);
        failKeeping(QStringLiteral("a value cannot be written"));
    }
    m_pendingValues.append(std::move(row));
    ++m_pendingRows;
    ++m_count;
    if (m_pendingRows >= kBlockRows)
        writeBlock();
}

void QueryResult::writeBlock()
{
    if (m_pendingRows == 0)
        return;
    // Reading moves the position in the same file, so each write seeks to the end first.
    const qint64 offset = m_file->size();
    if (!m_file->seek(offset) || m_file->write(m_pending) != m_pending.size() || !m_file->flush()) {
        const QString why = m_file->errorString();
        // What went in of this block goes: the blocks before stay readable, and this one
        // can be written again.
        m_file->resize(offset);
        failKeeping(why);
    }
    // The count already includes the pending rows: with 2000 in the head and a full block of 1000,
    // 3000 - 1000 gives 2000 as its first number.
    m_blockFirst.append(m_count - m_pendingRows);
    m_blockOffset.append(offset);
    m_pending.clear();
    m_pendingRows = 0;
    m_cached = std::move(m_pendingValues);
    m_cachedBlock = int(m_blockOffset.size()) - 1;
    m_pendingValues.clear();
}

// The reference points at the one cached block and holds only until the next call, write or clear.
const QList<QVector<QVariant>> &QueryResult::block(int index)
{
    if (index == m_cachedBlock)
        return m_cached;
    // Dropped before decoding, so an error halfway cannot leave a partial block marked as cached.
    m_cachedBlock = -1;
    m_cached.clear();
    const qint64 offset = m_blockOffset.at(index);
    const qint64 end = index + 1 < m_blockOffset.size() ? m_blockOffset.at(index + 1) : m_file->size();
    if (!m_file->seek(offset))
        failKeeping(m_file->errorString());
    const QByteArray bytes = m_file->read(end - offset);
    if (bytes.size() != end - offset)
        failKeeping(QStringLiteral("the file was cut short"));
    qsizetype at = 0;
    while (at < bytes.size()) {
        QVector<QVariant> row;
        if (!RecordCodec::read(bytes, at, row))
            failKeeping(QStringLiteral("the file was changed"));
        m_cached.append(std::move(row));
    }
    m_cachedBlock = index;
    return m_cached;
}

void QueryResult::read(qint64 first, int limit, QList<QVector<QVariant>> &rows)
{
    const qint64 end = qMin(m_count, first + qMax(0, limit));
    qint64 at = qMax<qint64>(0, first);
    for (; at < end && at < m_head.size(); ++at)
        rows.append(m_head.at(at));
    if (at >= end)
        return;
    // Writing early makes blocks of uneven length, so the search below goes by first numbers, not
    // by division. With blocks starting at 2000 and 2500, record 2600 is row 100 of block 1.
    writeBlock();
    while (at < end) {
        const int index = int(std::upper_bound(m_blockFirst.begin(), m_blockFirst.end(), at) - m_blockFirst.begin()) - 1;
        const QList<QVector<QVariant>> &records = block(index);
        const qint64 blockFirst = m_blockFirst.at(index);
        const qint64 blockEnd = index + 1 < m_blockFirst.size() ? m_blockFirst.at(index + 1) : m_count;
        if (records.size() != blockEnd - blockFirst)
            failKeeping(QStringLiteral("the file was changed"));
        for (; at < end && at < blockEnd; ++at)
            rows.append(records.at(at - blockFirst));
    }
}
