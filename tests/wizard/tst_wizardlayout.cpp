/*
 * Drives WizardLayoutBuilder with hand-made choices and compares the bands and elements it leaves
 * on the form with numbers worked out beforehand. A typical test creates its own WizardForm, takes
 * a dataset, fills ReportWizardChoices and calls BuildReportFromWizard, then finds bands by
 * component name and reads the geometry of their printables. Two table-driven tests call the
 * static helpers fitListColumns and parsePageNumbers directly, with no form at all. The demo data
 * layouts are printed as well and compared with golden files. The tests share nothing but the
 * DemoData object, which is held for the whole run.
 */
#include "wizardfixture.h"

#include "wizard/wizardlayout.h"

#include "engine/page/pagedump.h"
#include "engine/units.h"

#include "goldenfile.h"

#include <QTest>

// The layouts the wizard builds: the list style's arithmetic, the form styles, the page
// settings and the announcements, checked on the design and on the printed first page.
class tst_WizardLayout : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test finds initTestCase and cleanupTestCase by name and runs them before the first and
    // after the last test, so both must keep their names and stay slots.
    void initTestCase() { m_demo = std::make_unique<DemoData>(); }
    void cleanupTestCase() { m_demo.reset(); }
    void workedListExample();
    // A slot ending in _data fills the table for the slot of the same name without the suffix,
    // which then runs once per row. Renaming one of a pair means renaming the other.
    void columnFitting_data();
    void columnFitting();
    void pageNumbers_data();
    void pageNumbers();
    void wrongNumbersKeepThePage();
    void layoutsOverDemoData_data();
    void layoutsOverDemoData();
    void listTakesTwoHundredFields();
    void twoColumnsGiveColumnHeader();
    void everyPartIsAnnounced();
    void singleFormIsOnePage();
    void rebuildStartsAfresh();
    void formStyleLines();

private:
    // Returns the display labels of the first count fields in dataset order, the form in which the
    // choices name their fields. A dataset with fewer fields gives a shorter list and no error, so
    // a test that depends on the exact number has to check fieldCount() itself.
    static QStringList labelsOf(TDataSet *dataset, int count)
    {
        QStringList labels;
        for (int i = 0; i < count && i < dataset->fieldCount(); ++i)
            labels << dataset->field(i)->displayLabel();
        return labels;
    }
    std::unique_ptr<DemoData> m_demo;
};

// Expect: the Part's worked example, two fields of display widths 10 and 25 with the
// default fonts, a page header and a title.
void tst_WizardLayout::workedListExample()
{
    WizardForm f;
    auto *data = new MemoryDataSet(&f.form, QStringLiteral("Bookings"),
                                   {column(QStringLiteral("Room"), Db::ftString, 10),
                                    column(QStringLiteral("Notes"), Db::ftString, 25)},
                                   {{QStringLiteral("A1"), QStringLiteral("Projector")}});
    data->open();
    ReportWizardChoices choices;
    choices.kind = WizardReportKind::List;
    choices.usedFields = QStringList{QStringLiteral("Room"), QStringLiteral("Notes")};
    // A temporary builder is enough here, because everything checked below is read from the form
    // and the report, not from the builder.
    WizardLayoutBuilder(*f.designer).BuildReportFromWizard(choices, data);

    QCOMPARE(f.report->dataSet(), data);
    auto *detail = qobject_cast<TQRCustomBand *>(f.form.findComponent(QStringLiteral("Detailband")));
    // QVERIFY leaves the test function when it fails, so the pointer is not used below if the band
    // is missing.
    QVERIFY(detail);
    // The fields start at 1 and are 17 high, so a height of 19 leaves one unit free above them and
    // one below.
    QCOMPARE(detail->height(), 19);
    const QList<TQRPrintable *> fields = detail->printables();
    QCOMPARE(fields.size(), 2);
    QCOMPARE(f.geometry(fields[0]), QStringLiteral("3,1 100x17"));
    // Ten units per display character turn the widths 10 and 25 into 100 and 250. The second field
    // starts at 3 + 100 + 5 = 108, that is, after the left margin, the first field and a gap of 5.
    QCOMPARE(f.geometry(fields[1]), QStringLiteral("108,1 250x17"));
    QCOMPARE(qobject_cast<TQRDBText *>(fields[1])->dataField(), QStringLiteral("Notes"));
    // With auto-size on, the width would follow the text of the record and the fitted column width
    // would not hold.
    QVERIFY(!qobject_cast<TQRDBText *>(fields[1])->autoSize());

    auto *heading = qobject_cast<TQRCustomBand *>(f.form.findComponent(QStringLiteral("Columnheader")));
    QVERIFY(heading);
    QCOMPARE(heading->bandType(), QR::rbColumnHeader);
    QCOMPARE(heading->height(), 54);
    const QList<TQRPrintable *> labels = heading->printables();
    QCOMPARE(labels.size(), 2);
    // Only the position is compared: section() keeps the part of "left,top widthxheight" before
    // the space.
    QCOMPARE(f.geometry(labels[0]).section(u' ', 0, 0), QStringLiteral("3,28"));
    QCOMPARE(labels[1]->width(), 250);
    QCOMPARE(qobject_cast<TQRCustomLabel *>(labels[1])->caption(), QStringLiteral("Notes"));
    QVERIFY(qobject_cast<TQRCustomLabel *>(labels[1])->font()->style().testFlag(Vcl::fsBold));

    auto *title = qobject_cast<TQRCustomBand *>(f.form.findComponent(QStringLiteral("Titleband")));
    QVERIFY(title);
    QCOMPARE(title->height(), 50);
    // value(0) gives a null pointer for an empty band where an index would assert, so a missing
    // label fails in the check below.
    auto *titleLabel = qobject_cast<TQRCustomLabel *>(title->printables().value(0));
    QVERIFY(titleLabel);
    QCOMPARE(titleLabel->caption(), QStringLiteral("Report"));
    QCOMPARE(titleLabel->left(), 5);
    QCOMPARE(titleLabel->top(), 5);
    QCOMPARE(titleLabel->font()->size(), 18);
    // With a title the headings go into the column header band, so no page header may exist beside
    // it.
    QVERIFY(!f.form.findComponent(QStringLiteral("Pageheader")));
}

void tst_WizardLayout::columnFitting_data()
{
    // The expected widths agree with rounds that go from left to right, cut a column above the
    // floor to nine tenths of its width, and test the sum after every single cut.
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("available");
    QTest::addColumn<QList<int>>("expected");   // floor 15 throughout
    // The widths are those of the worked example with the gap of 5 included: 105 + 255 = 360, well
    // below 700.
    QTest::newRow("fits: nothing shrinks") << QList<int>{105, 255} << 700 << QList<int>{105, 255};
    // The sum goes 300, 290, 280 and fits after the second cut, so the third column keeps its 100.
    // Finishing the round would give 90 three times.
    QTest::newRow("stops in mid-round once it fits") << QList<int>{100, 100, 100} << 280 << QList<int>{90, 90, 100};
    // The second column goes 200, 180, 162, 146, 131, 118, 106, 95, 86, 77. At 86 the sum is 101,
    // still one too many; 77 gives 92. Rounding 85.5 down to 85 would have stopped one step
    // earlier, at exactly 100.
    QTest::newRow("a column at the floor never shrinks") << QList<int>{15, 200} << 100 << QList<int>{15, 77};
    // Both columns stand at the floor, so the result stays wider than the space: 30 against 20.
    // The loop has to notice a round without any change, or it would never end.
    QTest::newRow("gives up when nothing can shrink") << QList<int>{15, 15} << 20 << QList<int>{15, 15};
    // 22.5 becomes 22, and 19.8 then becomes 20, which fits. Rounding halves up would go 23, 21,
    // 19 and end below the expected width.
    QTest::newRow("halves go to the even neighbour") << QList<int>{25} << 20 << QList<int>{20};
}

void tst_WizardLayout::columnFitting()
{
    QFETCH(QList<int>, widths);
    QFETCH(int, available);
    QFETCH(QList<int>, expected);
    // The list is changed in place, so widths holds the result afterwards. The last argument is
    // the floor.
    WizardLayoutBuilder::fitListColumns(widths, available, 15);
    QCOMPARE(widths, expected);
}

void tst_WizardLayout::pageNumbers_data()
{
    // In the rows with ok false the two expected numbers are only fillers, since the test does not
    // compare them.
    QTest::addColumn<QString>("columns");
    QTest::addColumn<QString>("spacing");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<int>("expectedColumns");
    QTest::addColumn<double>("expectedSpacing");
    QTest::newRow("as the page starts") << "1" << "0.00" << true << 1 << 0.0;
    QTest::newRow("columns and a fraction") << "3" << "5.5" << true << 3 << 5.5;
    // Zero is accepted and raised to one, unlike text that is not a number, which makes the whole
    // parse fail.
    QTest::newRow("no columns count as one") << "0" << "0" << true << 1 << 0.0;
    // The decimal comma is read like a point: "1,5" gives 1.5.
    QTest::newRow("a comma is the decimal separator") << "2" << "1,5" << true << 2 << 1.5;
    QTest::newRow("columns not a number") << "x" << "0" << false << 0 << 0.0;
    QTest::newRow("columns empty") << "" << "0" << false << 0 << 0.0;
    QTest::newRow("spacing not a number") << "2" << "abc" << false << 0 << 0.0;
    QTest::newRow("spacing empty") << "2" << "" << false << 0 << 0.0;
    QTest::newRow("spacing negative") << "2" << "-1" << false << 0 << 0.0;
}

void tst_WizardLayout::pageNumbers()
{
    QFETCH(QString, columns);
    QFETCH(QString, spacing);
    QFETCH(bool, ok);
    ReportWizardChoices choices;
    choices.columnsText = columns;
    choices.columnSpacingText = spacing;
    int c = 0;
    double s = 0;
    QCOMPARE(WizardLayoutBuilder::parsePageNumbers(choices, c, s), ok);
    // The outputs count only after a successful parse, so they are compared only then.
    if (ok) {
        QTEST(c, "expectedColumns");
        QTEST(s, "expectedSpacing");
    }
}

// Expect: one wrong number leaves both the columns and the spacing as they were, while
// the orientation still follows the choice.
void tst_WizardLayout::wrongNumbersKeepThePage()
{
    WizardForm f;
    TDataSet *data = f.table();
    QVERIFY(data);
    // The values 2 and 3 differ from what the choices ask for, so a partly applied pair would
    // show.
    f.report->page()->setColumns(2);
    f.report->page()->setColumnSpace(3);
    ReportWizardChoices choices;
    choices.kind = WizardReportKind::List;
    choices.usedFields = labelsOf(data, 3);
    // The column count is valid by itself. It must still be dropped, because the spacing "1.2.3"
    // is not a number and the two are taken together or not at all.
    choices.columnsText = QStringLiteral("4");
    choices.columnSpacingText = QStringLiteral("1.2.3");
    choices.landscape = true;
    WizardLayoutBuilder(*f.designer).BuildReportFromWizard(choices, data);
    QCOMPARE(f.report->page()->columns(), 2);
    QCOMPARE(f.report->page()->columnSpace(), 3.0);
    QCOMPARE(f.report->page()->orientation(), QR::poLandscape);
    // The wrong number does not stop the build: the detail band is made all the same.
    QVERIFY(f.form.findComponent(QStringLiteral("Detailband")));
}

void tst_WizardLayout::layoutsOverDemoData_data()
{
    QTest::addColumn<int>("kind");
    QTest::addColumn<int>("fieldCount");
    QTest::addColumn<QString>("golden");
    const struct {
        WizardReportKind kind;
        const char *name;
    } kinds[] = {{WizardReportKind::List, "list"},
                 {WizardReportKind::Tabular, "tabular"},
                 {WizardReportKind::Form, "form"},
                 {WizardReportKind::SingleForm, "singleform"}};
    // Four styles times three field counts make twelve rows. The row name, such as "list_8", is
    // also the name of the golden file, so changing a name here means renaming its file.
    for (const auto &k : kinds)
        for (int count : {3, 8, 20}) {
            // The kind goes into the table as an int, which Qt Test can store without a metatype
            // for the enum; the test casts it back.
            const QString name = QStringLiteral("%1_%2").arg(QLatin1String(k.name)).arg(count);
            QTest::newRow(qPrintable(name)) << int(k.kind) << count << name;
        }
}

// Expect: each style lays 3, 8 and 20 fields of the demo data out as the rules say (3
// fields without lines, 8 with every kind of line, 20 in boxes), and the first printed
// page shows the first records. Golden files hold the design and the page.
void tst_WizardLayout::layoutsOverDemoData()
{
    QFETCH(int, kind);
    QFETCH(int, fieldCount);
    QFETCH(QString, golden);
    WizardForm f;
    // The twenty-field rows take their data from a query, the smaller ones from the table.
    TDataSet *data = fieldCount == 20 ? f.query(QString::fromLatin1(kTwentyFieldsSql)) : f.table();
    QVERIFY(data && data->active());
    // labelsOf would quietly return fewer labels for a narrower dataset, so the field count is
    // checked first.
    QVERIFY(data->fieldCount() >= fieldCount);
    ReportWizardChoices choices;
    choices.kind = WizardReportKind(kind);
    choices.usedFields = labelsOf(data, fieldCount);
    choices.pageFooter = true;
    choices.titleText = QStringLiteral("Bookings");
    // Both flags are true for 8 fields only, while the boxes below start at 8. So 3 fields get no
    // lines, 8 get all three kinds and 20 get boxes alone.
    choices.horizontalLines = choices.verticalLines = fieldCount == 8;
    choices.boxLines = fieldCount >= 8;
    WizardLayoutBuilder(*f.designer).BuildReportFromWizard(choices, data);

    // The design is dumped before printing, so the text shows the form as the builder left it.
    const QString design = f.designDump();
    PageModel pages;
    // The print time is fixed, so that a date or time on the page cannot make the golden text
    // differ from run to run.
    QVERIFY(f.report->printToPages(pages, nullptr, QDateTime(QDate(2026, 1, 5), QTime(9, 0))));
    QVERIFY(pages.pageCount() >= 1);
    const QString text = design + QStringLiteral("\n") + dumpPage(pages.page(0), 1);
    // An empty string means that the text matches; otherwise it holds the message shown on
    // failure.
    const QString mismatch = goldenMismatch(text, golden, QStringLiteral("wizard"));
    QVERIFY2(mismatch.isEmpty(), qPrintable(mismatch));
}

// Expect: of 250 used fields the list style places only the first 200.
void tst_WizardLayout::listTakesTwoHundredFields()
{
    WizardForm f;
    auto *data = new MemoryDataSet(&f.form);
    data->setName(QStringLiteral("Wide"));
    ReportWizardChoices choices;
    for (int i = 1; i <= 250; ++i) {
        // The field and its entry in the choices get the same name, and all fields are added
        // before the dataset is opened.
        data->addField(QStringLiteral("F%1").arg(i), Db::ftString, 1);
        choices.usedFields << QStringLiteral("F%1").arg(i);
    }
    data->open();
    choices.kind = WizardReportKind::List;
    WizardLayoutBuilder(*f.designer).BuildReportFromWizard(choices, data);
    auto *detail = qobject_cast<TQRCustomBand *>(f.form.findComponent(QStringLiteral("Detailband")));
    QVERIFY(detail);
    const QList<TQRPrintable *> fields = detail->printables();
    QCOMPARE(fields.size(), 200);
    // The last field being F200 shows that the list is cut at its end and the order is kept, not
    // just that 200 fields are left.
    QCOMPARE(qobject_cast<TQRDBText *>(fields.last())->dataField(), QStringLiteral("F200"));
}

// Expect: with two columns and no title the heading is a column header, not a page
// header, and the detail band is one column wide.
void tst_WizardLayout::twoColumnsGiveColumnHeader()
{
    WizardForm f;
    TDataSet *data = f.table();
    ReportWizardChoices choices;
    choices.kind = WizardReportKind::List;
    choices.usedFields = labelsOf(data, 3);
    choices.title = false;
    choices.columnsText = QStringLiteral("2");
    WizardLayoutBuilder(*f.designer).BuildReportFromWizard(choices, data);
    QVERIFY(f.form.findComponent(QStringLiteral("Columnheader")));
    QVERIFY(!f.form.findComponent(QStringLiteral("Pageheader")));
    QVERIFY(!f.form.findComponent(QStringLiteral("Titleband")));
    auto *detail = qobject_cast<TQRCustomBand *>(f.form.findComponent(QStringLiteral("Detailband")));
    QCOMPARE(detail->width(), ReportUnits::toZoomed(f.report->page()->designColumnWidth(), f.report->zoom()));
    // The 1 allows for rounding. If the content were 103 wide, two columns of 51.5 would each
    // round to 52 and take 104 together.
    QVERIFY(detail->width() * 2 <= 1 + ReportUnits::toZoomed(f.report->page()->designContentWidth(), f.report->zoom()));

    // The same form is built again with one column. Without a title the headings now move to a
    // page header, and the column header of the first build must be gone.
    choices.columnsText = QStringLiteral("1");
    WizardLayoutBuilder(*f.designer).BuildReportFromWizard(choices, data);
    QVERIFY(f.form.findComponent(QStringLiteral("Pageheader")));
    QVERIFY(!f.form.findComponent(QStringLiteral("Columnheader")));
}

// Expect: every band and element a layout makes is announced once, after it is placed.
void tst_WizardLayout::everyPartIsAnnounced()
{
    for (WizardReportKind kind : {WizardReportKind::List, WizardReportKind::Form, WizardReportKind::SingleForm}) {
        WizardForm f;
        TDataSet *data = f.table();
        QList<Component *> announced;
        bool placed = true;
        // The checks are collected in a flag because QVERIFY inside the lambda would return from
        // the lambda only and let the test go on.
        f.designer->AfterReportComponentCreated.setHandler([&](Component *c) {
            announced.append(c);
            // Once false, the flag stays false, so a single part announced before it has a parent
            // panel fails the test.
            placed = placed && qobject_cast<TQRModelObject *>(c)->parentPanel();
        });
        ReportWizardChoices choices;
        choices.kind = kind;
        choices.usedFields = labelsOf(data, 4);
        choices.summary = choices.pageFooter = true;
        choices.horizontalLines = choices.verticalLines = choices.boxLines = true;
        WizardLayoutBuilder(*f.designer).BuildReportFromWizard(choices, data);
        // Counts one for a band plus one for each element on it.
        int parts = 0;
        for (TQRCustomBand *band : f.report->bands())
            parts += 1 + int(band->printables().size());
        QCOMPARE(announced.size(), parts);
        // The list size alone would miss one part announced twice while another is left out. The
        // set drops duplicates, so both sizes must equal the number of parts.
        QCOMPARE(QSet<Component *>(announced.begin(), announced.end()).size(), parts);
        QVERIFY(placed);
    }
}

// Expect: the single form has no main dataset and prints on exactly one page, its band
// filling the page without pushing itself onto the next one.
void tst_WizardLayout::singleFormIsOnePage()
{
    WizardForm f;
    TDataSet *data = f.table();
    ReportWizardChoices choices;
    choices.kind = WizardReportKind::SingleForm;
    choices.usedFields = labelsOf(data, 5);
    WizardLayoutBuilder(*f.designer).BuildReportFromWizard(choices, data);
    QVERIFY(!f.report->dataSet());
    const QList<TQRCustomBand *> bands = f.report->bands();
    QCOMPARE(bands.size(), 1);
    // A title band does not depend on records, which suits a report without a main dataset.
    QCOMPARE(bands[0]->bandType(), QR::rbTitle);
    PageModel pages;
    FillRun::Outcome outcome;
    QVERIFY(f.report->printToPages(pages, &outcome));
    QCOMPARE(pages.pageCount(), 1);
}

// Expect: building again after a choice changed replaces the layout (no title band once
// "Title" is off) and keeps the datasets.
void tst_WizardLayout::rebuildStartsAfresh()
{
    WizardForm f;
    TDataSet *data = f.table();
    ReportWizardChoices choices;
    choices.kind = WizardReportKind::List;
    choices.usedFields = labelsOf(data, 3);
    f.report->page()->setColumns(1);
    WizardLayoutBuilder builder(*f.designer);
    builder.BuildReportFromWizard(choices, data);
    QVERIFY(f.form.findComponent(QStringLiteral("Titleband")));
    // Text put into the script between the two builds shows that the second build clears it.
    f.designer->script()->setText(QStringLiteral("[QuickReport]"));
    choices.title = false;
    builder.BuildReportFromWizard(choices, data);
    QVERIFY(!f.form.findComponent(QStringLiteral("Titleband")));
    // Without a title the heading and the detail band are all that remains; a band left over from
    // the first build would raise the count.
    QCOMPARE(f.report->bands().size(), 2);
    QCOMPARE(f.form.findComponent(QStringLiteral("Detailband"))->name(), QStringLiteral("Detailband"));
    QCOMPARE(f.report->dataSet(), data);
    QVERIFY(f.designer->script()->isEmpty());
}

// Expect: in the form styles labels stand at h, 3h, 5h ... and the data fields beside the
// widest label; "Form style" starts a page per record, "Tabular" does not; the page
// header is not on the first page when there is a title.
void tst_WizardLayout::formStyleLines()
{
    for (WizardReportKind kind : {WizardReportKind::Form, WizardReportKind::Tabular}) {
        WizardForm f;
        TDataSet *data = f.table();
        ReportWizardChoices choices;
        choices.kind = kind;
        choices.usedFields = labelsOf(data, 3);
        choices.dataFont.setSize(12);   // h = 19; fields 2 points higher than their labels
        choices.boxLines = true;
        WizardLayoutBuilder(*f.designer).BuildReportFromWizard(choices, data);
        auto *detail = qobject_cast<TQRCustomBand *>(f.form.findComponent(QStringLiteral("Detailband")));
        QVERIFY(detail);
        // Three fields and one spare row, each 2h high with h = 19, make 152.
        QCOMPARE(detail->height(), 4 * 2 * 19);
        QCOMPARE(detail->forceNewPage(), kind == WizardReportKind::Form);
        int widest = 0;
        QList<int> labelTops, fieldTops, fieldLefts;
        QStringList lines;
        // Sorts the elements of the band into data fields, labels and the rest, which are the box
        // lines, keeping their order. The widest label is known only after the loop, so the left
        // edges are compared below it.
        for (TQRPrintable *p : detail->printables()) {
            if (qobject_cast<TQRDBText *>(p)) {
                fieldTops << p->top();
                fieldLefts << p->left();
            } else if (qobject_cast<TQRLabel *>(p)) {
                labelTops << p->top();
                widest = std::max(widest, p->width());
            } else {
                lines << f.geometry(p);
            }
        }
        // Label i, counted from 0, stands at (2i + 1) * 19, and its field 2 higher. The fields
        // start at 2h = 38 plus the widest label, so they line up whatever the label texts are.
        QCOMPARE(labelTops, (QList<int>{19, 57, 95}));
        QCOMPARE(fieldTops, (QList<int>{17, 55, 93}));
        QCOMPARE(fieldLefts, (QList<int>{38 + widest, 38 + widest, 38 + widest}));
        const int w = detail->width();
        // Round(9.5) = 10: box from 10 to Round(9.5 + 114) = 124 (123.5 to the even 124).
        QCOMPARE(lines, (QStringList{QStringLiteral("3,10 %1x5").arg(w - 6), QStringLiteral("3,124 %1x5").arg(w - 6),
                                     QStringLiteral("1,13 5x114"), QStringLiteral("%1,13 5x114").arg(w - 6)}));
        auto *header = f.form.findComponent(QStringLiteral("Pageheader"));
        QVERIFY(header);
        // The title is on by default in these choices, which is why the header has to stay off the
        // first page.
        QVERIFY(designBandState(qobject_cast<TQRCustomBand *>(header))->notOnFirstPage());
    }
}

// A class with Q_OBJECT defined in a .cpp file needs its moc output included after the class, or
// linking fails.
QTEST_MAIN(tst_WizardLayout)
#include "tst_wizardlayout.moc"
