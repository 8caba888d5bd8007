// A report of 1,000 elements on 10 bands (200 on the first): how long an undo snapshot
// takes next to a plain write of the same report to memory, one arrangement command over
// the 200 elements of the first band, and an Undo. Medians of several runs, in ms of the
// thread's processor time (wall time on a shared machine says more about the neighbours).

#include "reportfile/programclasses.h"
#include "designer/engine/qrepdesigner.h"

#include "reportfile/messagecatalogue.h"
#include "reportfile/registerreportfile.h"
#include "reportfile/reportdefinition.h"

#include "core/form.h"
#include "data/registerdata.h"
#include "elements/designbands.h"
#include "elements/designtextelements.h"
#include "elements/registerelements.h"
#include "engine/registerengine.h"

#include "../support/threadtime.h"

#include <QBuffer>
#include <QGuiApplication>

#include <algorithm>
#include <cstdio>
#include <functional>
#include <vector>

namespace {

using BenchTime::threadCpuMs;

// Times each run separately and returns the middle of the sorted times, index 7 of 15, so a few
// slow runs hardly move the figure. There must be at least one run, or the index would reach into
// an empty vector. Whatever state one run leaves behind is what the next one starts from.
double medianMs(int runs, const std::function<void()> &work)
{
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const double start = threadCpuMs();
        work();
        times.push_back(threadCpuMs() - start);
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

} // namespace

int main(int argc, char **argv)
{
    // Has to be set before the application object is built, as that is when Qt picks its platform
    // plugin.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    registerProgramClasses();

    Form form;
    auto *report = new TDesignQuickReport(&form);
    report->setName(QStringLiteral("QuickReport"));
    auto *designer = new TQRepDesigner(&form);
    designer->setName(QStringLiteral("Designer"));
    MessageCatalogue::fillDefault(*designer->runtimeMessages());
    designer->setReport(report);
    designer->setUndoEnabled(true);

    // Used only by the arrangement runs, which all finish before the first Undo rebuilds the
    // report.
    QList<TQRModelObject *> firstBand;
    int element = 0;
    for (int b = 0; b < 10; ++b) {
        auto *band = new TVARazeraBand(&form);
        band->setName(QStringLiteral("Band%1").arg(b + 1));
        band->setParentPanel(report);
        band->setBounds(0, b * 110, 700, 100);
        // 800 elements do not divide evenly by 9: each band after the first gets 88, and the
        // remainder of 8 gives one more to bands 1 to 8, so 8 * 89 + 88 = 800.
        const int count = b == 0 ? 200 : 800 / 9 + (b <= 800 % 9 ? 1 : 0);
        for (int i = 0; i < count; ++i) {
            auto *label = new TVARazeraLabel(&form);
            label->setName(QStringLiteral("Label%1").arg(++element));
            label->setParentPanel(band);
            // Scatters the labels yet keeps them inside the 700 by 100 band: the right edge is at
            // most 649 + 40 = 689 and the bottom at most 79 + 15 = 94.
            label->setBounds((i * 37) % 650, (i * 13) % 80, 40, 15);
            label->setCaption(QStringLiteral("Caption %1").arg(element));
            if (b == 0)
                firstBand.append(label);
        }
    }

    const int runs = 15;
    qsizetype bytes = 0;
    // The byte array is new in each run, so the cost of growing it counts as part of the write.
    const double plain = medianMs(runs, [&] {
        QByteArray data;
        QBuffer buffer(&data);
        buffer.open(QIODevice::WriteOnly);
        WriteReportDefinition(buffer, designer, false, report, &form);
        bytes = data.size();
    });
    const double snapshot = medianMs(runs, [&] { designer->SetModified(true); });
    const double arrange = medianMs(runs, [&] {
        designer->SelectComponent(true, nullptr);
        for (TQRModelObject *e : firstBand)
            designer->SelectComponent(false, e);
        designer->AlignLeft();
    });
    // Timed by hand rather than through medianMs, because each Undo needs a fresh snapshot to go
    // back to and taking that snapshot must stay outside the measured time.
    std::vector<double> undoTimes;
    for (int i = 0; i < runs; ++i) {
        designer->SetModified(true);
        const double start = threadCpuMs();
        designer->Undo();
        undoTimes.push_back(threadCpuMs() - start);
    }
    std::sort(undoTimes.begin(), undoTimes.end());
    const double undo = undoTimes[undoTimes.size() / 2];

    std::printf("report: %d elements on 10 bands, %lld bytes per snapshot\n", element, static_cast<long long>(bytes));
    std::printf("plain write to memory      %8.2f ms\n", plain);
    std::printf("snapshot (SetModified)     %8.2f ms   ratio %.2f (aim <= 1.2, under 16 ms)\n", snapshot,
                snapshot / plain);
    std::printf("select 200 + AlignLeft     %8.2f ms\n", arrange);
    std::printf("Undo (redo snapshot + rebuild) %5.2f ms\n", undo);
    return 0;
}
