/*
 * Unpacks a zip archive in two passes. ExtractArchive() resolves the target folder, opens the
 * archive and has describeEntry() turn each entry into an Entry, while the declared sizes are
 * added up; a limit exceeded there returns before any write. An Extraction then takes the entries
 * in archive order, makes their folders and writes their files. It reports into the caller's
 * ExtractResult by reference, so an entry that is refused or fails adds a problem and the next one
 * is still tried.
 */
#include "zipextractor.h"

#include "entrypath.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QSaveFile>
#include <QStorageInfo>

#include <zip.h>

#include <sys/stat.h>
#include <fcntl.h>

#include <cstdint>
#include <memory>

namespace {
struct ArchiveCloser {
    // zip_discard() closes without saving, which fits an archive that is only read.
    void operator()(zip_t *archive) const { zip_discard(archive); }
};
using ArchivePtr = std::unique_ptr<zip_t, ArchiveCloser>;

// An open entry depends on its archive. writeFile() holds its handle as a local, so it is closed
// before ExtractArchive() lets the archive go.
struct EntryCloser {
    void operator()(zip_file_t *file) const { zip_fclose(file); }
};
using EntryPtr = std::unique_ptr<zip_file_t, EntryCloser>;

// For a failed zip_open(), where there is no archive object to ask. The text is copied into a
// QString before zip_error_fini() releases the library's buffer.
QString libzipError(int code)
{
    zip_error_t error;
    zip_error_init_with_code(&error, code);
    const QString text = QString::fromUtf8(zip_error_strerror(&error));
    zip_error_fini(&error);
    return text;
}

struct Entry {
    zip_uint64_t index = 0;
    QString name;
    qint64 size = 0;
    qint64 packedSize = 0;
    // Zero stands for an unknown time; the written file then keeps the time of writing.
    time_t mtime = 0;
    bool isFolder = false;
    bool isSpecial = false;   // a link, device or pipe: never made
    bool isLink = false;
    // Used when the archive gives no Unix permissions. Recorded ones are trimmed: 0777 becomes
    // 0755, 0444 becomes 0644 and 04755 becomes 0755.
    mode_t permissions = 0644;
};

// What the archive says about one entry, before anything is read from it.
bool describeEntry(zip_t *archive, zip_uint64_t index, Entry &entry)
{
    zip_stat_t st;
    zip_stat_init(&st);
    // The name is the one field an entry cannot do without; the others fall back to defaults.
    if (zip_stat_index(archive, index, 0, &st) != 0 || !(st.valid & ZIP_STAT_NAME))
        return false;
    entry.index = index;
    // libzip hands the name back as UTF-8, converting it when it guesses another encoding. The
    // name from the stat record is the fallback.
    const char *name = zip_get_name(archive, index, ZIP_FL_ENC_GUESS);
    entry.name = QString::fromUtf8(name ? name : st.name);
    // Sizes are unsigned in libzip. One above INT64_MAX would turn negative in the cast and pass
    // the limits, so it is capped and stays too large. A missing size counts as 0, and writeFile()
    // then fails the entry at its first byte.
    entry.size = (st.valid & ZIP_STAT_SIZE) ? qint64(qMin<zip_uint64_t>(st.size, zip_uint64_t(INT64_MAX))) : 0;
    entry.packedSize = (st.valid & ZIP_STAT_COMP_SIZE) ? qint64(qMin<zip_uint64_t>(st.comp_size, zip_uint64_t(INT64_MAX))) : 0;
    entry.mtime = (st.valid & ZIP_STAT_MTIME) ? st.mtime : 0;
    // An archive without Unix attributes shows a folder only by the separator at the end of its
    // name.
    entry.isFolder = entry.name.endsWith(u'/') || entry.name.endsWith(u'\\');
    zip_uint8_t system = 0;
    zip_uint32_t attributes = 0;
    if (zip_file_get_external_attributes(archive, index, 0, &system, &attributes) == 0 && system == ZIP_OPSYS_UNIX) {
        // The Unix mode sits in the upper 16 bits of the attributes. A type of 0 means none was
        // recorded, and the entry is treated as a plain file.
        const mode_t mode = mode_t(attributes >> 16);
        const mode_t type = mode & S_IFMT;
        if (type == S_IFDIR)
            entry.isFolder = true;
        else if (type != 0 && type != S_IFREG) {
            entry.isSpecial = true;
            entry.isLink = type == S_IFLNK;
        }
        // Executable bits carry over; nothing writable by others, nothing set-user-id.
        if (mode & 0777)
            entry.permissions = (mode & 0755) | 0600;
    }
    return true;
}

// Keeps references to the result and the callback, so it must not outlive the ExtractArchive()
// call that creates it. The root has to be canonical, because resolved links are compared with it.
class Extraction
{
public:
    Extraction(zip_t *archive, const QString &root, ExtractMode mode, const InstalledUnchanged &installedUnchanged,
               ExtractResult &result)
        : m_archive(archive), m_root(root), m_mode(mode), m_installedUnchanged(installedUnchanged), m_result(result) {}

    void extract(const Entry &entry);

private:
    // For entries turned down for what they are or where they lead; fail() is for those that were
    // acceptable but could not be carried out.
    void refuse(const Entry &entry, const QString &why)
    {
        m_result.problems << QStringLiteral("%1: refused, %2.").arg(entry.name, why);
    }
    void fail(const Entry &entry, const QString &why)
    {
        m_result.problems << QStringLiteral("%1: not extracted, %2.").arg(entry.name, why);
    }
    // Walks and makes the folders of `components`; false (with the reason given) when one
    // of them is not a folder or leads out of the root through a link.
    bool makeFolders(const Entry &entry, const QStringList &components);
    // Expects a path that extract() has checked, with its parent folders in place.
    bool writeFile(const Entry &entry, const QString &path);

    zip_t *m_archive;
    QString m_root;
    ExtractMode m_mode;
    const InstalledUnchanged &m_installedUnchanged;
    ExtractResult &m_result;
};

bool Extraction::makeFolders(const Entry &entry, const QStringList &components)
{
    QString relative;
    for (const QString &component : components) {
        // Goes one level at a time: a/b/c is tested as a, then a/b, then a/b/c. Making the whole
        // path at once would follow a link at a before anyone had looked at it.
        relative = relative.isEmpty() ? component : relative + u'/' + component;
        const QString path = m_root + u'/' + relative;
        const QFileInfo info(path);
        // Tested before exists() and isDir(), since both look through a link at what it points to.
        if (info.isSymLink()) {
            const QString resolved = info.canonicalFilePath();
            if (!IsInsideFolder(resolved, m_root)) {
                refuse(entry, QStringLiteral("\"%1\" is a link that leads out of the destination").arg(relative));
                return false;
            }
            if (!QFileInfo(resolved).isDir()) {
                fail(entry, QStringLiteral("\"%1\" is not a folder").arg(relative));
                return false;
            }
            continue;
        }
        if (info.exists()) {
            if (!info.isDir()) {
                fail(entry, QStringLiteral("\"%1\" is a file, not a folder").arg(relative));
                return false;
            }
            continue;
        }
        // mkdir() makes a single level, which is enough because the earlier rounds have dealt with
        // the parents.
        if (!QDir().mkdir(path)) {
            fail(entry, QStringLiteral("the folder \"%1\" cannot be created").arg(relative));
            return false;
        }
        // Only folders made here are listed, so one that was already there is not reported as
        // created.
        m_result.createdFolders << relative;
    }
    return true;
}

bool Extraction::writeFile(const Entry &entry, const QString &path)
{
    EntryPtr in(zip_fopen_index(m_archive, entry.index, 0));
    if (!in) {
        fail(entry, QString::fromUtf8(zip_strerror(m_archive)));
        return false;
    }
    QSaveFile out(path);
    // Written beside the file and moved over it at the end, never through a link.
    out.setDirectWriteFallback(false);
    if (!out.open(QIODevice::WriteOnly)) {
        fail(entry, out.errorString());
        return false;
    }
    char buffer[64 * 1024];
    qint64 written = 0;
    for (;;) {
        // May return fewer bytes than asked for. Zero is the end of the data and a negative value
        // a read or unpacking error, so the loop runs until one of them comes.
        const zip_int64_t n = zip_fread(in.get(), buffer, sizeof buffer);
        if (n < 0) {
            fail(entry, QString::fromUtf8(zip_file_strerror(in.get())));
            out.cancelWriting();
            return false;
        }
        if (n == 0)
            break;
        written += n;
        // Checked before the write, so the surplus never reaches the disk. For a declared 100000
        // bytes, the first read brings 65536; a second full one makes 131072 and stops the entry.
        if (written > entry.size) {
            fail(entry, QStringLiteral("it holds more than the %1 bytes it declares").arg(entry.size));
            out.cancelWriting();
            return false;
        }
        if (out.write(buffer, n) != n) {
            fail(entry, out.errorString());
            out.cancelWriting();
            return false;
        }
    }
    // Up to here the previous file is still in place; a failed commit() leaves it there.
    if (!out.commit()) {
        fail(entry, out.errorString());
        return false;
    }
    const QByteArray local = QFile::encodeName(path);
    // Mode and time are set after the commit, when the path names the new file. Their results are
    // not looked at: the content is complete, so the entry counts as written.
    chmod(local.constData(), entry.permissions);
    if (entry.mtime > 0) {
        const struct timespec times[2] = {{entry.mtime, 0}, {entry.mtime, 0}};
        utimensat(AT_FDCWD, local.constData(), times, 0);
    }
    return true;
}

// The checks go from the entry itself to its name, its folders and finally the file in its place.
// A file kept in Update mode returns without a problem, so the result stays ok: an existing file
// with time 1000 is kept against an entry with time 900.
void Extraction::extract(const Entry &entry)
{
    if (entry.isSpecial) {
        refuse(entry, entry.isLink ? QStringLiteral("it is a symbolic link") : QStringLiteral("it is not a plain file"));
        return;
    }
    QString why;
    const auto components = SafeEntryComponents(entry.name, &why);
    // An empty result means the name was turned down, with the reason in why.
    if (!components) {
        refuse(entry, why);
        return;
    }
    if (entry.isFolder) {
        // A folder that cannot be made has already added its problem, so the return value is not
        // needed here.
        makeFolders(entry, *components);
        return;
    }
    // Leaves out the file name: a/b/c.txt makes a and a/b. For a file at the top the list is empty
    // and nothing is made.
    if (!makeFolders(entry, components->mid(0, components->size() - 1)))
        return;
    const QString relative = components->join(u'/');
    const QString path = m_root + u'/' + relative;
    const QFileInfo existing(path);
    if (existing.isSymLink()) {
        // Replacing the link itself would stay inside, but a link there is not ours.
        refuse(entry, QStringLiteral("\"%1\" is a symbolic link").arg(relative));
        return;
    }
    if (existing.isDir()) {
        fail(entry, QStringLiteral("\"%1\" is a folder").arg(relative));
        return;
    }
    // The file time alone cannot tell: a medium made after the user's last change has
    // newer files than the user's data.
    if (m_mode == ExtractMode::Update && existing.exists()
        && (existing.lastModified().toSecsSinceEpoch() >= qint64(entry.mtime) || !m_installedUnchanged
            || !m_installedUnchanged(relative)))
        return;
    if (writeFile(entry, path)) {
        // Counted and listed only after a successful commit, so both describe files that are
        // really there.
        ++m_result.filesExtracted;
        m_result.writtenFiles << relative;
    }
}
}

QString ExtractResult::summary() const
{
    if (problems.isEmpty())
        return QString();
    if (problems.size() == 1)
        return problems.first();
    // Three problems give the first one followed by "(and 2 more)".
    return QStringLiteral("%1 (and %2 more)").arg(problems.first()).arg(problems.size() - 1);
}

ExtractResult ExtractArchive(const QString &archive, const QString &targetFolder, ExtractMode mode,
                             const ExtractLimits &limits, const InstalledUnchanged &installedUnchanged)
{
    ExtractResult result;
    // Resolves links in the target once, so that later comparisons use its real place. The path is
    // empty when the folder does not exist.
    const QString root = QFileInfo(targetFolder).canonicalFilePath();
    if (root.isEmpty() || !QFileInfo(root).isDir()) {
        result.problems << QStringLiteral("The folder %1 does not exist.").arg(QDir::toNativeSeparators(targetFolder));
        return result;
    }
    int code = 0;
    // ZIP_CHECKCONS has libzip check the archive's structure while opening, so an inconsistent one
    // fails here with a code.
    ArchivePtr zip(zip_open(QFile::encodeName(archive).constData(), ZIP_RDONLY | ZIP_CHECKCONS, &code));
    if (!zip) {
        result.problems << QStringLiteral("The archive %1 cannot be read: %2.")
                               .arg(QDir::toNativeSeparators(archive), libzipError(code));
        return result;
    }
    const zip_int64_t count = zip_get_num_entries(zip.get(), 0);
    if (count < 0 || count > limits.maxEntries) {
        result.problems << QStringLiteral("The archive %1 holds more than %2 entries.")
                               .arg(QDir::toNativeSeparators(archive)).arg(limits.maxEntries);
        return result;
    }
    // Everything the archive claims is weighed before the first byte is written.
    QList<Entry> entries;
    qint64 total = 0;
    for (zip_int64_t i = 0; i < count; ++i) {
        Entry entry;
        if (!describeEntry(zip.get(), zip_uint64_t(i), entry)) {
            result.problems << QStringLiteral("The archive %1 is damaged: entry %2 cannot be read.")
                                   .arg(QDir::toNativeSeparators(archive)).arg(i);
            return result;
        }
        if (entry.size > limits.maxEntrySize) {
            result.problems << QStringLiteral("The archive %1 is refused: %2 claims %3 bytes, more than %4 allowed.")
                                   .arg(QDir::toNativeSeparators(archive), entry.name)
                                   .arg(entry.size).arg(limits.maxEntrySize);
            return result;
        }
        // Whole-number division: 20 MiB from 50 KiB is 409 times and refused under the default
        // limit, from 200 KiB it is 102 times and passes. qMax() avoids dividing by zero when the
        // packed size is 0 or unknown.
        if (entry.size > limits.expansionCheckedAbove && entry.size / qMax<qint64>(entry.packedSize, 1) > limits.maxExpansion) {
            result.problems << QStringLiteral("The archive %1 is refused: %2 would unpack to %3 bytes from %4, "
                                              "more than %5 times over, as only a zip bomb does.")
                                   .arg(QDir::toNativeSeparators(archive), entry.name)
                                   .arg(entry.size).arg(entry.packedSize).arg(limits.maxExpansion);
            return result;
        }
        // Tested after each addition, so the sum exceeds the total limit by at most one entry;
        // with the default limits that is far from overflowing.
        total += entry.size;
        if (total > limits.maxTotalSize) {
            result.problems << QStringLiteral("The archive %1 is refused: its files claim more than %2 bytes.")
                                   .arg(QDir::toNativeSeparators(archive)).arg(limits.maxTotalSize);
            return result;
        }
        entries << entry;
    }
    // Entries that share their packed bytes each look harmless; together they unpack to
    // far more than the archive could hold.
    const qint64 archiveSize = QFileInfo(archive).size();
    // With the default limits, a 1 MiB archive whose entries add up to 1 GiB gives 1024 and is
    // refused, even if each entry passed on its own.
    if (total > limits.expansionCheckedAbove && total / qMax<qint64>(archiveSize, 1) > limits.maxExpansion) {
        result.problems << QStringLiteral("The archive %1 is refused: its files would unpack to %2 bytes from %3, "
                                          "more than %4 times over, as only a zip bomb does.")
                               .arg(QDir::toNativeSeparators(archive)).arg(total).arg(archiveSize).arg(limits.maxExpansion);
        return result;
    }
    const qint64 free = QStorageInfo(root).bytesAvailable();
    // A negative value means the free space is unknown, and the check is skipped.
    if (free >= 0 && total + limits.freeSpaceReserve > free) {
        result.problems << QStringLiteral("Not enough free space in %1: the archive needs %2 bytes, %3 are free.")
                               .arg(QDir::toNativeSeparators(root)).arg(total).arg(free);
        return result;
    }
    Extraction extraction(zip.get(), root, mode, installedUnchanged, result);
    // The archive's order matters when two entries share a name: in Overwrite mode the later one
    // stays, and both are counted.
    for (const Entry &entry : entries)
        extraction.extract(entry);
    return result;
}
