// The bookings list filled and exported to each format, beside its PDF export as the render
// command writes it (the output on a second thread while the fill goes on). Each run is a
// child process of its own so that its peak memory is its own; the kinds alternate over
// the rounds and the medians are compared.
//
//   bench_export [RECORDS [ROUNDS [FORMAT...]]]   all runs; default 100000 records, 3 rounds
//   bench_export run FORMAT FOLDER OUT            one run (child); FORMAT "pdf-render" is the
//                                                 baseline, "xlsx-layout" the sheet's layout mode

#include "listreport.h"

#include "../support/childmeasures.h"
#include "../support/bookingsonly.h"

#include "export/reportexport.h"

#include "core/component.h"
#include "engine/fill/fillrun.h"
#include "engine/fill/overlappedoutput.h"
#include "engine/page/pagemodel.h"
#include "engine/quickrep.h"
#include "platform/steadyheap.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <cstdio>
#include <vector>

namespace {
using BenchChild::median;
using BenchChild::peakKilobytes;

const QString kBaseline = QStringLiteral("pdf-render");

// Performs one measured run in the child process. The report is built before the clock starts, so
// the time covers the fill and the output. Success prints one line of four numbers to standard
// output, which runChild() reads back by position; failures go to standard error with exit code 1.
int runOne(const QString &format, const QString &folder, const QString &out)
{
    keepHeapSteady();
    Component owner;
    TQuickRep *report = BenchList::build(&owner, BenchList::bookings(&owner, folder, false));
    QElapsedTimer timer;
    timer.start();
    PageModel pages;
    FillRun fill(report);
    QString error;
    if (format == kBaseline) {
        bool ok = false;
        OverlappedOutput::fillToPdf(fill, pages, out, &ok, &error);
        if (!ok)
            return std::fprintf(stderr, "%s\n", qPrintable(error)), 1;
    } else {
        ExportOptions options;
        // Only the part before the first dash names the format: "xlsx-layout" gives "xlsx", and a
        // name without a dash is kept whole.
        const QString name = format.section(u'-', 0, 0);
        if (!exportFormatFromName(name, &options.format))
            return std::fprintf(stderr, "unknown format %s\n", qPrintable(format)), 1;
        if (format.endsWith(QLatin1String("-layout")))
            options.sheetMode = ExportOptions::SheetMode::Layout;
        options.dotsPerInch = 72;
        ReportExport exporter(options, out);
        if (!exporter.begin(&error))
            return std::fprintf(stderr, "%s\n", qPrintable(error)), 1;
        // The exporter has to be started and its row handler attached before the fill runs,
        // because the handler takes part during the fill. The finished pages are handed over only
        // afterwards, in finish().
        fill.setRowHandler(exporter.rowHandler());
        fill.run(pages);
        pages.finish();
        if (!exporter.finish(pages, {}, &error))
            return std::fprintf(stderr, "%s\n", qPrintable(error)), 1;
    }
    qint64 bytes = 0;
    // Sums every file in the folder whose name starts with the output's base name, so an export
    // that writes companion files under that prefix is counted in full.
    for (const QFileInfo &f : QFileInfo(out).dir().entryInfoList({QFileInfo(out).completeBaseName() + u'*'}, QDir::Files))
        bytes += f.size();
    // The order milliseconds, peak kilobytes, pages, bytes must stay in step with the indexes in
    // runChild().
    std::printf("%lld %ld %d %lld\n", static_cast<long long>(timer.elapsed()), peakKilobytes(), pages.pageCount(),
                static_cast<long long>(bytes));
    return 0;
}

struct Measure {
    qint64 ms = 0;
    long peakKb = 0;
    int pages = 0;
    qint64 bytes = 0;
    bool ok = false;
};

// Starts this program again in its "run" mode and parses the line it prints. An empty list from
// runSelf() leaves `ok` false, which makes main() stop.
Measure runChild(const QString &format, const QString &folder, const QString &out)
{
    Measure m;
    const QList<QByteArray> parts = BenchChild::runSelf({QStringLiteral("run"), format, folder, out}, 4);
    if (!parts.isEmpty()) {
        m.ms = parts[0].toLongLong();
        m.peakKb = parts[1].toLong();
        m.pages = parts[2].toInt();
        m.bytes = parts[3].toLongLong();
        m.ok = true;
    }
    return m;
}

QString extensionOf(const QString &format)
{
    // The baseline is no export format name, so it is answered before the lookup.
    if (format == kBaseline)
        return QStringLiteral("pdf");
    ExportFormat f = ExportFormat::Pdf;
    // The result is ignored here because the child makes the same lookup and rejects an unknown
    // name itself.
    exportFormatFromName(format.section(u'-', 0, 0), &f);
    return exportFormatExtension(f);
}
} // namespace

int main(int argc, char *argv[])
{
    // This must happen before QGuiApplication is constructed, since that is when Qt picks its
    // platform plugin. A value already set by the user is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    if (args.size() == 4 && args[0] == QLatin1String("run"))
        return runOne(args[1], args[2], args[3]);

    const int records = args.isEmpty() ? 100000 : args[0].toInt();
    // At least one round is run, as the medians and `last` need a result.
    const int rounds = args.size() < 2 ? 3 : qMax(1, args[1].toInt());
    QStringList formats = args.mid(2);
    if (formats.isEmpty())
        formats = {QStringLiteral("xlsx"), QStringLiteral("csv"), QStringLiteral("html"), QStringLiteral("pdfa"),
                   QStringLiteral("xlsx-layout")};
    // The baseline must stay at index 0: the ratios, the peak differences and the page count below
    // all read that entry.
    formats.prepend(kBaseline);
    QTemporaryDir dir;
    if (QString error; !BenchData::createBookings(dir.path(), records, &error))
        return std::fprintf(stderr, "%s\n", qPrintable(error)), 1;
    const qsizetype kinds = formats.size();
    std::vector<std::vector<qint64>> ms(kinds);
    std::vector<std::vector<long>> peak(kinds);
    std::vector<std::vector<double>> timeRatio(kinds);
    std::vector<Measure> last(kinds);
    for (int round = 0; round < rounds; ++round) {
        std::vector<Measure> m(kinds);
        // The order turns each round so that no kind always runs first on a cold cache.
        for (qsizetype k = 0; k < kinds; ++k) {
            // With six kinds, round 0 runs 0 to 5 and round 1 runs 1, 2, 3, 4, 5, 0. Results are
            // stored under the kind's index, not its turn.
            const qsizetype which = (round + k) % kinds;
            const QString out = dir.filePath(QStringLiteral("out-%1.%2").arg(formats[which], extensionOf(formats[which])));
            m[which] = runChild(formats[which], dir.path(), out);
            if (!m[which].ok)
                return 1;
            // Without the removal, the pattern out-xlsx* in a later "xlsx" run would also match
            // out-xlsx-layout.xlsx and inflate its size.
            QFile::remove(out);
        }
        for (qsizetype k = 0; k < kinds; ++k) {
            ms[k].push_back(m[k].ms);
            peak[k].push_back(m[k].peakKb);
            // Each time is divided by the baseline of the same round, so 300 ms against 200 ms
            // gives 1.50. The lower bound of 1 avoids dividing by zero.
            timeRatio[k].push_back(double(m[k].ms) / double(qMax<qint64>(1, m[0].ms)));
            last[k] = m[k];
        }
    }
    std::printf("records      %d, %d pages, %d rounds (medians)\n", records, last[0].pages, rounds);
    std::printf("%-12s %9s %9s %10s %10s %11s\n", "format", "ms", "peak MB", "size MB", "time ratio", "peak - PDF");
    // Times, peaks and ratios are medians, while the size is that of the last round. The
    // baseline's own row shows a peak difference of zero.
    for (qsizetype k = 0; k < kinds; ++k)
        std::printf("%-12s %9lld %9.1f %10.1f %10.2f %+10.1f\n", qPrintable(formats[k]), static_cast<long long>(median(ms[k])),
                    median(peak[k]) / 1024.0, last[k].bytes / 1048576.0, median(timeRatio[k]),
                    (median(peak[k]) - median(peak[0])) / 1024.0);
    return 0;
}
