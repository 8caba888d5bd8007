#pragma once

#include <QList>
#include <QMutex>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QThread>
#include <QVariant>
#include <QVector>

class QueryRunner;
class TDataSet;
class TDBISAMQuery;
class TParams;

// The first records of a query text, for a look before the report runs.
struct PreviewRows
{
    QStringList columns;
    QList<QVector<QVariant>> rows;   // at most the row limit
    bool more = false;               // the query finds more records than these
    bool cancelled = false;
    QString error;                   // the database's message when the text did not run
};
Q_DECLARE_METATYPE(PreviewRows)

// Runs a query text on a thread of its own, so that the window stays responsive and the
// user can stop a query that takes long. Only the first records are fetched (the text
// runs inside a row-limited outer SELECT, which also keeps it to one statement) and the
// connection only reads: a folder database through the read-only attachment, a server
// in a read-only session.
class QueryPreviewRun : public QObject
{
    Q_OBJECT

public:
    explicit QueryPreviewRun(QObject *parent = nullptr);
    // Stops a run still going and waits for its thread.
    ~QueryPreviewRun() override;

    struct Request {
        QString location;        // a folder or a server URL
        QString sql;             // with ":name" markers
        QVariantList values;     // the markers' values in marker order
        int rowLimit = 100;
    };
    // Starts a run; false when one is running.
    bool start(const Request &request);
    // Asks the running query to stop; finished() follows with `cancelled`.
    void cancel();
    bool isRunning() const;

    // The same run on the calling thread.
    static PreviewRows runHere(const Request &request);
    // The statement that fetches at most rowLimit + 1 records of `sql`.
    static QString limitedStatement(const QString &sql, int rowLimit);
    // The request for a query: its database's location, its SQL and, for each marker,
    // its parameter's value (a parameter without one takes the master's field of that
    // name when the master is open, else null).
    static Request requestFor(const TDBISAMQuery &query, int rowLimit);
    // The same for values not yet in a query: a database name (registered in the session
    // or a location), a text and parameters.
    static Request requestFor(const QString &sessionName, const QString &databaseName, const QString &sql, const TParams &params,
                              const TDataSet *master, int rowLimit);

signals:
    void finished(const PreviewRows &rows);

private:
    class Worker;
    void interruptRunning();

    QThread *m_thread = nullptr;
    QMutex m_mutex;                 // guards the two below, which the worker sets
    QueryRunner *m_running = nullptr;
    QString m_location;
    qint64 m_serverPid = 0;
    bool m_cancelled = false;
};
