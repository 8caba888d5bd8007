/*
 * Drives the report designer through simulated mouse calls and direct commands, then checks the
 * components, selection and states that result. Each test builds its own DesignerForm, so the only
 * common step is the class registration in initTestCase. A mouse call names the element under the
 * pointer, with coordinates counted from that element, or null, with coordinates counted from the
 * report. Dialogs, menus and messages are answered by handlers or by answers queued in the
 * fixture, and these must be in place before the click that triggers them.
 */
#include "designerfixture.h"

#include "core/font.h"
#include "elements/barcodeelement.h"
#include "elements/chartelement.h"
#include "engine/fill/designautosize.h"

// The designer's settings, inserts with the tools, rubber-band selection, command states,
// the information text, the font controls and the data-field list.
class tst_DesignerInsert : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerProgramClasses(); }
    // Qt Test pairs a slot with the slot of the same name plus "_data" and runs the test once for
    // each row, so the two names must be changed together.
    void minimumSizes_data();
    void minimumSizes();
    void availableNamesDropBlankEntries();
    void bandsAreNumbered();
    void elementInserts_data();
    void elementInserts();
    void cancelledDialogLeavesNoElement();
    void dataToolWithoutDataSources();
    void keepToolStaysActive();
    void rubberBandOrder();
    void rubberBandOverTwoBandsKeepsOneParent();
    void commandStates_data();
    void commandStates();
    void infoText_data();
    void infoText();
    void fontState();
    void reportContextMenu_data();
    void reportContextMenu();
    void datafieldList();
};

// Both 3 and 4 expect 5, the value a new designer starts with, so these rows also pin the default.
// 4 is the last value refused; 8 shows that a larger one replaces the default.
void tst_DesignerInsert::minimumSizes_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    QTest::newRow("3 is ignored") << 3 << 5;
    QTest::newRow("4 is ignored") << 4 << 5;
    QTest::newRow("8 is taken") << 8 << 8;
}

// Expect: a minimum size of 4 or less is ignored.
void tst_DesignerInsert::minimumSizes()
{
    QFETCH(int, value);
    QFETCH(int, expected);
    DesignerForm f;
    // Width and height get the same value, so one row checks that both setters apply the same
    // limit.
    f.designer->SetMinElementWidth(value);
    f.designer->SetMinElementHeight(value);
    QCOMPARE(f.designer->minElementWidth(), expected);
    QCOMPARE(f.designer->minElementHeight(), expected);
}

// Expect: the available-name lists are copies without entries that are only spaces.
void tst_DesignerInsert::availableNamesDropBlankEntries()
{
    DesignerForm f;
    TStringList names;
    // Three entries survive: the two names and " \t ". The tab makes the last one more than
    // spaces, so it is kept unchanged and not trimmed. The entry of three spaces and the empty one
    // go.
    names.setLines({"bookings", "   ", "", "people", " \t "});
    f.designer->SetAvailableDatasetNames(&names);
    QCOMPARE(f.designer->availableDatasetNames()->lines(), QStringList({"bookings", "people", " \t "}));
    // Clearing the caller's list must not reach the designer's, whose count stays at 3. A designer
    // that kept the pointer would report 0 here.
    names.clear();
    QCOMPARE(f.designer->availableDatasetNames()->count(), 3);
}

// Expect: bands are named "BAND" with the first free number, and band tools never stay.
void tst_DesignerInsert::bandsAreNumbered()
{
    DesignerForm f;
    // A label takes the name BAND1, so the number must come from the names in use by any
    // component, not from a count of bands. The two inserts below therefore become BAND2 and
    // BAND3.
    f.label(f.report, "BAND1", QRect(0, 700, 10, 10));
    f.designer->setKeepTool(true);
    f.designer->SetDesignState(DesignState::Band);
    f.designer->SurfaceMouseDown(Qt::LeftButton, Qt::NoModifier, nullptr, 10, 10);
    // The tool is chosen again because the first insert has ended it, even with the keep-tool flag
    // set.
    f.designer->SetDesignState(DesignState::GroupBand);
    f.designer->SurfaceMouseDown(Qt::LeftButton, Qt::NoModifier, nullptr, 10, 10);
    QVERIFY(qobject_cast<TVARazeraBand *>(f.form.findComponent("BAND2")));
    QVERIFY(qobject_cast<TVARazeraGroup *>(f.form.findComponent("BAND3")));
    QCOMPARE(f.designer->designState(), int(DesignState::Normal));
    // Only the band inserted last is selected: an insert replaces the selection and does not add
    // to it.
    QCOMPARE(f.selectedNames(), QStringList({"BAND3"}));
    QVERIFY(f.designer->modified());
}

// Each row gives a tool, a click in report pixels and the expected class, parent and geometry. The
// geometry is relative to the parent, which for the rows on Detail equals the click because that
// band starts at (0, 0).
void tst_DesignerInsert::elementInserts_data()
{
    QTest::addColumn<int>("tool");
    QTest::addColumn<QPoint>("click");    // report pixels; Detail lies at (0, 0) 600 x 30
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("parent");
    QTest::addColumn<QString>("geometry");   // "auto": as wide as its text prints
    QTest::newRow("label on the band, at the click") << int(DesignState::Label) << QPoint(30, 10) << "TVARazeraLabel"
                                                     << "Detail" << "30,10 autox20";
    // A band 600 x 30 at (0, 0) covers the pixels 0 to 599 and 0 to 29, so (600, 30) is one past
    // its last pixel in both directions. It still counts as on the band; otherwise the parent
    // would be the report.
    QTest::newRow("band edges are inclusive") << int(DesignState::Expression) << QPoint(600, 30) << "TVARazeraExpr"
                                              << "Detail" << "600,30 60x20";
    // The limit is the whole height of the band, not the room left under the click: placed at y =
    // 5 with height 30, the shape reaches down to 35 in a band of 30.
    QTest::newRow("shape no taller than its band") << int(DesignState::Shape) << QPoint(5, 5) << "TVARazeraShape"
                                                   << "Detail" << "5,5 50x30";
    // The height is the smaller of 40 and the band's 30, hence 30.
    QTest::newRow("memo 150 wide, at most 40 high") << int(DesignState::Memo) << QPoint(5, 5) << "TVARazeraMemo"
                                                    << "Detail" << "5,5 150x30";
    // y = 300 is far below Detail, which ends at 30, so no band is hit and the report becomes the
    // parent.
    QTest::newRow("image 60 x 60 on the report itself") << int(DesignState::Image) << QPoint(20, 300)
                                                        << "TVARazeraImage" << "QuickReport" << "20,300 60x60";
    QTest::newRow("system field") << int(DesignState::SystemField) << QPoint(1, 1) << "TVARazeraSysdata" << "Detail"
                                  << "1,1 autox20";
    QTest::newRow("data field bound to the first data source") << int(DesignState::DataField) << QPoint(10, 20)
                                                               << "TVARazeraDBText" << "Detail" << "10,20 autox20";
    // Unlike shape and memo, barcodes are not cut to the band: 50 here and 80 in the next row both
    // exceed its height of 30.
    QTest::newRow("barcode: a Code 128 with a sample text") << int(DesignState::Barcode) << QPoint(10, 5)
                                                            << "TVARazeraBarcode" << "Detail" << "10,5 160x50";
    QTest::newRow("data barcode: a QR Code over the first field") << int(DesignState::DataBarcode) << QPoint(10, 5)
                                                                  << "TVARazeraBarcode" << "Detail" << "10,5 80x80";
    // The chart keeps its 180 pixels and the band gives way: with the top at 10, Detail must grow
    // from 30 to 10 + 180 = 190, which the test checks.
    QTest::newRow("chart: a bar chart, its band made tall enough") << int(DesignState::Chart) << QPoint(10, 10)
                                                                   << "TVARazeraChart" << "Detail" << "10,10 320x180";
}

// Expect: each tool creates its class at the click, relative to the band under it (else
// the report), selected alone, the report modified, the tool ended.
void tst_DesignerInsert::elementInserts()
{
    QFETCH(int, tool);
    QFETCH(QPoint, click);
    QFETCH(QString, className);
    QFETCH(QString, parent);
    QFETCH(QString, geometry);
    DesignerForm f;
    f.usePlainPage();
    // The data-bound tools need a usable data source before the click, or they create nothing. The
    // chart row takes its category from this source too.
    TDataSource *source = f.dataSource();
    f.band("Detail", 0, 30);
    QList<Component *> created;
    // Collects what the designer reports as created, so the test finds the new element without
    // knowing its generated name and notices a second one.
    f.designer->AfterReportComponentCreated.setHandler([&](Component *c) { created.append(c); });
    f.designer->SetDesignState(tool);
    f.designer->SurfaceMouseDown(Qt::LeftButton, Qt::NoModifier, nullptr, click.x(), click.y());
    // A failed check leaves the test function, so first() below is never called on an empty list.
    QCOMPARE(created.size(), 1);
    auto *e = qobject_cast<TQRModelObject *>(created.first());
    QCOMPARE(e->className(), className);
    QCOMPARE(e->parentPanel()->name(), parent);
    // The printed width depends on the fonts of the machine, so no number can stand in the row.
    // The rectangle is first compared with the one DesignAutoSize computes; then the actual width
    // replaces "auto", so that the comparison below still checks position and height.
    if (geometry.contains("auto")) {
        QCOMPARE(e->designRect(), DesignAutoSize::sizedRect(qobject_cast<TQRPrintable *>(e)));
        geometry.replace("auto", QString::number(e->width()));
    }
    QCOMPARE(f.geometry(e), geometry);
    QCOMPARE(f.designer->SelectionList(), QList<TQRModelObject *>({e}));
    QVERIFY(f.designer->modified());
    QCOMPARE(f.designer->designState(), int(DesignState::Normal));
    // These checks apply only to the class the row created; for other classes the cast gives null
    // and the block is skipped.
    if (auto *field = qobject_cast<TVARazeraDBText *>(e)) {
        QCOMPARE(field->dataSet(), source->dataSet());
        QCOMPARE(field->caption(), QString("ReportDBText"));
    }
    if (auto *label = qobject_cast<TVARazeraLabel *>(e))
        QCOMPARE(label->caption(), QString("ReportLabel"));
    if (auto *code = qobject_cast<TVARazeraBarcode *>(e)) {
        // The two barcode tools create the same class and differ in content: the bound one has a
        // field and no text, the plain one a sample text and no field.
        const bool bound = tool == DesignState::DataBarcode;
        QCOMPARE(code->barcodeType(), bound ? Barcodes::bcQRCode : Barcodes::bcCode128);
        QCOMPARE(code->dataField(), bound ? QString("Room") : QString());
        QCOMPARE(code->text(), bound ? QString() : QString("ABC-12345"));
    }
    if (auto *chart = qobject_cast<TVARazeraChart *>(e)) {
        QCOMPARE(chart->chartKind(), Charts::ckBar);
        QCOMPARE(chart->category(), QString("Room"));
        // A new chart counts records per value of the first field: one series, named Count, with
        // the expression COUNT.
        QCOMPARE(chart->series()->lines(), QStringList({"Count=COUNT"}));
        QCOMPARE(e->parentPanel()->height(), 190);
    }
}

// Expect: a label whose dialog is cancelled is gone again, nothing is selected, and the
// report stays marked modified.
void tst_DesignerInsert::cancelledDialogLeavesNoElement()
{
    DesignerForm f;
    f.band("Detail", 0);
    // Makes the insert open the properties dialog at once. The handler below stands for that
    // dialog, and its false result means the user cancelled.
    f.designer->setAutoEditAfterInsert(true);
    int dialogs = 0;
    f.designer->OnEditProperties.setHandler([&](TQRepDesigner *, Component *, bool &result) {
        ++dialogs;
        result = false;
    });
    f.designer->SetDesignState(DesignState::Label);
    f.designer->SurfaceMouseDown(Qt::LeftButton, Qt::NoModifier, nullptr, 10, 10);
    QCOMPARE(dialogs, 1);
    QVERIFY(!f.form.findComponent("VARazeraLabel1"));
    // The selection must be emptied along with the element; an entry left behind would refer to a
    // component that is gone.
    QCOMPARE(f.designer->handle()->count(), 0);
    QVERIFY(f.designer->modified());
}

// Expect: a data-bound tool without usable data sources shows "No tables available!" and
// creates nothing; a data source whose dataset shows no field does not count.
void tst_DesignerInsert::dataToolWithoutDataSources()
{
    DesignerForm f;
    f.band("Detail", 0);
    // Two sources exist, each unusable for its own reason: this one shows no field, and the other
    // has a name starting with "__". If either counted, the tool would insert an image and no
    // message would appear.
    auto *hidden = f.dataSource("hidden");
    for (TField *field : hidden->dataSet()->fields())
        field->setVisible(false);
    auto *internal = f.dataSource("internal");
    internal->setName("__internal");
    f.questions.answerMessage(UserInteraction::Answer::Ok);
    f.designer->SetDesignState(DesignState::DataImage);
    f.designer->SurfaceMouseDown(Qt::LeftButton, Qt::NoModifier, nullptr, 10, 10);
    QCOMPARE(f.questions.messageTexts(), QStringList({"No tables available!"}));
    QVERIFY(!f.form.findComponent("VARazeraDBImage1"));
    // The report is marked modified even though nothing was created.
    QVERIFY(f.designer->modified());
}

// Expect: with the keep-tool flag the tool stays for the next click.
void tst_DesignerInsert::keepToolStaysActive()
{
    DesignerForm f;
    f.band("Detail", 0);
    f.designer->setKeepTool(true);
    f.designer->SetDesignState(DesignState::Label);
    f.designer->SurfaceMouseDown(Qt::LeftButton, Qt::NoModifier, nullptr, 10, 10);
    // The tool is not chosen again before this click, so VARazeraLabel2 can exist only if the
    // first insert left the tool active.
    f.designer->SurfaceMouseDown(Qt::LeftButton, Qt::NoModifier, nullptr, 100, 10);
    QVERIFY(f.form.findComponent("VARazeraLabel2"));
    QCOMPARE(f.designer->designState(), int(DesignState::Label));
}

// Expect: a rubber band selects top to bottom, then left to right, and Align left then
// moves the lower element to the upper one's Left.
void tst_DesignerInsert::rubberBandOrder()
{
    DesignerForm f;
    f.usePlainPage();
    auto *detail = f.band("Detail", 0, 200);
    // Lower is created before Upper, so the expected order cannot come from the order of creation.
    // Lower and Right share the top 30, which leaves their left edges, 20 and 150, to decide
    // between them.
    auto *lower = f.label(detail, "Lower", QRect(20, 30, 40, 10));
    f.label(detail, "Upper", QRect(80, 20, 40, 10));
    f.label(detail, "Right", QRect(150, 30, 40, 10));
    f.label(detail, "Outside", QRect(400, 30, 40, 10));
    f.designer->SurfaceMouseDown(Qt::LeftButton, Qt::NoModifier, nullptr, 10, 10);
    f.designer->SurfaceMouseMove(Qt::NoModifier, nullptr, 100, 50);
    QVERIFY(f.designer->rubberBandActive());
    QCOMPARE(f.designer->rubberBand(), QRect(QPoint(10, 10), QPoint(100, 50)).normalized());
    // Released over an element: its own pixels; the edge of Right touches the band.
    f.designer->SurfaceMouseUp(Qt::LeftButton, Qt::NoModifier, lower, 130, 10);
    QVERIFY(!f.designer->rubberBandActive());
    QCOMPARE(f.selectedNames(), QStringList({"Upper", "Lower", "Right"}));
    // Alignment follows the first selected element, which is Upper at 80, so the selection order
    // decides the result.
    f.designer->AlignLeft();
    QCOMPARE(lower->left(), 80);
}

// Expect: over two bands only the last run of elements of one parent stays selected.
void tst_DesignerInsert::rubberBandOverTwoBandsKeepsOneParent()
{
    DesignerForm f;
    f.usePlainPage();
    auto *first = f.band("First", 0, 50);
    auto *second = f.band("Second", 50, 50);
    // The order goes by the top within the parent, not on the page: B (5), A (10), C (30). The
    // parents then run Second, First, Second, and the last run holds only C. By page position, B
    // at 55 would come after A and be kept together with C.
    f.label(first, "A", QRect(10, 10, 10, 10));
    f.label(second, "B", QRect(10, 5, 10, 10));
    f.label(second, "C", QRect(10, 30, 10, 10));
    // The press is on a band with Ctrl held and still starts a rubber band. No move follows, so
    // the release point alone must set the far corner.
    f.designer->SurfaceMouseDown(Qt::LeftButton, Qt::ControlModifier, first, 0, 0);
    f.designer->SurfaceMouseUp(Qt::LeftButton, Qt::NoModifier, nullptr, 100, 99);
    QCOMPARE(f.selectedNames(), QStringList({"C"}));
}

// The four commands need at least 1, 1, 2 and 3 elements. The values in a row must keep the order
// in which the test builds its list of actual states.
void tst_DesignerInsert::commandStates_data()
{
    QTest::addColumn<int>("selected");
    QTest::addColumn<QList<bool>>("expected");   // copy, centre on band, align left, equal space
    QTest::newRow("none") << 0 << QList<bool>{false, false, false, false};
    QTest::newRow("one") << 1 << QList<bool>{true, true, false, false};
    QTest::newRow("two") << 2 << QList<bool>{true, true, true, false};
    QTest::newRow("three") << 3 << QList<bool>{true, true, true, true};
}

// Expect: commands are enabled exactly by the number of selected elements, and
// OnSelectionChanged reports that number.
void tst_DesignerInsert::commandStates()
{
    QFETCH(int, selected);
    QFETCH(QList<bool>, expected);
    DesignerForm f;
    auto *detail = f.band("Detail", 0);
    // -1 can never be a real count, so the row without a selection passes only if the handler was
    // called with 0.
    int reported = -1;
    f.designer->OnSelectionChanged.setHandler([&](TQRepDesigner *, int n) { reported = n; });
    for (int i = 0; i < 3; ++i)
        f.label(detail, QString("L%1").arg(i), QRect(10 + 30 * i, 10, 20, 10));
    // With true, SelectComponent replaces the selection, and null then leaves it empty. The calls
    // in the loop pass false to add to it.
    f.designer->SelectComponent(true, nullptr);
    for (int i = 0; i < selected; ++i)
        f.designer->SelectComponent(false, qobject_cast<TQRModelObject *>(f.form.findComponent(QString("L%1").arg(i))));
    const QList<bool> actual = {f.designer->commandEnabled(DesignerCommand::CopyToClipboard),
                                f.designer->commandEnabled(DesignerCommand::AlignParentCenterHorizontal),
                                f.designer->commandEnabled(DesignerCommand::AlignLeft),
                                f.designer->commandEnabled(DesignerCommand::AlignEqualSpaceVertical)};
    QCOMPARE(actual, expected);
    QCOMPARE(reported, selected);
}

// The text starts with the kind, followed by the component's name; as most test elements are named
// after their kind, the word appears twice. The position is left/top as placed on the band.
void tst_DesignerInsert::infoText_data()
{
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("expected");
    QTest::newRow("label") << "Label" << "Label Label  [Position: 10/20]";
    QTest::newRow("band: its type from the catalogue, no position") << "Detail" << "Band Detail (Bandtype:Detail)";
    QTest::newRow("data field with the field's label")
        << "Field" << "Datafield Field (Field:Room, Database:bookings)  [Position: 30/5]";
    QTest::newRow("expression") << "Expr" << "Expression Expr : 1+2  [Position: 0/0]";
    QTest::newRow("shape kind from the catalogue") << "Shape" << "Shape Shape (Circle)  [Position: 0/40]";
    QTest::newRow("memo before label") << "Memo" << "Memo Memo  [Position: 0/60]";
}

// Expect: the information text of one selected element, as the table of kinds gives it.
void tst_DesignerInsert::infoText()
{
    QFETCH(QString, element);
    QFETCH(QString, expected);
    DesignerForm f;
    // Supplies the dataset bookings with the field Room, which the data field row expects in its
    // text.
    TDataSource *source = f.dataSource();
    auto *detail = f.band("Detail", 0);
    detail->setBandType(QR::rbDetail);
    f.label(detail, "Label", QRect(10, 20, 10, 10));
    auto *field = f.place<TVARazeraDBText>(detail, "Field", QRect(30, 5, 10, 10));
    field->setDataSet(source->dataSet());
    field->setDataField("Room");
    f.place<TVARazeraExpr>(detail, "Expr", QRect(0, 0, 10, 10))->setExpression("1+2");
    f.place<TVARazeraShape>(detail, "Shape", QRect(0, 40, 10, 10))->setShape(QR::qrsCircle);
    f.place<TVARazeraMemo>(detail, "Memo", QRect(0, 60, 10, 10));
    f.designer->SelectComponent(true, qobject_cast<TQRModelObject *>(f.form.findComponent(element)));
    QCOMPARE(f.designer->infoText(), expected);
}

// Expect: one element shows its font; several blank what they do not share and keep a
// style button down only when all have that style.
void tst_DesignerInsert::fontState()
{
    DesignerForm f;
    auto *detail = f.band("Detail", 0);
    auto *a = f.label(detail, "A", QRect(0, 0, 10, 10));
    auto *b = f.label(detail, "B", QRect(20, 0, 10, 10));
    // Both labels are bold and share the font name, but only A is italic and only B has size 14.
    // Name and bold therefore survive the joint selection, while size goes blank and the italic
    // button comes up.
    a->font()->setStyle(Vcl::fsBold | Vcl::fsItalic);
    b->font()->setStyle(Vcl::fsBold);
    b->font()->setSize(14);
    f.designer->SelectComponent(true, a);
    QCOMPARE(f.designer->fontBoxState().name, QString("Arial"));
    QCOMPARE(f.designer->fontBoxState().size, QString("10"));
    QVERIFY(f.designer->toggleDown(DesignerCommand::FontItalic));
    f.designer->SelectComponent(false, b);
    QCOMPARE(f.designer->fontBoxState().name, QString("Arial"));
    QCOMPARE(f.designer->fontBoxState().size, QString());
    QVERIFY(f.designer->toggleDown(DesignerCommand::FontBold));
    QVERIFY(!f.designer->toggleDown(DesignerCommand::FontItalic));
    // The information text describes a single element, so it is empty for two.
    QCOMPARE(f.designer->infoText(), QString());
}

void tst_DesignerInsert::reportContextMenu_data()
{
    QTest::addColumn<bool>("scripts");
    QTest::addColumn<int>("choice");
    QTest::addColumn<QString>("expected");   // what opened
    // The choice -1 would dismiss a menu, so this row passes only if the properties open without
    // depending on a menu answer.
    QTest::newRow("without scripts: the report's properties at once") << false << -1 << "properties";
    QTest::newRow("menu, first item: properties") << true << 0 << "properties";
    // The separator "-" counts as an item: Edit is 0, the separator 1 and Scripts 2.
    QTest::newRow("menu, third item: the script editor") << true << 2 << "scripts";
    QTest::newRow("menu dismissed: nothing") << true << -1 << "";
}

// Expect: a right click on the empty report offers its properties and scripts.
void tst_DesignerInsert::reportContextMenu()
{
    QFETCH(bool, scripts);
    QFETCH(int, choice);
    QFETCH(QString, expected);
    DesignerForm f;
    f.designer->setScriptEditByUser(scripts);
    QString opened;
    QStringList offered;
    f.designer->OnShowContextMenu.setHandler([&](const QStringList &items) {
        offered = items;
        return choice;
    });
    f.designer->OnEditProperties.setHandler([&](TQRepDesigner *, Component *c, bool &) {
        // The check on the component makes sure the dialog is opened for the report itself; for
        // another component the text stays empty and the row fails.
        if (c == f.report)
            opened = "properties";
    });
    f.designer->OnEditScript.setHandler([&](TQRepDesigner *, Component *) { opened = "scripts"; });
    f.designer->SurfaceMouseDown(Qt::RightButton, Qt::NoModifier, nullptr, 100, 100);
    QCOMPARE(opened, expected);
    if (scripts)
        QCOMPARE(offered, QStringList({"Edit", "-", "Scripts"}));
}

// Expect: the data-field list has a heading per dataset and its fields with four blanks in
// front (sorted when asked); dropping a field line on a band creates a data field there.
void tst_DesignerInsert::datafieldList()
{
    DesignerForm f;
    f.dataSource();
    auto *detail = f.band("Detail", 0);
    // Sorting must be set before the refresh that builds the lines. It puts Hours before Room,
    // although Room is the first field of the dataset.
    f.designer->setDatafieldsSorted(true);
    f.designer->RefreshDatafieldWindow();
    const QStringList lines = f.designer->datafieldLines();
    // One heading and two fields. The heading is the dataset's name in capitals followed by 83
    // dashes.
    QCOMPARE(lines.size(), 3);
    QCOMPARE(lines[0], "BOOKINGS" + QString(83, '-'));
    QCOMPARE(lines.mid(1), QStringList({"    Hours", "    Room"}));
    QVERIFY(f.designer->datafieldWindowShown());

    QVERIFY(!f.designer->DropDatafield(0, detail, QPoint(5, 5)));
    QVERIFY(f.designer->DropDatafield(2, detail, QPoint(15, 25)));
    auto *field = qobject_cast<TVARazeraDBText *>(f.designer->FirstSelected());
    QVERIFY(field);
    QCOMPARE(field->dataField(), QString("Room"));
    // A dropped field is captioned with its field's label, whereas one inserted by clicking with
    // the tool starts as "ReportDBText".
    QCOMPARE(field->caption(), QString("Room"));
    // As wide as the field's label prints, 20 high.
    QCOMPARE(field->designRect(), DesignAutoSize::sizedRect(field));
    QCOMPARE(f.geometry(field), QString("15,25 %1x20").arg(field->width()));
    QVERIFY(field->width() < 60);
    QCOMPARE(field->parentPanel(), detail);

    f.designer->SetShowDatafieldListbox(false);
    QVERIFY(!f.designer->datafieldWindowShown());
}

// Supplies main(). The moc output is included after it because the Q_OBJECT class is declared in
// this source file and not in a header.
QTEST_MAIN(tst_DesignerInsert)
#include "tst_designerinsert.moc"
