#include "engine/bands.h"
#include "engine/fill/bandstack.h"
#include "engine/quickrep.h"
#include "engine/registerengine.h"
#include "engine/reportpage.h"

#include "core/form.h"

#include <QTest>

// Where the designer shows the bands: stacked from the top margin in the order the fill
// prints them, as wide as they print.
class tst_BandStack : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerEngineClasses(); }
    void order_data();
    void order();
    void widths_data();
    void widths();
    void followsThePage_data();
    void followsThePage();
    void newBandHoldsALine();
};

namespace {

// A report on a custom page 400 x 600 pixels with margins left 20, top 30, right 20,
// bottom 20, whose bands are made from a compact description: one band per entry,
// "name kind top height [link]". Kinds: a band type (title, pageheader, detail,
// pagefooter, summary, groupheader, groupfooter, columnheader, overlay), "child" (of
// link), "group" (footer link), "sub" (header and footer: link "header/footer"),
// "subbefore" (the same, printing before the detail).
struct StackFixture {
    Form form;
    TQuickRep *report = new TQuickRep(&form);

    StackFixture()
    {
        report->setUnits(QR::Pixels);
        report->page()->setPaperSize(QR::Custom);
        report->page()->setWidth(400);
        report->page()->setLength(600);
        report->page()->setDesignMargins(20, 30, 20, 20);
    }

    TQRCustomBand *find(const QString &name) const
    {
        return qobject_cast<TQRCustomBand *>(form.findComponent(name));
    }

    void build(const QStringList &entries)
    {
        static const QHash<QString, QR::TQRBandType> types = {
            {"title", QR::rbTitle},           {"pageheader", QR::rbPageHeader},   {"detail", QR::rbDetail},
            {"pagefooter", QR::rbPageFooter}, {"summary", QR::rbSummary},         {"groupheader", QR::rbGroupHeader},
            {"groupfooter", QR::rbGroupFooter}, {"columnheader", QR::rbColumnHeader}, {"overlay", QR::rbOverlay}};
        QList<std::pair<TQRCustomBand *, QString>> links;
        for (const QString &entry : entries) {
            const QStringList f = entry.split(u' ');
            const QString kind = f.at(1);
            TQRCustomBand *band = nullptr;
            if (kind == "child")
                band = new TQRChildBand(&form);
            else if (kind == "group")
                band = new TQRGroup(&form);
            else if (kind.startsWith("sub")) {
                auto *sub = new TQRSubDetail(&form);
                sub->setPrintBefore(kind == "subbefore");
                band = sub;
            } else {
                band = new TQRBand(&form);
                band->setBandType(types.value(kind));
            }
            band->setName(f.at(0));
            band->setParentPanel(report);
            band->setDesignRect(QRectF(0, f.at(2).toDouble(), 100, f.at(3).toDouble()));
            if (f.size() > 4)
                links.append({band, f.at(4)});
        }
        for (const auto &[band, link] : links) {
            if (auto *child = qobject_cast<TQRChildBand *>(band))
                child->setParentBand(find(link));
            else if (auto *group = qobject_cast<TQRGroup *>(band))
                group->setFooterBand(find(link));
            else if (auto *sub = qobject_cast<TQRSubDetail *>(band)) {
                sub->setHeaderBand(find(link.section(u'/', 0, 0)));
                sub->setFooterBand(find(link.section(u'/', 1, 1)));
            }
        }
    }

    // "name top" for every band in the stack's order.
    QStringList stacked() const
    {
        QStringList out;
        for (const BandStack::Place &p : BandStack::layout(report))
            out << QStringLiteral("%1 %2").arg(p.band->name()).arg(p.rect.top());
        return out;
    }
};

} // namespace

void tst_BandStack::order_data()
{
    QTest::addColumn<QStringList>("bands");
    QTest::addColumn<QStringList>("expected");   // name and top, from the top margin (30)

    QTest::newRow("a list stacks by kind, not by where its bands were")
        << QStringList{"Detail detail 0 20", "Foot pagefooter 10 15", "Heading title 500 40", "Columns columnheader 200 18"}
        << QStringList{"Heading 30", "Columns 70", "Detail 88", "Foot 108"};
    QTest::newRow("the page header prints above the title; summary, page footer and overlay last")
        << QStringList{"Over overlay 0 10", "Foot pagefooter 0 10", "Sum summary 0 10", "Head pageheader 900 10",
                       "Title title 0 10"}
        << QStringList{"Head 30", "Title 40", "Sum 50", "Foot 60", "Over 70"};
    QTest::newRow("a child follows its parent, a chain of children in order")
        << QStringList{"Second child 0 5 First", "Detail detail 50 20", "First child 999 10 Title", "Title title 60 30",
                       "DetailChild child 1 7 Detail"}
        << QStringList{"Title 30", "First 60", "Second 70", "Detail 75", "DetailChild 95"};
    QTest::newRow("groups around their detail: the topmost outermost, footers innermost first")
        << QStringList{"Detail detail 0 10", "Inner group 30 10 InnerFoot", "Outer group 20 10 OuterFoot",
                       "OuterFoot groupfooter 1 10", "InnerFoot groupfooter 2 10"}
        << QStringList{"Outer 30", "Inner 40", "Detail 50", "InnerFoot 60", "OuterFoot 70"};
    QTest::newRow("a sub-detail between its header and footer, after the detail unless it prints before")
        << QStringList{"Items sub 0 10 ItemsHead/ItemsFoot", "ItemsHead groupheader 0 5", "ItemsFoot groupfooter 0 5",
                       "Detail detail 40 10", "Notes subbefore 50 10", "Sum summary 0 10"}
        << QStringList{"Notes 30", "Detail 40", "ItemsHead 50", "Items 55", "ItemsFoot 65", "Sum 70"};
    QTest::newRow("bands that never print come last, so that they can still be found")
        << QStringList{"Stray groupfooter 0 10", "Orphan child 0 10", "Detail detail 10 10", "Foot pagefooter 20 10"}
        << QStringList{"Detail 30", "Stray 40", "Foot 50", "Orphan 60"};
    QTest::newRow("bands of one kind keep their order from the top")
        << QStringList{"B detail 20 10", "A detail 10 10", "C detail 30 10"}
        << QStringList{"A 30", "B 40", "C 50"};
}

// Expect: the stack's order is the order of the printed page.
void tst_BandStack::order()
{
    QFETCH(QStringList, bands);
    QFETCH(QStringList, expected);
    StackFixture f;
    f.build(bands);
    QCOMPARE(f.stacked(), expected);
}

void tst_BandStack::widths_data()
{
    QTest::addColumn<int>("columns");
    QTest::addColumn<QString>("band");
    QTest::addColumn<QRectF>("rect");
    // Printable width 360; two columns 20 apart are 170 wide each.
    QTest::newRow("one column: the title between the margins") << 1 << "Title" << QRectF(20, 30, 360, 10);
    QTest::newRow("one column: the detail too") << 1 << "Detail" << QRectF(20, 50, 360, 10);
    QTest::newRow("two columns: the title spans the page") << 2 << "Title" << QRectF(20, 30, 360, 10);
    QTest::newRow("two columns: the column header is one column") << 2 << "Columns" << QRectF(20, 40, 170, 10);
    QTest::newRow("two columns: the detail is one column") << 2 << "Detail" << QRectF(20, 50, 170, 10);
    QTest::newRow("two columns: its child too") << 2 << "DetailChild" << QRectF(20, 60, 170, 10);
    QTest::newRow("two columns: the page footer spans the page") << 2 << "Foot" << QRectF(20, 70, 360, 10);
}

// Expect: every band is as wide as it prints.
void tst_BandStack::widths()
{
    QFETCH(int, columns);
    QFETCH(QString, band);
    QFETCH(QRectF, rect);
    StackFixture f;
    f.report->page()->setColumns(columns);
    f.report->page()->setColumnSpace(20);
    f.build({"Title title 0 10", "Columns columnheader 1 10", "Detail detail 2 10", "DetailChild child 3 10 Detail",
             "Foot pagefooter 4 10"});
    QVERIFY(BandStack::apply(f.report));
    QCOMPARE(f.find(band)->designRect(), rect);
    QVERIFY2(!BandStack::apply(f.report), "placed bands stay where they are");
}

void tst_BandStack::followsThePage_data()
{
    QTest::addColumn<QString>("change");
    QTest::addColumn<QRectF>("detail");
    QTest::newRow("portrait A4: margins of 10 mm") << "portrait" << QRectF(37.8, 37.8 + 40, 718.1, 20);
    QTest::newRow("landscape A4: the detail widens") << "landscape" << QRectF(37.8, 37.8 + 40, 1047.3, 20);
    QTest::newRow("margins changed") << "margins" << QRectF(50, 60 + 40, 794 - 100, 20);
}

// Expect: after a change of orientation or margins the bands lie between the new margins.
void tst_BandStack::followsThePage()
{
    QFETCH(QString, change);
    QFETCH(QRectF, detail);
    StackFixture f;
    f.report->setUnits(QR::MM);
    f.report->page()->setPaperSize(QR::A4);
    f.report->page()->setLeftMargin(10);
    f.report->page()->setRightMargin(10);
    f.report->page()->setTopMargin(10);
    f.build({"Title title 0 40", "Detail detail 50 20"});
    if (change == "landscape")
        f.report->page()->setOrientation(QR::poLandscape);
    else if (change == "margins")
        f.report->page()->setDesignMargins(50, 60, 50, 20);
    BandStack::apply(f.report);
    const QRectF actual = f.find(QStringLiteral("Detail"))->designRect();
    QVERIFY2(qAbs(actual.left() - detail.left()) < 0.1 && qAbs(actual.top() - detail.top()) < 0.1 &&
                 qAbs(actual.width() - detail.width()) < 0.6 && actual.height() == detail.height(),
             qPrintable(QStringLiteral("%1,%2 %3x%4").arg(actual.left()).arg(actual.top()).arg(actual.width()).arg(actual.height())));
}

// Expect: a new band holds one line of the report's font, and grows with it.
void tst_BandStack::newBandHoldsALine()
{
    StackFixture f;
    f.report->font()->setName(QStringLiteral("Arial"));
    f.report->font()->setSize(10);
    const double small = BandStack::newBandHeight(f.report);
    QVERIFY2(small >= 15 + 4 && small <= 20 + 4, qPrintable(QString::number(small)));
    f.report->font()->setSize(24);
    const double large = BandStack::newBandHeight(f.report);
    QVERIFY2(large >= 36 + 4 && large <= 44 + 4, qPrintable(QString::number(large)));
}

QTEST_MAIN(tst_BandStack)
#include "tst_bandstack.moc"
