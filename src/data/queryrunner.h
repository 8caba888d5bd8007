#pragma once

#include "fielddefs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>

// Runs one SQL text with bound values and reads its result.
//
// Folder databases: the text runs on a private in-memory SQLite connection. Every table
// file of the folder whose name occurs in the text is attached read-only under a schema
// of its own (t1, t2, ...) and a temporary view named exactly as the table (and as the
// table without its extension) selects from it. SQLite resolves unqualified names in
// the temporary schema first and matches names without regard to case, so
// `SELECT * FROM 'bookings.DAT' Q1` runs unchanged.
class QueryRunner
{
public:
    virtual ~QueryRunner() = default;

    struct Result
    {
        TFieldDefs defs;
        QList<QVector<QVariant>> rows;
        // When set, each record read goes here instead of into `rows`.
        std::function<void(QVector<QVariant> &&)> sink;
        void add(QVector<QVariant> &&row)
        {
            if (sink)
                sink(std::move(row));
            else
                rows.append(std::move(row));
        }
    };
    // `values` bind to the "?" markers in order. Raises EDatabaseError with the engine's
    // message. `readRows` false only describes the result.
    virtual void select(const QString &sql, const QVariantList &values, Result &result, bool readRows) = 0;
    // A read whose records come as they are asked for: `openRead` runs the text and
    // describes the result; `fetch` hands on up to `limit` further records (through
    // `result.add`) and returns false once the last has come. The read ends with its last
    // record, an error, `closeRead`, `close` or the runner's next statement. A runner that
    // cannot keep a read open returns false from `openRead`; `select` then reads all.
    virtual bool openRead(const QString &sql, const QVariantList &values, TFieldDefs &defs)
    {
        Q_UNUSED(sql);
        Q_UNUSED(values);
        Q_UNUSED(defs);
        return false;
    }
    virtual bool fetch(int limit, Result &result)
    {
        Q_UNUSED(limit);
        Q_UNUSED(result);
        return false;
    }
    virtual void closeRead() {}
    // How many records the open read gives in all, counted by the database beside it
    // (the same snapshot); -1 when it cannot tell.
    virtual qint64 countOpenRead() { return -1; }
    // A statement without a result; returns the number of rows it changed.
    virtual int execute(const QString &sql, const QVariantList &values) = 0;
    virtual void close() = 0;
    // Stops a select that runs on another thread as soon as the engine allows; it then
    // raises EDatabaseError. Safe to call from any thread; nothing happens when none runs.
    virtual void interrupt() {}
};
