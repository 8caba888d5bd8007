#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// How an archive's files meet files already in the target folder.
enum class ExtractMode {
    Overwrite,   // every file is written, replacing what is there
    Update,      // a file is written when none exists, or when the existing one is older
                 // and still as it was installed (see InstalledUnchanged)
};

// For Update: whether the existing file at `relativePath` ("/"-separated, below the
// target folder) is still the one an installation laid down. A file the user's program
// has written since, or one no installation recorded, is the user's and is kept.
using InstalledUnchanged = std::function<bool(const QString &relativePath)>;

// Bounds that keep a damaged or hostile archive from filling the disk. The declared
// sizes are checked before anything is written, and the bytes actually written are
// held to the declared size of their entry.
struct ExtractLimits {
    qint64 maxEntrySize = qint64(4) << 30;    // one file
    qint64 maxTotalSize = qint64(16) << 30;   // the whole archive
    qint64 maxEntries = 100000;
    qint64 freeSpaceReserve = qint64(16) << 20;   // left free on the target's disk
    // Above this many bytes, files may not unpack to more than maxExpansion times what
    // they take in the archive (one entry, and all of them against the archive's size):
    // real data packs a few times over, a zip bomb a thousand times.
    qint64 expansionCheckedAbove = qint64(16) << 20;
    qint64 maxExpansion = 200;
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
// In Update mode without `installedUnchanged`, no existing file is replaced.
ExtractResult ExtractArchive(const QString &archive, const QString &targetFolder, ExtractMode mode,
                             const ExtractLimits &limits = {}, const InstalledUnchanged &installedUnchanged = {});
