#include "testlocation.h"
#include "../support/readonlyfolder.h"

#include "app/config.h"
#include "app/datamodule.h"
#include "data/demodatabase.h"
#include "data/field.h"
#include "data/session.h"
#include "data/table.h"
#include "platform/scripteduserinteraction.h"
#include "scriptedboxes.h"

#include <QDir>
#include <QElapsedTimer>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

#include <sys/wait.h>
#include <unistd.h>

// The data module's start and end against real table files and a real server: the user
// log in Users.Dat and what happens when the data cannot be reached.
class tst_DataModule : public QObject
{
    Q_OBJECT

private:
    struct Run
    {
        std::unique_ptr<TDataModule1> module;
        bool created = false;
        bool designerRan = false;
    };
    // One program run up to the designer: the module made and its creation handler run.
    Run start(const QString &user, const QDateTime &at);
    struct UserRow
    {
        int count = 0;
        QString loginId;
        QDateTime lastIn;
        QDateTime lastOut;
        bool lastOutNull = true;
    };
    UserRow usersNamed(const QString &filterName);
    void addBackends();

    std::unique_ptr<TestLocation> m_location;
    std::unique_ptr<QTemporaryDir> m_exe;
    TConfig m_config;

private Q_SLOTS:
    void init();
    void cleanup();
    void firstAndSecondRunAndLogOut_data();
    void firstAndSecondRunAndLogOut();
    void missingDataFolderEndsTheProgram();
    void lockedUsersTableReportsAndSwitchesFilterOff();
    void reportFoldersAndDesignerSeam();
    void logOutWithoutRecordAppendsOne();
    void readOnlyDataFolderSaysWhyThereIsNoLogIn();
    void firstLogInsAtOnceMakeOneRecord_data();
    void firstLogInsAtOnceMakeOneRecord();
};

void tst_DataModule::init()
{
    m_exe = std::make_unique<QTemporaryDir>();
    SetExeFolder(m_exe->path());
    SetConfig(&m_config);
    m_location.reset();
}

void tst_DataModule::cleanup()
{
    TDataModule1::setDesignerLauncher(nullptr);
    SetConfig(nullptr);
    m_location.reset();
}

tst_DataModule::Run tst_DataModule::start(const QString &user, const QDateTime &at)
{
    Run run;
    run.module = std::make_unique<TDataModule1>();
    run.module->setUserNameSource([user] { return user; });
    run.module->setClock([at] { return at; });
    bool *ran = &run.designerRan;
    TDataModule1::setDesignerLauncher([ran](TDataModule1 &) { *ran = true; });
    run.created = run.module->DataModule1Create();
    return run;
}

tst_DataModule::UserRow tst_DataModule::usersNamed(const QString &filterName)
{
    TDBISAMTable users;
    users.setDatabaseName(m_config.DataPath);
    users.setTableName(QStringLiteral("Users.Dat"));
    users.open();
    UserRow row;
    for (users.first(); !users.eof(); users.next()) {
        if (users.fieldByName(QStringLiteral("LoginID"))->asString() != filterName)
            continue;
        ++row.count;
        row.loginId = users.fieldByName(QStringLiteral("LoginID"))->asString();
        row.lastIn = users.fieldByName(QStringLiteral("LastIn"))->asDateTime();
        row.lastOut = users.fieldByName(QStringLiteral("LastOut"))->asDateTime();
        row.lastOutNull = users.fieldByName(QStringLiteral("LastOut"))->isNull();
    }
    return row;
}

void tst_DataModule::firstAndSecondRunAndLogOut_data()
{
    QTest::addColumn<QString>("backend");
    QTest::addColumn<QString>("user");
    QTest::addColumn<QString>("stored");   // LoginID as the 30-character field keeps it
    for (const char *backend : {"sqlite", "postgres"}) {
        const QString b = QString::fromLatin1(backend);
        QTest::addRow("%s: plain name", backend) << b << "jdoe" << "jdoe";
        QTest::addRow("%s: apostrophe is doubled in the filter", backend) << b << "O'Neil" << "O'Neil";
        const QString longName = QStringLiteral("a-very-long-account-name-of-35-chars");
        QTest::addRow("%s: 31+ characters compare by the first 30", backend) << b << longName << longName.left(30);
    }
}

// Expect: the first run makes one record (LastIn now, LastOut empty), the log-out sets
// LastOut, and the second run updates the same record (LastIn new, LastOut cleared).
void tst_DataModule::firstAndSecondRunAndLogOut()
{
    QFETCH(QString, backend);
    QFETCH(QString, user);
    QFETCH(QString, stored);
    m_location = std::make_unique<TestLocation>(backend);
    REQUIRE_LOCATION(*m_location);
    DemoDatabaseOptions small;
    small.bookings = 50;
    small.archived = 5;
    small.recurring = 1;
    DemoDatabase::create(m_location->location(), small);
    m_config.DataPath = m_location->location();
    ScriptedBoxes ui;

    const QDateTime in1(QDate(2025, 3, 1), QTime(9, 0, 0));
    const QDateTime out1(QDate(2025, 3, 1), QTime(17, 0, 0));
    const QDateTime in2(QDate(2025, 3, 2), QTime(8, 30, 0));
    {
        Run run = start(user, in1);
        QVERIFY(run.created);
        QVERIFY(run.designerRan);
        QVERIFY(!run.module->tblUsers->filtered());
        const UserRow first = usersNamed(stored);
        QCOMPARE(first.count, 1);
        QCOMPARE(first.lastIn, in1);
        QVERIFY(first.lastOutNull);
        run.module->setClock([out1] { return out1; });
    }   // destroyed: the log-out
    const UserRow afterOut = usersNamed(stored);
    QCOMPARE(afterOut.count, 1);
    QCOMPARE(afterOut.lastIn, in1);
    QCOMPARE(afterOut.lastOut, out1);
    {
        Run run = start(user, in2);
        QVERIFY(run.created);
        const UserRow second = usersNamed(stored);
        QCOMPARE(second.count, 1);
        QCOMPARE(second.lastIn, in2);
        QVERIFY(second.lastOutNull);
    }
    QCOMPARE(usersNamed(stored).count, 1);
    QCOMPARE(usersNamed(QStringLiteral("admin")).count, 1);   // other users untouched
    QVERIFY2(ui->messageTexts().isEmpty(), qPrintable(ui->messageTexts().join(u'\n')));
}

// Expect: a data folder that does not exist shows the error; the designer never opens.
void tst_DataModule::missingDataFolderEndsTheProgram()
{
    m_config.DataPath = m_exe->filePath(QStringLiteral("NoData")) + u'/';
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    Run run = start(QStringLiteral("jdoe"), QDateTime::currentDateTime());
    QVERIFY(!run.created);
    QVERIFY(!run.designerRan);
    QCOMPARE(ui->messageTexts().size(), 1);
    QVERIFY2(ui->messageTexts().first().contains(QLatin1String("NoData")), qPrintable(ui->messageTexts().first()));
    QCOMPARE(ui->questions().first().kind, UserInteraction::Kind::Error);
    // The destruction handler still tries the log-out; its failure is shown the same way.
    run.module.reset();
    QCOMPARE(ui->messageTexts().size(), 2);
    QVERIFY(!QDir(m_config.DataPath).exists());
}

// Expect: a Users table locked by another program past 15 × 100 ms gives the engine's
// lock message, no designer, the filter off and the file unchanged.
void tst_DataModule::lockedUsersTableReportsAndSwitchesFilterOff()
{
    m_location = std::make_unique<TestLocation>(QStringLiteral("sqlite"));
    DemoDatabaseOptions small;
    small.bookings = 20;
    small.archived = 2;
    small.recurring = 1;
    DemoDatabase::create(m_location->location(), small);
    m_config.DataPath = m_location->location();
    const QString usersFile = QDir(m_location->location()).filePath(QStringLiteral("Users.Dat"));
    {
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("other-program"));
        other.setDatabaseName(usersFile);
        QVERIFY(other.open());
        QSqlQuery hold(other);
        // Another writer in the middle of a change: readers go on, writers wait.
        QVERIFY(hold.exec(QStringLiteral("BEGIN IMMEDIATE")));

        ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
        QElapsedTimer waited;
        waited.start();
        Run run = start(QStringLiteral("jdoe"), QDateTime::currentDateTime());
        QVERIFY(!run.created);
        QVERIFY(!run.designerRan);
        QVERIFY(waited.elapsed() >= 1400);
        QCOMPARE(ui->messageTexts().size(), 1);
        QVERIFY2(ui->messageTexts().first().contains(QLatin1String("locked")), qPrintable(ui->messageTexts().first()));
        QVERIFY(!run.module->tblUsers->filtered());
        QVERIFY(hold.exec(QStringLiteral("ROLLBACK")));
        run.module->setUserNameSource([] { return QStringLiteral("nobody-else"); });
        run.module.reset();   // the log-out now goes through
        QVERIFY2(ui->messageTexts().size() == 1, qPrintable(ui->messageTexts().join(u'\n')));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("other-program"));
    QCOMPARE(usersNamed(QStringLiteral("jdoe")).count, 0);
    QCOMPARE(usersNamed(QStringLiteral("nobody-else")).count, 1);
}

// Expect: the designer is handed the "Reports" folder beside the program for both
// opening and saving.
void tst_DataModule::reportFoldersAndDesignerSeam()
{
    m_location = std::make_unique<TestLocation>(QStringLiteral("sqlite"));
    DemoDatabaseOptions small;
    small.bookings = 10;
    small.archived = 1;
    small.recurring = 1;
    DemoDatabase::create(m_location->location(), small);
    m_config.DataPath = m_location->location();
    ScriptedBoxes ui;
    QString openDir, saveDir;
    auto module = std::make_unique<TDataModule1>();
    module->setUserNameSource([] { return QStringLiteral("jdoe"); });
    TDataModule1::setDesignerLauncher([&](TDataModule1 &m) {
        openDir = m.defaultOpenDir();
        saveDir = m.defaultSaveDir();
        QVERIFY(m.tblBookings->active());
        QVERIFY(m.tblUsers->active());
    });
    QVERIFY(module->DataModule1Create());
    QCOMPARE(openDir, ExeFolder() + QStringLiteral("Reports") + QDir::separator());
    QCOMPARE(saveDir, openDir);
    QCOMPARE(module->DBISAMSession1->privateDir().isEmpty(), false);
    for (TDBISAMTable *t : {module->tblArchive, module->tblBookings, module->tblPeople, module->tblRecur,
                            module->tblClients, module->tblTopics, module->tblPAAG, module->tblUsers}) {
        QVERIFY(t->active());
        QCOMPARE(t->lockRetryCount() * t->lockWaitTime(), 1500);
    }
}

// Expect: when the user's record went away meanwhile, the log-out appends one with the
// name and LastOut only.
void tst_DataModule::logOutWithoutRecordAppendsOne()
{
    m_location = std::make_unique<TestLocation>(QStringLiteral("sqlite"));
    DemoDatabaseOptions small;
    small.bookings = 10;
    small.archived = 1;
    small.recurring = 1;
    DemoDatabase::create(m_location->location(), small);
    m_config.DataPath = m_location->location();
    ScriptedBoxes ui;
    const QDateTime out(QDate(2025, 4, 1), QTime(18, 0));
    {
        Run run = start(QStringLiteral("jdoe"), QDateTime(QDate(2025, 4, 1), QTime(8, 0)));
        QVERIFY(run.created);
        TDBISAMTable other;   // another program removes the record
        other.setDatabaseName(m_config.DataPath);
        other.setTableName(QStringLiteral("Users.Dat"));
        other.open();
        QVERIFY(other.locate(QStringLiteral("LoginID"), {QStringLiteral("jdoe")}));
        other.deleteRecord();
        run.module->setClock([out] { return out; });
    }
    const UserRow row = usersNamed(QStringLiteral("jdoe"));
    QCOMPARE(row.count, 1);
    QVERIFY(!row.lastIn.isValid());
    QCOMPARE(row.lastOut, out);
    QVERIFY(ui->messageTexts().isEmpty());
}

// Expect: a data folder that may not be written (a read-only share) is read, but the
// log-in cannot be recorded: the message names the Users table and says that it is
// read-only, the designer does not start, and nothing in the folder changes.
void tst_DataModule::readOnlyDataFolderSaysWhyThereIsNoLogIn()
{
    QTemporaryDir dir;
    QVERIFY(::chmod(QFile::encodeName(dir.path()).constData(), 0755) == 0);
    const QString folder = dir.filePath(QStringLiteral("Data")) + u'/';
    DemoDatabaseOptions small;
    small.bookings = 20;
    small.archived = 2;
    small.recurring = 1;
    DemoDatabase::create(folder, small);
    m_config.DataPath = folder;
    const QStringList filesBefore = QDir(folder).entryList(QDir::Files);
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    {
        const ReadOnlyFolder readOnly(folder);
        Run run = start(QStringLiteral("jdoe"), QDateTime::currentDateTime());
        QVERIFY(!run.created);
        QVERIFY(!run.designerRan);
        QCOMPARE(ui->messageTexts().size(), 1);
        QVERIFY2(ui->messageTexts().first().contains(QLatin1String("'Users.Dat': its file or folder is read-only")),
                 qPrintable(ui->messageTexts().first()));
        run.module.reset();
    }
    QCOMPARE(QDir(folder).entryList(QDir::Files), filesBefore);
    QCOMPARE(usersNamed(QStringLiteral("jdoe")).count, 0);
}

QTEST_GUILESS_MAIN(tst_DataModule)
#include "tst_datamodule.moc"

void tst_DataModule::firstLogInsAtOnceMakeOneRecord_data()
{
    TestLocation::addBackendRows();
}

// Expect: programs that log in under one new name at the same moment (one user on two
// machines, a double click) leave exactly one Users record, and every one of them starts.
void tst_DataModule::firstLogInsAtOnceMakeOneRecord()
{
    QFETCH(QString, backend);
    m_location = TestLocation::withDemo(backend, 20, 2, 1);
    REQUIRE_LOCATION(*m_location);
    m_config.DataPath = m_location->location();
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    constexpr int kPrograms = 12;
    for (int round = 0; round < 3; ++round) {
        const QString user = QStringLiteral("racer%1").arg(round);
        int gate[2];
        QVERIFY(pipe(gate) == 0);
        QList<pid_t> programs;
        for (int i = 0; i < kPrograms; ++i) {
            const pid_t pid = fork();
            QVERIFY(pid >= 0);
            if (pid == 0) {
                // One program: wait for the start shot, log in, end without tidying up
                // what belongs to the test's process.
                ::close(gate[1]);
                char c;
                while (::read(gate[0], &c, 1) > 0) {
                }
                auto *module = new TDataModule1();
                module->setUserNameSource([user] { return user; });
                TDataModule1::setDesignerLauncher(nullptr);
                _exit(module->DataModule1Create() ? 0 : 1);
            }
            programs << pid;
        }
        ::close(gate[0]);
        ::close(gate[1]);   // all programs start at once
        int started = 0;
        for (pid_t pid : programs) {
            int status = 0;
            waitpid(pid, &status, 0);
            started += WIFEXITED(status) && WEXITSTATUS(status) == 0;
        }
        QCOMPARE(started, kPrograms);
        QCOMPARE(usersNamed(user).count, 1);
    }
}
