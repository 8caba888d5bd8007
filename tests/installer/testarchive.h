#pragma once

#include <QByteArray>
#include <QList>
#include <QString>

#include <ctime>

// Hand-made archives for the installer's tests, written with libzip so that every odd
// thing a hostile or damaged archive can hold can be made on purpose.
struct TestEntry {
    enum class Kind { File, Folder, Link, Fifo };

    QString name;
    QByteArray data;           // a link's target for Kind::Link
    Kind kind = Kind::File;
    time_t mtime = 0;          // 0: now
    quint32 permissions = 0;   // 0: none recorded
    bool stored = false;       // not compressed, so its bytes can be found and changed

    static TestEntry file(const QString &name, const QByteArray &data, time_t mtime = 0)
    {
        return {name, data, Kind::File, mtime, 0, false};
    }
    static TestEntry link(const QString &name, const QString &target)
    {
        return {name, target.toUtf8(), Kind::Link, 0, 0, false};
    }
};

// Writes the archive; fails the calling test (returns false) when libzip refuses.
bool WriteTestArchive(const QString &path, const QList<TestEntry> &entries);

// Sets the uncompressed size the local and central headers of `entryName` declare.
bool SetDeclaredSize(const QString &archive, const QString &entryName, quint32 size);
// Flips one byte in the middle of the data of a stored entry `entryName`.
bool DamageEntryData(const QString &archive, const QString &entryName);
// Keeps only the first half of the archive's bytes.
bool TruncateToHalf(const QString &archive);
