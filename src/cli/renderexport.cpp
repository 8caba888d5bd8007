/*
 * Turns the export options on the command line into an ExportOptions value and carries out one
 * export with it. declare() and read() work on the same option names, and read() stops at the
 * first thing it finds wrong, with an exit code for the command to return. fillAndExport() ties
 * the exporter to the fill: rows reach it through a handler while the report is filled, and the
 * pages follow once they are finished. The exporter lives only for that one call, while the run
 * and the pages belong to the caller.
 */
#include "renderexport.h"

#include "cliarguments.h"

#include "export/reportexport.h"

#include "engine/fill/fillrun.h"
#include "engine/page/pagemodel.h"
#include "engine/quickrep.h"
#include "platform/osservices.h"

#include <QCommandLineParser>

namespace {
// Names without the dashes, as QCommandLineParser takes them; the messages put "--" in front.
const QString kFormat = QStringLiteral("format");
const QString kOut = QStringLiteral("out");
const QString kPages = QStringLiteral("pages");
const QString kSheet = QStringLiteral("sheet");
const QString kSeparator = QStringLiteral("separator");
const QString kDecimalMark = QStringLiteral("decimal-mark");
const QString kBom = QStringLiteral("bom");
const QString kContinuous = QStringLiteral("continuous");
const QString kDpi = QStringLiteral("dpi");

// "tab", "semicolon", "comma" or one character.
std::optional<QChar> separatorFrom(const QString &text)
{
    if (text.compare(QLatin1String("tab"), Qt::CaseInsensitive) == 0)
        return QChar(u'\t');
    if (text.compare(QLatin1String("semicolon"), Qt::CaseInsensitive) == 0)
        return QChar(u';');
    if (text.compare(QLatin1String("comma"), Qt::CaseInsensitive) == 0)
        return QChar(u',');
    // A quote or a line break would be mistaken for CSV's own quoting and record ends. Empty text
    // and longer words fall through to nothing, as does a character that needs two UTF-16 units,
    // since size() counts those.
    if (text.size() == 1 && text[0] != u'"' && text[0] != u'\r' && text[0] != u'\n')
        return text[0];
    return std::nullopt;
}
} // namespace

void RenderExport::declare(QCommandLineParser &parser)
{
    // An entry without a value name is a plain switch, so read() asks only whether bom and
    // continuous are set.
    parser.addOptions({
        {kFormat, QStringLiteral("Writes this format instead of --pdf: xlsx, csv, html, png, svg, pdf or pdfa "
                                 "(PDF/A-1b)."), QStringLiteral("FORMAT")},
        {kOut, QStringLiteral("The file to write with --format; png and svg write OUT-1.png, OUT-2.png, ..."),
         QStringLiteral("OUT")},
        {kPages, QStringLiteral("Only these pages: N, N-M, N- or -M."), QStringLiteral("RANGE")},
        {kSheet, QStringLiteral("xlsx: data (one row per printed record, the default) or layout (the pages' look)."),
         QStringLiteral("MODE")},
        {kSeparator, QStringLiteral("csv: the field separator: a character, tab, semicolon or comma (the default)."),
         QStringLiteral("SEP")},
        {kDecimalMark, QStringLiteral("csv: the decimal mark, . (the default) or ,"), QStringLiteral("MARK")},
        {kBom, QStringLiteral("csv: starts the file with a UTF-8 byte order mark.")},
        {kContinuous, QStringLiteral("html: one continuous page instead of pages one below the other.")},
        {kDpi, QStringLiteral("png: the resolution in dots per inch (the default 150)."), QStringLiteral("N")},
    });
}

// An empty result has two meanings, told apart by `code`: 0 for no --format, otherwise a usage
// error. `out` is written before the later checks, so it can be filled although the result is
// empty.
std::optional<ExportOptions> RenderExport::read(const CliArguments &args, QString *out, int *code)
{
    *code = 0;
    const QString formatName = args.value(kFormat);
    if (formatName.isEmpty()) {
        // The other options mean nothing without a format. The first one set in this order is
        // named: --dpi and --sheet together give "--sheet needs --format". An empty --format value
        // counts as none.
        for (const QString &option : {kOut, kPages, kSheet, kSeparator, kDecimalMark, kBom, kContinuous, kDpi})
            if (args.isSet(option)) {
                *code = args.usageError(QStringLiteral("--%1 needs --format").arg(option));
                return std::nullopt;
            }
        return std::nullopt;
    }
    ExportOptions o;
    auto fail = [&](const QString &message) {
        *code = args.usageError(message);
        return std::nullopt;
    };
    if (!exportFormatFromName(formatName, &o.format))
        return fail(QStringLiteral("--format %1: give xlsx, csv, html, png, svg, pdf or pdfa").arg(formatName));
    *out = args.value(kOut);
    if (out->isEmpty())
        return fail(QStringLiteral("--format needs --out"));
    QString error;
    if (!parsePageRange(args.value(kPages), &o.pages, &error))
        return fail(QStringLiteral("--pages %1").arg(error));
    // An empty value leaves the default mode, and so does "data". The words are compared with
    // case, so "Layout" is refused.
    if (const QString sheet = args.value(kSheet); !sheet.isEmpty()) {
        if (sheet == QLatin1String("layout"))
            o.sheetMode = ExportOptions::SheetMode::Layout;
        else if (sheet != QLatin1String("data"))
            return fail(QStringLiteral("--sheet %1: give data or layout").arg(sheet));
    }
    if (args.isSet(kSeparator)) {
        const auto separator = separatorFrom(args.value(kSeparator));
        if (!separator)
            return fail(QStringLiteral("--separator %1: give one character, tab, semicolon or comma").arg(args.value(kSeparator)));
        o.separator = *separator;
    }
    if (args.isSet(kDecimalMark)) {
        const QString mark = args.value(kDecimalMark);
        if (mark != QLatin1String(".") && mark != QLatin1String(","))
            return fail(QStringLiteral("--decimal-mark %1: give . or ,").arg(mark));
        o.decimalMark = mark[0];
    }
    // Compared after both options are read, so that a default clashes too: with the defaults named
    // in the help, "--decimal-mark ," alone is refused until --separator gives something other
    // than a comma. This holds for every format, not just csv.
    if (o.decimalMark == o.separator)
        return fail(QStringLiteral("--decimal-mark and --separator must differ"));
    o.byteOrderMark = args.isSet(kBom);
    o.continuousPage = args.isSet(kContinuous);
    if (args.isSet(kDpi)) {
        bool ok = false;
        const double dpi = args.value(kDpi).toDouble(&ok);
        // Past 1200 dpi an A4 page is a 140-megapixel picture.
        if (!ok || dpi < 10 || dpi > 1200)
            return fail(QStringLiteral("--dpi %1: give a resolution from 10 to 1200").arg(args.value(kDpi)));
        o.dotsPerInch = dpi;
    }
    return o;
}

DocumentInfo RenderExport::documentInfoOf(const TQuickRep *report)
{
    // Without a report the title and subject stay empty; the author is filled in either way.
    DocumentInfo info;
    if (report) {
        info.title = report->reportTitle();
        info.subject = report->description();
    }
    info.author = CurrentUserName();
    return info;
}

bool RenderExport::fillAndExport(FillRun &run, PageModel &pages, const ExportOptions &options, const QString &out,
                                 bool keepInterrupted, QStringList *files, QString *error)
{
    ReportExport exporter(options, out);
    // Begun before the fill, so that an export that cannot start fails before any record is read.
    if (!exporter.begin(error))
        return false;
    run.setRowHandler(exporter.rowHandler());
    const FillRun::Outcome outcome = run.run(pages);
    pages.finish();
    // `run` outlives the local exporter, so the handler must not stay behind in it.
    run.setRowHandler({});
    // A cancelled fill is dropped whatever keepInterrupted says; that flag only lets through
    // records that broke off. The cleared error tells the caller that the export itself did not
    // fail, and leaving before finish() keeps the output from being completed.
    if (outcome == FillRun::Outcome::Cancelled || (!keepInterrupted && !run.interruption().isEmpty())) {
        error->clear();
        return false;
    }
    if (!exporter.finish(pages, {}, error))
        return false;
    *files = exporter.files();
    return true;
}
