/*
 * Gives a login role read access to the listed tables of the schema that the store's connection is
 * using. The role is made first when pg_roles has no entry for it, because both grants need it to
 * exist. Then come USAGE on the schema and SELECT on each table in turn. Calling it again for the
 * same role keeps the role as it is and gives the same grants once more.
 */
#include "serverstore.h"

#include "dataerror.h"

#include <QSqlError>
#include <QSqlQuery>

namespace {

QString serverMessage(const QSqlError &error)
{
    const QString text = error.databaseText().trimmed();
    return text.isEmpty() ? error.text().trimmed() : text;
}

} // namespace

void ServerStore::createReadingRole(const QString &role, const QStringList &tables)
{
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    auto fail = [&](const QSqlQuery &q) {
        throw EDatabaseError(QStringLiteral("Cannot give the role '%1' reading rights on %2: %3")
                                 .arg(role, m_display, serverMessage(q.lastError())));
    };
    {
        QSqlQuery exists(db);
        // Here the role name is compared as a value, so it is bound; CREATE ROLE and GRANT take it
        // as an identifier, which cannot be bound and goes through quoteName.
        exists.prepare(QStringLiteral("SELECT 1 FROM pg_roles WHERE rolname = ?"));
        exists.addBindValue(role);
        if (!exists.exec())
            fail(exists);
        if (!exists.next()) {
            // Nothing of its own: it cannot sign other sessions off, read server files,
            // make roles or databases, or take on the rights of roles it might be given.
            QSqlQuery create(db);
            // Looking and creating are two statements, so another session can make the role in
            // between; SQLSTATE 42710 (duplicate object) then counts as success.
            if (!create.exec(QStringLiteral("CREATE ROLE %1 LOGIN NOSUPERUSER NOCREATEDB NOCREATEROLE NOINHERIT "
                                            "NOREPLICATION NOBYPASSRLS").arg(quoteName(role)))
                && create.lastError().nativeErrorCode() != QLatin1String("42710"))   // made meanwhile
                fail(create);
        }
    }
    QSqlQuery schema(db);
    if (!schema.exec(QStringLiteral("SELECT current_schema()")) || !schema.next())
        fail(schema);
    const QString schemaName = quoteName(schema.value(0).toString());
    QSqlQuery grant(db);
    if (!grant.exec(QStringLiteral("GRANT USAGE ON SCHEMA %1 TO %2").arg(schemaName, quoteName(role))))
        fail(grant);
    for (const QString &table : tables)
        if (!grant.exec(QStringLiteral("GRANT SELECT ON %1.%2 TO %3").arg(schemaName, quoteName(table), quoteName(role))))
            fail(grant);
}
