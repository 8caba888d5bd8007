/*
 * Fills table name lists from a session's database or from a folder on disk, then narrows them
 * through the shared keepAllowed. Both functions clear the result first, so an early return leaves
 * an empty list rather than old names.
 */
#include "tablelists.h"

#include "componentnames.h"

#include "data/database.h"
#include "data/session.h"

#include <QDir>

#include <exception>

namespace {
void keepAllowed(QStringList &names, const QStringList &allowed)
{
    if (allowed.isEmpty() || names.isEmpty())
        return;
    names.removeIf([&allowed](const QString &name) { return !ContainsIgnoreCase(allowed, name); });
}
} // namespace

QString ListDatabaseTables(TDBISAMSession *session, const QString &databaseName, const QStringList &allowed,
                           QStringList &result)
{
    result.clear();
    if (!session)
        return QString();
    QString folder;
    // Looked up before the names are read, so the folder is still returned when that read throws.
    if (const TDBISAMDatabase *database = session->findDatabase(databaseName))
        folder = database->directory();
    try {
        session->getTableNames(databaseName, result);
    } catch (const std::exception &) {
        result.clear();
    }
    keepAllowed(result, allowed);
    return folder;
}

QString ListTableFiles(const QString &folder, const QStringList &allowed, const QString &nameToFind, QStringList &result)
{
    result.clear();
    // An empty path would make QDir list the current directory.
    if (folder.isEmpty())
        return QString();
    const QDir dir(folder);
    result = dir.entryList({QStringLiteral("*.DAT")}, QDir::Files, QDir::Name | QDir::IgnoreCase);
    keepAllowed(result, allowed);
    // Searches the narrowed list, so a file that allowed excludes is not found.
    for (const QString &name : std::as_const(result))
        if (name.compare(nameToFind, Qt::CaseInsensitive) == 0)
            return name;
    return QString();
}
