#pragma once

#include <QString>

class TQRDatabaseSettings;

// The quoting that SQL the program generates uses on a data location. Reports keep the
// single-quote preset, which the embedded database reads; a server refuses single-quoted
// names, so there the same report is written with the server preset (names in double
// quotes, text and dates in single quotes). The stored settings never change; other
// presets and custom settings are used as they are.
//
// `databaseName` is a registered database of the session `sessionName` (empty: the
// default session), a folder or a server URL.
bool IsServerDatabase(const QString &sessionName, const QString &databaseName);
void SqlSettingsForLocation(const TQRDatabaseSettings &stored, bool server, TQRDatabaseSettings &out);
