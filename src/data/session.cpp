/*
 * Keeps a program-wide list of sessions and, in each session, a list of the databases registered
 * with it. Sessions enter the list when constructed and leave it when destroyed, and lookups by
 * name walk it without regard to case. Table names come from a registered database when the name
 * matches one, otherwise from a store opened for that text as a location. The lists have no
 * locking, so callers must not change them from several threads at once.
 */
#include "session.h"

#include "database.h"
#include "databasestore.h"
#include "dataerror.h"

namespace {

QList<TDBISAMSession *> &allSessions()
{
    // A static inside the function is created at its first use, so a session constructed during
    // program start already finds the list.
    static QList<TDBISAMSession *> sessions;
    return sessions;
}

bool isDefaultName(const QString &name)
{
    return name.isEmpty() || name.compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0;
}

} // namespace

TDBISAMSession::TDBISAMSession(Component *owner) : Component(owner)
{
    allSessions().append(this);
}

TDBISAMSession::~TDBISAMSession()
{
    allSessions().removeAll(this);
}

void TDBISAMSession::setSessionName(const QString &name)
{
    // Names are not checked for duplicates; among sessions of the same name, lookups return the
    // one created first.
    m_sessionName = name;
}

TDBISAMSession *TDBISAMSession::defaultSession()
{
    // A session that the program itself named "Default" is preferred. Only when there is none is
    // one created, and its constructor puts it in the list, where later calls find it.
    for (TDBISAMSession *s : std::as_const(allSessions()))
        if (s->sessionName().compare(QLatin1String("Default"), Qt::CaseInsensitive) == 0)
            return s;
    // The process-wide default session lives as long as the program.
    static TDBISAMSession *session = [] {
        auto *s = new TDBISAMSession(nullptr);
        s->setSessionName(QStringLiteral("Default"));
        return s;
    }();
    return session;
}

TDBISAMSession *TDBISAMSession::findSession(const QString &name)
{
    // An empty name and "Default" in any case lead here, so findSession returns null only for
    // other names.
    if (isDefaultName(name))
        return defaultSession();
    for (TDBISAMSession *s : std::as_const(allSessions()))
        if (s->sessionName().compare(name, Qt::CaseInsensitive) == 0)
            return s;
    return nullptr;
}

TDBISAMSession *TDBISAMSession::sessionOrDefault(const QString &name)
{
    TDBISAMSession *s = findSession(name);
    return s ? s : defaultSession();
}

// The result still belongs to whoever created the database; the session just keeps a pointer to
// it.
TDBISAMDatabase *TDBISAMSession::findDatabase(const QString &databaseName) const
{
    for (TDBISAMDatabase *db : m_databases)
        if (db->databaseName().compare(databaseName, Qt::CaseInsensitive) == 0)
            return db;
    return nullptr;
}

void TDBISAMSession::getDatabaseNames(QStringList &list) const
{
    list.clear();
    // A database registered before it got a name is skipped, since it could not be asked for by
    // name.
    for (TDBISAMDatabase *db : m_databases)
        if (!db->databaseName().isEmpty())
            list.append(db->databaseName());
}

QStringList TDBISAMSession::databaseNames() const
{
    QStringList list;
    getDatabaseNames(list);
    return list;
}

void TDBISAMSession::getTableNames(const QString &databaseName, QStringList &list) const
{
    list.clear();
    if (TDBISAMDatabase *db = findDatabase(databaseName)) {
        list = db->tableNames();
        return;
    }
    // The name is not a registered database, so it is taken as a location. An error from opening
    // or listing it reaches the caller with the list already emptied.
    list = TDBISAMDatabase::storeForLocation(databaseName)->tableNames();
}

QStringList TDBISAMSession::tableNames(const QString &databaseName) const
{
    QStringList list;
    getTableNames(databaseName, list);
    return list;
}

void TDBISAMSession::registerDatabase(TDBISAMDatabase *database)
{
    // Registering twice keeps a single entry, so getDatabaseNames does not list the same object
    // twice.
    if (!m_databases.contains(database))
        m_databases.append(database);
}

void TDBISAMSession::unregisterDatabase(TDBISAMDatabase *database)
{
    m_databases.removeAll(database);
}
