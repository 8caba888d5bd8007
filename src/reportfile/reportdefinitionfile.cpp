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

// The old report becomes the backup while the target still holds it: a second name for
// the same file (or a copy where links are not possible). A backup name that is the
// target's own name (a report named "x.BAK" with the backup extension ".BAK") keeps no
// backup: making one would first remove the report itself.
bool keepBackup(const QString &fileName, const QString &backupName)
{
    const QFileInfo target(fileName);
    const QFileInfo backup(backupName);
    if (backup.absoluteFilePath() == target.absoluteFilePath()
        || (backup.exists() && backup.canonicalFilePath() == target.canonicalFilePath()))
        return true;
    if (backup.exists() && !QFile::remove(backupName))
        return false;
    if (::link(QFile::encodeName(fileName).constData(), QFile::encodeName(backupName).constData()) == 0)
        return true;
    return QFile::copy(fileName, backupName);
}

// The hidden temporary file a save writes first: ".NAME.XXXXXX" beside the target.
QString temporaryTemplate(const QFileInfo &target)
{
    return target.absolutePath() + QLatin1String("/.") + target.fileName() + QLatin1String(".XXXXXX");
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

bool replaceAtomically(const QString &temporary, const QString &target)
{
    return ::rename(QFile::encodeName(temporary).constData(), QFile::encodeName(target).constData()) == 0;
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

    const QFileInfo target(fileName);
    const QString absolute = target.absoluteFilePath();
    removeStaleTemporaries(target);
    QTemporaryFile temporary(temporaryTemplate(target));
    bool ok = temporary.open() && ::flock(temporary.handle(), LOCK_EX | LOCK_NB) == 0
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
        ok = keepBackup(absolute, ReportBackupFileName(absolute, backup.extension));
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
