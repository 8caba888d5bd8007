#pragma once

#include <QString>

#include <functional>

// What the installer needs to know about the machine, gathered in one place so that
// tests can point every folder somewhere harmless.
struct SetupEnvironment {
    QString sourceFolder;         // the folder of the running installer, with a separator
    QString registryFolder;       // the registry store's folder; empty for its default
    QString applicationsFolder;   // desktop entries go here unless the registry names one
    QString mimeFolder;           // the shared-mime-info folder ("packages" below it)
    QString programFilesFolder;   // the base of the default destination
    QString setupProgram;         // copied into the destination to uninstall it later
    bool allUsers = false;        // an installation by the administrator, for everyone
    QString sharedGroup;          // the group that may write the shared folders
    // Opens a document with the desktop's default viewer.
    std::function<void(const QString &)> openDocument;
    // Tells the desktop that the file types changed.
    std::function<void(const QString &mimeFolder)> refreshFileTypes;
    // Shows that the installer is busy (the hourglass), and that it no longer is.
    std::function<void(bool)> setBusy;

    // The running program's: the registry's ProgramFilesDir when set, else /opt for the
    // administrator and ~/.local/opt for a user; the system's or the user's folders for
    // menu entries and file types.
    static SetupEnvironment forThisProcess(const QString &sourceFolder, const QString &setupProgram);
};
