/*
 * Builds the list report that the benchmark fills, along with the data set that feeds it. The
 * caller first gets a table or a query from one function and then hands it to the other, which
 * lays out three bands and binds the detail texts to it. Neither function opens the data set. The
 * field names and column positions are shared with the baseline painter, so both outputs carry the
 * same columns.
 */
#include "listreport.h"

#include "engine/bands.h"
#include "engine/labels.h"
#include "engine/quickrep.h"

#include "data/query.h"
#include "data/table.h"

namespace BenchList {
const QStringList kFields = {QStringLiteral("Room"), QStringLiteral("BookDate"), QStringLiteral("StartTime"),
                             QStringLiteral("EndTime"), QStringLiteral("Persons"), QStringLiteral("Price")};
// Each step is 118, the column width of 110 plus a gap of 8; the last column ends at 700, within
// the 718 wide bands.
const double kColumnLeft[6] = {0, 118, 236, 354, 472, 590};

TDataSet *bookings(Component *owner, const QString &dataFolder, bool query)
{
    if (query) {
        auto *q = new TDBISAMQuery(owner);
        q->setName(QStringLiteral("bookings"));
        q->setDatabaseName(dataFolder);
        q->setSqlText(QStringLiteral("SELECT * FROM \"bookings.DAT\""));
        return q;
    }
    auto *t = new TDBISAMTable(owner);
    t->setName(QStringLiteral("bookings"));
    t->setDatabaseName(dataFolder);
    t->setTableName(QStringLiteral("bookings.DAT"));
    return t;
}

namespace {
TQRBand *addBand(Component *owner, TQuickRep *report, QR::TQRBandType type, double top, double height)
{
    auto *b = new TQRBand(owner);
    b->setBandType(type);
    b->setParentPanel(report);
    b->setDesignRect(QRectF(0, top, 718, height));
    return b;
}

// Returns the concrete label type, so the caller can go on to set a caption, a data field or a
// system value. Top 2 plus height 16 exactly fills the detail band's 18.
template <typename Label>
Label *addText(Component *owner, TQRCustomBand *band, double left)
{
    auto *l = new Label(owner);
    l->setParentPanel(band);
    l->setDesignRect(QRectF(left, 2, kColumnWidth, 16));
    l->setAutoSize(false);
    l->setWordWrap(false);
    l->font()->setName(QStringLiteral("Arial"));
    l->font()->setSize(10);
    return l;
}
} // namespace

TQuickRep *build(Component *owner, TDataSet *bookings)
{
    auto *report = new TQuickRep(owner);
    report->setDataSet(bookings);
    TQRBand *header = addBand(owner, report, QR::rbPageHeader, 0, kHeaderHeight);
    TQRBand *detail = addBand(owner, report, QR::rbDetail, 30, kDetailHeight);
    TQRBand *footer = addBand(owner, report, QR::rbPageFooter, 60, kFooterHeight);
    // One index serves both arrays, so kFields and kColumnLeft must keep the same length and
    // order.
    for (int i = 0; i < kFields.size(); ++i) {
        addText<TQRLabel>(owner, header, kColumnLeft[i])->setCaption(kFields[i]);
        auto *f = addText<TQRDBText>(owner, detail, kColumnLeft[i]);
        f->setDataSet(bookings);
        f->setDataField(kFields[i]);
    }
    auto *page = addText<TQRSysData>(owner, footer, 0);
    page->setData(QR::qrsPageNumber);
    page->setText(QStringLiteral("Page "));
    return report;
}
} // namespace BenchList
