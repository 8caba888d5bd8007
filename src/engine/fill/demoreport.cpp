/*
 * Assembles a complete grouped report in code: a table in room order, the report on top of it,
 * then its bands from top to bottom with their fields. A small builder stacks the bands and gives
 * the text elements a common look. One column table drives both the page header and the detail
 * band, so titles and data share their positions. The group footer and the summary use the same
 * aggregate expressions and differ in whether they reset after printing.
 */
#include "demoreport.h"

#include "engine/bands.h"
#include "engine/expr.h"
#include "engine/labels.h"
#include "engine/quickrep.h"
#include "engine/shape.h"

#include "data/table.h"

#include "core/pen.h"

namespace DemoReport {
namespace {
// Column positions across the 718 design pixels between A4's default margins.
struct Column {
    // Both strings are Latin-1 literals: the title is printed in the page header, the field name
    // is looked up in the bookings table.
    const char *title;
    const char *field;
    double left;
    double width;
    Vcl::TAlignment alignment;
};
// Positions leave a gap between neighbours (Date ends at 80, From starts at 86), and the last
// column ends at 670, inside the 718 available. The room and grand totals repeat Price's 274 and
// 80 by hand, so moving that column means changing them too.
const Column kColumns[] = {
    {"Date", "BookDate", 0, 80, Vcl::taLeftJustify},
    {"From", "StartTime", 86, 60, Vcl::taLeftJustify},
    {"To", "EndTime", 150, 60, Vcl::taLeftJustify},
    {"Persons", "Persons", 214, 56, Vcl::taRightJustify},
    {"Price", "Price", 274, 80, Vcl::taRightJustify},
    {"Notes", "Notes", 370, 300, Vcl::taLeftJustify},
};

class Builder
{
public:
    Builder(Component *owner, TQuickRep *report) : m_owner(owner), m_report(report) {}

    // Places a band below the previous one, so the order of calls sets the design order. The type
    // is applied just to what casts to TQRBand and is ignored for other bands.
    TQRCustomBand *band(TQRCustomBand *b, QR::TQRBandType type, double height)
    {
        if (auto *plain = qobject_cast<TQRBand *>(b))
            plain->setBandType(type);
        b->setParentPanel(m_report);
        b->setDesignRect(QRectF(0, m_top, 718, height));
        // One pixel separates the bands: the title takes 0 to 44, so the page header starts at 45
        // and the group header at 45 + 26 + 1 = 72.
        m_top += height + 1;
        return b;
    }

    // Common base of the label, expression, data field and system data elements. The component
    // owner is the one given to the builder, while the parent panel is the band, and `rect` is
    // relative to that band.
    template <typename Label>
    Label *text(TQRCustomBand *on, QRectF rect, Vcl::TAlignment alignment = Vcl::taLeftJustify, bool bold = false,
                int points = 10)
    {
        auto *l = new Label(m_owner);
        l->setParentPanel(on);
        l->setDesignRect(rect);
        // A fixed box is what right and centre alignment work against; sizing to the text would
        // lose the column width.
        l->setAutoSize(false);
        l->setAlignment(alignment);
        l->font()->setName(QStringLiteral("Arial"));
        l->font()->setSize(points);
        if (bold)
            l->font()->setStyle(Vcl::fsBold);
        return l;
    }

    TQRLabel *label(TQRCustomBand *on, const QString &caption, QRectF rect, Vcl::TAlignment a = Vcl::taLeftJustify,
                    bool bold = false, int points = 10)
    {
        auto *l = text<TQRLabel>(on, rect, a, bold, points);
        l->setCaption(caption);
        return l;
    }

    TQRExpr *expr(TQRCustomBand *on, const QString &expression, QRectF rect, Vcl::TAlignment a, bool bold = false)
    {
        auto *e = text<TQRExpr>(on, rect, a, bold);
        e->setExpression(expression);
        return e;
    }

    void line(TQRCustomBand *on, double top)
    {
        auto *s = new TQRShape(m_owner);
        s->setParentPanel(on);
        s->setDesignRect(QRectF(0, top, 718, 2));
        s->setShape(QR::qrsHorLine);
    }

private:
    Component *m_owner;
    TQuickRep *m_report;
    double m_top = 0;
};
} // namespace

TQuickRep *buildBookingsList(Component *owner, const QString &dataFolder)
{
    auto *bookings = new TDBISAMTable(owner);
    bookings->setName(QStringLiteral("bookings"));
    bookings->setDatabaseName(dataFolder);
    bookings->setTableName(QStringLiteral("bookings.DAT"));
    // The group on Room needs the records of one room next to each other, and this index supplies
    // that order.
    bookings->setIndexName(QStringLiteral("ByRoom"));

    auto *report = new TQuickRep(owner);
    report->setName(QStringLiteral("BookingsReport"));
    report->setReportTitle(QStringLiteral("Bookings by room"));
    report->setDataSet(bookings);
    report->font()->setName(QStringLiteral("Arial"));
    Builder b(owner, report);

    TQRCustomBand *title = b.band(new TQRBand(owner), QR::rbTitle, 44);
    b.label(title, QStringLiteral("Bookings by room"), QRectF(0, 4, 718, 26), Vcl::taCenter, true, 16);

    TQRCustomBand *header = b.band(new TQRBand(owner), QR::rbPageHeader, 26);
    for (const Column &c : kColumns)
        b.label(header, QString::fromLatin1(c.title), QRectF(c.left, 4, c.width, 17), c.alignment, true);
    b.line(header, 23);

    // The builder returns the pointer it was given, so the cast gets back the group just created.
    auto *group = static_cast<TQRGroup *>(b.band(new TQRGroup(owner), QR::rbGroupHeader, 28));
    group->setExpression(QStringLiteral("Room"));
    b.label(group, QStringLiteral("Room"), QRectF(0, 6, 50, 19), Vcl::taLeftJustify, true, 11);
    auto *room = b.text<TQRDBText>(group, QRectF(54, 6, 200, 19), Vcl::taLeftJustify, true, 11);
    room->setDataSet(bookings);
    room->setDataField(QStringLiteral("Room"));

    TQRCustomBand *detail = b.band(new TQRBand(owner), QR::rbDetail, 20);
    for (const Column &c : kColumns) {
        auto *f = b.text<TQRDBText>(detail, QRectF(c.left, 2, c.width, 17), c.alignment);
        f->setDataSet(bookings);
        f->setDataField(QString::fromLatin1(c.field));
        // Wrapping in QByteArray compares the characters; comparing the bare pointers would
        // compare addresses.
        if (QByteArray(c.field) == "Price")
            f->setMask(QStringLiteral("#,##0.00"));
        if (QByteArray(c.field) == "Notes") {
            // A long note wraps inside its 300 pixels and makes the detail band taller than its
            // design height of 20.
            f->setWordWrap(true);
            f->setAutoStretch(true);
        }
    }

    TQRCustomBand *footer = b.band(new TQRBand(owner), QR::rbGroupFooter, 26);
    // Ties the footer to this group, so that it closes each room.
    group->setFooterBand(footer);
    b.line(footer, 1);
    // No master is set, so the report's own records feed the count. Resetting after the print
    // starts the next room at zero; without it the second room would show both rooms' bookings.
    b.expr(footer, QStringLiteral("'Bookings: ' + STR(COUNT)"), QRectF(0, 5, 180, 17), Vcl::taLeftJustify, true)
        ->setResetAfterPrint(true);
    // Same left edge, width, alignment and mask as the Price column, so the sum stands under the
    // prices.
    auto *roomTotal = b.expr(footer, QStringLiteral("SUM(Price)"), QRectF(274, 5, 80, 17), Vcl::taRightJustify, true);
    roomTotal->setMask(QStringLiteral("#,##0.00"));
    roomTotal->setResetAfterPrint(true);

    TQRCustomBand *pageFooter = b.band(new TQRBand(owner), QR::rbPageFooter, 24);
    b.line(pageFooter, 0);
    b.label(pageFooter, QStringLiteral("Tavora room bookings"), QRectF(0, 5, 300, 17));
    auto *pageNumber = b.text<TQRSysData>(pageFooter, QRectF(518, 5, 200, 17), Vcl::taRightJustify);
    pageNumber->setData(QR::qrsPageNumber);
    pageNumber->setText(QStringLiteral("Page "));

    TQRCustomBand *summary = b.band(new TQRBand(owner), QR::rbSummary, 30);
    // No reset here: these two aggregates run over all rooms up to the end of the report.
    b.expr(summary, QStringLiteral("'All bookings: ' + STR(COUNT)"), QRectF(0, 8, 240, 17), Vcl::taLeftJustify, true);
    auto *total = b.expr(summary, QStringLiteral("SUM(Price)"), QRectF(274, 8, 80, 17), Vcl::taRightJustify, true);
    total->setMask(QStringLiteral("#,##0.00"));
    return report;
}
} // namespace DemoReport
