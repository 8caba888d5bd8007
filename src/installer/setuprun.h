#pragma once

#include "installmanifest.h"
#include "setupconfig.h"
#include "setupenvironment.h"
#include "zipextractor.h"

#include <QStringList>

// One installation, started by the main form's OK: the destination is checked and made,
// the archives are extracted, the shortcuts and the uninstall entry are made, and the
// read-me is opened. Every question and message goes through the user-interaction
// service.
class SetupRun
{
public:
    enum class Outcome {
        Stopped,    // a check failed or the user cancelled before anything was written
        Finished,   // the installation ran; the installer ends
    };

    SetupRun(const SetupConfig &config, const SetupEnvironment &environment);

    // `arguments` are the program's, without its own name.
    Outcome install(const QString &destinationText, const QStringList &arguments);

    QString destination() const { return m_destination; }
    // Files extracted, or -1 when the second archive never came.
    int count() const { return m_count; }

    void setLimits(const ExtractLimits &limits) { m_limits = limits; }

    static QString programsKey() { return QStringLiteral("Software\\MicroSoft\\Windows\\CurrentVersion\\Explorer\\Shell Folders"); }
    static QString uninstallKey() { return QStringLiteral("Software\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"); }
    static QString setupProgramName() { return QStringLiteral("quillon-setup"); }
    // The folders the program's users write: open to the shared group in an installation
    // for all users.
    static QStringList sharedFolders() { return {QStringLiteral("Data"), QStringLiteral("Reports")}; }

private:
    // Why the typed destination cannot take an installation; empty when it can.
    QString destinationRefusal(const QString &typed) const;
    void copyIntoDestination(const QString &source, const QString &name);
    // Extracts and records; false (after showing `errorText` and the reason) on a problem.
    bool extract(const QString &archive, const QString &target, ExtractMode mode, const QString &errorText);
    bool extractSecondArchive();
    void createShortcutsAndUninstallEntry();
    void openToSharedGroup();
    void recordFolder(const QString &absolutePath);

    SetupConfig m_config;
    SetupEnvironment m_env;
    ExtractLimits m_limits;
    InstallManifest m_manifest;
    QString m_destination;
    int m_count = 0;
};
