// `quillon-cli render` of a list report, as a whole process, against a bare program that paints
// the same list by hand (bench_bare_list): the same records (a table or a query of it), the
// same texts at the same places, the same heap setting. Each run is a process of its own,
// measured from outside (wall clock, processor time of all its threads, peak memory); the
// two alternate over the rounds and the medians are compared.
//
//   bench_cli_render [ROUNDS [RECORDS ...]]   5 rounds over 10000 and 100000 records unless told
//                                             (e.g. 3 10000 100000 1000000); QUILLON_BENCH_CLI
//                                             names another quillon-cli to measure
//   bench_cli_render prepare FOLDER RECORDS   the database and the report files (child)

#include "listreportfile.h"
#include "processmeasure.h"

#include "../fill_render/listreport.h"
#include "../support/bookingsonly.h"
#include "../support/childmeasures.h"

#include "engine/reportpage.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QGuiApplication>
#include <QTemporaryDir>
#include <QThread>

#include <cstdio>
#include <vector>

namespace {
using BenchChild::median;

const QStringList kSources = {QStringLiteral("table"), QStringLiteral("query")};

QString reportFile(const QString &folder, const QString &source)
{
    return QDir(folder).filePath(QStringLiteral("list-%1.QR2").arg(source));
}

// Writes the database and a report file for each source; prints the paper for the bare
// program.
int prepare(const QString &folder, int records)
{
    QString error;
    if (!BenchData::createBookings(folder, records, &error))
        return std::fprintf(stderr, "%s\n", qPrintable(error)), 1;
    for (const QString &source : kSources)
        if (!ListReportFile::save(reportFile(folder, source), source == QLatin1String("query")))
            return std::fprintf(stderr, "cannot write %s\n", qPrintable(reportFile(folder, source))), 1;
    TQRPage page(nullptr);
    std::printf("%.4f %.4f %.4f %.4f %.4f\n", page.designPaperSize().width(), page.designPaperSize().height(),
                page.designLeftMargin(), page.designTopMargin(), page.designBottomMargin());
    return 0;
}

QString loadAverage()
{
    QFile f(QStringLiteral("/proc/loadavg"));
    return f.open(QIODevice::ReadOnly) ? QString::fromLatin1(f.readAll().trimmed()) : QStringLiteral("unknown");
}

QByteArray readAll(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

struct Series {
    std::vector<qint64> wall, cpu;
    std::vector<long> peak;
    void add(const ProcessMeasure &m)
    {
        wall.push_back(m.wallMs);
        cpu.push_back(m.cpuMs);
        peak.push_back(m.peakKb);
    }
};

// The program measured: this build's, or another build's named by QUILLON_BENCH_CLI (to
// compare before and after a change in the same run of the machine).
QString cliPath()
{
    return qEnvironmentVariableIsEmpty("QUILLON_BENCH_CLI") ? QStringLiteral(QUILLON_CLI_PATH)
                                                            : qEnvironmentVariable("QUILLON_BENCH_CLI");
}

double ratio(qint64 a, qint64 b)
{
    return double(a) / double(qMax<qint64>(1, b));
}

// One record count over one source; false when a run failed (its errors are printed).
bool compare(const QString &folder, const QString &source, const QStringList &paper, int rounds, int records)
{
    const QString out = QDir(folder).filePath(QStringLiteral("out.txt")), err = QDir(folder).filePath(QStringLiteral("err.txt"));
    const QStringList bareArgs = QStringList{folder, QDir(folder).filePath(QStringLiteral("bare.pdf")), source} + paper;
    const QStringList cliArgs = {QStringLiteral("render"), reportFile(folder, source), QStringLiteral("--pdf"),
                                 QDir(folder).filePath(QStringLiteral("cli.pdf")), QStringLiteral("--data"), folder};
    Series bare, cli;
    std::vector<double> wallRatios, cpuRatios;
    for (int round = 0; round < rounds; ++round) {
        ProcessMeasure b, c;
        // The order turns each round so that neither always runs first on a cold cache.
        for (int k = 0; k < 2; ++k) {
            QFile::remove(out);
            QFile::remove(err);
            const bool bareNow = (round + k) % 2 == 0;
            ProcessMeasure m = bareNow ? measureProcess(QStringLiteral(BENCH_BARE_LIST_PATH), bareArgs, out, err)
                                       : measureProcess(cliPath(), cliArgs, out, err);
            if (!m.ok()) {
                std::fprintf(stderr, "%s run failed (%d): %s\n", bareNow ? "bare" : "quillon-cli", m.exitCode,
                             readAll(err).constData());
                return false;
            }
            (bareNow ? b : c) = m;
        }
        bare.add(b);
        cli.add(c);
        wallRatios.push_back(ratio(c.wallMs, b.wallMs));
        cpuRatios.push_back(ratio(c.cpuMs, b.cpuMs));
    }
    std::printf("%8d %-6s %7lld %7lld  %5.2f   %7lld %7lld  %5.2f   %5ld %5ld %+5ld\n", records, qPrintable(source),
                static_cast<long long>(median(bare.wall)), static_cast<long long>(median(cli.wall)), median(wallRatios),
                static_cast<long long>(median(bare.cpu)), static_cast<long long>(median(cli.cpu)), median(cpuRatios),
                median(bare.peak) / 1024, median(cli.peak) / 1024, (median(cli.peak) - median(bare.peak)) / 1024);
    std::fflush(stdout);
    return true;
}
} // namespace

int main(int argc, char *argv[])
{
    const QStringList raw = [&] {
        QStringList list;
        for (int i = 1; i < argc; ++i)
            list << QString::fromLocal8Bit(argv[i]);
        return list;
    }();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    if (raw.size() == 3 && raw[0] == QLatin1String("prepare")) {
        QGuiApplication app(argc, argv);
        return prepare(raw[1], raw[2].toInt());
    }
    // The parent stays small: what it holds when it starts a run would count as the run's
    // peak.
    QCoreApplication app(argc, argv);
    const int rounds = raw.isEmpty() ? 5 : qMax(1, raw[0].toInt());
    QList<int> counts;
    for (const QString &a : raw.mid(1))
        counts << qMax(1, a.toInt());
    if (counts.isEmpty())
        counts = {10000, 100000};

    std::printf("cores %d, load average at the start %s\n", QThread::idealThreadCount(), qPrintable(loadAverage()));
    std::printf("program %s\n", qPrintable(cliPath()));
    std::printf("rounds %d (medians; ratios are the medians of paired rounds, quillon-cli / bare)\n", rounds);
    std::printf("                 ------ wall ms -----   --- processor ms ----   ---- peak MB ----\n");
    std::printf("records  source     bare     cli  ratio      bare     cli  ratio    bare   cli  more\n");
    for (int records : counts) {
        QTemporaryDir dir;
        const QString out = dir.filePath(QStringLiteral("prepare.txt")), err = dir.filePath(QStringLiteral("prepare-err.txt"));
        const ProcessMeasure prepared =
            measureProcess(QCoreApplication::applicationFilePath(),
                           {QStringLiteral("prepare"), dir.path(), QString::number(records)}, out, err);
        const QStringList paper = QString::fromLatin1(readAll(out)).trimmed().split(QLatin1Char(' '));
        if (!prepared.ok() || paper.size() != 5) {
            std::fprintf(stderr, "cannot prepare %d records: %s\n", records, readAll(err).constData());
            return 1;
        }
        for (const QString &source : kSources)
            if (!compare(dir.path(), source, paper, rounds, records))
                return 1;
    }
    std::printf("load average at the end %s; this program's own peak %ld MB\n", qPrintable(loadAverage()),
                ownPeakKilobytes() / 1024);
    return 0;
}
