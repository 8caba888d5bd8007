// quillon-pack ARCHIVE FOLDER: packs a folder's files into a zip archive for a
// distribution medium, keeping each file's permissions (programs stay executable) and
// time (so that installing in update mode compares them).
#include <QCoreApplication>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTextStream>

#include <zip.h>

#include <sys/stat.h>

// Collects the folder's files, adds each to a new archive under its relative path, and writes
// everything in one go at the end. Until zip_close runs, libzip only holds the list of changes, so
// the source files must stay in place and readable up to then. A failure before or during that
// step discards the archive and returns 1; wrong usage returns 2.
int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    QTextStream err(stderr);
    const QStringList args = app.arguments();
    if (args.size() != 3) {
        err << "usage: quillon-pack ARCHIVE FOLDER\n";
        return 2;
    }
    const QString archive = args[1];
    const QDir folder(args[2]);
    if (!folder.exists()) {
        err << "no such folder: " << args[2] << '\n';
        return 1;
    }
    // ZIP_EXCL makes zip_open fail on an existing file, so an earlier archive is removed first.
    // The result is not needed: a missing file is the normal case.
    QFile::remove(archive);
    int code = 0;
    zip_t *zip = zip_open(QFile::encodeName(archive).constData(), ZIP_CREATE | ZIP_EXCL, &code);
    if (!zip) {
        err << "cannot create " << archive << '\n';
        return 1;
    }
    QStringList files;
    QDirIterator it(folder.path(), QDir::Files | QDir::Hidden | QDir::NoDotAndDotDot, QDirIterator::Subdirectories);
    while (it.hasNext())
        files << folder.relativeFilePath(it.next());
    // Sorting makes the order of entries independent of the order in which the disk lists them.
    files.sort();
    for (const QString &name : files) {
        const QString path = folder.filePath(name);
        zip_source_t *source = zip_source_file(zip, QFile::encodeName(path).constData(), 0, -1);
        const zip_int64_t index = source ? zip_file_add(zip, name.toUtf8().constData(), source, ZIP_FL_ENC_UTF_8) : -1;
        if (index < 0) {
            // A source belongs to the archive only once zip_file_add succeeds; until then it has
            // to be freed here.
            if (source)
                zip_source_free(source);
            err << "cannot add " << path << ": " << zip_strerror(zip) << '\n';
            zip_discard(zip);
            return 1;
        }
        struct stat st;
        if (stat(QFile::encodeName(path).constData(), &st) == 0) {
            // Unix attributes hold the mode in the upper 16 bits: a regular file with 0755 has
            // mode 0x81ED and is stored as 0x81ED0000.
            zip_file_set_external_attributes(zip, zip_uint64_t(index), 0, ZIP_OPSYS_UNIX, zip_uint32_t(st.st_mode) << 16);
            zip_file_set_mtime(zip, zip_uint64_t(index), st.st_mtime, 0);
        }
    }
    if (zip_close(zip) != 0) {
        err << "cannot write " << archive << ": " << zip_strerror(zip) << '\n';
        // A failed zip_close leaves the handle open, so it still has to be released.
        zip_discard(zip);
        return 1;
    }
    QTextStream(stdout) << files.size() << " files packed into " << archive << '\n';
    return 0;
}
