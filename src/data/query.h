#pragma once

#include "core/stringlist.h"
#include "datasource.h"
#include "dbisamdataset.h"
#include "param.h"
#include "queryresult.h"

#include <functional>
#include <memory>

class QueryRunner;

// A query: SQL text passed to the database as written, with ":name" markers for
// parameters whose values are bound (never pasted into the text). In a folder database
// the query runs on a private connection to which the table files it names are attached.
//
// With DataSource set, an unbound parameter takes the value of that data source's field
// of the same name, and the query runs again whenever the master moves.
class TDBISAMQuery : public TDBISAMDataSet
{
    Q_OBJECT
    Q_PROPERTY(TStringList *SQL READ sql WRITE setSql)
    Q_PROPERTY(TDataSource *DataSource READ dataSource WRITE setDataSource)
    Q_PROPERTY(bool RequestLive READ requestLive WRITE setRequestLive)
    Q_CLASSINFO("Default:RequestLive", "False")

public:
    explicit TDBISAMQuery(Component *owner = nullptr);
    ~TDBISAMQuery() override;

    TStringList *sql() const { return m_sql; }
    void setSql(TStringList *sql);
    QString sqlText() const;
    void setSqlText(const QString &text);
    TDataSource *dataSource() const;
    void setDataSource(TDataSource *source);
    // Accepted and stored; results of queries are read-only in this engine.
    bool requestLive() const { return m_requestLive; }
    void setRequestLive(bool on) { m_requestLive = on; }

    // Parameters, rebuilt from the SQL text whenever it changes (values of parameters
    // whose names survive are kept).
    TParams &params() { return m_params; }
    const TParams &params() const { return m_params; }
    int paramCount() const { return m_params.count(); }
    TParam &paramByName(const QString &name) { return m_params.paramByName(name); }

    // How many records of a result stay in memory; the rest wait in a temporary file.
    // Applies when the query next runs.
    void setKeptInMemory(int records) { m_result.setKeptInMemory(records); }
    // Runs a statement that returns no records (INSERT, UPDATE, CREATE ...).
    void execSQL();
    // Checks the text with the database without reading records; raises on an error.
    void prepare();

    // The ":name" markers of a SQL text in order (names may repeat), and the text with
    // each marker replaced by "?". Markers inside quoted texts and names, and "::"
    // casts, are left alone.
    struct ParsedSql {
        QString text;
        QStringList markers;
    };
    static ParsedSql parseSql(const QString &sql);

protected:
    void readFieldDefs(TFieldDefs &defs) override;
    void readRecords(const TFieldDefs &defs, QList<Record> &records) override;
    void closeCursor() override;
    // The result is read when the query runs and then handed out in batches from memory
    // and its temporary file; a record's key is its number in the result.
    bool readsInBatches() const override { return true; }
    void readBatch(const Record *from, bool backward, int limit, QList<Record> &records) override;
    qint64 countRecords(const Record *before) override;
    bool rereadRecord(Record &record) override;
    // "ParamData": one item per parameter with DataType, Name, ParamType and, for a
    // bound parameter only, its Value (null for one that is asked for before printing).
    void defineProperties(Filer &filer) override;

private:
    class MasterLink;
    void sqlChanged();
    void masterChanged();
    QVariantList boundValues(const QStringList &markers) const;
    QueryRunner &runner();

    TStringList *m_sql;
    TParams m_params;
    bool m_requestLive = false;
    std::unique_ptr<MasterLink> m_masterLink;
    std::unique_ptr<QueryRunner> m_runner;
    // The result (queryreading.cpp). `startRun` runs the text; `types` (the open
    // dataset's definitions on a run again) say how values are kept, else the result's own.
    void startRun(const ParsedSql &parsed, TFieldDefs &defs, const TFieldDefs *types);
    void run(const TFieldDefs *expected);
    void stopReading();
    // Reads on until the result holds `upTo` records (all when negative).
    void pull(qint64 upTo);
    void pullWhileIdle();
    std::function<void(QVector<QVariant> &&)> resultSink(const TFieldDefs &defs);
    QueryResult m_result;
    bool m_resultFresh = false;   // read with the field definitions at open
    bool m_reading = false;       // the runner's read is open: more records may come
    bool m_pullScheduled = false;
    QString m_readError;          // why the read broke off
    TFieldDefs m_readDefs;        // the open read's columns
};
