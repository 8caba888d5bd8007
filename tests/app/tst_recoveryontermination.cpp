#include "designerwindowdriver.h"
#include "programfixture.h"

#include "designer/mainwindow/designerreport.h"
#include "designer/mainwindow/reportdesignerform.h"
#include "engine/bands.h"
#include "elements/designquickreport.h"

#include <QApplication>
#include <QDialog>
#include <QProcess>
#include <QTest>
#include <QTimer>

#include <csignal>
#include <unistd.h>

using Answer = UserInteraction::Answer;

namespace {

const char kChildFolder[] = "QUILLON_TERMINATED_PROGRAM_FOLDER";
const char kChildSignal[] = "QUILLON_TERMINATED_BY";
const QString kChangedTitle = QStringLiteral("Room plan, changed just before the end");

// The program as main() runs it over `folder`: once its designer is on screen, the user
// changes the report, and the process is then told to end before anything was saved.
int runProgramUntilEnded(const QString &folder, int signal)
{
    QuillonProgramOptions options;
    options.programFolder = folder;
    options.recoveryFolder = QDir(folder).filePath(QStringLiteral("recovery"));
    ScriptedUserInteraction ui;
    ui.setAcknowledgeNotices(true);
    options.interaction = &ui;
    QuillonProgram program(options);
    DesignerWindowDriver user(
        [signal](TReportDesignerForm *window) {
            window->document()->report()->setReportTitle(kChangedTitle);
            window->document()->setModified(true);
            ::kill(::getpid(), signal);
        },
        false);
    return program.run();
}

} // namespace

// The recovery copy holds the last state when the program is ended from outside: the
// real program is started, the report changed, the process sent SIGTERM, SIGHUP or
// SIGINT; the next start offers the copy, and it holds the change.
class tst_RecoveryOnTermination : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void endedProgramLeavesItsLastState_data();
    void endedProgramLeavesItsLastState();
};

void tst_RecoveryOnTermination::endedProgramLeavesItsLastState_data()
{
    QTest::addColumn<int>("signal");
    QTest::newRow("SIGTERM at shut-down") << int(SIGTERM);
    QTest::newRow("SIGHUP when the session ends") << int(SIGHUP);
    QTest::newRow("SIGINT from a terminal") << int(SIGINT);
}

void tst_RecoveryOnTermination::endedProgramLeavesItsLastState()
{
    QFETCH(int, signal);
    ProgramFixture program;
    REQUIRE_PROGRAM(program);

    QProcess run;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kChildFolder), program.programFolder());
    environment.insert(QString::fromLatin1(kChildSignal), QString::number(signal));
    run.setProcessEnvironment(environment);
    run.setProcessChannelMode(QProcess::ForwardedChannels);
    run.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(run.waitForFinished(60000));
    QCOMPARE(run.exitStatus(), QProcess::CrashExit);   // ended by the signal, not by itself

    program.ui()->answerMessage(Answer::Yes);
    DesignerWindow next = program.newDesignerWindow();
    next->show();
    QTRY_COMPARE_WITH_TIMEOUT(next->document()->report()->reportTitle(), kChangedTitle, 10000);
    QVERIFY(program.ui()->questions().first().text.startsWith(QStringLiteral("Tavora Reporter kept a recovery copy of a report that was never saved")));
    QVERIFY(next->document()->isModified());
}

int main(int argc, char *argv[])
{
    QApplication app(argc, argv);
    if (qEnvironmentVariableIsSet(kChildFolder))
        return runProgramUntilEnded(qEnvironmentVariable(kChildFolder), qEnvironmentVariableIntValue(kChildSignal));
    tst_RecoveryOnTermination test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_recoveryontermination.moc"
