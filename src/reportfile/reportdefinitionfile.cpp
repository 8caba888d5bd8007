#include "reportdefinition.h"

#include "loader.h"

#include "elements/designquickreport.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cerrno>
#include <cstdio>
#include <fcntl.h>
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
// the same file (or a copy where links are not possible).
bool keepBackup(const QString &fileName, const QString &backupName)
{
    if (QFileInfo::exists(backupName) && !QFile::remove(backupName))
        return false;
    if (::link(QFile::encodeName(fileName).constData(), QFile::encodeName(backupName).constData()) == 0)
        return true;
    return QFile::copy(fileName, backupName);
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
    QTemporaryFile temporary(target.absolutePath() + QLatin1String("/.") + target.fileName() + QLatin1String(".XXXXXX"));
    bool ok = temporary.open() && WriteReportDefinition(temporary, loader, true, report, form) && temporary.flush()
        && syncToDisk(temporary.handle());
    if (ok) {
        const QFile::Permissions permissions = target.exists()
            ? QFile(absolute).permissions()
            : QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther;
        temporary.setPermissions(permissions);
        temporary.close();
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
