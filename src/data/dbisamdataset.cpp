/*
 * Turns a dataset's session and database names into the store it works on. The names can change
 * only while the dataset is closed, and a change drops m_ownStore so that the next databaseStore()
 * call looks the location up again.
 */
#include "dbisamdataset.h"

#include "database.h"
#include "databasestore.h"
#include "dataerror.h"
#include "session.h"

void TDBISAMDataSet::setDatabaseName(const QString &name)
{
    if (name == m_databaseName)
        return;
    checkInactive();
    m_databaseName = name;
    m_ownStore.reset();
}

void TDBISAMDataSet::setSessionName(const QString &name)
{
    if (name == m_sessionName)
        return;
    checkInactive();
    m_sessionName = name;
    m_ownStore.reset();
}

TDBISAMDatabase *TDBISAMDataSet::database() const
{
    TDBISAMSession *session = TDBISAMSession::sessionOrDefault(m_sessionName);
    return session->findDatabase(m_databaseName);
}

DatabaseStore &TDBISAMDataSet::databaseStore()
{
    // A database found in the session goes first, even if a store of our own was kept earlier.
    if (TDBISAMDatabase *db = database())
        return db->store();
    if (m_databaseName.trimmed().isEmpty())
        throw EDatabaseError(QStringLiteral("%1: No database name given").arg(displayName()));
    if (!m_ownStore)
        m_ownStore = TDBISAMDatabase::storeForLocation(m_databaseName);
    return *m_ownStore;
}

void TDBISAMDataSet::closeCursor()
{
}
