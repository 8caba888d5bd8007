#pragma once

#include <QList>
#include <QTemporaryFile>
#include <QVariant>
#include <QVector>

#include <memory>

// The records of a query's result, numbered in the order the database gave them. The
// first ones stay in memory; the rest go to a temporary file (readable by this user
// only, removed with the result) in blocks, so a result of a million records costs the
// memory of a few thousand and reading one back costs one block. The result is what
// the query read when it ran: reading records again never runs it again.
class QueryResult
{
public:
    static constexpr int kKeptInMemory = 2000;

    explicit QueryResult(int keptInMemory = kKeptInMemory);
    ~QueryResult();
    QueryResult(const QueryResult &) = delete;
    QueryResult &operator=(const QueryResult &) = delete;

    // For the records appended from now on.
    void setKeptInMemory(int records) { m_keptInMemory = qMax(0, records); }
    void clear();
    // Raises EDatabaseError when the temporary file cannot be written (a full disk).
    void append(QVector<QVariant> &&row);
    qint64 count() const { return m_count; }
    // The records [first, first + limit) that exist, appended to `rows`. Raises
    // EDatabaseError when the temporary file cannot be read back.
    void read(qint64 first, int limit, QList<QVector<QVariant>> &rows);
    // Whether records went to the temporary file.
    bool spilled() const { return m_file != nullptr; }

private:
    void writeBlock();
    const QList<QVector<QVariant>> &block(int index);

    int m_keptInMemory;
    qint64 m_count = 0;
    QList<QVector<QVariant>> m_head;
    std::unique_ptr<QTemporaryFile> m_file;
    // Blocks written: the number of their first record and where each starts in the file.
    QList<qint64> m_blockFirst;
    QList<qint64> m_blockOffset;
    QByteArray m_pending;   // the block being filled, encoded
    int m_pendingRows = 0;
    // The same records as values: once written, the block is the one read back next (a
    // walk reads records as they come), so it stays at hand without a read and decode.
    QList<QVector<QVariant>> m_pendingValues;
    int m_cachedBlock = -1;
    QList<QVector<QVariant>> m_cached;
};
