// A query's result: the query runs, its records come as navigation reaches them (or
// all at once where the database cannot keep a read open), and they are kept in a
// QueryResult, numbered, from which the record window takes its batches.
#include "query.h"

#include "dataerror.h"
#include "fieldconvert.h"
#include "queryrunner.h"

#include <QTimer>

namespace {

// Records read in one go while navigation waits, and while the window is idle.
constexpr int kPullChunk = 500;
constexpr int kIdleChunk = 2000;

} // namespace

std::function<void(QVector<QVariant> &&)> TDBISAMQuery::resultSink(const TFieldDefs &defs)
{
    // Values are kept as fields hand them out (a date column's text as a date): read
    // once here rather than at every look at the field.
    return [this, &defs](QVector<QVariant> &&row) {
        for (int i = 0; i < row.size() && i < defs.count(); ++i)
            row[i] = FieldConvert::fromStorage(defs.at(i).dataType, row.at(i));
        m_result.append(std::move(row));
    };
}

void TDBISAMQuery::readFieldDefs(TFieldDefs &defs)
{
    const ParsedSql parsed = parseSql(sqlText());
    if (parsed.text.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("%1: SQL text missing").arg(displayName()));
    m_resultFresh = false;
    // On open the read starts with the definitions; updateFieldDefs only describes.
    if (opening()) {
        startRun(parsed, defs, nullptr);
        m_resultFresh = true;
        return;
    }
    QueryRunner::Result result;
    runner().select(parsed.text, boundValues(parsed.markers), result, false);
    defs = result.defs;
}

void TDBISAMQuery::startRun(const ParsedSql &parsed, TFieldDefs &defs, const TFieldDefs *types)
{
    stopReading();
    m_result.clear();
    m_readError.clear();
    try {
        const QVariantList values = boundValues(parsed.markers);
        if (runner().openRead(parsed.text, values, defs)) {
            m_readDefs = types ? *types : defs;
            m_reading = true;
            return;
        }
        QueryRunner::Result result;
        result.sink = resultSink(types ? *types : result.defs);
        runner().select(parsed.text, values, result, true);
        defs = result.defs;
    } catch (const EDatabaseError &e) {
        // The records of the last run are gone: whatever the window still shows ends
        // with this error rather than quietly.
        m_result.clear();
        m_readError = e.message();
        throw;
    }
}

void TDBISAMQuery::run(const TFieldDefs *expected)
{
    TFieldDefs defs;
    startRun(parseSql(sqlText()), defs, expected);
    if (expected && defs.count() != expected->count()) {
        stopReading();
        m_result.clear();
        m_readError = QStringLiteral("%1: the result changed its columns").arg(displayName());
        throw EDatabaseError(m_readError);
    }
}

void TDBISAMQuery::stopReading()
{
    if (!m_reading)
        return;
    m_reading = false;
    if (m_runner)
        m_runner->closeRead();
}

void TDBISAMQuery::pull(qint64 upTo)
{
    const auto wanted = [&] { return upTo < 0 || m_result.count() < upTo; };
    if (!m_reading) {
        // A read that broke off says so whenever records beyond the break are asked for.
        if (!m_readError.isEmpty() && wanted())
            throw EDatabaseError(m_readError);
        return;
    }
    QueryRunner::Result result;
    result.sink = resultSink(m_readDefs);
    while (m_reading && wanted()) {
        const int chunk = upTo < 0 ? kPullChunk : int(qMin<qint64>(kPullChunk, upTo - m_result.count()));
        try {
            m_reading = runner().fetch(chunk, result);
        } catch (const EDatabaseError &e) {
            m_reading = false;
            m_readError = e.message();
            throw;
        }
    }
}

void TDBISAMQuery::pullWhileIdle()
{
    if (!m_reading || m_pullScheduled)
        return;
    // The rest of the result comes between window events, so the read does not hold its
    // files for as long as the user looks at the first records.
    m_pullScheduled = true;
    QTimer::singleShot(0, this, [this] {
        m_pullScheduled = false;
        if (!active() || !m_reading)
            return;
        try {
            pull(m_result.count() + kIdleChunk);
        } catch (const EDatabaseError &) {
            // Kept: it is raised when navigation reaches the records it cost.
            return;
        }
        pullWhileIdle();
    });
}

void TDBISAMQuery::readRecords(const TFieldDefs &defs, QList<Record> &)
{
    if (!m_resultFresh)
        run(&defs);
    m_resultFresh = false;
}

void TDBISAMQuery::readBatch(const Record *from, bool backward, int limit, QList<Record> &records)
{
    qint64 first = 0;
    qint64 end = 0;
    if (backward) {
        if (!from)
            pull(-1);
        end = from ? qBound<qint64>(0, from->key.toLongLong(), m_result.count()) : m_result.count();
        first = qMax<qint64>(0, end - limit);
    } else {
        first = from ? from->key.toLongLong() + 1 : 0;
        pull(first + limit);
        end = qMin(m_result.count(), first + limit);
    }
    QList<QVector<QVariant>> rows;
    m_result.read(first, int(qMax<qint64>(0, end - first)), rows);
    records.reserve(records.size() + rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const int at = backward ? int(rows.size()) - 1 - i : i;
        records.append(Record{std::move(rows[at]), QVariant(qlonglong(first + at)), {}});
    }
    pullWhileIdle();
}

qint64 TDBISAMQuery::countRecords(const Record *before)
{
    if (before)
        return qBound<qint64>(0, before->key.toLongLong(), m_result.count());
    // A fill asks at its start, for its progress: counting beside the read spares
    // reading all records before the first page.
    if (m_reading) {
        const qint64 counted = runner().countOpenRead();
        if (counted >= m_result.count())
            return counted;
    }
    pull(-1);
    return m_result.count();
}

bool TDBISAMQuery::rereadRecord(Record &record)
{
    bool ok = false;
    const qint64 number = record.key.toLongLong(&ok);
    if (!ok || number < 0)
        return false;
    pull(number + 1);
    if (number >= m_result.count())
        return false;
    QList<QVector<QVariant>> rows;
    m_result.read(number, 1, rows);
    record.values = rows.value(0);
    return !rows.isEmpty();
}

void TDBISAMQuery::closeCursor()
{
    TDBISAMDataSet::closeCursor();
    stopReading();
    m_result.clear();
    m_resultFresh = false;
    m_readError.clear();
    if (m_runner)
        m_runner->close();
}
