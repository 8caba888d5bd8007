#pragma once

#include "core/component.h"

#include <QString>
#include <QStringList>

#include <memory>

class DatabaseStore;

// A named database: a folder of table files (embedded) or a PostgreSQL server given as a
// "postgresql://" URL. Credentials of a server come from the URL, the password file, the
// service file or the environment, as the server's client library reads them; a
// password in the URL is used but never shown (`displayLocation` hides it).
class TDBISAMDatabase : public Component
{
    Q_OBJECT
    Q_PROPERTY(QString DatabaseName READ databaseName WRITE setDatabaseName)
    Q_PROPERTY(QString Directory READ directory WRITE setDirectory)
    Q_PROPERTY(QString SessionName READ sessionName WRITE setSessionName)
    Q_PROPERTY(QString EngineVersion READ engineVersion WRITE setEngineVersion)
    Q_PROPERTY(bool KeepConnection READ keepConnection WRITE setKeepConnection)
    Q_PROPERTY(bool Connected READ connected WRITE setConnected)
    Q_CLASSINFO("Default:KeepConnection", "True")
    Q_CLASSINFO("Default:Connected", "False")

public:
    explicit TDBISAMDatabase(Component *owner = nullptr);
    ~TDBISAMDatabase() override;

    QString databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString &name);
    // A folder (with or without a trailing separator) or a server URL. Raises when
    // changed while connected.
    QString directory() const { return m_directory; }
    void setDirectory(const QString &directory);
    QString sessionName() const { return m_sessionName; }
    void setSessionName(const QString &name);
    QString engineVersion() const { return QStringLiteral("1.21"); }
    void setEngineVersion(const QString &) {}
    bool keepConnection() const { return m_keepConnection; }
    void setKeepConnection(bool on) { m_keepConnection = on; }

    // Connecting checks that the folder exists or the server answers; raises
    // EDatabaseError otherwise.
    void open();
    void close();
    bool connected() const { return m_store != nullptr; }
    void setConnected(bool on) { on ? open() : close(); }

    bool isServer() const;
    // The location for messages: the folder, or the URL without its password.
    QString displayLocation() const;
    QStringList tableNames();   // connects first when needed

    // The store behind a connected database (opens it when needed). For datasets.
    DatabaseStore &store();

    // A store for a location that names no registered database (a folder or URL given
    // as a dataset's DatabaseName). Shared per location while in use.
    static std::shared_ptr<DatabaseStore> storeForLocation(const QString &location);

private:
    QString m_databaseName;
    QString m_directory;
    QString m_sessionName;
    bool m_keepConnection = true;
    std::shared_ptr<DatabaseStore> m_store;
};
