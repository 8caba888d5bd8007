/*
 * Ties the two files of a copy together by the order in which they are handled: write puts the
 * report down before its origin file, remove and discard delete the origin file first, and pending
 * finds copies by their origin files. A deletion cut off halfway therefore leaves a report file
 * that pending passes over. The object holds only the folder name, so each call goes by what is on
 * disk.
 */
#include "recoverycopies.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QStandardPaths>

#include <algorithm>

namespace {

const QString kCopySuffix = QStringLiteral(".QR2");
const QString kOriginSuffix = QStringLiteral(".origin");

// QSaveFile writes to a temporary file and puts it in the target's place only in commit, so a
// failed open or a short write leaves the earlier file as it was.
bool writeAtomically(const QString &fileName, const QByteArray &bytes, QString *error)
{
    QSaveFile file(fileName);
    if (file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size() && file.commit())
        return true;
    if (error)
        *error = file.errorString();
    return false;
}

} // namespace

RecoveryCopies::RecoveryCopies(const QString &folder) : m_folder(folder) {}

QString RecoveryCopies::defaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/recovery");
}

QString RecoveryCopies::idFor(const QString &reportFile, const QString &untitledKey)
{
    if (reportFile.isEmpty())
        return QStringLiteral("untitled-") + untitledKey;
    // The absolute path gives a relative and a full name of one file the same id. The 40 hex
    // digits of the SHA-1 hash are cut to 20.
    const QByteArray path = QFileInfo(reportFile).absoluteFilePath().toUtf8();
    return QString::fromLatin1(QCryptographicHash::hash(path, QCryptographicHash::Sha1).toHex().left(20));
}

bool RecoveryCopies::write(const QString &id, const QString &reportFile, const QByteArray &content, QString *error)
{
    if (!QDir().mkpath(m_folder)) {
        if (error)
            *error = QStringLiteral("cannot create %1").arg(m_folder);
        return false;
    }
    const QString base = m_folder + u'/' + id;
    // Stays empty for a report without a file; pending reads that back as never saved.
    const QString origin = reportFile.isEmpty() ? QString() : QFileInfo(reportFile).absoluteFilePath();
    // The report first: an origin file never points at a copy that is not whole.
    return writeAtomically(base + kCopySuffix, content, error)
        && writeAtomically(base + kOriginSuffix, origin.toUtf8(), error);
}

void RecoveryCopies::remove(const QString &id)
{
    const QString base = m_folder + u'/' + id;
    QFile::remove(base + kOriginSuffix);
    QFile::remove(base + kCopySuffix);
}

QList<RecoveryCopies::Copy> RecoveryCopies::pending() const
{
    QList<Copy> copies;
    const QDir dir(m_folder);
    const QStringList origins = dir.entryList({QStringLiteral("*") + kOriginSuffix}, QDir::Files);
    for (const QString &originName : origins) {
        const QString base = dir.filePath(originName.chopped(kOriginSuffix.size()));
        const QFileInfo copyInfo(base + kCopySuffix);
        QFile origin(base + kOriginSuffix);
        // An entry with no report copy or an unreadable origin file is left out of the list, but
        // not deleted.
        if (!copyInfo.exists() || !origin.open(QIODevice::ReadOnly))
            continue;
        Copy copy{copyInfo.absoluteFilePath(), QString::fromUtf8(origin.readAll()).trimmed(),
                  copyInfo.lastModified()};
        const QFileInfo report(copy.reportFile);
        // A report saved at 10:05 hides a copy from 10:04. Equal times hide it too, since only a
        // strictly older report lets its copy through.
        if (copy.reportFile.isEmpty() || !report.exists() || report.lastModified() < copy.savedAt)
            copies.append(copy);
    }
    std::sort(copies.begin(), copies.end(), [](const Copy &a, const Copy &b) { return a.savedAt < b.savedAt; });
    return copies;
}

void RecoveryCopies::discard(const Copy &copy)
{
    const QFileInfo info(copy.copyFile);
    // completeBaseName cuts the last suffix only, so "<id>.QR2" leads to "<id>.origin" in the same
    // folder.
    QFile::remove(info.absolutePath() + u'/' + info.completeBaseName() + kOriginSuffix);
    QFile::remove(copy.copyFile);
}

// An empty result can mean a failed open or an empty copy; `ok` tells the two apart.
QByteArray RecoveryCopies::read(const Copy &copy, bool *ok)
{
    QFile file(copy.copyFile);
    const bool opened = file.open(QIODevice::ReadOnly);
    if (ok)
        *ok = opened;
    return opened ? file.readAll() : QByteArray();
}
