#pragma once

// The program's designer window over a small report for the surface tests: one detail
// band at the top margin holding labels at known places, on the window's surface.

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

#include "designer/mainwindow/designerreport.h"
#include "designer/mainwindow/reportdesignerform.h"
#include "designer/structure/structurewindow.h"
#include "programfixture.h"

#include <QTest>

#include <memory>

// The window's surface, used like the pointer that owns it.
struct WindowSurface {
    DesignSurface *shown = nullptr;
    DesignSurface *get() const { return shown; }
    DesignSurface *operator->() const { return shown; }
    DesignSurface &operator*() const { return *shown; }
};

struct SurfaceFixture {
    ProgramFixture program;
    Form &form;
    TQRepDesigner *designer;
    TDesignQuickReport *report;
    TVARazeraBand *band;
    WindowSurface surface;

    explicit SurfaceFixture(int zoom = 100)
        : form(*program.document()->form()), designer(program.designer()), report(program.document()->report())
    {
        // The surface's own behaviour: no properties dialog after each insert.
        designer->setAutoEditAfterInsert(false);
        band = new TVARazeraBand(&form);
        band->setName(QStringLiteral("DetailBand1"));
        band->setBandType(QR::rbDetail);
        band->setParentPanel(report);
        band->setBounds(38, 38, 718, 120);
        report->setZoom(zoom);
        TReportDesignerForm *window = program.designerWindow();
        surface.shown = window->surface();
        // Wide enough that the whole page shows beside the inspector, and the structure
        // tree hidden: the mouse reaches only what no dock covers.
        window->resize(1400, 900);
        window->structureWindow()->hide();
        window->show();
        surface->resize(surface->sizeHint());
        window->activateWindow();
        surface->setFocus();
    }

    // A null `on` puts the label on the band. Auto sizing goes off first so that `rect` alone
    // decides the size.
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
        // `local` is added unscaled, so it counts pixels at the current zoom: at 200 the middle of
        // a 60 x 20 label is (60, 20).
        return surface->layout().rectOf(o).topLeft() + local;
    }

    void select(const QList<TQRModelObject *> &elements)
    {
        // The first call replaces the selection and later ones add to it; an empty list leaves it
        // unchanged.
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
        // Select the element beforehand: on an unselected one the first move only starts the drag,
        // so this half of `delta` would be lost.
        QTest::mouseMove(surface.get(), from + delta / 2);
        QTest::mouseMove(surface.get(), from + delta);
        QTest::mouseRelease(surface.get(), Qt::LeftButton, modifiers, from + delta);
    }
};

