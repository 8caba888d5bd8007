/*
 * Reads the options of a demo render and writes its finished pages to a PDF and, if asked, PNGs.
 * read() must have returned 0 before write() is called, because it fills in the paths; from then
 * on data names a folder that exists, whether given or made. A made folder belongs to the options
 * object, which must outlive everything that reads the database.
 */
#include "demorender.h"

#include "cliarguments.h"
#include "clicommand.h"

#include "data/dataerror.h"
#include "data/demodatabase.h"
#include "engine/page/pageexport.h"
#include "platform/stalefolders.h"

#include <QDir>

namespace {
constexpr double kPngDotsPerInch = 96;
const QString kPdf = QStringLiteral("pdf");
const QString kPngPrefix = QStringLiteral("png-prefix");
const QString kData = QStringLiteral("data");
}

void DemoRenderOptions::declare(QCommandLineParser &parser)
{
    parser.addOption({kPdf, QStringLiteral("The PDF to write (required)."), QStringLiteral("OUT")});
    parser.addOption({kPngPrefix, QStringLiteral("Also one PNG per page: P1.png, P2.png, ..."), QStringLiteral("P")});
    parser.addOption({kData, QStringLiteral("A folder holding the demo database; without it one is made."),
                      QStringLiteral("FOLDER")});
}

int DemoRenderOptions::read(const CliArguments &args)
{
    if (!args.positional().isEmpty())
        return args.usageError(QStringLiteral("unexpected argument '%1'").arg(args.positional().first()));
    pdf = args.value(kPdf);
    pngPrefix = args.value(kPngPrefix);
    data = args.value(kData);
    // Comes before the folder is made, so a refused command creates no database.
    if (pdf.isEmpty())
        return args.usageError(QStringLiteral("--pdf is required"));

    if (data.isEmpty()) {
        // QTemporaryDir deletes its folder when destroyed, also when filling it fails below.
        temporary = std::make_unique<QTemporaryDir>(StaleFolders::folderTemplate(QStringLiteral("quillon-cli")));
        if (!temporary->isValid())
            return cliFail(QStringLiteral("cannot make a temporary folder"));
        // Callers use data the same way in both cases.
        data = temporary->path();
        try {
            DemoDatabase::create(data);
        } catch (const EDatabaseError &e) {
            return cliFail(e.message());
        }
    } else if (!QDir(data).exists()) {
        return cliFail(QStringLiteral("data folder '%1' does not exist").arg(QDir::toNativeSeparators(data)));
    }
    return 0;
}

int DemoRenderOptions::write(const PageModel &pages, const QString &title) const
{
    QString error;
    // The PDF goes first; if the PNGs then fail, it stays and the result is still an error.
    if (!PageExport::writePdf(pages, pdf, &error, title))
        return cliFail(error);
    if (!pngPrefix.isEmpty() && !PageExport::writePngs(pages, pngPrefix, kPngDotsPerInch, &error))
        return cliFail(error);
    return 0;
}
