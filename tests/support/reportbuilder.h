#pragma once

// Lays a report out for tests: a small custom page (400 x 300 design pixels, margins 20)
// so that page breaks come after a few bands or records and dumps stay short, bands
// stacked from the top, and elements placed on them at exact positions. `Classes` names
// the report, band and element classes to build: the engine's own, or the design-time
// ones the report files hold.

#include "core/component.h"
#include "engine/bands.h"
#include "engine/qrenums.h"
#include "engine/reportpage.h"

#include <QRectF>
#include <QString>

#include <type_traits>

class TDataSet;

template <typename Classes>
class ReportBuilder
{
public:
    using Report = typename Classes::Report;

    ReportBuilder(Component *owner, Report *report) : m_owner(owner), m_report(report)
    {
        report->setUnits(QR::Pixels);
        TQRPage *page = report->page();
        page->setPaperSize(QR::Custom);
        page->setWidth(400);
        page->setLength(300);
        page->setDesignMargins(20, 20, 20, 20);
        report->font()->setName(QStringLiteral("Arial"));
    }

    // A band below the previous one, as wide as the printable page.
    template <typename Band = typename Classes::Band>
    Band *band(QR::TQRBandType type, double height, const QString &name = QString())
    {
        auto *b = new Band(m_owner);
        if (!name.isEmpty())
            b->setName(name);
        if constexpr (std::is_same_v<Band, typename Classes::Band>)
            b->setBandType(type);
        else
            Q_UNUSED(type);
        b->setParentPanel(m_report);
        b->setDesignRect(QRectF(0, m_nextBandTop, 360, height));
        m_nextBandTop += height + 1;
        return b;
    }

    template <typename Element>
    Element *place(TQRCustomBand *on, const QRectF &rect)
    {
        auto *e = new Element(m_owner);
        e->setParentPanel(on);
        e->setDesignRect(rect);
        return e;
    }

    // A text element of fixed size in Arial, so that dumps do not depend on the fonts
    // of the machine.
    template <typename Element>
    Element *text(TQRCustomBand *on, const QRectF &rect)
    {
        auto *e = place<Element>(on, rect);
        e->setAutoSize(false);
        e->font()->setName(QStringLiteral("Arial"));
        return e;
    }

    typename Classes::Label *label(TQRCustomBand *on, const QString &caption, const QRectF &rect)
    {
        auto *l = text<typename Classes::Label>(on, rect);
        l->setCaption(caption);
        return l;
    }

    typename Classes::DBText *field(TQRCustomBand *on, TDataSet *data, const QString &name, const QRectF &rect)
    {
        auto *f = text<typename Classes::DBText>(on, rect);
        f->setDataSet(data);
        f->setDataField(name);
        return f;
    }

private:
    Component *m_owner;
    Report *m_report;
    double m_nextBandTop = 0;
};
