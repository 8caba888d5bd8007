#pragma once

#include <QList>
#include <QString>
#include <QStringList>

// The list of what an installation laid down, kept beside it so that uninstalling
// removes exactly that. Each file carries a digest of its content as installed: a file
// the user changed since no longer matches and is left in place. A later installation
// into the same folder adds to the list.
//
// One record a line, fields separated by tabs:
//     file    <sha-256>   <path relative to the destination, "/"-separated>
//     folder  <path relative to the destination>
//     outside <sha-256>   <absolute path>        (desktop entries, the report file type)
//     registry <root>     <key path>
class InstallManifest
{
public:
    struct FileRecord {
        QString path;
        QByteArray digest;   // hexadecimal
    };
    struct RegistryKey {
        QString root;
        QString keyPath;
    };

    static QString fileName() { return QStringLiteral("install-manifest.txt"); }
    static QByteArray digestOf(const QString &path);   // empty when unreadable

    // A missing file reads as an empty manifest; malformed lines are skipped. A manifest
    // that is a symbolic link is not ours (it was planted to steer what uninstalling
    // removes, or what saving overwrites): it reads as empty, and saving replaces the
    // link with a file of its own.
    static InstallManifest load(const QString &destination);
    bool save(const QString &destination) const;

    // The digest recorded for a file of the destination; empty when none is.
    QByteArray recordedDigest(const QString &relativePath) const;
    // Whether the file is still as this installation recorded it; false when it has
    // changed, is gone, or was never recorded.
    bool unchangedSinceInstalled(const QString &destination, const QString &relativePath) const;

    // Records a file as it is now; a file recorded before takes its new digest.
    void addFile(const QString &destination, const QString &relativePath);
    void addFolder(const QString &relativePath);
    void addOutsideFile(const QString &absolutePath);
    void addRegistryKey(const QString &root, const QString &keyPath);

    const QList<FileRecord> &files() const { return m_files; }
    const QStringList &folders() const { return m_folders; }
    const QList<FileRecord> &outsideFiles() const { return m_outside; }
    const QList<RegistryKey> &registryKeys() const { return m_registry; }

private:
    static void upsert(QList<FileRecord> &list, const FileRecord &record);

    QList<FileRecord> m_files;
    QStringList m_folders;
    QList<FileRecord> m_outside;
    QList<RegistryKey> m_registry;
};
