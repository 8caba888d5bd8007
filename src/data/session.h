#pragma once

#include "core/component.h"

#include <QList>
#include <QString>
#include <QStringList>

class TDBISAMDatabase;

// A session knows databases by name. Datasets find their database through the session
// named by their SessionName (the default session when that is empty or unknown).
// Sessions register themselves process-wide while they exist.
class TDBISAMSession : public Component
{
    Q_OBJECT
    Q_PROPERTY(QString SessionName READ sessionName WRITE setSessionName)
    Q_PROPERTY(QString PrivateDir READ privateDir WRITE setPrivateDir)
    Q_PROPERTY(bool KeepConnections READ keepConnections WRITE setKeepConnections)
    Q_PROPERTY(bool Active READ active WRITE setActive)
    Q_CLASSINFO("Default:KeepConnections", "True")
    Q_CLASSINFO("Default:Active", "False")

public:
    explicit TDBISAMSession(Component *owner = nullptr);
    ~TDBISAMSession() override;

    QString sessionName() const { return m_sessionName; }
    void setSessionName(const QString &name);
    // The folder for the engine's own temporary files of this session.
    QString privateDir() const { return m_privateDir; }
    void setPrivateDir(const QString &folder) { m_privateDir = folder; }
    bool keepConnections() const { return m_keepConnections; }
    void setKeepConnections(bool on) { m_keepConnections = on; }
    bool active() const { return m_active; }
    void setActive(bool on) { m_active = on; }

    // The session of that name (without regard to case); the default session for an
    // empty name or "Default". nullptr when none has that name.
    static TDBISAMSession *findSession(const QString &name);
    // The session of that name, else the default one (created on first use).
    static TDBISAMSession *sessionOrDefault(const QString &name);
    static TDBISAMSession *defaultSession();

    // The database registered under that name in this session; nullptr when none.
    TDBISAMDatabase *findDatabase(const QString &databaseName) const;
    // The names of the databases of this session, in registration order.
    void getDatabaseNames(QStringList &list) const;
    QStringList databaseNames() const;
    // The table names of a database: a registered database's name, or a folder or
    // server URL given directly. Raises EDatabaseError when it cannot be reached.
    void getTableNames(const QString &databaseName, QStringList &list) const;
    QStringList tableNames(const QString &databaseName) const;

    // Called by databases.
    void registerDatabase(TDBISAMDatabase *database);
    void unregisterDatabase(TDBISAMDatabase *database);

private:
    QString m_sessionName;
    QString m_privateDir;
    bool m_keepConnections = true;
    bool m_active = false;
    QList<TDBISAMDatabase *> m_databases;
};
