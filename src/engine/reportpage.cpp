/*
 * Holds a page's measures in design pixels and converts them where they are published. Getters and
 * setters ask the report for its unit at each call, so a change of units alters the numbers read,
 * not the stored lengths. The setters here limit their input and store it through setField; the
 * size and width calculations then start from designPaperSize, which turns the paper for
 * landscape.
 */
#include "reportpage.h"

#include "papersizes.h"
#include "quickrep.h"
#include "units.h"

using ReportUnits::Axis;

namespace {
const double kDefaultMargin = ReportUnits::millimetresToDesign(10.0);
}

TQRPage::TQRPage(TQuickRep *report)
    : Persistent(report), m_report(report), m_left(kDefaultMargin), m_right(kDefaultMargin),
      m_top(kDefaultMargin), m_bottom(kDefaultMargin)
{
    // Custom paper starts as A4, so choosing it before writing Width or Length gives a usable page
    // rather than an empty one.
    const QSizeF a4 = PaperSizes::millimetres(QR::A4);
    m_custom = QSizeF(ReportUnits::millimetresToDesign(a4.width()), ReportUnits::millimetresToDesign(a4.height()));
}

QR::TQRUnit TQRPage::unit() const
{
    return m_report ? m_report->units() : QR::MM;
}

double TQRPage::fromDesignH(double v) const { return ReportUnits::fromDesign(v, unit(), Axis::Horizontal); }
double TQRPage::fromDesignV(double v) const { return ReportUnits::fromDesign(v, unit(), Axis::Vertical); }
double TQRPage::toDesignH(double v) const { return ReportUnits::toDesign(v, unit(), Axis::Horizontal); }
double TQRPage::toDesignV(double v) const { return ReportUnits::toDesign(v, unit(), Axis::Vertical); }

double TQRPage::bottomMargin() const { return fromDesignV(m_bottom); }
void TQRPage::setBottomMargin(double v) { setField(m_bottom, qMax(0.0, toDesignV(v))); }
double TQRPage::columnSpace() const { return fromDesignH(m_columnSpace); }
void TQRPage::setColumnSpace(double v) { setField(m_columnSpace, qMax(0.0, toDesignH(v))); }
double TQRPage::leftMargin() const { return fromDesignH(m_left); }
void TQRPage::setLeftMargin(double v) { setField(m_left, qMax(0.0, toDesignH(v))); }
double TQRPage::rightMargin() const { return fromDesignH(m_right); }
void TQRPage::setRightMargin(double v) { setField(m_right, qMax(0.0, toDesignH(v))); }
double TQRPage::topMargin() const { return fromDesignV(m_top); }
void TQRPage::setTopMargin(double v) { setField(m_top, qMax(0.0, toDesignV(v))); }

void TQRPage::setColumns(int v)
{
    setField(m_columns, qMax(1, v));
}

void TQRPage::setOrientation(QR::TPrinterOrientation v)
{
    setField(m_orientation, v == QR::poLandscape ? QR::poLandscape : QR::poPortrait);
}

void TQRPage::setPaperSize(QR::TQRPaperSize v)
{
    // An out-of-range value is dropped and the current paper kept, since designPaperSize looks the
    // size up by this value.
    if (v < 0 || v > QR::Custom)
        return;
    setField(m_paperSize, v);
}

QSizeF TQRPage::designPaperSize() const
{
    QSizeF s;
    if (m_paperSize == QR::Custom) {
        s = m_custom;
    } else {
        const QSizeF mm = PaperSizes::millimetres(m_paperSize);
        s = QSizeF(ReportUnits::millimetresToDesign(mm.width()), ReportUnits::millimetresToDesign(mm.height()));
    }
    // A4, 210 by 297 mm, is about 793.7 by 1122.5 pixels; landscape swaps the two.
    return m_orientation == QR::poLandscape ? s.transposed() : s;
}

double TQRPage::width() const { return fromDesignH(designPaperSize().width()); }
double TQRPage::length() const { return fromDesignV(designPaperSize().height()); }

// The custom size is kept as portrait, so that Width and Length written under any
// orientation read back as written.
void TQRPage::setWidth(double v)
{
    const double d = qMax(0.0, toDesignH(v));
    QSizeF c = m_custom;
    // In landscape the width is the upright paper's height: 300 mm written here is stored as a
    // height of about 1133.9 pixels, and width() swaps it back to 300.
    if (m_orientation == QR::poLandscape) c.setHeight(d); else c.setWidth(d);
    setField(m_custom, c);
}

void TQRPage::setLength(double v)
{
    const double d = qMax(0.0, toDesignV(v));
    QSizeF c = m_custom;
    if (m_orientation == QR::poLandscape) c.setWidth(d); else c.setHeight(d);
    setField(m_custom, c);
}

void TQRPage::setDesignMargins(double left, double top, double right, double bottom)
{
    setField(m_left, qMax(0.0, left));
    setField(m_top, qMax(0.0, top));
    setField(m_right, qMax(0.0, right));
    setField(m_bottom, qMax(0.0, bottom));
}

double TQRPage::designContentWidth() const
{
    return qMax(0.0, designPaperSize().width() - m_left - m_right);
}

double TQRPage::designColumnWidth() const
{
    // n columns have n - 1 gaps between them: a content width of 700 with 3 columns and a space of
    // 20 leaves 660, or 220 for each. setColumns keeps the divisor at 1 or more.
    const double all = designContentWidth() - (m_columns - 1) * m_columnSpace;
    return qMax(0.0, all / m_columns);
}

bool TQRPage::assign(const Persistent *other)
{
    const auto *o = qobject_cast<const TQRPage *>(other);
    if (!o)
        return false;
    // Copies the stored pixels, so pages of reports with different units end up the same physical
    // size; the page keeps its own m_report, and listeners get one signal after the last field.
    m_paperSize = o->m_paperSize;
    m_orientation = o->m_orientation;
    m_custom = o->m_custom;
    m_left = o->m_left;
    m_right = o->m_right;
    m_top = o->m_top;
    m_bottom = o->m_bottom;
    m_columnSpace = o->m_columnSpace;
    m_columns = o->m_columns;
    m_ruler = o->m_ruler;
    Q_EMIT changed();
    return true;
}
