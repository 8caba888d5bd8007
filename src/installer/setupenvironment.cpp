/*
 * Gathers the folders and callbacks for an installation from the effective user, the registry
 * store and the desktop's standard paths. registryFolder and setBusy are left empty here; the main
 * form supplies setBusy on its own copy.
 */
#include "setupenvironment.h"

#include "platform/osservices.h"
#include "platform/registrystore.h"

#include <QDesktopServices>
#include <QDir>
#include <QProcess>
#include <QStandardPaths>
#include <QUrl>

#include <unistd.h>

SetupEnvironment SetupEnvironment::forThisProcess(const QString &sourceFolder, const QString &setupProgram)
{
    SetupEnvironment env;
    env.sourceFolder = WithTrailingBackslash(sourceFolder);
    env.setupProgram = setupProgram;
    // The effective user counts, so a run through sudo installs for everyone.
    env.allUsers = geteuid() == 0;
    env.sharedGroup = QStringLiteral("users");
    const QString dataHome = env.allUsers ? QStringLiteral("/usr/local/share")
                                          : QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    env.applicationsFolder = dataHome + QStringLiteral("/applications");
    env.mimeFolder = dataHome + QStringLiteral("/mime");

    QString programFiles;
    // The registry value is used only when it was read and is not empty; either failing leads to
    // the default folder.
    if (RegistryStore().readString(QStringLiteral("HKEY_LOCAL_MACHINE"), QStringLiteral("SOFTWARE\\Microsoft\\Windows\\CurrentVersion"),
                                   QStringLiteral("ProgramFilesDir"), programFiles) != RegistryStore::ReadStatus::Ok
        || programFiles.isEmpty())
        programFiles = env.allUsers ? QStringLiteral("/opt") : QDir::homePath() + QStringLiteral("/.local/opt");
    env.programFilesFolder = programFiles;

    env.openDocument = [](const QString &path) { QDesktopServices::openUrl(QUrl::fromLocalFile(path)); };
    env.refreshFileTypes = [](const QString &mimeFolder) {
        const QString tool = QStandardPaths::findExecutable(QStringLiteral("update-mime-database"));
        // Without the tool the refresh is skipped. Otherwise execute() waits until it has
        // finished, and its exit code is not looked at.
        if (!tool.isEmpty())
            QProcess::execute(tool, {mimeFolder});
    };
    return env;
}
