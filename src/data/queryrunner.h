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
    // A statement without a result; returns the number of rows it changed.
    virtual int execute(const QString &sql, const QVariantList &values) = 0;
    virtual void close() = 0;
    // Stops a select that runs on another thread as soon as the engine allows; it then
    // raises EDatabaseError. Safe to call from any thread; nothing happens when none runs.
    virtual void interrupt() {}
};
