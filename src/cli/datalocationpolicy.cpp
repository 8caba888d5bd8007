/*
 * Decides whether a data location falls under the folders and servers registered beforehand. A
 * location takes the same normal form when it is registered and when it is asked about, so permits
 * can compare plain strings. Servers must match whole, while a folder also matches below an
 * allowed one.
 */
#include "datalocationpolicy.h"

#include <QDir>
#include <QFileInfo>
#include <QUrl>

namespace {

constexpr int kDefaultServerPort = 5432;

bool isServerUrl(const QString &location)
{
    return location.contains(QLatin1String("://"));
}

// The server a URL points at, without user, password and options.
QString serverOf(const QString &url)
{
    const QUrl u(url);
    // Host DB with path /sales and no port gives "db:5432/sales", equal to an entry that spells
    // the port out; the path keeps its case.
    return u.host().toLower() + u':' + QString::number(u.port(kDefaultServerPort)) + u.path();
}

// Absolute and clean; symbolic links resolved where the folder exists, so a link inside
// an allowed folder cannot lead out of it.
QString normalFolder(const QString &folder)
{
    const QFileInfo info(QDir::cleanPath(QDir(folder).absolutePath()));
    const QString canonical = info.canonicalFilePath();
    QString path = canonical.isEmpty() ? info.absoluteFilePath() : canonical;
    while (path.size() > 1 && path.endsWith(u'/'))
        path.chop(1);
    return path;
}

} // namespace

void DataLocationPolicy::allowFolder(const QString &folder)
{
    m_folders << normalFolder(folder);
}

void DataLocationPolicy::allowServer(const QString &url)
{
    m_servers << serverOf(url);
}

bool DataLocationPolicy::permits(const QString &location, QString *reason) const
{
    if (m_any)
        return true;
    if (isServerUrl(location)) {
        if (m_servers.contains(serverOf(location)))
            return true;
        *reason = QStringLiteral("the report names a server that was not given with --data");
        return false;
    }
    const QString folder = normalFolder(location);
    // The added separator lets /data cover /data/x but not /data2. The root already ends in one,
    // and "//" would match no normal path.
    for (const QString &allowed : m_folders)
        if (folder == allowed || folder.startsWith(allowed == QLatin1String("/") ? allowed : allowed + u'/'))
            return true;
    *reason = m_folders.isEmpty() ? QStringLiteral("the report names a folder, and no data folder was given with --data")
                                  : QStringLiteral("the report names a folder outside the one given with --data");
    return false;
}
