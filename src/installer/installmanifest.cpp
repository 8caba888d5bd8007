/*
 * Keeps four lists (files, folders, outside files, registry keys) and converts them to and from a
 * tab-separated text file. Entries go through the same duplicate checks whether they are added
 * during an installation or read back, so loading, adding and saving again does not repeat them.
 * Files are identified by path and carry a SHA-256 digest, which later tells an untouched file
 * from a changed one.
 */
#include "installmanifest.h"

#include "platform/osservices.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

namespace {
// Has no tab and matches no record kind, so load passes over it.
const QByteArray kHeader = "# Files laid down by the installation; used to uninstall it.\n";
}

// An empty result can only mean failure: a file without content still has a digest of 64
// hexadecimal digits.
QByteArray InstallManifest::digestOf(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QByteArray();
    QCryptographicHash hash(QCryptographicHash::Sha256);
    if (!hash.addData(&file))
        return QByteArray();
    return hash.result().toHex();
}

// Paths are compared case-sensitively; a known path keeps its place in the list and only its
// digest changes.
void InstallManifest::upsert(QList<FileRecord> &list, const FileRecord &record)
{
    for (FileRecord &existing : list)
        if (existing.path == record.path) {
            existing.digest = record.digest;
            return;
        }
    list << record;
}

void InstallManifest::addFile(const QString &destination, const QString &relativePath)
{
    const QByteArray digest = digestOf(WithTrailingBackslash(destination) + relativePath);
    // An unreadable file is not recorded, and a record it had from before stays as it was.
    if (!digest.isEmpty())
        upsert(m_files, {relativePath, digest});
}

void InstallManifest::addFolder(const QString &relativePath)
{
    if (!m_folders.contains(relativePath))
        m_folders << relativePath;
}

void InstallManifest::addOutsideFile(const QString &absolutePath)
{
    const QByteArray digest = digestOf(absolutePath);
    if (!digest.isEmpty())
        upsert(m_outside, {absolutePath, digest});
}

void InstallManifest::addRegistryKey(const QString &root, const QString &keyPath)
{
    // Registry names ignore case, so "Software\X" and "SOFTWARE\x" count as one key.
    for (const RegistryKey &key : m_registry)
        if (key.root.compare(root, Qt::CaseInsensitive) == 0 && key.keyPath.compare(keyPath, Qt::CaseInsensitive) == 0)
            return;
    m_registry << RegistryKey{root, keyPath};
}

QByteArray InstallManifest::recordedDigest(const QString &relativePath) const
{
    for (const FileRecord &f : m_files)
        if (f.path == relativePath)
            return f.digest;
    return QByteArray();
}

bool InstallManifest::unchangedSinceInstalled(const QString &destination, const QString &relativePath) const
{
    const QByteArray recorded = recordedDigest(relativePath);
    // The test for an empty record comes first: an unreadable file's digest is empty too, and the
    // two would compare equal.
    return !recorded.isEmpty() && digestOf(WithTrailingBackslash(destination) + relativePath) == recorded;
}

InstallManifest InstallManifest::load(const QString &destination)
{
    InstallManifest manifest;
    QFile file(WithTrailingBackslash(destination) + fileName());
    // The link test has to precede opening, which would follow the link.
    if (QFileInfo(file.fileName()).isSymLink() || !file.open(QIODevice::ReadOnly))
        return manifest;
    while (!file.atEnd()) {
        QString line = QString::fromUtf8(file.readLine());
        // Strips "\r\n" as well as "\n", since a leftover "\r" would become part of the last
        // field, the path.
        while (line.endsWith(u'\n') || line.endsWith(u'\r'))
            line.chop(1);
        const QStringList fields = line.split(u'\t');
        const QString kind = fields.value(0);
        // The digest comes before the path on the line, hence fields 2 and 1 in this order. If a
        // path occurs twice, the later digest wins.
        if (kind == QLatin1String("file") && fields.size() == 3)
            upsert(manifest.m_files, {fields[2], fields[1].toLatin1()});
        else if (kind == QLatin1String("outside") && fields.size() == 3)
            upsert(manifest.m_outside, {fields[2], fields[1].toLatin1()});
        else if (kind == QLatin1String("folder") && fields.size() == 2)
            manifest.addFolder(fields[1]);
        else if (kind == QLatin1String("registry") && fields.size() == 3)
            manifest.addRegistryKey(fields[1], fields[2]);
    }
    return manifest;
}

bool InstallManifest::save(const QString &destination) const
{
    const QString path = WithTrailingBackslash(destination) + fileName();
    // The link goes first because QSaveFile would write to the file it points at.
    if (QFileInfo(path).isSymLink() && !QFile::remove(path))
        return false;
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    QByteArray text = kHeader;
    for (const FileRecord &f : m_files)
        text += "file\t" + f.digest + '\t' + f.path.toUtf8() + '\n';
    for (const QString &folder : m_folders)
        text += "folder\t" + folder.toUtf8() + '\n';
    for (const FileRecord &f : m_outside)
        text += "outside\t" + f.digest + '\t' + f.path.toUtf8() + '\n';
    for (const RegistryKey &key : m_registry)
        text += "registry\t" + key.root.toUtf8() + '\t' + key.keyPath.toUtf8() + '\n';
    // QSaveFile replaces the old manifest only on commit, so after a short write the previous one
    // remains intact.
    return file.write(text) == text.size() && file.commit();
}
