#include "database.h"

#include "databasestore.h"
#include "dataerror.h"
#include "session.h"

#include "platform/osservices.h"

#include <QHash>
#include <QPointer>

#include <memory>

TDBISAMDatabase::TDBISAMDatabase(Component *owner) : Component(owner)
{
    TDBISAMSession::sessionOrDefault(m_sessionName)->registerDatabase(this);
}

TDBISAMDatabase::~TDBISAMDatabase()
{
    close();
    // The session may have gone first (owned by the same data module).
    if (TDBISAMSession *s = TDBISAMSession::findSession(m_sessionName))
        s->unregisterDatabase(this);
    TDBISAMSession::defaultSession()->unregisterDatabase(this);
}

void TDBISAMDatabase::setDatabaseName(const QString &name)
{
    m_databaseName = name;
}

void TDBISAMDatabase::setDirectory(const QString &directory)
{
    if (directory == m_directory)
        return;
    if (connected())
        throw EDatabaseError(QStringLiteral("Cannot change the directory of database '%1' while it is connected").arg(m_databaseName));
    m_directory = directory;
}

void TDBISAMDatabase::setSessionName(const QString &name)
{
    if (TDBISAMSession *s = TDBISAMSession::findSession(m_sessionName))
        s->unregisterDatabase(this);
    TDBISAMSession::defaultSession()->unregisterDatabase(this);
    m_sessionName = name;
    TDBISAMSession::sessionOrDefault(name)->registerDatabase(this);
}

void TDBISAMDatabase::open()
{
    if (m_store)
        return;
    // A session created after this database (stream order) still finds it.
    TDBISAMSession::sessionOrDefault(m_sessionName)->registerDatabase(this);
    m_store = std::shared_ptr<DatabaseStore>(DatabaseStore::openStore(m_directory));
}

void TDBISAMDatabase::close()
{
    m_store.reset();
}

bool TDBISAMDatabase::isServer() const
{
    return IsServerLocation(m_directory);
}

QString TDBISAMDatabase::displayLocation() const
{
    return locationWithoutPassword(m_directory);
}

QStringList TDBISAMDatabase::tableNames()
{
    return store().tableNames();
}

DatabaseStore &TDBISAMDatabase::store()
{
    open();
    return *m_store;
}

std::shared_ptr<DatabaseStore> TDBISAMDatabase::storeForLocation(const QString &location)
{
    static QHash<QString, std::weak_ptr<DatabaseStore>> stores;
    if (auto existing = stores.value(location).lock())
        return existing;
    std::shared_ptr<DatabaseStore> store(DatabaseStore::openStore(location));
    stores.insert(location, store);
    return store;
}
