/*
 * Carries out one installation and keeps a record of what it lays down. install() settles the
 * destination path, runs the checks that write nothing, asks for consent, then creates the folder,
 * loads the manifest found there, copies the support files and extracts up to four archives. The
 * private steps share m_destination, and append names to it or cut it off by length, so it has to
 * be set, absolute and ending in a separator before they run. They add to m_manifest and m_count
 * as they go; the manifest is saved last, after the shortcuts are in it.
 */
#include "setuprun.h"

#include "desktopentry.h"
#include "entrypath.h"
#include "setuptexts.h"

#include "platform/osservices.h"
#include "platform/registrystore.h"
#include "platform/userinteraction.h"

#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSaveFile>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {
// The uninstall values go under this root, and the manifest records the same root with the key.
const QString kLocalMachine = QStringLiteral("HKEY_LOCAL_MACHINE");
const QString kCurrentUser = QStringLiteral("HKEY_CURRENT_USER");

// Restores the normal cursor on every way out of the installation.
class BusyScope
{
public:
    explicit BusyScope(const std::function<void(bool)> &setBusy) : m_setBusy(setBusy)
    {
        if (m_setBusy)
            m_setBusy(true);
    }
    ~BusyScope() { end(); }
    // Can be called more than once: m_ended turns the destructor's call into nothing after
    // install() has already ended the busy state.
    void end()
    {
        if (m_setBusy && !m_ended)
            m_setBusy(false);
        m_ended = true;
    }

private:
    // Held by reference, so the callback must outlive the scope; install() passes a member of its
    // own m_env, which does.
    const std::function<void(bool)> &m_setBusy;
    bool m_ended = false;
};

// QSaveFile collects the bytes in a temporary file and renames it on commit(). The && chain
// reaches commit() only when every byte was accepted, so a full disk leaves the previous file
// untouched.
bool writeWhole(const QString &path, const QByteArray &content)
{
    QSaveFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(content) == content.size() && file.commit();
}

// The inner QString is a copy, since replace() edits in place. The path /opt/a"b comes out as
// "/opt/a\"b", one argument with its quote escaped.
QString quotedForCommand(const QString &path)
{
    return u'"' + QString(path).replace(u'"', QStringLiteral("\\\"")) + u'"';
}
}

// Needs m_destination to be set already. The ".." test reads the typed text instead, because
// cleaning a path resolves ".." away and leaves nothing to find.
QString SetupRun::destinationRefusal(const QString &typed) const
{
    // ".." names a folder other than the one it seems to: the parent of what is typed
    // before it, or of the folder the installer was started in.
    const QStringList parts = typed.trimmed().split(QRegularExpression(QStringLiteral("[/\\\\]")));
    // Whole parts are compared: /opt/../q is refused, while a folder called a..b is accepted.
    if (parts.contains(QStringLiteral("..")))
        return SetupTexts::destinationClimbs(typed.trimmed());
    // Extracting into the top of the file system would mix the product with the system.
    const QString cleaned = QDir::cleanPath(m_destination);
    const QFileInfo info(cleaned);
    // The first test catches spellings such as "/./", which cleans to "/". The second catches a
    // link that resolves to "/"; it asks exists() first because canonicalFilePath() is empty for a
    // missing path, and QDir takes an empty path as the current folder.
    if (QDir(cleaned).isRoot() || (info.exists() && QDir(info.canonicalFilePath()).isRoot()))
        return SetupTexts::destinationIsRoot(m_destination);
    return QString();
}

SetupRun::SetupRun(const SetupConfig &config, const SetupEnvironment &environment)
    : m_config(config), m_env(environment)
{
}

// Only a folder this run creates is recorded, so one that was there before is not claimed for the
// installation.
void SetupRun::recordFolder(const QString &absolutePath)
{
    // exists() follows links and is false for a dangling one, hence the separate link test.
    if (QFileInfo::exists(absolutePath) || QFileInfo(absolutePath).isSymLink())
        return;
    // The manifest holds paths relative to the destination: with /opt/q/ as destination,
    // /opt/q/Reports is stored as Reports.
    if (QDir().mkpath(absolutePath) && absolutePath.startsWith(m_destination))
        m_manifest.addFolder(absolutePath.mid(m_destination.size()));
}

void SetupRun::copyIntoDestination(const QString &source, const QString &name)
{
    // As before, a copy that fails is not reported: the files are a convenience.
    const QFileInfo from(source);
    // An empty source is how install() says that no such file is configured.
    if (source.isEmpty() || !from.isFile())
        return;
    const QString to = m_destination + name;
    // When the installer runs from the destination itself, source and target are the same file,
    // and removing the target would delete the only copy. A target that does not exist yet has an
    // empty canonical path, so it counts as different and is copied.
    if (from.canonicalFilePath() != QFileInfo(to).canonicalFilePath()) {
        // QFile::copy() does not overwrite, so the old file has to go first.
        QFile::remove(to);
        if (!QFile::copy(source, to))
            return;
    }
    // Reached also when the file was already in place, so it is listed either way.
    m_manifest.addFile(m_destination, name);
}

bool SetupRun::extract(const QString &archive, const QString &target, ExtractMode mode, const QString &errorText)
{
    // A folder of the destination that is a link to elsewhere would send the files there.
    const QString canonicalDestination = QFileInfo(m_destination).canonicalFilePath();
    const QFileInfo targetInfo(target);
    // A target that does not exist gets past this test; ExtractArchive() then reports it as a
    // missing folder.
    if (targetInfo.isSymLink() || (targetInfo.exists() && !IsInsideFolder(targetInfo.canonicalFilePath(), canonicalDestination))) {
        userInteraction().message(UserInteraction::Kind::Error, errorText + u'\n' + SetupTexts::linkOutOfDestination(target));
        return false;
    }
    const QString prefix = target.mid(m_destination.size());
    // Turns target-relative names into destination-relative ones. For the target /opt/q/Reports
    // under /opt/q/ the base is "Reports/", so a.txt is recorded as Reports/a.txt; for the
    // destination itself the base is empty.
    const QString base = prefix.isEmpty() || prefix.endsWith(u'/') ? prefix : prefix + u'/';
    // Asked only in Update mode, for an existing file older than its entry. The manifest knows
    // files by their path below the destination, so the base is put in front.
    const ExtractResult result = ExtractArchive(archive, target, mode, m_limits, [&](const QString &relative) {
        return m_manifest.unchangedSinceInstalled(m_destination, base + relative);
    });
    // Count and manifest are brought up to date before the result is judged: an extraction with
    // problems may still have written files, and those must be listed too.
    m_count += result.filesExtracted;
    for (const QString &folder : result.createdFolders)
        m_manifest.addFolder(base + folder);
    for (const QString &file : result.writtenFiles)
        m_manifest.addFile(m_destination, base + file);
    if (result.ok())
        return true;
    userInteraction().message(UserInteraction::Kind::Error, errorText + u'\n' + result.summary());
    return false;
}

bool SetupRun::extractSecondArchive()
{
    const QString archive = m_config.sourceFolder + m_config.zipName2;
    // Asks again until the file turns up; Cancel is the only answer that leaves the loop early.
    while (!QFileInfo(archive).isFile()) {
        if (userInteraction().message(UserInteraction::Kind::Information, SetupTexts::insertDisk2(),
                                      UserInteraction::Buttons::OkCancel, SetupTexts::insertDisk2Title())
            == UserInteraction::Answer::Cancel)
            break;
    }
    if (!QFileInfo(archive).isFile()) {
        // Replaces the count of the earlier archives. Being below 1, it also leads install() to
        // the "incomplete" message.
        m_count = -1;
        return false;
    }
    return extract(archive, m_destination, ExtractMode::Overwrite, SetupTexts::extractError());
}

void SetupRun::openToSharedGroup()
{
    // An unknown group ends the method with all permissions as extracted. The returned record
    // belongs to the C library and stays valid only until the next group lookup.
    const struct group *shared = getgrnam(m_env.sharedGroup.toLocal8Bit().constData());
    if (!shared)
        return;
    for (const QString &name : sharedFolders()) {
        const QString folder = m_destination + name;
        // chmod() follows links, so a linked folder would have its permissions changed elsewhere.
        if (!QFileInfo(folder).isDir() || QFileInfo(folder).isSymLink())
            continue;
        // Folders keep the group for what users add (set-group-id); files are read and
        // written by the group, as the program's users all log in and save reports.
        auto open = [&](const QString &path, bool isFolder) {
            const QByteArray local = QFile::encodeName(path);
            // An owner of -1 leaves the owner as it is. The mode changes only once the group has,
            // as otherwise the write permission would go to the group the file had before. 0664
            // also drops an execute bit that came from the archive.
            if (lchown(local.constData(), uid_t(-1), shared->gr_gid) == 0)
                chmod(local.constData(), isFolder ? 02775 : 0664);
        };
        // The iterator returns what is below the folder, not the folder itself.
        open(folder, true);
        // Hidden brings in dot files. Without FollowSymlinks the walk does not descend into linked
        // folders.
        QDirIterator it(folder, QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden | QDir::System,
                        QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QFileInfo info(it.next());
            if (!info.isSymLink())
                open(info.filePath(), info.isDir());
        }
    }
}

void SetupRun::createShortcutsAndUninstallEntry()
{
    RegistryStore registry(m_env.registryFolder);
    QString programs;
    // A missing or unreadable value and an empty one are treated alike: the menu folder of the
    // environment is used.
    if (registry.readString(kCurrentUser, programsKey(), QStringLiteral("Programs"), programs) != RegistryStore::ReadStatus::Ok
        || programs.isEmpty())
        programs = m_env.applicationsFolder;
    const QString group = WithTrailingBackslash(programs) + SafeFileName(m_config.groupName);
    QDir().mkpath(group);

    const QString canonicalDestination = QFileInfo(m_destination).canonicalFilePath();
    bool declaredProgram = false;
    for (const ShortcutLine &line : m_config.shortcuts) {
        const QString target = m_destination + line.target;
        const QFileInfo info(target);
        // A shortcut only ever leads to a file of this installation.
        if (!info.exists() || !IsInsideFolder(info.canonicalFilePath(), canonicalDestination)) {
            userInteraction().message(UserInteraction::Kind::Error, SetupTexts::missingFile(target),
                                      UserInteraction::Buttons::OkCancel, SetupTexts::missingFileTitle());
            continue;
        }
        const QString entryFile = group + u'/' + SafeFileName(line.name) + QStringLiteral(".desktop");
        if (!writeWhole(entryFile, DesktopEntryText({line.name, info.absoluteFilePath(), m_destination}))) {
            userInteraction().showError(QStringLiteral("The shortcut %1 could not be created.").arg(entryFile));
            continue;
        }
        // Recorded only after a successful write, and apart from the other files because it lies
        // outside the destination.
        m_manifest.addOutsideFile(entryFile);
        // True once a shortcut that was written leads to an executable file; without one, the
        // report file type is not registered.
        declaredProgram = declaredProgram || (info.isFile() && info.isExecutable());
    }
    if (declaredProgram && !m_env.mimeFolder.isEmpty()) {
        const QString packages = m_env.mimeFolder + QStringLiteral("/packages");
        const QString package = packages + QStringLiteral("/quillon-report.xml");
        // The file must be in place before the refresh callback below runs on the folder.
        if (QDir().mkpath(packages) && writeWhole(package, ReportMimePackage())) {
            m_manifest.addOutsideFile(package);
            if (m_env.refreshFileTypes)
                m_env.refreshFileTypes(m_env.mimeFolder);
        }
    }

    const QString key = uninstallKey() + m_config.appName;
    registry.writeString(kLocalMachine, key, QStringLiteral("DisplayName"), m_config.appName);
    // Both paths are quoted so that spaces do not split them: "/opt/q/quillon-setup" --uninstall
    // "/opt/q/".
    registry.writeString(kLocalMachine, key, QStringLiteral("UninstallString"),
                         quotedForCommand(m_destination + setupProgramName()) + QStringLiteral(" --uninstall ")
                             + quotedForCommand(m_destination));
    m_manifest.addRegistryKey(kLocalMachine, key);
}

SetupRun::Outcome SetupRun::install(const QString &destinationText, const QStringList &arguments)
{
    UserInteraction &ui = userInteraction();
    m_count = 0;
    m_destination = WithTrailingBackslash(destinationText.trimmed());
    // A relative path is taken from the current folder: apps/q typed in /home/u becomes
    // /home/u/apps/q/. This comes before the refusal check, which reads m_destination.
    if (!m_destination.isEmpty() && QDir::isRelativePath(m_destination))
        m_destination = WithTrailingBackslash(QDir::current().absoluteFilePath(m_destination));
    if (const QString refusal = destinationRefusal(destinationText); !refusal.isEmpty()) {
        ui.message(UserInteraction::Kind::Error, refusal);
        return Outcome::Stopped;
    }

    // Checked before the question, so the user is not asked to confirm an installation that has
    // nothing to extract.
    if (m_config.mainArchive.isEmpty() || !QFileInfo(m_config.mainArchive).isFile()) {
        ui.message(UserInteraction::Kind::Error, SetupTexts::zipMissing());
        return Outcome::Stopped;
    }
    if (ui.message(UserInteraction::Kind::Confirmation, SetupTexts::confirmInstall(m_config.appName, m_destination),
                   UserInteraction::Buttons::OkCancel)
        != UserInteraction::Answer::Ok)
        return Outcome::Stopped;
    // mkpath() is the first change to the disk; the returns above leave it as it was.
    if (m_destination.isEmpty() || !QDir().mkpath(m_destination) || !QFileInfo(m_destination).isDir()) {
        ui.message(UserInteraction::Kind::Error, SetupTexts::cannotCreate(m_destination));
        return Outcome::Stopped;
    }

    BusyScope busy(m_env.setBusy);
    // Loaded before any file is written: Update extractions compare against what the earlier
    // installation recorded, and this run adds to that list.
    m_manifest = InstallManifest::load(m_destination);
    // Without a configured file the source must stay empty, since the folder name alone would not
    // be.
    copyIntoDestination(m_config.regFile.isEmpty() ? QString() : m_config.sourceFolder + m_config.regFile,
                        QFileInfo(m_config.regFile).fileName());
    copyIntoDestination(m_config.configFile(), SetupConfig::fileName());
    copyIntoDestination(m_env.setupProgram, setupProgramName());

    // Every extraction error is reported and the next archive still tried; an
    // installation with any error is not called complete.
    bool clean = extract(m_config.mainArchive, m_destination, ExtractMode::Overwrite, SetupTexts::extractError());
    if (!m_config.dontReplace.isEmpty()) {
        // The folder is named after the archive without its last suffix: my.data.zip unpacks into
        // my.data.
        const QString target = m_destination + QFileInfo(m_config.dontReplace).completeBaseName();
        recordFolder(target);
        // The call stands left of && so that it runs even when an earlier archive had errors; the
        // same holds for the two below.
        clean = extract(m_config.sourceFolder + m_config.dontReplace, target, ExtractMode::Update,
                        SetupTexts::keepNewerExtractError())
            && clean;
    }
    if (!m_config.dontReplace2.isEmpty()) {
        // This folder only marks that the archive has had its turn; the files go to Reports. It is
        // made before the extraction, so a later installation skips the archive even if this
        // attempt had errors.
        const QString marker = m_destination + QFileInfo(m_config.dontReplace2).completeBaseName();
        if (!QFileInfo::exists(marker)) {
            recordFolder(marker);
            const QString reports = m_destination + QStringLiteral("Reports");
            recordFolder(reports);
            clean = extract(m_config.sourceFolder + m_config.dontReplace2, reports, ExtractMode::Update,
                            SetupTexts::extractError())
                && clean;
        }
    }
    if (!m_config.zipName2.isEmpty())
        clean = extractSecondArchive() && clean;
    // Comes after the last extraction so that the files of all the archives are covered.
    if (m_env.allUsers)
        openToSharedGroup();

    // A run that wrote no file counts as incomplete even without errors, for instance when there
    // was nothing to unpack.
    if (m_count > 0 && clean)
        ui.message(UserInteraction::Kind::Information, SetupTexts::complete(m_count));
    else
        ui.message(UserInteraction::Kind::Error, SetupTexts::incomplete());

    // value(0) is an empty string when there are no arguments, so a plain start makes the
    // shortcuts. They are made after an incomplete extraction as well.
    if (arguments.value(0).toLower() != SetupTexts::networkArgument())
        createShortcutsAndUninstallEntry();
    // A failure here is shown, but the outcome stays Finished because the files are already in
    // place.
    if (!m_manifest.save(m_destination))
        ui.showError(QStringLiteral("The list of installed files could not be written to %1.")
                         .arg(m_destination + InstallManifest::fileName()));

    // Ended by hand, as the scope would otherwise last until after the read-me is opened.
    busy.end();
    if (!m_config.readMe.isEmpty() && m_env.openDocument)
        m_env.openDocument(m_config.sourceFolder + m_config.readMe);
    return Outcome::Finished;
}
