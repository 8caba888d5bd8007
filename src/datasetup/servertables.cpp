/*
 * Asks the store behind the URL for its table names, then drops those not allowed, keeping the
 * store's order; a database error passes through to the caller.
 */
#include "servertables.h"

#include "data/database.h"
#include "data/databasestore.h"
#include "reportfile/componentnames.h"

#include <algorithm>

QStringList ServerTableNames(const QString &url, const QStringList &allowed)
{
    QStringList names = TDBISAMDatabase::storeForLocation(url)->tableNames();
    if (!allowed.isEmpty())
        names.erase(std::remove_if(names.begin(), names.end(),
                                   [&](const QString &name) { return !ContainsIgnoreCase(allowed, name); }),
                    names.end());
    return names;
}
