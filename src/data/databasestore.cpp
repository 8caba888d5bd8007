#include "databasestore.h"

#include "dataerror.h"
#include "folderstore.h"
#include "serverstore.h"

#include "platform/osservices.h"

#include <QAtomicInt>
#include <QSqlDatabase>
#include <QUrl>

std::unique_ptr<DatabaseStore> DatabaseStore::openStore(const QString &location)
{
    if (location.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("No database folder given"));
    if (IsServerLocation(location))
        return std::make_unique<ServerStore>(location);
    return std::make_unique<FolderStore>(location);
}

QString locationWithoutPassword(const QString &location)
{
    if (!IsServerLocation(location))
        return location;
    QUrl url(location);
    if (!url.isValid())
        return QStringLiteral("(invalid server address)");
    url.setPassword(QString());
    return url.toString();
}

QString quoteName(const QString &name)
{
    QString quoted = name;
    quoted.replace(u'"', QLatin1String("\"\""));
    return u'"' + quoted + u'"';
}

QString newConnectionName(const QString &purpose)
{
    static QAtomicInt counter;
    return QStringLiteral("quillon-data-%1-%2").arg(purpose).arg(counter.fetchAndAddRelaxed(1) + 1);
}

void dropConnection(const QString &connectionName)
{
    {
        QSqlDatabase db = QSqlDatabase::database(connectionName, false);
        if (db.isValid())
            db.close();
    }
    QSqlDatabase::removeDatabase(connectionName);
}
