/*
 * Tells whether a location lies outside a given list by bringing both sides to one spelling before
 * comparing them, and strips passwords from server URLs.
 */
#include "datalocations.h"

#include "data/databasestore.h"
#include "data/dbisamdataset.h"

#include <QDir>
#include <QFileInfo>

namespace DataLocations {

namespace {

bool isServer(const QString &location)
{
    return location.contains(QLatin1String("://"));
}

bool isFolder(const QString &location)
{
    // URLs contain slashes too, so servers are ruled out first.
    return !isServer(location) && (QDir::isAbsolutePath(location) || location.contains(u'/') || location.contains(u'\\'));
}

QString normalized(const QString &location)
{
    if (isServer(location)) {
        QString url = locationWithoutPassword(location);
        // Trailing slashes are dropped so that they alone never make two URLs differ.
        while (url.endsWith(u'/'))
            url.chop(1);
        return url;
    }
    // Relative paths resolve against the current directory; "/data/a/../b/" becomes "/data/b".
    return QDir::cleanPath(QFileInfo(location).absoluteFilePath());
}

} // namespace

bool isForeign(const QString &location, const QStringList &trusted)
{
    if (!isServer(location) && !isFolder(location))
        return false;
    const QString wanted = normalized(location);
    for (const QString &t : trusted)
        if (!t.isEmpty() && normalized(t) == wanted)
            return false;
    return true;
}

void dropPassword(TDBISAMDataSet &dataSet)
{
    if (isServer(dataSet.databaseName()))
        dataSet.setDatabaseName(locationWithoutPassword(dataSet.databaseName()));
}

} // namespace DataLocations
