#pragma once

#include "dataset.h"

#include <memory>

class DatabaseStore;
class TDBISAMDatabase;

// What tables and queries share: the session and database they run in.
class TDBISAMDataSet : public TDataSet
{
    Q_OBJECT
    Q_PROPERTY(QString DatabaseName READ databaseName WRITE setDatabaseName)
    Q_PROPERTY(QString SessionName READ sessionName WRITE setSessionName)

public:
    explicit TDBISAMDataSet(Component *owner = nullptr) : TDataSet(owner) {}

    QString databaseName() const { return m_databaseName; }
    void setDatabaseName(const QString &name);
    QString sessionName() const { return m_sessionName; }
    void setSessionName(const QString &name);

    // The database this dataset runs in: the session's database of that name, or else a
    // folder or server URL given as the name. Raises EDatabaseError when it cannot be
    // reached (missing folder, no server).
    DatabaseStore &databaseStore();
    // The registered database, or nullptr when the name is a location.
    TDBISAMDatabase *database() const;

protected:
    void closeCursor() override;

private:
    QString m_databaseName;
    QString m_sessionName;
    std::shared_ptr<DatabaseStore> m_ownStore;
};
