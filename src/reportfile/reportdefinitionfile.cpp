#include "reportdefinition.h"

#include "loader.h"

#include "elements/designquickreport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool syncToDisk(int handle)
{
    return handle < 0 || ::fsync(handle) == 0;
}

// The folder's entry for the renamed file reaches the disk too.
void syncFolder(const QString &folder)
{
    const int handle = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY);
    if (handle >= 0) {
        ::fsync(handle);
        ::close(handle);
    }
}

// The hidden temporary file a save writes first: ".NAME.XXXXXX" beside the target.
QString temporaryTemplate(const QFileInfo &target)
{
    return target.absolutePath() + QLatin1String("/.") + target.fileName() + QLatin1String(".XXXXXX");
}

bool replaceAtomically(const QString &temporary, const QString &target)
{
    return ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0;
}

// The old report becomes the backup while the target still holds it: a second name for
// the same file (or a copy where links are not possible), made under a temporary name and
// moved over the previous backup in one step, so that a save killed at any moment leaves
// a backup. A backup name that is the target's own name (a report named "x.BAK" with the
// backup extension ".BAK") keeps no backup: making one would first remove the report.
bool keepBackup(const QString &fileName, const QString &backupName)
{
    const QFileInfo target(fileName);
    const QFileInfo backup(backupName);
    if (backup.absoluteFilePath() == target.absoluteFilePath()
        || (backup.exists() && backup.canonicalFilePath() == target.canonicalFilePath()))
        return true;
    {
        QTemporaryFile second(temporaryTemplate(backup));
        if (!second.open())
            return false;
        const QByteArray secondName = QFile::encodeName(second.fileName());
        if (::unlink(secondName.constData()) == 0
            && ::link(QFile::encodeName(fileName).constData(), secondName.constData()) == 0) {
            if (!replaceAtomically(second.fileName(), backupName))
                return false;   // the second name goes with `second`
            second.setAutoRemove(false);
            return true;
        }
    }
    QFile old(fileName);
    QTemporaryFile copy(temporaryTemplate(backup));
    if (!old.open(QIODevice::ReadOnly) || !copy.open())
        return false;
    const QByteArray content = old.readAll();
    if (copy.write(content) != content.size() || !copy.flush() || !syncToDisk(copy.handle())
        || !replaceAtomically(copy.fileName(), backupName))
        return false;
    copy.setAutoRemove(false);
    return true;
}

// The file a save writes: through a symbolic link to its target, so that the link stays
// a link; empty when the links go round in a circle.
QString fileToWrite(const QString &fileName)
{
    QFileInfo info(fileName);
    for (int hops = 0; info.isSymLink(); ++hops) {
        if (hops == 40)
            return QString();
        info = QFileInfo(info.symLinkTarget());
    }
    return info.absoluteFilePath();
}

// A file marked read-only (no write permission for its owner) is not replaced, even by
// someone whom the system would let: that is what the mark asks for.
bool isReadOnlyFile(const QFileInfo &file)
{
    return file.exists() && (!file.isWritable() || !(file.permissions() & QFile::WriteOwner));
}

// A save that was killed leaves its temporary file behind. A save holds a lock on its
// temporary file while it writes, so one nobody holds is stale and goes.
void removeStaleTemporaries(const QFileInfo &target)
{
    const QRegularExpression pattern(u'^' + QRegularExpression::escape(u'.' + target.fileName())
                                     + QStringLiteral("\\.[A-Za-z0-9]{6}$"));
    const QDir folder(target.absolutePath());
    const QStringList names = folder.entryList(QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QString &name : names) {
        if (!pattern.match(name).hasMatch())
            continue;
        const QByteArray path = QFile::encodeName(folder.filePath(name));
        const int handle = ::open(path.constData(), O_RDONLY | O_NOFOLLOW | O_CLOEXEC);
        if (handle < 0)
            continue;
        struct stat status {};
        if (::fstat(handle, &status) == 0 && S_ISREG(status.st_mode) && status.st_uid == ::geteuid()
            && ::flock(handle, LOCK_EX | LOCK_NB) == 0)
            ::unlink(path.constData());
        ::close(handle);
    }
}

} // namespace

QString ReportBackupFileName(const QString &fileName, const QString &extension)
{
    const QFileInfo info(fileName);
    const QString suffix = info.suffix();
    QString base = fileName;
    if (!suffix.isEmpty())
        base.chop(suffix.size() + 1);
    QString ext = extension;
    if (!ext.isEmpty() && !ext.startsWith(QLatin1Char('.')))
        ext.prepend(QLatin1Char('.'));
    return base + ext;
}

bool SaveReportDefinitionFile(const QString &fileName, TQRDLoader *loader, const ReportBackupRule &backup)
{
    TDesignQuickReport *report = loader ? loader->report() : nullptr;
    if (!report)
        return false;
    Component *form = report->owner();
    // Values typed for one print run never reach the file.
    loader->RestoreQueryParameters();

    const QString absolute = fileToWrite(fileName);
    if (absolute.isEmpty()) {
        loader->showMessage(QStringLiteral("Write Error"), fileName);
        return false;
    }
    const QFileInfo target(absolute);
    if (isReadOnlyFile(target)) {
        loader->showMessage(QStringLiteral("Read-only report file"), fileName);
        return false;
    }
    const QString backupName = ReportBackupFileName(absolute, backup.extension);
    removeStaleTemporaries(target);
    if (backup.saveBackupFiles)
        removeStaleTemporaries(QFileInfo(backupName));
    QTemporaryFile temporary(temporaryTemplate(target));
    if (!temporary.open()) {
        const QFileInfo folder(target.absolutePath());
        loader->showMessage(folder.isDir() ? QStringLiteral("Read-only folder") : QStringLiteral("Write Error"),
                            folder.isDir() ? QDir::toNativeSeparators(folder.absoluteFilePath()) : fileName);
        return false;
    }
    bool ok = ::flock(temporary.handle(), LOCK_EX | LOCK_NB) == 0
        && WriteReportDefinition(temporary, loader, true, report, form) && temporary.flush()
        && syncToDisk(temporary.handle());
    if (ok) {
        const QFile::Permissions permissions = target.exists()
            ? QFile(absolute).permissions()
            : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        // Stays open (and locked) until it has replaced the target: see removeStaleTemporaries.
        temporary.setPermissions(permissions);
    }
    if (ok && backup.saveBackupFiles && target.exists())
        ok = keepBackup(absolute, backupName);
    if (ok)
        ok = replaceAtomically(temporary.fileName(), absolute);
    if (ok) {
        temporary.setAutoRemove(false);
        syncFolder(target.absolutePath());
        return true;
    }
    loader->showMessage(QStringLiteral("Write Error"), fileName);
    return false;
}
