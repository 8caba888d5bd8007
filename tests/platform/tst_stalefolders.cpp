/*
 * Checks which folders StaleFolders::removeStale deletes and which it leaves, one data row per
 * case. The data function builds folder names around the id of a finished child process or the
 * test's own id, and pairs each with a mode, an age, a content flag and the expected outcome. The
 * test function creates that one folder in a fresh temporary directory, runs the removal there and
 * looks whether it still exists.
 */
#include "platform/stalefolders.h"

#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>
#include <utime.h>

// Folders that killed runs leave in the temporary folder go at the next start; nothing
// in use, and nothing of another program's, is touched.
class tst_StaleFolders : public QObject
{
    Q_OBJECT

private:
    // The id of a process that has ended.
    static qint64 endedProcess()
    {
        const pid_t child = fork();
        if (child == 0)
            _exit(0);
        int status = 0;
        // Reaps the child; until then it would linger as a zombie and its id would still exist.
        waitpid(child, &status, 0);
        return child;
    }
    static void makeFolder(const QString &path, mode_t mode, bool old, bool withFile = false)
    {
        QVERIFY(QDir().mkpath(path));
        if (withFile) {
            QFile f(path + QStringLiteral("/socket"));
            QVERIFY(f.open(QIODevice::WriteOnly));
        }
        // Set explicitly, because the umask can strip bits from a mode given at creation.
        QVERIFY(chmod(QFile::encodeName(path).constData(), mode) == 0);
        // Backdating comes last: creating the file inside would set the folder's modification time
        // to now again.
        if (old) {
            const struct utimbuf times = {time(nullptr) - 3 * 86400, time(nullptr) - 3 * 86400};
            QVERIFY(utime(QFile::encodeName(path).constData(), &times) == 0);
        }
    }

private Q_SLOTS:
    void onlyWhatIsStaleGoes_data();
    void onlyWhatIsStaleGoes();
};

void tst_StaleFolders::onlyWhatIsStaleGoes_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("old");
    QTest::addColumn<bool>("withFile");
    QTest::addColumn<bool>("removed");
    const QString ended = QString::number(endedProcess());
    const QString running = QString::number(getpid());
    // Recent and not empty, yet expected to go: neither protects a folder whose name holds an
    // ended process's id.
    QTest::newRow("a run that ended") << "quillon-cli-run-" + ended + "-AbCdEf" << 0700 << false << true << true;
    QTest::newRow("this run's own") << "quillon-cli-run-" + running + "-AbCdEf" << 0700 << false << false << false;
    QTest::newRow("no process id") << "quillon-cli-run-x-AbCdEf" << 0700 << true << false << false;
    // Old, empty and with an ended id, so the stem alone must keep it.
    QTest::newRow("another program's stem") << "otherapp-run-" + ended + "-AbCdEf" << 0700 << true << false << false;
    QTest::newRow("unnamed, empty, private, a day old") << QString("qt_temp-AbCdEf") << 0700 << true << false << true;
    QTest::newRow("unnamed but recent") << QString("qt_temp-GhIjKl") << 0700 << false << false << false;
    QTest::newRow("unnamed with something in it") << QString("qt_temp-MnOpQr") << 0700 << true << true << false;
    QTest::newRow("unnamed but open to others") << QString("qt_temp-StUvWx") << 0755 << true << false << false;
}

// Expect: a folder goes only when its run has ended (or, unnamed, when it is empty,
// private and a day old).
void tst_StaleFolders::onlyWhatIsStaleGoes()
{
    QFETCH(QString, name);
    QFETCH(int, mode);
    QFETCH(bool, old);
    QFETCH(bool, withFile);
    QFETCH(bool, removed);
    QTemporaryDir temp;
    const QString path = temp.filePath(name);
    makeFolder(path, mode_t(mode), old, withFile);
    StaleFolders::removeStale(QStringLiteral("quillon-cli"), temp.path());
    QCOMPARE(!QFileInfo::exists(path), removed);
}

QTEST_MAIN(tst_StaleFolders)
#include "tst_stalefolders.moc"
