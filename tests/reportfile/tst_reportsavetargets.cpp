#include "reportfilefixture.h"

#include "elements/registerelements.h"
#include "engine/registerengine.h"
#include "data/registerdata.h"
#include "../support/ordinaryuser.h"
#include "scriptedboxes.h"

#include <QDir>
#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QTest>

#include <csignal>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

// Where a save lands when the name is not a plain writable file: a symbolic link, a file
// marked read-only, a folder that cannot be written; and the backup when a save is
// killed at any moment.
class tst_ReportSaveTargets : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void hostileTargets_data();
    void hostileTargets();
    void backupSurvivesKills();
};

namespace {

QByteArray readAll(const QString &fileName)
{
    QFile f(fileName);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void writeAll(const QString &fileName, const QByteArray &bytes)
{
    QFile f(fileName);
    if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
        qFatal("cannot write the fixture");
}

} // namespace

void tst_ReportSaveTargets::initTestCase()
{
    registerDataClasses();
    registerEngineClasses();
    registerElementClasses();
}

// Each row prepares the folder "f" (holding "Old.QR2" with "old report") and saves to
// the name it gives, with backups on.
void tst_ReportSaveTargets::hostileTargets_data()
{
    QTest::addColumn<QString>("setUp");       // what the row makes before the save
    QTest::addColumn<QString>("saveAs");      // relative to the work folder
    QTest::addColumn<bool>("saved");
    QTest::addColumn<QString>("message");     // "" for none; <f> is the folder, <name> the name saved to
    QTest::addColumn<QString>("newAt");       // where the new report must be, "" for nowhere
    QTest::addColumn<QString>("backupAt");    // where the old report must now be also, "" for nowhere
    QTest::addColumn<QString>("linkAt");      // a name that must still be a symbolic link

    QTest::newRow("a link is saved through to its target")
        << "link Link.QR2 -> f/Old.QR2" << "Link.QR2" << true << "" << "f/Old.QR2" << "f/Old.BAK" << "Link.QR2";
    QTest::newRow("a chain of links ends at the file")
        << "link A.QR2 -> B.QR2; link B.QR2 -> f/Old.QR2" << "A.QR2" << true << "" << "f/Old.QR2" << "f/Old.BAK" << "A.QR2";
    QTest::newRow("a link to a file not yet made makes it")
        << "link New.QR2 -> f/New.QR2" << "New.QR2" << true << "" << "f/New.QR2" << "" << "New.QR2";
    QTest::newRow("links in a circle are refused")
        << "link C.QR2 -> D.QR2; link D.QR2 -> C.QR2" << "C.QR2" << false << "Error writing <name>!" << "" << "" << "C.QR2";
    QTest::newRow("a read-only report file is refused")
        << "read-only f/Old.QR2" << "f/Old.QR2" << false
        << "The report file <name> is read-only. Save it under another name." << "" << "" << "";
    QTest::newRow("a link to a read-only file is refused")
        << "read-only f/Old.QR2; link L.QR2 -> f/Old.QR2" << "L.QR2" << false
        << "The report file <name> is read-only. Save it under another name." << "" << "" << "L.QR2";
    QTest::newRow("a folder that cannot be written says so")
        << "read-only folder f" << "f/Other.QR2" << false
        << "The folder <f> cannot be written to. Save the report in another folder." << "" << "" << "";
}

void tst_ReportSaveTargets::hostileTargets()
{
    QFETCH(QString, setUp);
    QFETCH(QString, saveAs);
    QFETCH(bool, saved);
    QFETCH(QString, message);
    QFETCH(QString, newAt);
    QFETCH(QString, backupAt);
    QFETCH(QString, linkAt);
    QTemporaryDir work;
    ::chmod(QFile::encodeName(work.path()).constData(), 0755);   // an ordinary user finds the folder
    const QDir dir(work.path());
    QVERIFY(dir.mkdir(QStringLiteral("f")));
    writeAll(dir.filePath(QStringLiteral("f/Old.QR2")), "old report");
    bool readOnlyFolder = false;
    for (const QString &step : setUp.split(QStringLiteral("; "))) {
        const QStringList words = step.split(u' ');
        if (words.first() == QLatin1String("link"))
            QVERIFY(QFile::link(dir.filePath(words.at(3)), dir.filePath(words.at(1))));
        else if (words.first() == QLatin1String("read-only") && words.at(1) == QLatin1String("folder"))
            readOnlyFolder = ::chmod(QFile::encodeName(dir.filePath(words.at(2))).constData(), 0555) == 0;
        else if (words.first() == QLatin1String("read-only"))
            QVERIFY(::chmod(QFile::encodeName(dir.filePath(words.at(1))).constData(), 0444) == 0);
    }
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    ReportForm r;
    r.report->setReportTitle(QStringLiteral("new"));
    const QString name = dir.filePath(saveAs);
    bool ok = false;
    {
        std::optional<OrdinaryUser> user;
        if (readOnlyFolder)
            user.emplace();
        ok = SaveReportDefinitionFile(name, r.loader, ReportBackupRule{true, QStringLiteral(".BAK")});
    }
    if (readOnlyFolder)
        ::chmod(QFile::encodeName(dir.filePath(QStringLiteral("f"))).constData(), 0755);
    QCOMPARE(ok, saved);
    QString expected = message;
    expected.replace(QLatin1String("<name>"), name).replace(QLatin1String("<f>"), dir.filePath(QStringLiteral("f")));
    QCOMPARE(ui->messageTexts(), expected.isEmpty() ? QStringList() : QStringList{expected});
    if (!newAt.isEmpty())
        QCOMPARE(readAll(dir.filePath(newAt)), r.save());
    if (!backupAt.isEmpty())
        QCOMPARE(readAll(dir.filePath(backupAt)), QByteArray("old report"));
    if (!saved)
        QCOMPARE(readAll(dir.filePath(QStringLiteral("f/Old.QR2"))), QByteArray("old report"));
    if (!linkAt.isEmpty())
        QVERIFY(QFileInfo(dir.filePath(linkAt)).isSymLink());
    // Nothing is left beside the files but what the row expects.
    const QStringList hidden = QDir(dir.filePath(QStringLiteral("f"))).entryList(QDir::Files | QDir::Hidden).filter(QRegularExpression(QStringLiteral("^\\.")));
    QCOMPARE(hidden, QStringList());
}

// Expect: a program killed at any moment while it saves with backups leaves the report
// and its backup, each whole (one of the versions written).
void tst_ReportSaveTargets::backupSurvivesKills()
{
    QTemporaryDir work;
    const QString file = work.filePath(QStringLiteral("Kill.QR2"));
    const QString backup = work.filePath(QStringLiteral("Kill.BAK"));
    ReportForm r;
    r.report->setReportTitle(QStringLiteral("first"));
    const QByteArray first = r.save();
    r.report->setReportTitle(QStringLiteral("second"));
    const QByteArray second = r.save();
    writeAll(file, first);
    writeAll(backup, first);
    auto *random = QRandomGenerator::global();
    for (int round = 0; round < 150; ++round) {
        const pid_t saver = fork();
        QVERIFY(saver >= 0);
        if (saver == 0) {
            for (int i = 0;; ++i) {
                r.report->setReportTitle(i % 2 ? QStringLiteral("first") : QStringLiteral("second"));
                SaveReportDefinitionFile(file, r.loader, ReportBackupRule{true, QStringLiteral(".BAK")});
            }
        }
        ::usleep(useconds_t(random->bounded(200, 4000)));
        ::kill(saver, SIGKILL);
        int status = 0;
        waitpid(saver, &status, 0);
        const QByteArray report = readAll(file);
        const QByteArray kept = readAll(backup);
        QVERIFY2(report == first || report == second, qPrintable(QStringLiteral("round %1: report").arg(round)));
        QVERIFY2(kept == first || kept == second, qPrintable(QStringLiteral("round %1: backup").arg(round)));
    }
}

QTEST_MAIN(tst_ReportSaveTargets)
#include "tst_reportsavetargets.moc"
