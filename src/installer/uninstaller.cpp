/*
 * Undoes an installation from its manifest, in an order that matters. Files inside the destination
 * go first, then menu entries and the file type package, then registry keys, then the manifest,
 * and last the folders, which can be removed only once empty. Each path is checked against the
 * destination or a known ending, and each file's digest against the recorded one, before anything
 * is deleted. What could not be removed or was kept is gathered in the result.
 */
#include "uninstaller.h"

#include "entrypath.h"
#include "installmanifest.h"
#include "setuprun.h"

#include "platform/osservices.h"
#include "platform/registrystore.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace {
// The manifest's relative path as a path below the destination, or empty when it
// would lead anywhere else.
QString insidePath(const QString &destination, const QString &canonicalDestination, const QString &relative)
{
    const auto components = SafeEntryComponents(relative, nullptr);
    if (!components)
        return QString();
    const QString path = destination + components->join(u'/');
    const QFileInfo info(path);
    // Only the last component is tested for being a link; links higher up are resolved through the
    // parent's canonical path below.
    if (info.isSymLink())
        return QString();
    const QString parent = QFileInfo(info.absolutePath()).canonicalFilePath();
    return IsInsideFolder(parent, canonicalDestination) ? path : QString();
}

bool isOursOutside(const QString &path)
{
    // The endings match the names that SetupRun gives to its shortcuts and its file type package.
    return QFileInfo(path).isAbsolute() && !QFileInfo(path).isSymLink()
        && (path.endsWith(QLatin1String(".desktop")) || path.endsWith(QLatin1String("/mime/packages/quillon-report.xml")));
}
}

UninstallResult UninstallInstallation(const QString &destinationText, const QString &registryFolder,
                                      const std::function<void(const QString &)> &refreshFileTypes)
{
    UninstallResult result;
    const QString destination = WithTrailingBackslash(QDir::current().absoluteFilePath(destinationText));
    const QString canonicalDestination = QFileInfo(destination).canonicalFilePath();
    const QString manifestFile = destination + InstallManifest::fileName();
    // Without a manifest nothing is known about what was installed, so nothing is touched.
    if (canonicalDestination.isEmpty() || !QFileInfo(manifestFile).isFile()) {
        result.problems << QStringLiteral("No installation was found in %1.").arg(destination);
        return result;
    }
    const InstallManifest manifest = InstallManifest::load(destination);

    QStringList folders;
    for (const InstallManifest::FileRecord &file : manifest.files()) {
        const QString path = insidePath(destination, canonicalDestination, file.path);
        // A file that is already gone is passed over without being reported as a problem.
        if (path.isEmpty() || !QFileInfo(path).isFile())
            continue;
        folders << QFileInfo(file.path).path();
        if (InstallManifest::digestOf(path) != file.digest)
            result.keptFiles << path;
        else if (QFile::remove(path))
            ++result.filesRemoved;
        else
            result.problems << QStringLiteral("%1 could not be removed.").arg(path);
    }

    QStringList mimeFolders;
    for (const InstallManifest::FileRecord &file : manifest.outsideFiles()) {
        // A changed menu entry or package stays where it is and, unlike a file inside the
        // destination, is not listed in keptFiles.
        if (!isOursOutside(file.path) || InstallManifest::digestOf(file.path) != file.digest)
            continue;
        if (!QFile::remove(file.path)) {
            result.problems << QStringLiteral("%1 could not be removed.").arg(file.path);
            continue;
        }
        // Going up twice from .../mime/packages/quillon-report.xml gives .../mime, the folder that
        // refreshFileTypes expects.
        if (file.path.endsWith(QLatin1String(".xml")))
            mimeFolders << QFileInfo(QFileInfo(file.path).path()).path();
        else
            QDir().rmdir(QFileInfo(file.path).path());   // the menu group, when it is empty
    }

    RegistryStore registry(registryFolder);
    for (const InstallManifest::RegistryKey &key : manifest.registryKeys())
        if (key.root.compare(QLatin1String("HKEY_LOCAL_MACHINE"), Qt::CaseInsensitive) == 0
            && key.keyPath.startsWith(SetupRun::uninstallKey(), Qt::CaseInsensitive))
            registry.deleteKey(key.root, key.keyPath);

    // Has to go before the folders, or the destination would not be empty.
    QFile::remove(manifestFile);
    // Deepest first, so that a folder is empty by the time its parent is tried.
    folders << manifest.folders();
    QStringList candidates;
    // Adds the parents as well: a/b/c yields a/b/c, a/b and a, and then stops at ".".
    for (const QString &folder : folders)
        for (QString f = folder; !f.isEmpty() && f != QLatin1String("."); f = QFileInfo(f).path())
            if (!candidates.contains(f))
                candidates << f;
    // More slashes means deeper: a/b/c has 2, a/b has 1 and a has 0.
    std::sort(candidates.begin(), candidates.end(),
              [](const QString &a, const QString &b) { return a.count(u'/') > b.count(u'/'); });
    for (const QString &folder : candidates) {
        const QString path = insidePath(destination, canonicalDestination, folder);
        if (!path.isEmpty())
            QDir().rmdir(path);
    }
    // rmdir removes only empty folders, so a kept or user-made file keeps the destination in
    // place.
    QDir().rmdir(destination);

    // Refreshed only now that the packages are gone, and only if the caller gave a function for
    // it.
    for (const QString &mimeFolder : mimeFolders)
        if (refreshFileTypes)
            refreshFileTypes(mimeFolder);
    return result;
}
