// Fills and renders a list report to PDF, and as a baseline reads the same records with a bare
// QSqlQuery and paints the same texts at the same places straight into a QPdfWriter. The report runs twice: fill
// then output (sequential), and fill with the output on a second thread (overlapped). Each
// measurement runs in a child process of its own so that its peak memory is its own; the
// three alternate over several rounds and the medians are compared.
//
//   bench_fill_render [RECORDS [ROUNDS]]   all runs, their times, ratios, peaks, first page
//   bench_fill_render report FOLDER PDF      one sequential report run (child)
//   bench_fill_render overlapped FOLDER PDF  one overlapped report run (child)
//   bench_fill_render baseline FOLDER PDF    one baseline run (child)

#include "listreport.h"

#include "../support/bookingsonly.h"
#include "../support/childmeasures.h"

#include "data/field.h"
#include "data/dataset.h"
#include "engine/fill/fillrun.h"
#include "engine/fill/overlappedoutput.h"
#include "engine/page/pageexport.h"
#include "engine/page/pagemodel.h"
#include "engine/quickrep.h"
#include "engine/reportpage.h"
#include "platform/steadyheap.h"

#include "core/component.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>


#include <algorithm>
#include <cstdio>
#include <vector>

namespace {
using BenchChild::median;
using BenchChild::cpuMilliseconds;
using BenchChild::peakKilobytes;

// `cpuMs` is the processor time of every thread over the same span as `ms`.
void printResult(qint64 ms, long cpuMs, int pages, int records, qint64 firstPageMs = -1)
{
    std::printf("%lld %ld %d %d %ld %lld\n", static_cast<long long>(ms), cpuMs, pages, records, peakKilobytes(),
                static_cast<long long>(firstPageMs));
}

// Either way the clock runs from before the records open to the closed PDF; the first page
// is the moment a preview could show it.
int runReport(const QString &folder, const QString &pdf, bool overlapped, bool query)
{
    Component owner;
    TQuickRep *report = BenchList::build(&owner, BenchList::bookings(&owner, folder, query));
    const long cpuAtStart = cpuMilliseconds();
    QElapsedTimer timer;
    timer.start();
    PageModel pages;
    FillRun fill(report);
    qint64 firstPageMs = -1;
    fill.setProgressHandler([&](const FillProgress &progress) {
        if (firstPageMs < 0 && progress.pages > 0)
            firstPageMs = timer.elapsed();
        return true;
    });
    QString error;
    if (overlapped) {
        // As `quillon-cli render` without PNGs: the PDF is the pages' only reader.
        pages.setKeepReadPages(false);
        bool ok = false;
        OverlappedOutput::fillToPdf(fill, pages, pdf, &ok, &error);
        if (!ok)
            return std::fprintf(stderr, "%s\n", qPrintable(error)), 1;
    } else {
        fill.run(pages);
        const qint64 fillMs = timer.elapsed();
        if (!PageExport::writePdf(pages, pdf, &error))
            return std::fprintf(stderr, "%s\n", qPrintable(error)), 1;
        std::fprintf(stderr, "fill %lld ms, output %lld ms\n", static_cast<long long>(fillMs),
                     static_cast<long long>(timer.elapsed() - fillMs));
    }
    printResult(timer.elapsed(), cpuMilliseconds() - cpuAtStart, pages.pageCount(), fill.progress().records, firstPageMs);
    return 0;
}

// The same records, texts and positions painted by hand (barelist.h): no report model, no
// page model, none of our datasets.
int runBaseline(const QString &folder, const QString &pdf, bool query)
{
    TQRPage page(nullptr);
    const BareList::Paper paper{page.designPaperSize(), page.designLeftMargin(), page.designTopMargin(),
                                page.designBottomMargin()};
    const long cpuAtStart = cpuMilliseconds();
    QElapsedTimer timer;
    timer.start();
    const BareList::Result result = BareList::paint(folder, pdf, query, paper);
    if (!result.ok)
        return 1;
    printResult(timer.elapsed(), cpuMilliseconds() - cpuAtStart, result.pages, result.records);
    return 0;
}

struct Measure {
    qint64 ms = 0;
    long cpuMs = 0;
    int pages = 0;
    int records = 0;
    long peakKb = 0;
    qint64 firstPageMs = -1;
    bool ok = false;
};

Measure runChild(const QString &mode, const QString &folder, const QString &pdf, const QString &source)
{
    Measure m;
    const QList<QByteArray> parts = BenchChild::runSelf({mode, folder, pdf, source}, 6);
    if (!parts.isEmpty()) {
        m.ms = parts[0].toLongLong();
        m.cpuMs = parts[1].toLong();
        m.pages = parts[2].toInt();
        m.records = parts[3].toInt();
        m.peakKb = parts[4].toLong();
        m.firstPageMs = parts[5].toLongLong();
        m.ok = true;
    }
    return m;
}

// The medians of one kind of run over the rounds.
struct Series {
    std::vector<qint64> ms, firstPageMs;
    std::vector<long> cpuMs, peakKb;
    Measure last;
    void add(const Measure &m)
    {
        ms.push_back(m.ms);
        cpuMs.push_back(m.cpuMs);
        firstPageMs.push_back(m.firstPageMs);
        peakKb.push_back(m.peakKb);
        last = m;
    }
};
} // namespace

int main(int argc, char *argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = QCoreApplication::arguments().mid(1);
    // Every run starts as the programs do, with the heap kept steady, so that the ratio
    // weighs the work and not the allocator's settings.
    if (args.size() == 4) {
        const bool query = args[3] == QLatin1String("query");
        keepHeapSteady();
        if (args[0] == QLatin1String("report") || args[0] == QLatin1String("overlapped"))
            return runReport(args[1], args[2], args[0] == QLatin1String("overlapped"), query);
        if (args[0] == QLatin1String("baseline"))
            return runBaseline(args[1], args[2], query);
    }

    // bench_fill_render [records [rounds [table|query]]]
    const int records = args.isEmpty() ? 10000 : args[0].toInt();
    const int rounds = args.size() < 2 ? 3 : qMax(1, args[1].toInt());
    const QString source = args.size() < 3 ? QStringLiteral("table") : args[2];
    if (source != QLatin1String("table") && source != QLatin1String("query")) {
        std::fprintf(stderr, "the records come from a table or a query, not '%s'\n", qPrintable(source));
        return 1;
    }
    QTemporaryDir dir;
    QString error;
    if (!BenchData::createBookings(dir.path(), records, &error))
        return std::fprintf(stderr, "%s\n", qPrintable(error)), 1;
    const QStringList modes = {QStringLiteral("baseline"), QStringLiteral("report"), QStringLiteral("overlapped")};
    Series series[3];
    std::vector<double> sequentialRatios, overlappedRatios, sequentialCpuRatios, overlappedCpuRatios;
    for (int round = 0; round < rounds; ++round) {
        // The order turns each round so that no kind always runs first on a cold cache.
        Measure m[3];
        for (int k = 0; k < 3; ++k) {
            const int which = (round + k) % 3;
            m[which] = runChild(modes[which], dir.path(), dir.filePath(modes[which] + QStringLiteral(".pdf")), source);
            if (!m[which].ok)
                return 1;
        }
        for (int k = 0; k < 3; ++k)
            series[k].add(m[k]);
        sequentialRatios.push_back(double(m[1].ms) / double(qMax<qint64>(1, m[0].ms)));
        overlappedRatios.push_back(double(m[2].ms) / double(qMax<qint64>(1, m[0].ms)));
        sequentialCpuRatios.push_back(double(m[1].cpuMs) / double(qMax(1L, m[0].cpuMs)));
        overlappedCpuRatios.push_back(double(m[2].cpuMs) / double(qMax(1L, m[0].cpuMs)));
    }
    const Series &base = series[0], &seq = series[1], &over = series[2];
    std::printf("records          %d (report) %d (baseline), from the %s\n", seq.last.records, base.last.records,
                qPrintable(source));
    std::printf("pages            %d (report) %d (baseline)\n", seq.last.pages, base.last.pages);
    std::printf("rounds           %d (medians)\n", rounds);
    std::printf("baseline         %lld ms, processor %ld ms, peak %ld MB\n", static_cast<long long>(median(base.ms)),
                median(base.cpuMs), median(base.peakKb) / 1024);
    std::printf("sequential       %lld ms, processor %ld ms, peak %ld MB, first page %lld ms\n",
                static_cast<long long>(median(seq.ms)), median(seq.cpuMs), median(seq.peakKb) / 1024,
                static_cast<long long>(median(seq.firstPageMs)));
    std::printf("overlapped       %lld ms, processor %ld ms, peak %ld MB, first page %lld ms\n",
                static_cast<long long>(median(over.ms)), median(over.cpuMs), median(over.peakKb) / 1024,
                static_cast<long long>(median(over.firstPageMs)));
    std::printf("ratio sequential wall %.2f, processor %.2f (medians of paired rounds)\n", median(sequentialRatios),
                median(sequentialCpuRatios));
    std::printf("ratio overlapped wall %.2f, processor %.2f (medians of paired rounds)\n", median(overlappedRatios),
                median(overlappedCpuRatios));
    std::printf("pages per second %.1f (overlapped) %.1f (baseline)\n",
                median(over.ms) > 0 ? over.last.pages * 1000.0 / median(over.ms) : 0.0,
                median(base.ms) > 0 ? base.last.pages * 1000.0 / median(base.ms) : 0.0);
    return 0;
}
