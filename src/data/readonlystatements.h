#pragma once

#include <QSqlDatabase>
#include <QString>

class QSqlQuery;

// Keeps statements that come from outside (a report's SQL) to reading on an SQLite
// connection. While guarding, SQLite's authorizer refuses, at prepare time, everything
// but reading tables and views, calling the functions QueryFunctions allows and a few
// pragmas that only report (table_info ...): no table functions, no ATTACH or DETACH,
// no writes, no schema changes, no transactions, no settings. A running statement asks
// StatementWatch now and then whether to go on. Statements the program itself runs on the connection (attaching the
// table files read-only, its temporary views) run while not guarding.
class ReadOnlyStatements
{
public:
    // Installs the authorizer; the object must outlive the connection's use.
    explicit ReadOnlyStatements(const QSqlDatabase &db);
    ~ReadOnlyStatements();
    ReadOnlyStatements(const ReadOnlyStatements &) = delete;
    ReadOnlyStatements &operator=(const ReadOnlyStatements &) = delete;

    // Guards for the lifetime of the scope.
    class Scope
    {
    public:
        explicit Scope(ReadOnlyStatements &owner) : m_owner(owner)
        {
            m_owner.m_guarding = true;
            m_owner.m_refusal.clear();
        }
        ~Scope() { m_owner.m_guarding = false; }
        Scope(const Scope &) = delete;
        Scope &operator=(const Scope &) = delete;

    private:
        ReadOnlyStatements &m_owner;
    };

    // Stops what runs on the connection (from any thread).
    void interrupt();

    // What the authorizer refused last ("ATTACH"), empty when nothing was.
    QString refusal() const { return m_refusal; }

    // Checks a prepared statement before it runs: empty when it only reads and returns
    // records, else why it may not run. Covers what the authorizer has no code for
    // (VACUUM INTO).
    static QString refuseUnlessReading(const QSqlQuery &prepared);

private:
    static int authorize(void *self, int action, const char *a, const char *b, const char *database,
                         const char *trigger);

    void *m_handle = nullptr;   // the connection's sqlite3
    bool m_guarding = false;
    QString m_refusal;
};
