#pragma once

#include <QString>
#include <QStringList>

#include <functional>

struct UninstallResult {
    int filesRemoved = 0;
    QStringList keptFiles;   // changed since they were installed, left in place
    QStringList problems;

    bool ok() const { return problems.isEmpty(); }
};

// Removes what the installation in `destination` laid down, as its manifest lists it:
// files that still hold what was installed, its menu entries and file type, its
// uninstall entry, then the folders that are left empty. Files the user made or changed
// stay. The manifest is checked before it is trusted: no file outside the destination is
// touched except menu entries and the file type whose content is still the installer's.
UninstallResult UninstallInstallation(const QString &destination, const QString &registryFolder = QString(),
                                      const std::function<void(const QString &mimeFolder)> &refreshFileTypes = {});
