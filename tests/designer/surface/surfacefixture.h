#pragma once

// A designer engine over a small report for the surface tests: one detail band at the
// top margin holding labels at known places, shown on a surface.

#include "designer/engine/qrepdesigner.h"
#include "reportfile/programclasses.h"
#include "designer/surface/designsurface.h"

#include "core/form.h"
#include "core/stringlist.h"
#include "data/registerdata.h"
#include "elements/designbands.h"
#include "elements/designquickreport.h"
#include "elements/designtextelements.h"
#include "elements/registerelements.h"
#include "engine/registerengine.h"
#include "reportfile/messagecatalogue.h"
#include "reportfile/registerreportfile.h"

#include <QTest>

#include <memory>

struct SurfaceFixture {
    Form form;
    TQRepDesigner *designer;
    TDesignQuickReport *report;
    TVARazeraBand *band;
    std::unique_ptr<DesignSurface> surface;

    explicit SurfaceFixture(int zoom = 100)
    {
        designer = new TQRepDesigner(&form);
        report = new TDesignQuickReport(&form);
        report->setName(QStringLiteral("Report"));
        MessageCatalogue::fillDefault(*designer->runtimeMessages());
        designer->setReport(report);
        designer->setAutoEditAfterInsert(false);
        band = new TVARazeraBand(&form);
        band->setName(QStringLiteral("DetailBand1"));
        band->setBandType(QR::rbDetail);
        band->setParentPanel(report);
        band->setBounds(38, 38, 718, 120);
        report->setZoom(zoom);
        surface = std::make_unique<DesignSurface>(designer, report);
        surface->resize(surface->sizeHint());
        surface->show();
        surface->activateWindow();
        surface->setFocus();
    }

    TVARazeraLabel *label(const QString &name, const QRect &rect, TQRBasePanel *on = nullptr)
    {
        auto *l = new TVARazeraLabel(&form);
        l->setName(name);
        l->setParentPanel(on ? on : band);
        l->setAutoSize(false);
        l->setCaption(name);
        l->setBounds(rect.x(), rect.y(), rect.width(), rect.height());
        return l;
    }

    QRect rectOf(const TQRModelObject *o) const { return QRect(o->left(), o->top(), o->width(), o->height()); }
    // Widget point of a point in the object's own pixels.
    QPoint at(const TQRModelObject *o, const QPoint &local) const
    {
        return surface->layout().rectOf(o).topLeft() + local;
    }

    void select(const QList<TQRModelObject *> &elements)
    {
        bool exclusive = true;
        for (TQRModelObject *e : elements) {
            designer->SelectComponent(exclusive, e);
            exclusive = false;
        }
    }

    // A drag with the left button from `from` by `delta` (widget pixels).
    void drag(const QPoint &from, const QPoint &delta, Qt::KeyboardModifiers modifiers = {})
    {
        QTest::mouseMove(surface.get(), from);
        QTest::mousePress(surface.get(), Qt::LeftButton, modifiers, from);
        QTest::mouseMove(surface.get(), from + delta / 2);
        QTest::mouseMove(surface.get(), from + delta);
        QTest::mouseRelease(surface.get(), Qt::LeftButton, modifiers, from + delta);
    }
};

inline void registerAllClasses()
{
    registerProgramClasses();
}
