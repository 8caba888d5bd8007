/*
 * Runs a SELECT for its first rows, on a worker thread or in place, and lets the window's thread
 * stop it. requestFor() gathers location, text and marker values up front, so run() does not touch
 * the query component. start() gives run() pointers to this object's members: through them the
 * worker publishes its runner and server process id, and reads the flag that cancel() sets, all
 * under m_mutex. The outcome, database errors included, comes back as PreviewRows through
 * finished(), emitted on this object's thread.
 */
#include "querypreview.h"

#include "querytextcheck.h"

#include "data/database.h"
#include "data/databasestore.h"
#include "data/dataerror.h"
#include "data/datasource.h"
#include "data/field.h"
#include "data/query.h"
#include "data/queryrunner.h"
#include "data/session.h"

#include <QMutexLocker>
#include <QTimer>

#include <exception>

namespace {

// How often a cancel is repeated while the query has not stopped: a stop asked for just
// before the engine starts the statement would otherwise be lost.
constexpr int kCancelRepeatMs = 200;

// The worker's access to the shared members of QueryPreviewRun. Built empty, as in runHere(), it
// has no mutex: setRunning() then does nothing and wasCancelled() is false, so such a run cannot
// be stopped.
struct RunHooks {
    QMutex *mutex = nullptr;
    QueryRunner **running = nullptr;
    qint64 *serverPid = nullptr;
    bool *cancelled = nullptr;

    void setRunning(QueryRunner *runner) const
    {
        if (mutex) {
            QMutexLocker lock(mutex);
            *running = runner;
        }
    }
    bool wasCancelled() const
    {
        if (!mutex)
            return false;
        QMutexLocker lock(mutex);
        return *cancelled;
    }
};

PreviewRows run(const QueryPreviewRun::Request &request, const RunHooks &hooks)
{
    PreviewRows out;
    try {
        std::unique_ptr<DatabaseStore> store = DatabaseStore::openStore(request.location);
        std::unique_ptr<QueryRunner> runner = store->newQueryRunner();
        if (store->isServer()) {
            // Applies to the transactions that follow on this connection, so it must go before the
            // user's text. The process id is fetched here too, because interruptRunning() names it
            // when it stops the statement from another connection.
            runner->execute(QStringLiteral("SET SESSION CHARACTERISTICS AS TRANSACTION READ ONLY"), {});
            QueryRunner::Result pid;
            runner->select(QStringLiteral("SELECT pg_backend_pid()"), {}, pid, true);
            if (hooks.mutex && !pid.rows.isEmpty()) {
                QMutexLocker lock(hooks.mutex);
                *hooks.serverPid = pid.rows.first().value(0).toLongLong();
            }
        }
        // Published before the flag is read: a cancel that came while the store was opening is
        // seen by wasCancelled(), a later one finds a runner to interrupt.
        hooks.setRunning(runner.get());
        QueryRunner::Result result;
        try {
            if (!hooks.wasCancelled()) {
                const TDBISAMQuery::ParsedSql parsed = TDBISAMQuery::parseSql(request.sql);
                runner->select(QueryPreviewRun::limitedStatement(parsed.text, request.rowLimit), request.values,
                               result, true);
            }
        } catch (...) {
            // The runner is destroyed as the exception leaves the outer try, so the shared pointer
            // is cleared first.
            hooks.setRunning(nullptr);
            throw;
        }
        hooks.setRunning(nullptr);
        for (int i = 0; i < result.defs.count(); ++i)
            out.columns.append(result.defs.at(i).name);
        // The statement asks for one record over the limit: with a limit of 100, 101 records back
        // mean there are more, and the extra one is dropped.
        out.more = result.rows.size() > request.rowLimit;
        if (out.more)
            result.rows.resize(request.rowLimit);
        out.rows = std::move(result.rows);
    } catch (const EDatabaseError &e) {
        out.error = e.message();
    } catch (const std::exception &e) {
        out.error = QString::fromUtf8(e.what());
    }
    // Looked at last, because an interrupted statement usually ends in an error, which should not
    // be shown after a stop. Records that arrived just before the cancel are dropped as well.
    out.cancelled = hooks.wasCancelled();
    if (out.cancelled) {
        out.rows.clear();
        out.error.clear();
    }
    return out;
}

} // namespace

QueryPreviewRun::QueryPreviewRun(QObject *parent) : QObject(parent)
{
    qRegisterMetaType<PreviewRows>();
}

QueryPreviewRun::~QueryPreviewRun()
{
    // The worker holds pointers to members of this object, so its thread must end before they go.
    // The timer set up by cancel() cannot fire while this thread blocks here, hence the loop that
    // repeats the interrupt after each 200 ms wait.
    if (m_thread) {
        cancel();
        while (!m_thread->wait(kCancelRepeatMs))
            interruptRunning();
        delete m_thread;
    }
}

bool QueryPreviewRun::start(const Request &request)
{
    if (isRunning())
        return false;
    delete m_thread;
    {
        QMutexLocker lock(&m_mutex);
        m_cancelled = false;
        m_serverPid = 0;
        m_location = request.location;
    }
    RunHooks hooks{&m_mutex, &m_running, &m_serverPid, &m_cancelled};
    QPointer<QueryPreviewRun> self(this);
    m_thread = QThread::create([request, hooks, self] {
        const PreviewRows rows = run(request, hooks);
        // Queued to this object's thread; dropped when the object went meanwhile.
        QMetaObject::invokeMethod(self, [self, rows] {
            if (self)
                emit self->finished(rows);
        }, Qt::QueuedConnection);
    });
    m_thread->start();
    return true;
}

bool QueryPreviewRun::isRunning() const
{
    return m_thread && m_thread->isRunning();
}

void QueryPreviewRun::cancel()
{
    if (!isRunning())
        return;
    {
        QMutexLocker lock(&m_mutex);
        m_cancelled = true;
    }
    interruptRunning();
    auto *again = new QTimer(this);
    again->setInterval(kCancelRepeatMs);
    connect(again, &QTimer::timeout, this, [this, again] {
        if (isRunning())
            interruptRunning();
        else
            again->deleteLater();
    });
    again->start();
}

void QueryPreviewRun::interruptRunning()
{
    // The lock is held across interrupt() so that the worker cannot retract and destroy the runner
    // meanwhile. Location and id are copied, which frees the lock before a second connection is
    // opened.
    QString location;
    qint64 pid = 0;
    {
        QMutexLocker lock(&m_mutex);
        if (m_running)
            m_running->interrupt();
        location = m_location;
        pid = m_serverPid;
    }
    if (pid <= 0)
        return;
    // A server statement is stopped from a connection of its own.
    try {
        std::unique_ptr<DatabaseStore> store = DatabaseStore::openStore(location);
        std::unique_ptr<QueryRunner> runner = store->newQueryRunner();
        QueryRunner::Result ignored;
        runner->select(QStringLiteral("SELECT pg_cancel_backend(?)"), {pid}, ignored, true);
    } catch (const EDatabaseError &) {
        // The server went away: the run ends with its own error.
    }
}

PreviewRows QueryPreviewRun::runHere(const Request &request)
{
    return run(request, RunHooks());
}

// The text is cut at its first ";" because a semicolon inside the parentheses would break the
// outer SELECT.
QString QueryPreviewRun::limitedStatement(const QString &sql, int rowLimit)
{
    // The line breaks keep a closing "--" comment of the text from swallowing the rest.
    return QStringLiteral("SELECT * FROM (\n%1\n) preview_rows LIMIT %2")
        .arg(QueryTextCheck::firstStatement(sql).trimmed())
        .arg(qMax(rowLimit, 0) + 1);
}

QueryPreviewRun::Request QueryPreviewRun::requestFor(const TDBISAMQuery &query, int rowLimit)
{
    const TDataSource *masterSource = query.dataSource();
    return requestFor(query.sessionName(), query.databaseName(), query.sqlText(), query.params(),
                      masterSource ? masterSource->dataSet() : nullptr, rowLimit);
}

QueryPreviewRun::Request QueryPreviewRun::requestFor(const QString &sessionName, const QString &databaseName, const QString &sql,
                                                     const TParams &params, const TDataSet *master, int rowLimit)
{
    Request request;
    const TDBISAMDatabase *database = TDBISAMSession::sessionOrDefault(sessionName)->findDatabase(databaseName);
    request.location = database ? database->directory() : databaseName;
    request.sql = sql;
    request.rowLimit = rowLimit;
    // Each marker adds exactly one value, null if need be, so that positions match the markers.
    // With markers a and b, where a is bound to 4, b is unbound and there is no master, the values
    // are 4 and null.
    for (const QString &name : TDBISAMQuery::parseSql(sql).markers) {
        const TParam *param = params.findParam(name);
        if (param && param->bound()) {
            request.values.append(param->value());
            continue;
        }
        const TField *field = master && master->active() ? master->findField(name) : nullptr;
        request.values.append(field ? field->value() : QVariant());
    }
    return request;
}
