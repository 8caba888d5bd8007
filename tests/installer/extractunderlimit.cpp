// Extracts an archive with a limit on the size of any file written, standing in for a
// full disk: extractunderlimit ARCHIVE FOLDER BYTES. Prints the count, then the problems.
#include "installer/zipextractor.h"

#include <QCoreApplication>
#include <QTextStream>

#include <csignal>

#include <sys/resource.h>

int main(int argc, char *argv[])
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() != 4)
        return 2;
    // Writes past the limit then fail with EFBIG instead of killing the process.
    std::signal(SIGXFSZ, SIG_IGN);
    const rlim_t limit = args[3].toULongLong();
    const struct rlimit bound = {limit, limit};
    if (setrlimit(RLIMIT_FSIZE, &bound) != 0)
        return 3;
    const ExtractResult result = ExtractArchive(args[1], args[2], ExtractMode::Overwrite);
    QTextStream out(stdout);
    out << result.filesExtracted << '\n';
    for (const QString &problem : result.problems)
        out << problem << '\n';
    return 0;
}
