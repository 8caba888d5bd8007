// The design surface over a report of 1,000 elements on 10 bands, at zoom 100 and 200,
// against a baseline measured in the same run: the report's first page painted from its
// page model into an image of the surface's size. Reported: a full repaint of the surface
// (band pictures made afresh, and again from the kept pictures), one drag step of a
// 200-element selection (the pointer's move and the repaint it causes), the drop that
// ends the drag (the elements move, with their undo snapshot, and are painted afresh)
// and opening the report into a new surface (construction and first paint). Medians of
// several runs (the drop once per zoom), in ms of the thread's processor time.
//
//   bench_design_surface [RUNS]

#include "designer/engine/qrepdesigner.h"
#include "designer/surface/designsurface.h"

#include "core/form.h"
#include "elements/designbands.h"
#include "elements/designgraphicelements.h"
#include "elements/designquickreport.h"
#include "elements/designtextelements.h"
#include "elements/registerelements.h"
#include "engine/fill/fillrun.h"
#include "engine/page/pagemodel.h"
#include "engine/page/pagepainter.h"
#include "engine/registerengine.h"
#include "reportfile/registerreportfile.h"

#include <QApplication>
#include <QImage>
#include <QWindow>
#include <QMouseEvent>
#include <QPainter>

#include <algorithm>
#include <cstdio>
#include <ctime>
#include <functional>
#include <memory>

namespace {
constexpr int kBands = 10;
constexpr int kElements = 1000;
constexpr int kFirstBandElements = 200;

struct Bench {
    Form form;
    TQRepDesigner *designer;
    TDesignQuickReport *report;
    QList<TQRCustomBand *> bands;

    Bench()
    {
        designer = new TQRepDesigner(&form);
        report = new TDesignQuickReport(&form);
        report->setName(QStringLiteral("Report"));
        designer->setReport(report);
        designer->setShowComponentFrames(true);
        designer->setUndoEnabled(true);
        const QR::TQRBandType types[] = {QR::rbTitle, QR::rbPageHeader, QR::rbColumnHeader, QR::rbDetail};
        TQRCustomBand *previous = nullptr;
        for (int b = 0; b < kBands; ++b) {
            TQRCustomBand *band = nullptr;
            if (b < 4) {
                auto *plain = new TVARazeraBand(&form);
                plain->setBandType(types[b]);
                band = plain;
            } else if (b < 8) {
                auto *child = new TVARazeraChildBand(&form);
                child->setParentBand(previous);
                band = child;
            } else {
                auto *plain = new TVARazeraBand(&form);
                plain->setBandType(b == 8 ? QR::rbSummary : QR::rbPageFooter);
                band = plain;
            }
            band->setName(QStringLiteral("Band%1").arg(b + 1));
            band->setParentPanel(report);
            band->setBounds(38, 38 + b * 100, 718, 98);
            bands << band;
            previous = band;
        }
        for (int b = 0; b < kBands; ++b) {
            const int count = b == 0 ? kFirstBandElements : (kElements - kFirstBandElements) / (kBands - 1)
                                                                 + (b <= (kElements - kFirstBandElements) % (kBands - 1));
            fillBand(bands[b], count);
        }
    }

    void fillBand(TQRCustomBand *band, int count)
    {
        const int columns = 20;
        const int rows = (count + columns - 1) / columns;
        const int width = 718 / columns - 2;
        const int height = std::min(16, 96 / rows - 1);
        for (int i = 0; i < count; ++i) {
            const QRect r(2 + (i % columns) * (width + 2), 1 + (i / columns) * (height + 1), width, height);
            TQRPrintable *p = nullptr;
            if (i % 5 == 3) {
                p = new TVARazeraShape(&form);
            } else {
                auto *label = new TVARazeraLabel(&form);
                label->setAutoSize(false);
                label->setCaption(QStringLiteral("Text %1").arg(i));
                label->font()->setName(QStringLiteral("Arial"));
                label->font()->setSize(7);
                p = label;
            }
            p->setParentPanel(band);
            p->setBounds(r.x(), r.y(), r.width(), r.height());
        }
    }
};

double median(QList<double> values)
{
    std::sort(values.begin(), values.end());
    return values.isEmpty() ? 0 : values.at(values.size() / 2);
}

// The thread's processor time: on a shared machine wall time says more about the
// neighbours than about the code.
double cpuMs()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return t.tv_sec * 1e3 + t.tv_nsec / 1e6;
}

double timeMs(const std::function<void()> &work)
{
    const double start = cpuMs();
    work();
    return cpuMs() - start;
}

void sendMove(QWidget *w, const QPoint &pos, Qt::MouseButtons buttons)
{
    QMouseEvent move(QEvent::MouseMove, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::NoButton, buttons,
                     Qt::NoModifier);
    QApplication::sendEvent(w, &move);
}

void sendButton(QWidget *w, QEvent::Type type, const QPoint &pos)
{
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), Qt::LeftButton,
                  type == QEvent::MouseButtonPress ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(w, &e);
}
} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    registerEngineClasses();
    registerElementClasses();
    registerReportFileClasses();
    const int runs = argc > 1 ? std::max(1, atoi(argv[1])) : 7;

    Bench bench;
    std::printf("design surface: %d elements on %d bands, %d runs each, medians in ms\n", kElements, kBands, runs);
    for (int zoom : {100, 200}) {
        bench.report->setZoom(zoom);
        auto surface = std::make_unique<DesignSurface>(bench.designer, bench.report);
        surface->resize(surface->sizeHint());
        surface->show();
        // A window not yet exposed ignores repaint(): the drag steps would paint nothing.
        for (int i = 0; i < 100 && !(surface->windowHandle() && surface->windowHandle()->isExposed()); ++i)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
        QImage image(surface->size(), QImage::Format_ARGB32_Premultiplied);

        // Baseline: the first page of the filled report, painted from its page model.
        PageModel pages;
        bench.report->setZoom(100);
        FillRun(bench.report).run(pages);
        bench.report->setZoom(zoom);
        const PrintedPage first = pages.page(0);
        QList<double> baseline, cold, warm, step, open;
        for (int r = 0; r < runs; ++r) {
            baseline << timeMs([&] {
                QPainter p(&image);
                PagePainter::scaleToPoints(p, zoom / 100.0);
                PagePainter::paintPage(p, first);
            });
            cold << timeMs([&] {
                surface->optionsChanged();
                surface->render(&image);
            });
            warm << timeMs([&] { surface->render(&image); });
        }

        // A drag of 200 selected elements: each step is the move and the repaint it asks for.
        QList<TQRModelObject *> selection;
        for (TQRPrintable *p : bench.bands[0]->printables())
            selection << p;
        bench.designer->SelectComponent(true, selection.first());
        for (int i = 1; i < selection.size(); ++i)
            bench.designer->SelectComponent(false, selection[i]);
        const QRect handle = surface->handleRect();
        const QPoint start = handle.center();
        sendMove(surface.get(), start, Qt::NoButton);
        sendButton(surface.get(), QEvent::MouseButtonPress, start);
        for (int r = 0; r < runs * 4; ++r) {
            const QPoint to = start + QPoint(3 + r % 7, 1 + r % 3);
            step << timeMs([&] {
                const QRect before = surface->dragFeedback();
                sendMove(surface.get(), to, Qt::LeftButton);
                surface->repaint((before | surface->dragFeedback()).adjusted(-2, -2, 2, 2));
            });
        }
        if (surface->dragFeedback().isEmpty())
            std::fprintf(stderr, "the press did not start a drag: the drag figures are void\n");
        // The drop: 200 elements move (one undo snapshot) and their band is painted afresh.
        const double drop = timeMs([&] {
            sendButton(surface.get(), QEvent::MouseButtonRelease, start + QPoint(8, 4));
            surface->repaint();
        });
        bench.designer->handle()->ClearSelection();

        for (int r = 0; r < runs; ++r)
            open << timeMs([&] {
                DesignSurface opened(bench.designer, bench.report);
                opened.resize(opened.sizeHint());
                QImage shot(opened.size(), QImage::Format_ARGB32_Premultiplied);
                opened.render(&shot);
            });

        const double base = median(baseline);
        std::printf("zoom %d (%dx%d): page model paint %.2f (%lld items on the page)\n", zoom, image.width(),
                    image.height(), base, static_cast<long long>(first.items.size()));
        std::printf("  full repaint, pictures made afresh  %8.2f  (%.2fx the page model paint)\n", median(cold),
                    median(cold) / base);
        std::printf("  full repaint, pictures kept         %8.2f  (%.2fx)\n", median(warm), median(warm) / base);
        std::printf("  drag step, 200 selected             %8.2f  (%.2fx; one frame is 16 ms)\n", median(step),
                    median(step) / base);
        std::printf("  drop of the 200 (move and repaint)  %8.2f  (%.2fx)\n", drop, drop / base);
        std::printf("  opening the report into a surface   %8.2f  (%.2fx)\n", median(open), median(open) / base);
    }
    return 0;
}
