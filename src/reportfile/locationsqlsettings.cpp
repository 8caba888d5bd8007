/*
 * Decides whether a data location is a server and picks the SQL quoting to use there.
 */
#include "locationsqlsettings.h"

#include "data/database.h"
#include "data/session.h"
#include "elements/databasesettings.h"
#include "platform/osservices.h"

bool IsServerDatabase(const QString &sessionName, const QString &databaseName)
{
    if (IsServerLocation(databaseName))
        return true;
    // A plain name can still be registered as a server database; an unknown session or name gives
    // false.
    const TDBISAMSession *session = TDBISAMSession::findSession(sessionName);
    const TDBISAMDatabase *database = session ? session->findDatabase(databaseName) : nullptr;
    return database && database->isServer();
}

void SqlSettingsForLocation(const TQRDatabaseSettings &stored, bool server, TQRDatabaseSettings &out)
{
    if (server && stored.delimiterType() == TQRDatabaseSettings::delSingleQuotes)
        out.setDelimiterType(TQRDatabaseSettings::delOracle);
    else
        out.assign(&stored);
}
