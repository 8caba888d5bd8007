/*
 * Builds the benchmark's list report in code. bookings() prepares a table or query over
 * bookings.DAT without opening it, build() creates the report, and addBands() lays out header,
 * detail and footer and binds them to that dataset. The concrete band and label classes come from
 * the Makers passed in, so other classes can be given the same layout.
 */
#include "listreport.h"

#include "engine/bands.h"
#include "engine/labels.h"
#include "engine/quickrep.h"

#include "data/query.h"
#include "data/table.h"

namespace BenchList {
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
TQRBand *addBand(const Makers &makers, Component *owner, TQuickRep *report, QR::TQRBandType type, double top,
                 double height)
{
    TQRBand *b = makers.band(owner);
    b->setBandType(type);
    b->setParentPanel(report);
    b->setDesignRect(QRectF(0, top, 718, height));
    return b;
}

// Being a template, it returns the label's own type, so callers can go on with setCaption() or
// setDataField(). Auto size and word wrap are off to keep each text in its fixed column box.
template <typename Label>
Label *addText(Label *l, TQRCustomBand *band, double left)
{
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
    addBands(owner, report, bookings, engineMakers());
    return report;
}

Makers engineMakers()
{
    // The lambdas fill Makers by position, so their order must follow its members: band, label,
    // dbText, sysData.
    return {[](Component *o) { return new TQRBand(o); }, [](Component *o) { return new TQRLabel(o); },
            [](Component *o) { return new TQRDBText(o); }, [](Component *o) { return new TQRSysData(o); }};
}

void addBands(Component *owner, TQuickRep *report, TDataSet *bookings, const Makers &makers)
{
    const QStringList &names = BareList::fields();
    report->setDataSet(bookings);
    TQRBand *header = addBand(makers, owner, report, QR::rbPageHeader, 0, kHeaderHeight);
    TQRBand *detail = addBand(makers, owner, report, QR::rbDetail, 30, kDetailHeight);
    TQRBand *footer = addBand(makers, owner, report, QR::rbPageFooter, 60, kFooterHeight);
    // Title and data text share the column's left edge; kColumnLeft therefore needs an entry for
    // each field name.
    for (int i = 0; i < names.size(); ++i) {
        addText(makers.label(owner), header, kColumnLeft[i])->setCaption(names[i]);
        auto *f = addText(makers.dbText(owner), detail, kColumnLeft[i]);
        f->setDataSet(bookings);
        f->setDataField(names[i]);
    }
    auto *page = addText(makers.sysData(owner), footer, 0);
    page->setData(QR::qrsPageNumber);
    page->setText(QStringLiteral("Page "));
}
} // namespace BenchList
