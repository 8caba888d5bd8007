// Writes the report benchmark's list pages to PDF through several PDF libraries, from texts
// read before the clock starts: this measures the output alone. Each back end runs in a
// child process of its own so that its peak memory is its own; they alternate over the
// rounds and the medians are compared with Qt's QPdfWriter painting the texts by hand.
//
//   bench_pdf_backends [RECORDS [ROUNDS]]      all back ends, times, ratios, peaks, sizes
//   bench_pdf_backends run NAME TEXTS PDF      one back end's run (child); a NAME ending in
//                                              "+heap" runs with a steady heap (see below)
//
// The PDFs and the texts are kept in a temporary folder unless QUILLON_BENCH_KEEP names a
// folder; a child run can be repeated from them (for a profiler).

#include "backends.h"
#include "listsource.h"
#include "outputcheck.h"

#include "../support/childmeasures.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGuiApplication>
#include <QProcess>
#include <QTemporaryDir>

#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <vector>

namespace {
using BenchChild::cpuMilliseconds;
using BenchChild::median;
using BenchChild::peakKilobytes;

const std::vector<Backend> &backends()
{
    static const std::vector<Backend> all = {
        {"qt", "QPdfWriter + QPainter::drawText", QtOutput::drawText},
        {"qt-glyphs", "QPdfWriter + glyph runs shaped once", QtOutput::glyphRuns},
        {"engine", "the engine's PDF output: page-model texts, Qt's shaping, cairo's surface", EngineOutput::cairoSurface},
#ifdef QUILLON_BENCH_CAIRO
        {"pango", "cairo PDF + Pango layout per text", CairoOutput::pangoLayouts},
        {"cairo-glyphs", "cairo PDF + glyphs shaped once", CairoOutput::cachedGlyphs},
#endif
#ifdef QUILLON_BENCH_PODOFO
        {"podofo", "PoDoFo streamed + PdfPainter, CreatePage per page", PodofoOutput::painter},
        {"podofo-batch", "PoDoFo as above, pages added to the tree at the end", PodofoOutput::painterPagesAtEnd},
#endif
    };
    return all;
}

const Backend *backendNamed(const QString &name)
{
    for (const Backend &b : backends())
        if (name == QLatin1String(b.name))
            return &b;
    return nullptr;
}

// Every back end runs twice: with glibc's allocator as it comes, and with a steady heap.
// A PDF writer builds and frees large buffers for every page; by default glibc hands such
// blocks back to the kernel when they are freed (memory mapped blocks, heap trimming), and
// the next page takes them again as fresh pages, each one a fault. Fixed, high thresholds
// keep them in the heap. A program sets this once at start with mallopt.
constexpr char kSteadyHeap[] = "+heap";

bool keepHeapSteady()
{
    return mallopt(M_MMAP_THRESHOLD, 32 << 20) == 1 && mallopt(M_TRIM_THRESHOLD, 256 << 20) == 1;
}

struct Variant {
    const Backend *backend;
    bool steadyHeap;
    QString name() const
    {
        return QLatin1String(backend->name) + (steadyHeap ? QLatin1String(kSteadyHeap) : QLatin1String());
    }
};

int runOne(const Backend &backend, const QString &textsFile, const QString &pdf)
{
    ListTexts list;
    if (!list.load(textsFile.toStdString()))
        return std::fprintf(stderr, "cannot read %s\n", qPrintable(textsFile)), 1;
    const auto start = std::chrono::steady_clock::now();
    const long cpuBefore = cpuMilliseconds();
    const int pages = backend.run(list, QFile::encodeName(pdf).constData());
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(std::chrono::steady_clock::now() - start).count();
    if (pages < 0)
        return 1;
    std::printf("%lld %ld %d %ld\n", static_cast<long long>(ms), cpuMilliseconds() - cpuBefore, pages, peakKilobytes());
    return 0;
}

struct Measure {
    qint64 ms = 0;
    long cpuMs = 0;
    int pages = 0;
    long peakKb = 0;
};

bool runChild(const Variant &variant, const QString &textsFile, const QString &pdf, Measure *m)
{
    QProcess child;
    child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("run"), variant.name(), textsFile, pdf});
    if (!child.waitForFinished(-1) || child.exitStatus() != QProcess::NormalExit || child.exitCode() != 0) {
        std::fprintf(stderr, "%s failed: %s\n", qPrintable(variant.name()), child.readAllStandardError().constData());
        return false;
    }
    const QList<QByteArray> parts = child.readAllStandardOutput().trimmed().split(' ');
    if (parts.size() != 4)
        return false;
    m->ms = parts[0].toLongLong();
    m->cpuMs = parts[1].toLong();
    m->pages = parts[2].toInt();
    m->peakKb = parts[3].toLong();
    return true;
}

struct Series {
    std::vector<qint64> ms;
    std::vector<long> cpuMs, peakKb;
    std::vector<double> ratio, cpuRatio;   // to the first back end of the same round
    int pages = 0;
};

int compare(int records, int rounds)
{
    QTemporaryDir temporary;
    const QString keep = qEnvironmentVariable("QUILLON_BENCH_KEEP");
    const QDir dir(keep.isEmpty() ? temporary.path() : keep);
    if (!dir.exists())
        return std::fprintf(stderr, "folder %s does not exist\n", qPrintable(dir.path())), 1;
    ListTexts list;
    QString error;
    QDir().mkpath(temporary.filePath(QStringLiteral("data")));
    if (!ListSource::make(temporary.filePath(QStringLiteral("data")), records, &list, &error))
        return std::fprintf(stderr, "%s\n", qPrintable(error)), 1;
    const QString textsFile = dir.filePath(QStringLiteral("texts.tsv"));
    if (!list.save(textsFile.toStdString()))
        return std::fprintf(stderr, "cannot write %s\n", qPrintable(textsFile)), 1;

    std::vector<Variant> all;
    for (bool steadyHeap : {false, true})
        for (const Backend &b : backends())
            all.push_back({&b, steadyHeap});
    const int n = int(all.size());
    auto pdfOf = [&](int k) { return dir.filePath(all[k].name() + QStringLiteral(".pdf")); };
    std::vector<Series> series(n);
    for (int round = 0; round < rounds; ++round) {
        // The order turns each round so that no back end always runs first.
        std::vector<Measure> m(n);
        for (int k = 0; k < n; ++k) {
            const int which = (round + k) % n;
            if (!runChild(all[which], textsFile, pdfOf(which), &m[which]))
                return 1;
        }
        for (int k = 0; k < n; ++k) {
            series[k].ms.push_back(m[k].ms);
            series[k].cpuMs.push_back(m[k].cpuMs);
            series[k].peakKb.push_back(m[k].peakKb);
            series[k].ratio.push_back(double(m[k].ms) / double(qMax<qint64>(1, m[0].ms)));
            series[k].cpuRatio.push_back(double(m[k].cpuMs) / double(qMax(1L, m[0].cpuMs)));
            series[k].pages = m[k].pages;
        }
    }

    QStringList firstPage;
    for (const std::string &t : list.titles)
        firstPage << QString::fromStdString(t);
    firstPage << QStringLiteral("Page 1");
    std::printf("records %zu, pages %d, rounds %d (medians; a ratio is the median of each round's time over qt's)\n",
                list.records(), series[0].pages, rounds);
    std::printf("%-18s %8s %6s %8s %6s %8s %9s  %-24s %s\n", "back end", "wall ms", "ratio", "cpu ms", "ratio", "peak MB",
                "size KB", "check", "fonts");
    for (int k = 0; k < n; ++k) {
        const OutputCheck check = OutputCheck::of(pdfOf(k), firstPage);
        QString verdict = check.problem;
        if (check.opened)
            verdict = QStringLiteral("opens, %1 pages%2").arg(check.pages).arg(check.headerFound ? QString() : QStringLiteral(", page 1 text missing"));
        if (check.opened && check.pages != 0 && check.pages != series[k].pages)
            verdict += QStringLiteral(" (wrote %1)").arg(series[k].pages);
        std::printf("%-18s %8lld %6.2f %8ld %6.2f %8.1f %9lld  %-24s %d/%d embedded: %s\n", qPrintable(all[k].name()),
                    static_cast<long long>(median(series[k].ms)), median(series[k].ratio), median(series[k].cpuMs),
                    median(series[k].cpuRatio), median(series[k].peakKb) / 1024.0,
                    static_cast<long long>(QFileInfo(pdfOf(k)).size() / 1024), qPrintable(verdict), check.embeddedFonts,
                    check.fonts, qPrintable(check.fontTypes));
    }
    for (const Backend &b : backends())
        std::printf("  %-13s %s\n", b.name, b.what);
    std::printf("  %-13s the same with a steady heap (mallopt: no memory mapped blocks under 32 MB, no trimming under 256 MB)\n",
                kSteadyHeap);
    return 0;
}
} // namespace

int main(int argc, char *argv[])
{
    const bool child = argc == 5 && std::string(argv[1]) == "run";
    QString name = child ? QString::fromLocal8Bit(argv[2]) : QString();
    const bool steadyHeap = name.endsWith(QLatin1String(kSteadyHeap));
    if (steadyHeap) {
        name.chop(int(std::strlen(kSteadyHeap)));
        if (!keepHeapSteady())
            return std::fprintf(stderr, "the allocator refuses the steady heap settings\n"), 1;
    }
    // Only the back ends that shape with Qt (its own and the engine's) get a GUI application
    // (fonts, painter); the others stay free of it so that their peak memory is theirs.
    std::unique_ptr<QCoreApplication> app;
    const Backend *backend = child ? backendNamed(name) : nullptr;
    if (child && !backend)
        return std::fprintf(stderr, "no back end %s\n", argv[2]), 1;
    if (!child || QByteArray(backend->name).startsWith("qt") || QByteArray(backend->name) == "engine") {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
            qputenv("QT_QPA_PLATFORM", "offscreen");
        app = std::make_unique<QGuiApplication>(argc, argv);
    } else {
        app = std::make_unique<QCoreApplication>(argc, argv);
    }
    if (child)
        return runOne(*backend, QString::fromLocal8Bit(argv[3]), QString::fromLocal8Bit(argv[4]));
    const QStringList args = QCoreApplication::arguments().mid(1);
    const int records = args.isEmpty() ? 10000 : args[0].toInt();
    const int rounds = args.size() < 2 ? 3 : qMax(1, args[1].toInt());
    if (records <= 0)
        return std::fprintf(stderr, "usage: bench_pdf_backends [RECORDS [ROUNDS]]\n"), 1;
    return compare(records, rounds);
}
