#include "wholefile.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryFile>

#include <cstdio>

WholeFiles::~WholeFiles()
{
    for (const Entry &e : m_entries)
        QFile::remove(e.temporary);
}

QString WholeFiles::add(const QString &finalPath, QString *error)
{
    const QFileInfo info(finalPath);
    if (!info.absoluteDir().exists()) {
        *error = QStringLiteral("%1: the folder does not exist").arg(QDir::toNativeSeparators(info.absolutePath()));
        return QString();
    }
    if (info.isDir()) {
        *error = QStringLiteral("%1: is a folder").arg(QDir::toNativeSeparators(finalPath));
        return QString();
    }
    // A hidden name beside the final one; the template keeps the temporary unique.
    QTemporaryFile file(info.absoluteDir().filePath(QStringLiteral(".%1.XXXXXX.part").arg(info.fileName())));
    file.setAutoRemove(false);
    if (!file.open()) {
        *error = QStringLiteral("%1: cannot write: %2").arg(QDir::toNativeSeparators(finalPath), file.errorString());
        return QString();
    }
    file.close();
    m_entries << Entry{file.fileName(), info.absoluteFilePath()};
    return file.fileName();
}

bool WholeFiles::commit(QString *error)
{
    while (!m_entries.isEmpty()) {
        const Entry e = m_entries.takeFirst();
        // rename(2) replaces an earlier file in one step, so the name never shows a part.
        if (std::rename(QFile::encodeName(e.temporary).constData(), QFile::encodeName(e.final).constData()) != 0) {
            QFile::remove(e.temporary);
            *error = QStringLiteral("%1: cannot replace the file").arg(QDir::toNativeSeparators(e.final));
            return false;
        }
        // QTemporaryFile makes its files private to the owner; the export is an ordinary file.
        QFile::setPermissions(e.final, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup
                                           | QFileDevice::ReadOther);
    }
    return true;
}

QStringList WholeFiles::finalPaths() const
{
    QStringList paths;
    for (const Entry &e : m_entries)
        paths << e.final;
    return paths;
}
