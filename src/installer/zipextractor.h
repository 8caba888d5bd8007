#pragma once

#include <QString>
#include <QStringList>

// How an archive's files meet files already in the target folder.
enum class ExtractMode {
    Overwrite,   // every file is written, replacing what is there
    Update,      // a file is written only when none exists or the existing one is older
};

// Bounds that keep a damaged or hostile archive from filling the disk. The declared
// sizes are checked before anything is written, and the bytes actually written are
// held to the declared size of their entry.
struct ExtractLimits {
    qint64 maxEntrySize = qint64(4) << 30;    // one file
    qint64 maxTotalSize = qint64(16) << 30;   // the whole archive
    qint64 maxEntries = 100000;
    qint64 freeSpaceReserve = qint64(16) << 20;   // left free on the target's disk
};

struct ExtractResult {
    int filesExtracted = 0;        // files written; skipped, refused and failed ones excluded
    QStringList writtenFiles;      // relative to the target folder, "/"-separated
    QStringList createdFolders;    // relative to the target folder, parents first
    QStringList problems;          // one line per refused or failed entry, or the archive's fault

    bool ok() const { return problems.isEmpty(); }
    // The first problem, with a note of how many more there were.
    QString summary() const;
};

// Extracts `archive` into the existing folder `targetFolder`, keeping the entries'
// folder names. Nothing is ever written outside the target folder: entries with absolute
// paths, drive letters, ".." or control characters, symbolic links and other special
// entries are refused, and every folder on the way is checked after links are resolved.
// A file is written beside its final name and moved over it only when complete, so a
// failed entry leaves the previous file as it was. Written files take the entry's time,
// so that a later update compares like with like. An archive that cannot be read, or
// that would exceed the limits or the free space, writes nothing at all.
ExtractResult ExtractArchive(const QString &archive, const QString &targetFolder, ExtractMode mode,
                             const ExtractLimits &limits = {});
