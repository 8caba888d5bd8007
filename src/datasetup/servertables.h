#pragma once

#include <QString>
#include <QStringList>

#include "platform/osservices.h"

// Databases given by location rather than by name: a PostgreSQL server's URL.

// The tables of the server at `url`, only those named in `allowed` (without regard to
// case) when it is not empty. Raises EDatabaseError when the server cannot be reached.
QStringList ServerTableNames(const QString &url, const QStringList &allowed);
