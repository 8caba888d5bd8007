#include "readonlystatements.h"

#include "queryfunctions.h"
#include "statementwatch.h"

#include <QSqlDriver>
#include <QSqlQuery>
#include <QSqlResult>
#include <QVariant>

#include <sqlite3.h>

#include <cstring>

void ReadOnlyStatements::interrupt()
{
    if (m_handle)
        sqlite3_interrupt(static_cast<sqlite3 *>(m_handle));
}

namespace {

// Often enough to answer a stop within a fraction of a second, rarely enough to cost
// nothing measurable.
constexpr int kStepsBetweenQuestions = 20000;

// The variant stores the pointer itself, so constData points to a pointer and is dereferenced
// once. The type name is compared first because the cast is unchecked: a handle from another
// driver gives null instead of a misread pointer.
template <typename Handle>
Handle *handleFrom(const QVariant &v, const char *typeName)
{
    if (!v.isValid() || qstrcmp(v.typeName(), typeName) != 0)
        return nullptr;
    return *static_cast<Handle *const *>(v.constData());
}

// Pragmas that only report; their argument names a table or an index.
bool isReportingPragma(const char *name)
{
    static const char *const kReporting[] = {"table_info", "table_xinfo", "index_list", "index_info",
                                             "index_xinfo", "foreign_key_list", "collation_list"};
    for (const char *r : kReporting)
        if (name && sqlite3_stricmp(name, r) == 0)
            return true;
    return false;
}

bool isSchemaTable(const char *table)
{
    return table && (sqlite3_stricmp(table, "sqlite_master") == 0 || sqlite3_stricmp(table, "sqlite_schema") == 0);
}

// The word for a refused action in messages.
QString actionName(int action)
{
    switch (action) {
    case SQLITE_ATTACH: return QStringLiteral("ATTACH");
    case SQLITE_DETACH: return QStringLiteral("DETACH");
    case SQLITE_INSERT: return QStringLiteral("INSERT");
    case SQLITE_UPDATE: return QStringLiteral("UPDATE");
    case SQLITE_DELETE: return QStringLiteral("DELETE");
    case SQLITE_PRAGMA: return QStringLiteral("PRAGMA");
    case SQLITE_TRANSACTION: case SQLITE_SAVEPOINT: return QStringLiteral("a transaction");
    case SQLITE_FUNCTION: return QStringLiteral("the function");
    case SQLITE_READ: return QStringLiteral("the table function");
    default: return QStringLiteral("a change to the database");
    }
}

} // namespace

ReadOnlyStatements::ReadOnlyStatements(const QSqlDatabase &db)
{
    auto *handle = handleFrom<sqlite3>(db.driver() ? db.driver()->handle() : QVariant(), "sqlite3*");
    m_handle = handle;
    if (handle) {
        sqlite3_set_authorizer(handle, &ReadOnlyStatements::authorize, this);
        // Every few thousand steps a running statement asks whether to go on.
        sqlite3_progress_handler(handle, kStepsBetweenQuestions, [](void *) { return StatementWatch::keepGoing() ? 0 : 1; },
                                 nullptr);
    }
}

ReadOnlyStatements::~ReadOnlyStatements()
{
    if (m_handle) {
        sqlite3_set_authorizer(static_cast<sqlite3 *>(m_handle), nullptr, nullptr);
        sqlite3_progress_handler(static_cast<sqlite3 *>(m_handle), 0, nullptr, nullptr);
    }
}

int ReadOnlyStatements::authorize(void *self, int action, const char *a, const char *b, const char *database,
                                  const char * /*trigger*/)
{
    auto *guard = static_cast<ReadOnlyStatements *>(self);
    if (!guard->m_guarding)
        return SQLITE_OK;
    const char *named = nullptr;   // the pragma, function or table function refused
    switch (action) {
    case SQLITE_SELECT:
    case SQLITE_RECURSIVE:
        return SQLITE_OK;
    case SQLITE_READ:
        // The report's tables are attached and its views are temporary, so a table in
        // the empty main schema is a table function (json_each, pragma_table_info ...).
        if (!database || sqlite3_stricmp(database, "main") != 0 || isSchemaTable(a))
            return SQLITE_OK;
        named = a;
        break;
    case SQLITE_UPDATE:
        // Setting up a table function declares it through the schema table of main, which
        // asks for an update; the read of the function that follows is refused by name. A
        // statement that really updates the schema is refused as not reading.
        if (database && sqlite3_stricmp(database, "main") == 0 && isSchemaTable(a))
            return SQLITE_IGNORE;
        break;
    case SQLITE_FUNCTION:
        if (QueryFunctions::isAllowed(b))
            return SQLITE_OK;
        named = b;
        break;
    case SQLITE_PRAGMA:
        if (isReportingPragma(a))
            return SQLITE_OK;
        named = a;
        break;
    default:
        break;
    }
    if (guard->m_refusal.isEmpty())
        guard->m_refusal = named ? actionName(action) + u' ' + QString::fromUtf8(named) : actionName(action);
    return SQLITE_DENY;
}

QString ReadOnlyStatements::refuseUnlessReading(const QSqlQuery &prepared)
{
    const QSqlResult *result = prepared.result();
    auto *stmt = handleFrom<sqlite3_stmt>(result ? result->handle() : QVariant(), "sqlite3_stmt*");
    if (!stmt)
        return QStringLiteral("the statement cannot be checked");
    if (!sqlite3_stmt_readonly(stmt))
        return QStringLiteral("it would change a database");
    // A statement can be read-only for SQLite and still give no result set; zero columns tells
    // that case apart.
    if (sqlite3_column_count(stmt) == 0)
        return QStringLiteral("it returns no records");
    return QString();
}
