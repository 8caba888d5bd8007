#include "cliarguments.h"
#include "clicommand.h"
#include "cliexitcodes.h"
#include "clisetup.h"

#include "platform/stalefolders.h"
#include "platform/steadyheap.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <QFile>
#include <QTemporaryDir>

#include <algorithm>
#include <memory>

namespace {
void printHelp()
{
    cliPrint(QStringLiteral("quillon-cli: the report engine of Tavora Reporter, without windows"));
    cliPrint(QString());
    cliPrint(QStringLiteral("usage: quillon-cli COMMAND [ARGUMENTS]    (quillon-cli COMMAND --help tells more)"));
    cliPrint(QStringLiteral("       quillon-cli --version | --help"));
    cliPrint(QString());
    cliPrint(QStringLiteral("commands:"));
    // A sorted copy, since the order in which registration objects of different source files are
    // constructed is not fixed.
    QList<CliCommand> sorted = cliCommands();
    std::sort(sorted.begin(), sorted.end(), [](const CliCommand &a, const CliCommand &b) { return a.name < b.name; });
    for (const CliCommand &c : sorted)
        cliPrint(QStringLiteral("  %1\n      %2").arg(c.usage, c.summary));
}
}

const QString kRuntimeStem = QStringLiteral("quillon-cli");

int main(int argc, char *argv[])
{
    keepHeapSteady();
    // Rendering needs fonts and paint devices, so a GUI application without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    // Batch runs (cron, CI) have no session folder; give Qt a private one rather than a
    // warning on standard error, which is kept for the command's own messages.
    // Named after this process, so that the next run removes what a killed one left.
    std::unique_ptr<QTemporaryDir> runtimeDir;
    StaleFolders::removeStale(kRuntimeStem);
    if (qEnvironmentVariableIsEmpty("XDG_RUNTIME_DIR")) {
        runtimeDir = std::make_unique<QTemporaryDir>(StaleFolders::folderTemplate(kRuntimeStem));
        if (runtimeDir->isValid()) {
            QFile::setPermissions(runtimeDir->path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
            qputenv("XDG_RUNTIME_DIR", QFile::encodeName(runtimeDir->path()));
        }
    }
    QGuiApplication app(argc, argv);
    QCoreApplication::setApplicationName(QStringLiteral("quillon-cli"));
    QCoreApplication::setApplicationVersion(QStringLiteral(QUILLON_VERSION));
    SetUpCliRun();

    QStringList args = QCoreApplication::arguments().mid(1);
    if (args.isEmpty()) {
        printHelp();
        return CliExit::Usage;
    }
    QString first = args.takeFirst();
    if (first == QLatin1String("--help") || first == QLatin1String("-h") || first == QLatin1String("help")) {
        printHelp();
        return CliExit::Clean;
    }
    if (first == QLatin1String("--version") || first == QLatin1String("-v"))
        first = QStringLiteral("version");
    if (const CliCommand *command = findCliCommand(first))
        return runCliCommand(*command, args);
    cliFail(QStringLiteral("unknown command '%1' (see quillon-cli --help)").arg(first));
    return CliExit::Usage;
}
