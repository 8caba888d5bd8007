// A report of N labels on one band, written to memory and read back into a fresh form,
// at N and at 2N (N from the command line, 20,000 by default). Loading is linear when the
// time per element stays the same: the ratio of the two should be near 1. Thread
// processor time, best of three.

#include "reportfile/programclasses.h"
#include "reportfile/loader.h"
#include "reportfile/registerreportfile.h"
#include "reportfile/reportdefinition.h"

#include "core/form.h"
#include "data/registerdata.h"
#include "elements/designbands.h"
#include "elements/designquickreport.h"
#include "elements/designtextelements.h"
#include "elements/registerelements.h"
#include "engine/registerengine.h"

#include "../support/threadtime.h"

#include <QBuffer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>

namespace {

using BenchTime::threadCpuMs;

QByteArray reportWithLabels(int count)
{
    Form form;
    auto *report = new TDesignQuickReport(&form);
    report->setName(QStringLiteral("QuickReport"));
    auto *loader = new TQRDLoader(&form);
    loader->setName(QStringLiteral("Loader"));
    auto *band = new TVARazeraBand(&form);
    band->setName(QStringLiteral("Detail"));
    band->setParentPanel(report);
    band->setBounds(0, 0, 700, 100);
    for (int i = 0; i < count; ++i) {
        auto *label = new TVARazeraLabel(&form);
        label->setName(QStringLiteral("Label%1").arg(i + 1));
        label->setParentPanel(band);
        label->setBounds((i * 37) % 650, (i * 13) % 80, 40, 15);
        label->setCaption(QStringLiteral("Caption %1").arg(i + 1));
    }
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteReportDefinition(buffer, loader, true, report, &form);
    return buffer.data();
}

// Best of three loads, in ms.
double loadMs(const QByteArray &bytes)
{
    double best = 1e300;
    for (int round = 0; round < 3; ++round) {
        Form form;
        auto *report = new TDesignQuickReport(&form);
        report->setName(QStringLiteral("QuickReport"));
        auto *loader = new TQRDLoader(&form);
        loader->setName(QStringLiteral("Loader"));
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        const double start = threadCpuMs();
        if (!ReadReportDefinition(buffer, loader, true, QString(), report, &form))
            std::fprintf(stderr, "the report did not load\n");
        best = std::min(best, threadCpuMs() - start);
    }
    return best;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerProgramClasses();
    const int n = argc > 1 ? std::max(1, std::atoi(argv[1])) : 20000;
    const double small = loadMs(reportWithLabels(n));
    const double large = loadMs(reportWithLabels(2 * n));
    std::printf("%7d labels  %9.1f ms  %6.2f us per label\n", n, small, 1000 * small / n);
    std::printf("%7d labels  %9.1f ms  %6.2f us per label\n", 2 * n, large, 1000 * large / (2 * n));
    std::printf("per-label ratio %.2f (linear: near 1)\n", (large / (2 * n)) / (small / n));
    return 0;
}
