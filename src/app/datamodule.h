#pragma once

#include "core/component.h"

#include <QDateTime>
#include <QString>

#include <functional>

class TDBISAMDatabase;
class TDBISAMSession;
class TDBISAMTable;

// The program's data module: the session, the database "Tavora" and the eight tables of
// the scheduling product, and the user log in "Users.Dat". Creating it (`create`) opens
// everything, records the log-in and runs the designer; destroying it records the
// log-out. Errors in either handler are shown through the user-interaction service with
// their own text and end that handler, as the class library's guard did.
class TDataModule1 : public Component
{
    Q_OBJECT

public:
    explicit TDataModule1(Component *owner = nullptr);
    ~TDataModule1() override;

    // Components, in declaration order.
    TDBISAMDatabase *DBISAMDatabase1;
    TDBISAMTable *tblBookings;
    TDBISAMTable *tblPeople;
    TDBISAMTable *tblRecur;
    TDBISAMTable *tblTopics;
    TDBISAMTable *tblArchive;
    TDBISAMTable *tblPAAG;
    TDBISAMTable *tblUsers;
    TDBISAMSession *DBISAMSession1;
    TDBISAMTable *tblClients;

    // The creation handler, guarded: private folder, ConnectToDB, LogUserIn, the report
    // folders, then the designer. Returns false when it stopped at an error (shown).
    bool DataModule1Create();
    // The destruction handler, guarded: LogUserOut. Also run by the destructor once.
    bool DataModule1Destroy();

    void ConnectToDB();
    void OpenDB();
    void LogUserIn();
    void LogUserOut();

    // The folders the designer opens and saves reports in (ExeFolder + "Reports/", never
    // cut short).
    QString defaultOpenDir() const { return m_defaultOpenDir; }
    QString defaultSaveDir() const { return m_defaultSaveDir; }

    // The user name the log records; CurrentUserName() unless a test or tool sets one.
    QString userName() const;
    void setUserNameSource(std::function<QString()> source) { m_userName = std::move(source); }
    // The local time the log records; the clock unless a test sets one.
    void setClock(std::function<QDateTime()> clock) { m_clock = std::move(clock); }

    // Runs the report designer dialog modally with the report folders above (the program
    // installs it at start, see designerlaunch.h). Empty by default, so the module also
    // works without windows (tests, tools); the creation handler then simply returns.
    static void setDesignerLauncher(std::function<void(TDataModule1 &)> launcher);

private:
    template <typename Step>
    bool guarded(Step step);
    void writeUserRecord(bool loggingIn);
    QDateTime now() const;

    QString m_defaultOpenDir;
    QString m_defaultSaveDir;
    std::function<QString()> m_userName;
    std::function<QDateTime()> m_clock;
    bool m_destroyed = false;
};
