#pragma once

#include <QString>
#include <QStringList>

// Databases given by location rather than by name: a PostgreSQL server's URL.

// Whether the text is a server URL ("postgresql://" or "postgres://").
bool IsServerLocation(const QString &text);

// The tables of the server at `url`, only those named in `allowed` (without regard to
// case) when it is not empty. Raises EDatabaseError when the server cannot be reached.
QStringList ServerTableNames(const QString &url, const QStringList &allowed);
