/*
 * Names temporary folders after the running process and clears away those that ended processes
 * left behind. A folder with a process id goes with all its contents once that process is gone; a
 * "qt_temp-*" folder has no id to ask about, so its owner, mode, age and emptiness decide instead.
 */
#include "stalefolders.h"

#include <QDateTime>
#include <QFileInfo>

#include <cerrno>
#include <csignal>
#include <sys/stat.h>
#include <unistd.h>

namespace {

bool processIsGone(qint64 pid)
{
    // Zero and negative ids address process groups in kill(), and larger ones do not fit pid_t.
    if (pid <= 0 || pid > 0x7fffffff)
        return false;
    // Signal 0 only asks whether the process exists. EPERM means that it runs under another user,
    // so ESRCH alone counts as gone.
    return ::kill(pid_t(pid), 0) != 0 && errno == ESRCH;
}

// Owned by this user and not a link: nothing of another user's is ever touched.
bool isOwnFolder(const QFileInfo &info, mode_t *mode = nullptr)
{
    struct stat st;
    if (::lstat(QFile::encodeName(info.absoluteFilePath()).constData(), &st) != 0 || !S_ISDIR(st.st_mode)
        || st.st_uid != ::getuid())
        return false;
    if (mode)
        *mode = st.st_mode & 07777;
    return true;
}

} // namespace

namespace StaleFolders {

QString folderTemplate(const QString &stem, const QString &tempFolder)
{
    return QDir(tempFolder).filePath(QStringLiteral("%1-run-%2-XXXXXX").arg(stem).arg(::getpid()));
}

int removeStale(const QString &stem, const QString &tempFolder)
{
    int removed = 0;
    const QDir folder(tempFolder);
    const QString prefix = stem + QStringLiteral("-run-");
    for (const QFileInfo &info : folder.entryInfoList({prefix + u'*'}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        const QString rest = info.fileName().mid(prefix.size());
        bool isNumber = false;
        const qint64 pid = rest.section(u'-', 0, 0).toLongLong(&isNumber);
        // "4711-AbCdEf" has one dash and gives 4711. The removal stands last, so it runs only when
        // every test before it holds.
        if (isNumber && rest.count(u'-') == 1 && isOwnFolder(info) && processIsGone(pid)
            && QDir(info.absoluteFilePath()).removeRecursively())
            ++removed;
    }
    const QDateTime dayAgo = QDateTime::currentDateTime().addDays(-1);
    for (const QFileInfo &info : folder.entryInfoList({QStringLiteral("qt_temp-*")}, QDir::Dirs | QDir::Hidden | QDir::NoDotAndDotDot)) {
        mode_t mode = 0;
        if (isOwnFolder(info, &mode) && mode == 0700 && info.lastModified() < dayAgo
            && QDir(info.absoluteFilePath()).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot)
            && folder.rmdir(info.fileName()))
            ++removed;
    }
    return removed;
}

}
