#pragma once

#include <QString>
#include <QStringList>

class TDBISAMDataSet;

// Where the datasets of a report read their data. A report file is outside input: it may
// name any folder or database server, so the designer asks before it lets a report
// connect anywhere the program was not configured to, and never takes a password from a
// file.
namespace DataLocations {

// True when `location` is a folder or a server URL that is none of `trusted` (compared
// as cleaned absolute folders, URLs without passwords). A bare name ("Tavora") names a
// database of the session and is never foreign.
bool isForeign(const QString &location, const QStringList &trusted);
// Removes the password from the dataset's server URL, if it has one.
void dropPassword(TDBISAMDataSet &dataSet);

} // namespace DataLocations
