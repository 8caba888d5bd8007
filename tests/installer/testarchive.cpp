/*
 * Builds zip archives for tests with libzip and then alters their bytes directly, for contents
 * that libzip would not write itself. WriteTestArchive comes first; the other functions read the
 * finished file whole, change or cut it in memory and write it back. Each returns false when it
 * could not do its work.
 */
#include "testarchive.h"

#include "filebytes.h"

#include <QFile>

#include <zip.h>

#include <sys/stat.h>

namespace {
// Zip numbers are stored lowest byte first: 0x01020304 becomes 04 03 02 01.
void putLe32(QByteArray &bytes, qsizetype at, quint32 value)
{
    for (int i = 0; i < 4; ++i)
        bytes[at + i] = char((value >> (8 * i)) & 0xff);
}

quint16 le16(const QByteArray &bytes, qsizetype at)
{
    // The casts to quint8 matter where char is signed: a byte from 0x80 up would otherwise turn
    // negative and spoil the high byte.
    return quint16(quint8(bytes[at]) | quint8(bytes[at + 1]) << 8);
}
}

bool WriteTestArchive(const QString &path, const QList<TestEntry> &entries)
{
    // ZIP_EXCL refuses an existing file, so one left from an earlier call has to go first.
    QFile::remove(path);
    int code = 0;
    zip_t *zip = zip_open(QFile::encodeName(path).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!zip)
        return false;
    for (const TestEntry &e : entries) {
        const QByteArray name = e.name.toUtf8();
        zip_int64_t index = -1;
        if (e.kind == TestEntry::Kind::Folder) {
            index = zip_dir_add(zip, name.constData(), ZIP_FL_ENC_UTF_8);
        } else {
            // The data must outlive the source until the archive is closed.
            void *copy = malloc(size_t(qMax<qsizetype>(e.data.size(), 1)));
            memcpy(copy, e.data.constData(), size_t(e.data.size()));
            // The final 1 hands the malloc'ed buffer to libzip, which frees it.
            zip_source_t *source = zip_source_buffer(zip, copy, zip_uint64_t(e.data.size()), 1);
            index = zip_file_add(zip, name.constData(), source, ZIP_FL_ENC_UTF_8);
            // libzip takes over the source only when the add succeeds.
            if (index < 0)
                zip_source_free(source);
        }
        if (index < 0) {
            zip_discard(zip);
            return false;
        }
        const auto i = zip_uint64_t(index);
        if (e.stored)
            zip_set_file_compression(zip, i, ZIP_CM_STORE, 0);
        quint32 mode = e.permissions;
        if (e.kind == TestEntry::Kind::Link)
            mode = S_IFLNK | 0777;
        else if (e.kind == TestEntry::Kind::Fifo)
            mode = S_IFIFO | 0644;
        else if (mode != 0)
            mode |= e.kind == TestEntry::Kind::Folder ? S_IFDIR : S_IFREG;
        // Unix modes go in the upper 16 bits: a file with 0644 has mode 0100644 and gets
        // 0x81A40000. With mode 0 no attributes are set.
        if (mode != 0)
            zip_file_set_external_attributes(zip, i, 0, ZIP_OPSYS_UNIX, mode << 16);
        zip_file_set_mtime(zip, i, e.mtime ? e.mtime : time(nullptr), 0);
    }
    // libzip writes the archive on closing, so write errors show up here.
    return zip_close(zip) == 0;
}

bool SetDeclaredSize(const QString &archive, const QString &entryName, quint32 size)
{
    QByteArray bytes = readFileBytes(archive);
    const QByteArray name = entryName.toUtf8();
    // Counts both headers, one local and one central. With any other number of matches the file
    // stays as it was.
    int patched = 0;
    // Local header: signature, sizes at 22, name length at 26, name at 30.
    for (qsizetype at = bytes.indexOf("PK\x03\x04"); at >= 0; at = bytes.indexOf("PK\x03\x04", at + 4))
        if (at + 30 + name.size() <= bytes.size() && le16(bytes, at + 26) == name.size()
            && bytes.mid(at + 30, name.size()) == name) {
            putLe32(bytes, at + 22, size);
            ++patched;
        }
    // Central header: sizes at 24, name length at 28, name at 46.
    for (qsizetype at = bytes.indexOf("PK\x01\x02"); at >= 0; at = bytes.indexOf("PK\x01\x02", at + 4))
        if (at + 46 + name.size() <= bytes.size() && le16(bytes, at + 28) == name.size()
            && bytes.mid(at + 46, name.size()) == name) {
            putLe32(bytes, at + 24, size);
            ++patched;
        }
    return patched == 2 && writeFileBytes(archive, bytes);
}

bool DamageEntryData(const QString &archive, const QString &entryName)
{
    QByteArray bytes = readFileBytes(archive);
    const QByteArray name = entryName.toUtf8();
    const qsizetype header = bytes.indexOf("PK\x03\x04");
    for (qsizetype at = header; at >= 0; at = bytes.indexOf("PK\x03\x04", at + 4)) {
        if (le16(bytes, at + 26) != name.size() || bytes.mid(at + 30, name.size()) != name)
            continue;
        // The data follows the 30 fixed bytes, the name and the extra field, whose length is at
        // 28.
        const qsizetype data = at + 30 + name.size() + le16(bytes, at + 28);
        // The entry needs at least three bytes of data. XOR with a non-zero value is sure to
        // change the byte, while the sizes stay right, so the checksum no longer fits.
        bytes[data + 2] = char(bytes[data + 2] ^ 0x5a);
        return writeFileBytes(archive, bytes);
    }
    return false;
}

bool TruncateToHalf(const QString &archive)
{
    const QByteArray bytes = readFileBytes(archive);
    // The central directory stands at the end of a zip file, so the cut takes away its end record.
    return !bytes.isEmpty() && writeFileBytes(archive, bytes.left(bytes.size() / 2));
}
