/*
 * Opens the scheduling tables, keeps a log-in record per user and starts the designer. The
 * constructor only builds and names the components, which find each other through the shared
 * database and session names; DataModule1Create then connects, writes the log-in, sets the report
 * folders and calls the launcher. The connection has to come first because the log is itself one
 * of the tables. Both handlers run inside guarded, which turns an exception into a shown message
 * and a false result.
 */
#include "datamodule.h"

#include "config.h"
#include "programidentity.h"

#include "data/database.h"
#include "data/dataerror.h"
#include "data/field.h"
#include "data/session.h"
#include "data/table.h"
#include "platform/osservices.h"
#include "platform/userinteraction.h"

#include <QDir>

#include <exception>

namespace {

const QString kDatabaseName = ProgramIdentity::databaseName();
const QString kSessionName = ProgramIdentity::sessionName();
constexpr int kLoginFilterLength = 30;

std::function<void(TDataModule1 &)> &designerLauncher()
{
    // One launcher serves every module. As a local static it is built on first use, so it can be
    // set at any point of start-up.
    static std::function<void(TDataModule1 &)> launcher;
    return launcher;
}

TDBISAMTable *makeTable(TDataModule1 *module, const char *name, const char *tableName)
{
    auto *table = new TDBISAMTable(module);
    table->setName(QString::fromLatin1(name));
    table->setDatabaseName(kDatabaseName);
    table->setSessionName(kSessionName);
    table->setTableName(QString::fromLatin1(tableName));
    table->setLockRetryCount(15);
    table->setLockWaitTime(100);
    table->setForceBufferFlush(false);
    return table;
}

// "LoginID = 'O''Neil'": the engine's filter syntax, quotes doubled.
QString loginFilter(const QString &name)
{
    QString quoted = name;
    quoted.replace(u'\'', QLatin1String("''"));
    return QStringLiteral("LoginID = '") + quoted + u'\'';
}

} // namespace

TDataModule1::TDataModule1(Component *owner) : Component(owner)
{
    setName(QStringLiteral("DataModule1"));
    DBISAMDatabase1 = new TDBISAMDatabase(this);
    DBISAMDatabase1->setName(QStringLiteral("DBISAMDatabase1"));
    DBISAMDatabase1->setDatabaseName(kDatabaseName);
    DBISAMDatabase1->setSessionName(kSessionName);
    tblBookings = makeTable(this, "tblBookings", "bookings.DAT");
    tblPeople = makeTable(this, "tblPeople", "People.DAT");
    tblRecur = makeTable(this, "tblRecur", "Recur.DAT");
    tblTopics = makeTable(this, "tblTopics", "Topics.DAT");
    tblArchive = makeTable(this, "tblArchive", "archive.DAT");
    tblPAAG = makeTable(this, "tblPAAG", "Paag.DAT");
    tblUsers = makeTable(this, "tblUsers", "Users.Dat");
    DBISAMSession1 = new TDBISAMSession(this);
    DBISAMSession1->setName(QStringLiteral("DBISAMSession1"));
    DBISAMSession1->setSessionName(kSessionName);
    DBISAMSession1->setKeepConnections(false);
    tblClients = makeTable(this, "tblClients", "Clients.DAT");
    // The database was made before its session (declaration order): join it now.
    DBISAMDatabase1->setSessionName(kSessionName);
}

TDataModule1::~TDataModule1()
{
    // The log-out is written to tblUsers, so it has to run while the tables are still open. If the
    // handler has already run, this call does nothing.
    DataModule1Destroy();
    // Tables before the database and session they use.
    for (TDBISAMTable *t : {tblBookings, tblPeople, tblRecur, tblTopics, tblArchive, tblPAAG, tblUsers, tblClients})
        t->close();
    DBISAMDatabase1->close();
}

void TDataModule1::setDesignerLauncher(std::function<void(TDataModule1 &)> launcher)
{
    designerLauncher() = std::move(launcher);
}

QString TDataModule1::userName() const
{
    return m_userName ? m_userName() : CurrentUserName();
}

QDateTime TDataModule1::now() const
{
    return m_clock ? m_clock() : QDateTime::currentDateTime();
}

// An exception skips the rest of the step, but what was done before it stays done. If LogUserIn
// throws during creation, for example, the tables remain open, the report folders stay empty and
// the designer is not started. Exceptions of types not caught here pass through to the caller.
template <typename Step>
bool TDataModule1::guarded(Step step)
{
    try {
        step();
        return true;
    } catch (const EDatabaseError &e) {
        userInteraction().showError(e.message());
    } catch (const std::exception &e) {
        userInteraction().showError(QString::fromLocal8Bit(e.what()));
    }
    return false;
}

bool TDataModule1::DataModule1Create()
{
    return guarded([this] {
        DBISAMSession1->setPrivateDir(TempFolder());
        ConnectToDB();
        LogUserIn();
        // The whole path: a folder name cut short would name another folder.
        const QString reports = ExeFolder() + QStringLiteral("Reports") + QDir::separator();
        m_defaultOpenDir = reports;
        m_defaultSaveDir = reports;
        if (designerLauncher())
            designerLauncher()(*this);
    });
}

bool TDataModule1::DataModule1Destroy()
{
    if (m_destroyed)
        return true;
    // Set before the attempt, so a log-out that fails is not tried again by the destructor; later
    // calls return true even then.
    m_destroyed = true;
    return guarded([this] { LogUserOut(); });
}

void TDataModule1::ConnectToDB()
{
    // Closing first lets a repeated call switch to another folder. Without a configuration the
    // default data folder is used.
    DBISAMDatabase1->close();
    DBISAMDatabase1->setDirectory(Config() ? Config()->DataPath : TConfig::defaultDataPath());
    OpenDB();
}

void TDataModule1::OpenDB()
{
    DBISAMDatabase1->open();
    for (TDBISAMTable *t : {tblArchive, tblBookings, tblPeople, tblRecur, tblClients, tblTopics, tblPAAG, tblUsers})
        t->open();
}

void TDataModule1::LogUserIn()
{
    writeUserRecord(true);
}

void TDataModule1::LogUserOut()
{
    writeUserRecord(false);
}

void TDataModule1::writeUserRecord(bool loggingIn)
{
    const QString fullName = userName();
    // The name is cut before its quotes are doubled, so the limit counts the characters of the
    // name itself and the cut cannot split a doubled quote.
    tblUsers->setFilter(loginFilter(fullName.left(kLoginFilterLength)));
    try {
        // Two programs logging in under one name at once must find one record, not each
        // add their own: the look-up and the write are one step.
        tblUsers->changeExclusively([&] {
            tblUsers->setFiltered(true);
            tblUsers->first();
            // With the filter on, being at the end right after first() means no record matches. A
            // log-out can therefore also add a record, one with LastOut but no LastIn.
            if (tblUsers->eof())
                tblUsers->append();
            else
                tblUsers->edit();
            tblUsers->fieldByName(QStringLiteral("LoginID"))->setAsString(fullName);
            if (loggingIn) {
                tblUsers->fieldByName(QStringLiteral("LastIn"))->setAsDateTime(now());
                // Blanks the previous log-out, so the record doesn't pair the new log-in with an
                // old departure.
                tblUsers->fieldByName(QStringLiteral("LastOut"))->setAsString(QString());
            } else {
                tblUsers->fieldByName(QStringLiteral("LastOut"))->setAsDateTime(now());
            }
            tblUsers->post();
        });
    } catch (...) {
        // The filter goes off whatever happened; the first error is the one reported.
        try {
            // A failure between append or edit and post leaves the record half changed; it is
            // dropped before the filter is switched off.
            if (tblUsers->state() == Db::dsEdit || tblUsers->state() == Db::dsInsert)
                tblUsers->cancel();
            tblUsers->setFiltered(false);
        } catch (const EDatabaseError &) {
        }
        // Rethrows the first error, since the inner handler has already finished with its own.
        throw;
    }
    tblUsers->setFiltered(false);
}
