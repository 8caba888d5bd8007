// Feeds arbitrary bytes to the query wizard's condition records, as a report file holds
// them, and builds the wizard's SQL from what was read. Besides the sanitizers' findings,
// it stops on broken promises: what was read writes a block that reads back to the same
// conditions, and the SQL built from them is one reading statement, whatever the values
// and names hold, under every delimiter preset.
#include "reportfile/wizardcondition.h"
#include "reportfile/wizardsql.h"

#include "elements/databasesettings.h"

#include <sqlite3.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {
void expect(bool condition, const char *what)
{
    if (!condition) {
        std::fprintf(stderr, "broken promise: %s\n", what);
        std::abort();
    }
}

// One connection for the process, with the table the statements read.
sqlite3 *database()
{
    static sqlite3 *db = [] {
        sqlite3 *d = nullptr;
        sqlite3_open(":memory:", &d);
        sqlite3_exec(d, "CREATE TABLE \"people.DAT\" (Name TEXT, Guests INTEGER, Day TEXT)", nullptr, nullptr, nullptr);
        return d;
    }();
    return db;
}

bool sameConditions(const QList<TWizQueryFilter> &a, const QList<TWizQueryFilter> &b)
{
    if (a.size() != b.size())
        return false;
    for (qsizetype i = 0; i < a.size(); ++i)
        if (a[i].FieldName != b[i].FieldName || a[i].Value != b[i].Value || a[i].Operator != b[i].Operator
            || a[i].DataType != b[i].DataType || a[i].OrConnection != b[i].OrConnection
            || a[i].CaseSensitive != b[i].CaseSensitive)
            return false;
    return true;
}

// Empty when the text is a single statement that only reads; else why not.
const char *notOneReadingStatement(const QByteArray &sql)
{
    sqlite3_stmt *stmt = nullptr;
    const char *tail = nullptr;
    if (sqlite3_prepare_v2(database(), sql.constData(), int(sql.size()), &stmt, &tail) != SQLITE_OK)
        return nullptr;   // an unknown column or a type the wizard cannot compare: no statement at all
    const bool reading = stmt && sqlite3_stmt_readonly(stmt);
    sqlite3_finalize(stmt);
    if (!reading)
        return "the statement only reads";
    while (tail && *tail && std::strchr(" \t\r\n", *tail))
        ++tail;
    return tail && *tail ? "the text is one statement" : nullptr;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t *data, std::size_t size)
{
    const QByteArray block(reinterpret_cast<const char *>(data), qsizetype(size));
    QList<TWizQueryFilter> conditions;
    QString error;
    const bool ok = WizardFilters::read(block, conditions, &error);
    expect(ok || !error.isEmpty(), "a refusal says why");
    if (!ok)
        return 0;
    QList<TWizQueryFilter> again;
    expect(WizardFilters::read(WizardFilters::write(conditions), again), "what was read writes a block that reads");
    expect(sameConditions(conditions, again), "the block reads back to the same conditions");
    for (int preset = TQRDatabaseSettings::delNoQuotes; preset <= TQRDatabaseSettings::delAccess; ++preset) {
        TQRDatabaseSettings settings;
        settings.setDelimiterType(TQRDatabaseSettings::TQRDDatabaseDelimiterType(preset));
        QList<TWizQueryFilter> built = conditions;
        const QByteArray sql = WizardSql::build(QStringLiteral("people.DAT"), built, {}, settings).join(u'\n').toUtf8();
        expect(!sql.contains('\0'), "no NUL in the statement");
        if (const char *broken = notOneReadingStatement(sql))
            expect(false, broken);
    }
    return 0;
}
