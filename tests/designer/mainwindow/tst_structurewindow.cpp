#include "smallreportwindow.h"

#include "designer/engine/qrepdesigner.h"
#include "designer/mainwindow/reportdesignerform.h"
#include "designer/structure/structuretreemodel.h"
#include "designer/structure/structurewindow.h"
#include "designer/surface/designsurface.h"
#include "designer/surface/reportrun.h"
#include "dialogdriver.h"
#include "programfixture.h"

#include "core/form.h"
#include "engine/page/pagemodel.h"
#include "engine/units.h"

#include <QAction>
#include <QMimeData>
#include <QTest>
#include <QTreeView>

#include <memory>

// The structure window beside the page: the report's bands in print order with their
// elements, selection in step with the page both ways, a drag of elements onto another
// band as one undo step, and what does not print or is protected shown as such.
class tst_StructureWindow : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void listsBandsInPrintOrder();
    void selectionGoesBothWays();
    void dragMovesElementToAnotherBand();
    void protectedElementIsNotMoved();
    void hiddenAndLockedAreShown_data();
    void hiddenAndLockedAreShown();
    void followsChangesAndKeepsFolds();
    void viewMenuAndSettingsKeepItShown();
};

namespace {

StructureTreeModel *modelOf(TReportDesignerForm *w)
{
    return w->structureWindow()->model();
}

template <typename T = TQRModelObject>
T *find(TReportDesignerForm *w, const char *name)
{
    return qobject_cast<T *>(w->document()->form()->findComponent(QString::fromLatin1(name)));
}

// The tree as lines: a band's name, its elements' names indented.
QStringList treeLines(TReportDesignerForm *w)
{
    StructureTreeModel *model = modelOf(w);
    QStringList lines;
    for (int row = 0; row < model->rowCount(); ++row) {
        const QModelIndex band = model->index(row, 0);
        lines << model->objectAt(band)->name();
        for (int child = 0; child < model->rowCount(band); ++child)
            lines << QStringLiteral("  ") + model->objectAt(model->index(child, 0, band))->name();
    }
    return lines;
}

TVARazeraBand *addBand(TReportDesignerForm *w, const char *name, QR::TQRBandType type, double height)
{
    auto *band = new TVARazeraBand(w->document()->form());
    band->setName(QString::fromLatin1(name));
    band->setBandType(type);
    band->setParentPanel(w->document()->report());
    band->setDesignHeight(height);
    return band;
}

// The window's tree once the report's last change is shown.
void settle()
{
    QCoreApplication::processEvents();
    QCoreApplication::processEvents();
}

// The window on the screen with its tree read.
bool onScreen(TReportDesignerForm *w)
{
    const bool exposed = QTest::qWaitForWindowExposed(w);
    settle();
    return exposed;
}

void clickRow(QTreeView *tree, const QModelIndex &row, Qt::KeyboardModifiers modifiers = {})
{
    tree->scrollTo(row);
    QTest::mouseClick(tree->viewport(), Qt::LeftButton, modifiers, tree->visualRect(row).center());
}

// The drop of `elements`' rows on `band`'s row, as the tree view makes it when the user
// lets go of a drag there.
bool dropOn(TReportDesignerForm *w, const QList<TQRModelObject *> &elements, TQRModelObject *band)
{
    StructureTreeModel *model = modelOf(w);
    QModelIndexList rows;
    for (TQRModelObject *e : elements)
        rows << model->indexOf(e);
    std::unique_ptr<QMimeData> data(model->mimeData(rows));
    const QModelIndex target = model->indexOf(band);
    return data && model->canDropMimeData(data.get(), Qt::MoveAction, -1, -1, target)
        && model->dropMimeData(data.get(), Qt::MoveAction, -1, -1, target);
}

// Where the text `caption` prints on the first page of a run of the report, in design
// pixels; empty when it does not print there.
QRectF printedAt(TReportDesignerForm *w, const QString &caption)
{
    PageModel pages;
    if (!ReportRun::fillCopy(w->designer(), pages) || pages.pageCount() < 1)
        return {};
    const double scale = PageUnits::toDesignPixels(1);
    for (const DrawItem &item : pages.page(0).items)
        if (item.kind == DrawKind::Text && item.text == caption)
            return QRectF(item.rect.left() * scale, item.rect.top() * scale, item.rect.width() * scale,
                          item.rect.height() * scale);
    return {};
}

} // namespace

// Expect: bands in the order they print (page header, title and its child, detail,
// page footer), whatever their order on the form; each band's elements from the top,
// then from the left; every row says kind, name and what it shows.
void tst_StructureWindow::listsBandsInPrintOrder()
{
    ProgramFixture program;
    REQUIRE_PROGRAM(program);
    TReportDesignerForm *w = OpenSmallReportWindow(program);
    addBand(w, "PageFooter1", QR::rbPageFooter, 20);
    addBand(w, "PageHeader1", QR::rbPageHeader, 20);
    auto *child = new TVARazeraChildBand(w->document()->form());
    child->setName(QStringLiteral("TitleChild"));
    child->setParentPanel(w->document()->report());
    child->setParentBand(find<TQRCustomBand>(w, "TitleBand1"));
    child->setDesignHeight(20);
    settle();

    QCOMPARE(treeLines(w), QStringList({"PageHeader1", "TitleBand1", "  Heading", "TitleChild", "DetailBand1",
                                        "  RoomLabel", "  PriceExpr", "  DateField", "  LockedLabel", "  Frame",
                                        "PageFooter1"}));
    StructureTreeModel *model = modelOf(w);
    QCOMPARE(model->data(model->indexOf(find(w, "RoomLabel"))).toString(), QStringLiteral("Label RoomLabel (Room)"));
    QCOMPARE(model->data(model->indexOf(find(w, "PriceExpr"))).toString(), QStringLiteral("Expression PriceExpr (2 * 21)"));
    QCOMPARE(model->data(model->indexOf(find(w, "TitleChild"))).toString(), QStringLiteral("Child band TitleChild"));
    QCOMPARE(model->data(model->indexOf(find(w, "PageHeader1"))).toString(), QStringLiteral("Page header PageHeader1"));
    QVERIFY(w->structureWindow()->isVisible());
    QCOMPARE(w->structureWindow()->windowTitle(), QStringLiteral("Report structure"));
    w->document()->setModified(false);
}

// Expect: clicking rows selects those elements on the page (Ctrl adds one, Shift a run);
// selecting on the page selects their rows; rows of two bands leave the page with one
// band's elements, and the rows show what the page took.
void tst_StructureWindow::selectionGoesBothWays()
{
    ProgramFixture program;
    REQUIRE_PROGRAM(program);
    TReportDesignerForm *w = OpenSmallReportWindow(program);
    QVERIFY(onScreen(w));
    QTreeView *tree = w->structureWindow()->tree();
    StructureTreeModel *model = modelOf(w);
    TQRepDesigner *engine = w->designer();
    const auto selectedRows = [&] {
        QStringList names;
        for (const QModelIndex &row : tree->selectionModel()->selectedRows(0))
            names << model->objectAt(row)->name();
        names.sort();
        return names;
    };
    const auto pageSelection = [&] {
        QStringList names;
        for (TQRModelObject *e : engine->SelectionList())
            names << e->name();
        names.sort();
        return names;
    };

    clickRow(tree, model->indexOf(find(w, "PriceExpr")));
    QCOMPARE(pageSelection(), QStringList({"PriceExpr"}));
    clickRow(tree, model->indexOf(find(w, "LockedLabel")), Qt::ControlModifier);
    QCOMPARE(pageSelection(), QStringList({"LockedLabel", "PriceExpr"}));
    clickRow(tree, model->indexOf(find(w, "RoomLabel")));
    clickRow(tree, model->indexOf(find(w, "DateField")), Qt::ShiftModifier);
    QCOMPARE(pageSelection(), QStringList({"DateField", "PriceExpr", "RoomLabel"}));
    QVERIFY(!w->surface()->handleRect().isEmpty());

    // On the page: a click on the heading selects it alone, and its row.
    const QRect heading = w->surface()->layout().rectOf(find(w, "Heading"));
    QTest::mouseClick(w->surface(), Qt::LeftButton, {}, heading.center());
    QCOMPARE(pageSelection(), QStringList({"Heading"}));
    QCOMPARE(selectedRows(), QStringList({"Heading"}));
    engine->SelectComponent(true, find(w, "Frame"));
    engine->SelectComponent(false, find(w, "RoomLabel"));
    QCOMPARE(selectedRows(), QStringList({"Frame", "RoomLabel"}));

    // A band's row selects the band; a row of another band then starts afresh.
    clickRow(tree, model->indexOf(find(w, "TitleBand1")));
    QCOMPARE(pageSelection(), QStringList({"TitleBand1"}));
    clickRow(tree, model->indexOf(find(w, "RoomLabel")), Qt::ControlModifier);
    QCOMPARE(pageSelection(), QStringList({"RoomLabel"}));
    QCOMPARE(selectedRows(), QStringList({"RoomLabel"}));

    engine->SelectComponent(true, nullptr);
    QCOMPARE(selectedRows(), QStringList());
    w->document()->setModified(false);
}

// Expect: dropping a label's row on another band's row moves it there as one undo step
// that marks the report modified, keeping its place in the band as far as it fits; it
// then prints in the new band where the page shows it; Undo puts it back.
void tst_StructureWindow::dragMovesElementToAnotherBand()
{
    ProgramFixture program;
    REQUIRE_PROGRAM(program);
    TReportDesignerForm *w = OpenSmallReportWindow(program);
    settle();
    TQRepDesigner *engine = w->designer();
    w->document()->setModified(false);
    const int undoSteps = engine->undoCount();
    auto *room = find(w, "RoomLabel");
    auto *date = find(w, "DateField");
    auto *title = find<TQRCustomBand>(w, "TitleBand1");
    date->setDesignTop(30);   // 30 + 17 in a band of 48 fits; 40 + 17 would not

    QVERIFY(dropOn(w, {room, date}, title));
    QCOMPARE(room->parentPanel(), title);
    QCOMPARE(date->parentPanel(), title);
    QCOMPARE(room->designRect().topLeft(), QPointF(48, 4));
    QCOMPARE(date->designRect().topLeft(), QPointF(320, 30));
    QVERIFY(w->document()->isModified());
    QCOMPARE(engine->undoCount(), undoSteps + 1);
    QCOMPARE(engine->SelectionList(), QList<TQRModelObject *>({room, date}));
    settle();
    QCOMPARE(treeLines(w).mid(0, 4), QStringList({"TitleBand1", "  RoomLabel", "  Heading", "  DateField"}));

    // What prints: the label lies in the title band, where the page shows it.
    const QRectF printed = printedAt(w, QStringLiteral("Room"));
    QVERIFY(!printed.isEmpty());
    const QRect shown = w->surface()->layout().rectOf(room).translated(-w->surface()->layout().pageRect().topLeft());
    QVERIFY2(qAbs(printed.left() - shown.left()) <= 1 && qAbs(printed.top() - shown.top()) <= 1,
             qPrintable(QStringLiteral("shown at %1,%2, printed at %3,%4")
                            .arg(shown.left()).arg(shown.top()).arg(printed.left()).arg(printed.top())));
    QVERIFY(QRectF(w->surface()->layout().rectOf(title)).contains(QRectF(w->surface()->layout().rectOf(room))));

    // An element taller than the rest of the band moves up, as far as it must.
    auto *frame = find(w, "Frame");
    frame->setDesignTop(47);
    QVERIFY(dropOn(w, {frame}, title));
    QCOMPARE(frame->designRect().top(), 46.0);

    engine->Undo();
    settle();
    QCOMPARE(find(w, "Frame")->parentPanel(), find(w, "DetailBand1"));
    engine->Undo();
    settle();
    QCOMPARE(find(w, "RoomLabel")->parentPanel(), find(w, "DetailBand1"));
    QCOMPARE(find(w, "RoomLabel")->designRect().topLeft(), QPointF(48, 4));
    QCOMPARE(treeLines(w).mid(0, 3), QStringList({"TitleBand1", "  Heading", "DetailBand1"}));
    // A drop on the band the element is already on is no move.
    QVERIFY(!dropOn(w, {find(w, "RoomLabel")}, find(w, "DetailBand1")));
    w->document()->setModified(false);
}

// Expect: a drag that holds an element protected against moving moves nothing, records
// no undo step, leaves the report unmodified and says why in the status line, as a
// refused drag on the page does.
void tst_StructureWindow::protectedElementIsNotMoved()
{
    ProgramFixture program;
    REQUIRE_PROGRAM(program);
    TReportDesignerForm *w = OpenSmallReportWindow(program);
    settle();
    auto *room = find<TVARazeraLabel>(w, "RoomLabel");
    room->setBlockMove(true);
    w->document()->setModified(false);
    const int undoSteps = w->designer()->undoCount();

    QVERIFY(!dropOn(w, {find(w, "PriceExpr"), room}, find(w, "TitleBand1")));
    QCOMPARE(room->parentPanel(), find(w, "DetailBand1"));
    QCOMPARE(find(w, "PriceExpr")->parentPanel(), find(w, "DetailBand1"));
    QVERIFY(!w->document()->isModified());
    QCOMPARE(w->designer()->undoCount(), undoSteps);
    QCOMPARE(w->statusMessage(), QStringLiteral("RoomLabel is protected against moving."));
}

void tst_StructureWindow::hiddenAndLockedAreShown_data()
{
    QTest::addColumn<QString>("change");   // what the user did to the small report
    QTest::addColumn<QString>("row");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("locked");
    QTest::newRow("an element as it is") << "" << "RoomLabel" << false << false;
    QTest::newRow("protected against editing") << "" << "LockedLabel" << false << true;
    QTest::newRow("protected against deleting") << "block delete" << "PriceExpr" << false << true;
    QTest::newRow("switched off") << "disable" << "PriceExpr" << true << false;
    QTest::newRow("band switched off") << "band off" << "DetailBand1" << true << false;
    QTest::newRow("element of a band switched off") << "band off" << "RoomLabel" << true << false;
    QTest::newRow("child of no band") << "orphan child" << "LooseChild" << true << false;
    QTest::newRow("second title") << "second title" << "TitleBand2" << true << false;
    QTest::newRow("first title still prints") << "second title" << "TitleBand1" << false << false;
}

// Expect: what does not print is greyed and marked hidden, a protected element carries
// the lock mark; the others neither.
void tst_StructureWindow::hiddenAndLockedAreShown()
{
    QFETCH(QString, change);
    QFETCH(QString, row);
    QFETCH(bool, hidden);
    QFETCH(bool, locked);
    ProgramFixture program;
    REQUIRE_PROGRAM(program);
    TReportDesignerForm *w = OpenSmallReportWindow(program);
    if (change == QLatin1String("block delete"))
        find<TVARazeraExpr>(w, "PriceExpr")->setBlockDelete(true);
    else if (change == QLatin1String("disable"))
        find(w, "PriceExpr")->setProperty("Enabled", false);
    else if (change == QLatin1String("band off"))
        find<TVARazeraBand>(w, "DetailBand1")->setEditorEnabled(false);
    else if (change == QLatin1String("orphan child")) {
        auto *child = new TVARazeraChildBand(w->document()->form());
        child->setName(QStringLiteral("LooseChild"));
        child->setParentPanel(w->document()->report());
        child->setDesignHeight(20);
    } else if (change == QLatin1String("second title")) {
        addBand(w, "TitleBand2", QR::rbTitle, 20);
    }
    w->structureWindow()->rebuild();

    StructureTreeModel *model = modelOf(w);
    const QModelIndex index = model->indexOf(find(w, qPrintable(row)));
    QVERIFY(index.isValid());
    QCOMPARE(model->data(index, StructureTreeModel::HiddenRole).toBool(), hidden);
    QCOMPARE(model->data(index, StructureTreeModel::LockedRole).toBool(), locked);
    QCOMPARE(model->data(index, Qt::ForegroundRole).isValid(), hidden);
    QCOMPARE(!model->data(index.siblingAtColumn(1), Qt::DecorationRole).value<QIcon>().isNull(), locked);
    QCOMPARE(model->data(index, Qt::ToolTipRole).toString().contains(QStringLiteral("Does not print")), hidden);
    saveScreenshot(w->structureWindow(), QStringLiteral("structure-%1").arg(QString::fromLatin1(QTest::currentDataTag())));
    w->document()->setModified(false);
}

// Expect: the tree follows an insert, a rename, a delete, Undo, a load and New by itself,
// and a band the user folded stays folded through all of them.
void tst_StructureWindow::followsChangesAndKeepsFolds()
{
    ProgramFixture program;
    REQUIRE_PROGRAM(program);
    TReportDesignerForm *w = OpenSmallReportWindow(program);
    QVERIFY(onScreen(w));
    QTreeView *tree = w->structureWindow()->tree();
    StructureTreeModel *model = modelOf(w);
    const auto folded = [&](const char *band) { return !tree->isExpanded(model->indexOf(find(w, band))); };
    tree->collapse(model->indexOf(find(w, "TitleBand1")));
    QVERIFY(folded("TitleBand1"));

    // Insert with the palette's label tool, as a click on the detail band does.
    w->designer()->SetDesignState(DesignState::Label);
    program.ui()->setFailureHandler({});
    whenModal([](QDialog *dialog) { dialog->accept(); });
    const QRect detail = w->surface()->layout().rectOf(find(w, "DetailBand1"));
    QTest::mouseClick(w->surface(), Qt::LeftButton, {}, detail.topLeft() + QPoint(600, 20));
    settle();
    QTRY_COMPARE(treeLines(w).size(), 9);
    TQRModelObject *inserted = w->designer()->FirstSelected();
    QVERIFY(inserted);
    QCOMPARE(tree->selectionModel()->selectedRows(0), QModelIndexList({model->indexOf(inserted)}));

    inserted->setName(QStringLiteral("NewLabel"));
    settle();
    QVERIFY(treeLines(w).contains(QStringLiteral("  NewLabel")));
    w->designer()->DeleteSelection();
    settle();
    QVERIFY(!treeLines(w).contains(QStringLiteral("  NewLabel")));
    w->designer()->Undo();
    settle();
    QVERIFY(treeLines(w).contains(QStringLiteral("  NewLabel")));
    QVERIFY(folded("TitleBand1"));
    QVERIFY(!folded("DetailBand1"));

    const QString file = program.filePath(QStringLiteral("Reports/structure.QR2"));
    QVERIFY(w->document()->save(file));
    QVERIFY(w->openReportFile(file));
    settle();
    QVERIFY(treeLines(w).contains(QStringLiteral("  NewLabel")));
    QVERIFY(folded("TitleBand1"));

    program.ui()->answerMessage(UserInteraction::Answer::Cancel);   // none asked: not modified
    whenModal([](QDialog *wizard) { wizard->reject(); });
    QVERIFY(w->newReport());
    settle();
    QCOMPARE(treeLines(w), QStringList());
}

// Expect: View ▸ "Report structure" shows and hides the window, its own close button
// takes the tick away, and the next window opens as the last one was left.
void tst_StructureWindow::viewMenuAndSettingsKeepItShown()
{
    ProgramFixture program;
    REQUIRE_PROGRAM(program);
    {
        DesignerWindow w = program.newDesignerWindow();
        w->show();
        QAction *toggle = w->findChild<QAction *>(QStringLiteral("ReportStructureMI"));
        QVERIFY(toggle);
        QCOMPARE(toggle->text(), QStringLiteral("Report structure"));
        QVERIFY(toggle->isChecked());
        QVERIFY(w->structureWindow()->isVisible());
        toggle->trigger();
        QVERIFY(!w->structureWindow()->isVisible());
        toggle->trigger();
        QVERIFY(w->structureWindow()->isVisible());
        w->structureWindow()->close();
        QVERIFY(!toggle->isChecked());
        QVERIFY(w->close());
    }
    QVERIFY(program.readFile(QStringLiteral("VARAZERA.INI")).contains(QStringLiteral("Structure=0")));
    DesignerWindow again = program.newDesignerWindow();
    again->show();
    QVERIFY(!again->structureWindow()->isVisible());
    QVERIFY(!again->findChild<QAction *>(QStringLiteral("ReportStructureMI"))->isChecked());
}

QTEST_MAIN(tst_StructureWindow)
#include "tst_structurewindow.moc"
