/*
 * Builds a sample report in code: a filtered bookings table, a loader, the report itself, then its
 * bands with their elements. A small builder makes most of the bands and text elements and keeps a
 * running top edge, so the order of its calls decides where a band lies in the design. The form
 * passed in owns the components, while parent panel links place bands on the report and elements
 * on their bands. One column table feeds both headings and detail fields, which keeps them
 * aligned. The code sets up the table and the report but neither opens nor prints them.
 */
#include "elementsdemo.h"

#include "designbands.h"
#include "designgraphicelements.h"
#include "designquickreport.h"
#include "designtextelements.h"
#include "reportloaderlink.h"

#include "data/table.h"

namespace {
constexpr double kWidth = 718;   // between A4's default margins, in design pixels

// Holds borrowed pointers that must outlive the builder; what it creates belongs to the form, so
// the builder can go away once the report is complete.
class DemoBuilder
{
public:
    DemoBuilder(Component *form, TDesignQuickReport *report) : m_form(form), m_report(report) {}

    // Bands stack downwards with a one-pixel gap: the title takes 0 to 130, so the page header
    // starts at 131 and the next free top is 156.
    TVARazeraBand *band(QR::TQRBandType type, double height)
    {
        auto *b = new TVARazeraBand(m_form);
        b->setBandType(type);
        b->setParentPanel(m_report);
        b->setDesignRect(QRectF(0, m_top, kWidth, height));
        m_top += height + 1;
        return b;
    }

    // The common path of labels, fields, memo and system data. With auto-size off the box stays as
    // given; a rotated label with it on would take the size of its laid-out text when printed.
    template <typename Element>
    Element *text(TQRCustomBand *on, const QRectF &rect, int points = 10, bool bold = false)
    {
        auto *e = new Element(m_form);
        e->setParentPanel(on);
        e->setDesignRect(rect);
        e->setAutoSize(false);
        e->font()->setName(QStringLiteral("Arial"));
        e->font()->setSize(points);
        if (bold)
            e->font()->setStyle(Vcl::fsBold);
        return e;
    }

    TVARazeraLabel *label(TQRCustomBand *on, const QString &caption, const QRectF &rect, int points = 10,
                          bool bold = false)
    {
        auto *l = text<TVARazeraLabel>(on, rect, points, bold);
        l->setCaption(caption);
        return l;
    }

    TVARazeraDBText *field(TQRCustomBand *on, TDataSet *data, const QString &name, const QRectF &rect)
    {
        auto *f = text<TVARazeraDBText>(on, rect);
        f->setDataSet(data);
        f->setDataField(name);
        return f;
    }

    // Needed after a band placed by hand, because the running top knows nothing of it.
    void skip(double height) { m_top += height; }

private:
    Component *m_form;
    TDesignQuickReport *m_report;
    double m_top = 0;
};

// Each column starts ten pixels after the one before it ends, such as 40 + 60 + 10 = 110.
struct Column {
    const char *title;
    const char *field;
    double left;
    double width;
};
const Column kColumns[] = {
    {"Room", "Room", 40, 60}, {"Date", "BookDate", 110, 90}, {"From", "StartTime", 210, 70},
    {"Persons", "Persons", 290, 60}, {"Price", "Price", 360, 80}, {"Confirmed", "Confirmed", 450, 80},
};
} // namespace

TDesignQuickReport *BuildElementsDemo(Component *form, const QString &dataFolder)
{
    auto *bookings = new TDBISAMTable(form);
    bookings->setName(QStringLiteral("bookings"));
    bookings->setDatabaseName(dataFolder);
    bookings->setTableName(QStringLiteral("bookings.DAT"));
    bookings->setIndexName(QStringLiteral("ByRoom"));
    bookings->setFilter(QStringLiteral("BookingID <= 60"));
    bookings->setFiltered(true);

    // The loader applies the bands' print rules (no scripts in this demo).
    (new ReportLoaderLink(form))->setName(QStringLiteral("Loader"));
    auto *report = new TDesignQuickReport(form);
    report->setName(QStringLiteral("QuickReport"));
    report->setReportTitle(QStringLiteral("Design elements"));
    report->setDataSet(bookings);
    report->font()->setName(QStringLiteral("Arial"));
    DemoBuilder b(form, report);

    TVARazeraBand *title = b.band(QR::rbTitle, 130);
    TVARazeraLabel *side = b.label(title, QStringLiteral("TAVORA"), QRectF(0, 0, 30, 120), 14, true);
    side->setAlignment(Vcl::taCenter);
    // Angles count tenths of a degree: 900 is a quarter turn, and the 450 further down is the 45
    // in that label's caption.
    side->setDegree(900);
    side->frame()->setDrawRight(true);
    b.label(title, QStringLiteral("Bookings by room"), QRectF(40, 0, 400, 28), 16, true);
    auto *memo = b.text<TVARazeraMemo>(title, QRectF(40, 34, 640, 90));
    memo->lines()->setLines({
        QStringLiteral("Printed by %%UPPER('tavora reporter')%%: %%6*7%% is the answer."),
        QStringLiteral("%DEL"),
        QStringLiteral("A line holding only the delete mark vanished above; here only the mark went: [%DEL]."),
        QStringLiteral("Case counts: %del stays, and a lone mark evaluates the rest: %%'to the end'"),
    });
    auto *tilted = b.label(title, QStringLiteral("rotated 45"), QRectF(600, 0, 110, 110), 10);
    tilted->setAlignment(Vcl::taCenter);
    tilted->setDegree(450);

    TVARazeraBand *header = b.band(QR::rbPageHeader, 24);
    for (const Column &c : kColumns)
        b.label(header, QString::fromLatin1(c.title), QRectF(c.left, 4, c.width, 17), 10, true);
    auto *rule = new TVARazeraShape(form);
    rule->setParentPanel(header);
    rule->setDesignRect(QRectF(40, 22, 640, 2));
    rule->setShape(QR::qrsHorLine);

    // Only on even pages: a child of the page header with a page rule.
    auto *evenPages = new TVARazeraChildBand(form);
    evenPages->setParentPanel(report);
    // Placed from the header's lower edge, 131 + 24 + 1 = 156, which is also the builder's running
    // top at this point.
    evenPages->setDesignRect(QRectF(0, header->designRect().bottom() + 1, kWidth, 18));
    evenPages->setParentBand(header);
    evenPages->setStartPageNum(2);
    evenPages->setPageStep(2);
    b.label(evenPages, QStringLiteral("(even page: this band has StartPageNum 2 and PageStep 2)"), QRectF(40, 1, 500, 15), 8)
        ->font()->setStyle(Vcl::fsItalic);
    // The child's height of 18 plus the one-pixel gap. Without it the detail band would start at
    // 156, on top of the child, instead of at 175.
    b.skip(19);

    TVARazeraBand *detail = b.band(QR::rbDetail, 20);
    for (const Column &c : kColumns) {
        TVARazeraDBText *f = b.field(detail, bookings, QString::fromLatin1(c.field), QRectF(c.left, 2, c.width, 16));
        // The byte view makes this a comparison of characters; two plain pointers would compare
        // addresses.
        if (c.field == QByteArrayView("Room")) {
            f->setSuppressRepeatedValues(true);
            f->setReprintOnNewPage(true);
            f->font()->setStyle(Vcl::fsBold);
        }
    }

    TVARazeraBand *footer = b.band(QR::rbPageFooter, 24);
    b.label(footer, QStringLiteral("Page footer: not on the last page"), QRectF(40, 4, 300, 16), 8);
    auto *number = b.text<TVARazeraSysdata>(footer, QRectF(560, 4, 120, 16), 8);
    number->setData(QR::qrsPageNumber);
    number->setText(QStringLiteral("Page "));
    footer->setNotOnLastPage(true);
    return report;
}
