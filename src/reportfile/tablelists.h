#pragma once

#include <QString>
#include <QStringList>

class TDBISAMSession;

// The table names the table choosers offer. `allowed` restricts them (compared without
// regard to case) when it is not empty. Neither raises: what cannot be read is left out.

// The session's tables of the database named `databaseName` into `result`; returns the
// folder (or server location) of that database, empty when it is not a registered one.
QString ListDatabaseTables(TDBISAMSession *session, const QString &databaseName, const QStringList &allowed,
                           QStringList &result);

// The "*.DAT" files of `folder` (matched without regard to case) into `result`, sorted by
// name; returns the file whose name equals `nameToFind` ignoring case, in the spelling of
// the file system, or an empty text (a mask never matches).
QString ListTableFiles(const QString &folder, const QStringList &allowed, const QString &nameToFind, QStringList &result);
