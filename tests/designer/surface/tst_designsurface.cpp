#include "dialogdriver.h"
#include "surfacefixture.h"

#include "designer/surface/designersettings.h"

#include "platform/scripteduserinteraction.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>

class tst_DesignSurface : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerProgramClasses(); }
    void handleLiesAroundTheSelection_data();
    void handleLiesAroundTheSelection();
    void clickSelectsAndDragMoves();
    void drags_data();
    void drags();
    void blockMoveStopsMovesNotSizes();
    void shrinkingABandMovesItsBottomFixedElements();
    void keys_data();
    void keys();
    void shiftClickRemovesOne();
    void walkingAndEscape();
    void ctrlASelectsTheBand();
    void ctrlDragDrawsARubberBand();
    void doubleClickAndEnterEdit();
    void contextMenu_data();
    void contextMenu();
    void suppressedContextMenuChoosesNothing();
    void shiftRightClickOpensProtection();
    void insertToolInsertsOverTheSelection();
    void optionsGridEightSnapsTheNextDrag();
    void ctrlWheelZooms();
};

// Expect: the handle lies 2 outside the elements on the left and top and 3 on the right
// and bottom, at any zoom.
void tst_DesignSurface::handleLiesAroundTheSelection_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("two");
    QTest::addColumn<QRect>("expected");   // relative to the band, at the zoom
    QTest::newRow("one at (40, 40) 60 x 20") << 100 << false << QRect(38, 38, 65, 25);
    QTest::newRow("two elements") << 100 << true << QRect(38, 8, 125, 55);
    QTest::newRow("zoom 200") << 200 << false << QRect(78, 78, 125, 45);
    QTest::newRow("two at zoom 200") << 200 << true << QRect(78, 18, 245, 105);
}

void tst_DesignSurface::handleLiesAroundTheSelection()
{
    QFETCH(int, zoom);
    QFETCH(bool, two);
    QFETCH(QRect, expected);
    SurfaceFixture f;
    auto *a = f.label("A", {40, 40, 60, 20});
    auto *b = f.label("B", {100, 10, 60, 20});
    f.surface->setZoom(zoom);
    f.select(two ? QList<TQRModelObject *>{a, b} : QList<TQRModelObject *>{a});
    QCOMPARE(f.surface->handleRect(), expected.translated(f.surface->layout().rectOf(f.band).topLeft()));
    saveScreenshot(f.surface.get(), QStringLiteral("surface-%1-%2").arg(two ? "several" : "one").arg(zoom));
}

// Expect: a press on an element selects it, and going on moving drags it along from
// where the pointer was when the selection took it (the first move).
void tst_DesignSurface::clickSelectsAndDragMoves()
{
    SurfaceFixture f;
    f.designer->setGridSizeX(1);
    f.designer->setGridSizeY(1);
    f.surface->optionsChanged();
    auto *a = f.label("A", {40, 40, 60, 20});
    const QPoint from = f.at(a, {30, 10});
    QTest::mousePress(f.surface.get(), Qt::LeftButton, {}, from);
    QCOMPARE(f.designer->SelectionList(), QList<TQRModelObject *>{a});
    QTest::mouseMove(f.surface.get(), from + QPoint(5, 2));
    QTest::mouseMove(f.surface.get(), from + QPoint(12, 6));
    QVERIFY(!f.surface->dragFeedback().isEmpty());
    QTest::mouseRelease(f.surface.get(), Qt::LeftButton, {}, from + QPoint(12, 6));
    QCOMPARE(f.rectOf(a), QRect(47, 44, 60, 20));
    QVERIFY(f.surface->dragFeedback().isEmpty());
    QVERIFY(f.designer->modified());
}

// Expect: drags on the body and the grab zones follow the drag table with the grid, Ctrl
// and Shift; a zone is grabbed on the element's own edge (within 2 pixels of it). The element is at (40, 40) 60 x 20 on the band; the handle at (38, 38) 65 x 25.
void tst_DesignSurface::drags_data()
{
    QTest::addColumn<int>("grid");
    QTest::addColumn<QPoint>("grab");   // in the element's pixels
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("grid 4, body by 5: to 44") << 4 << QPoint(30, 10) << QPoint(5, 0) << 0 << QRect(44, 40, 60, 20);
    QTest::newRow("grid 4, body by 3: stays") << 4 << QPoint(30, 10) << QPoint(3, 0) << 0 << QRect(40, 40, 60, 20);
    QTest::newRow("grid 4, Shift, body by 3: by 3")
        << 4 << QPoint(30, 10) << QPoint(3, 0) << int(Qt::ShiftModifier) << QRect(43, 40, 60, 20);
    QTest::newRow("grid 0 snaps nothing") << 0 << QPoint(30, 10) << QPoint(3, 1) << 0 << QRect(43, 41, 60, 20);
    QTest::newRow("Ctrl, right middle by 10: 20 wider, 10 left")
        << 4 << QPoint(60, 10) << QPoint(10, 0) << int(Qt::ControlModifier) << QRect(30, 40, 80, 20);
    QTest::newRow("Shift, bottom right by (30, 0): +30 and +10")
        << 4 << QPoint(60, 20) << QPoint(30, 0) << int(Qt::ShiftModifier) << QRect(40, 40, 90, 30);
    QTest::newRow("bottom middle by 8 on grid 4") << 4 << QPoint(30, 22) << QPoint(0, 8) << 0 << QRect(40, 40, 60, 28);
    QTest::newRow("top left by (-4, -4) on grid 4") << 4 << QPoint(-2, -2) << QPoint(-4, -4) << 0
                                                    << QRect(36, 36, 64, 24);
    QTest::newRow("a drag stops at the band's edge") << 1 << QPoint(30, 10) << QPoint(0, 500) << 0
                                                     << QRect(40, 109, 60, 20);
}

void tst_DesignSurface::drags()
{
    QFETCH(int, grid);
    QFETCH(QPoint, grab);
    QFETCH(QPoint, delta);
    QFETCH(int, modifiers);
    QFETCH(QRect, expected);
    SurfaceFixture f;
    f.designer->setGridSizeX(grid);
    f.designer->setGridSizeY(grid);
    f.surface->optionsChanged();
    auto *a = f.label("A", {40, 40, 60, 20});
    f.select({a});
    f.drag(f.at(a, grab), delta, Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f.rectOf(a), expected);
}

// Expect: BlockMove refuses moves by mouse and keys but lets the element be sized.
void tst_DesignSurface::blockMoveStopsMovesNotSizes()
{
    SurfaceFixture f;
    auto *a = f.label("A", {40, 40, 60, 20});
    a->setBlockMove(true);
    f.select({a});
    f.drag(f.at(a, {30, 10}), {20, 0});
    QCOMPARE(f.rectOf(a), QRect(40, 40, 60, 20));
    QTest::keyClick(f.surface.get(), Qt::Key_Right);
    QCOMPARE(f.rectOf(a), QRect(40, 40, 60, 20));
    // By a step of the program's grid (4 pixels), so that the size is not snapped.
    f.drag(f.at(a, {60, 10}), {12, 0});
    QCOMPARE(f.rectOf(a), QRect(40, 40, 72, 20));
    QTest::keyClick(f.surface.get(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(f.rectOf(a), QRect(40, 40, 73, 20));
    a->setBlockResize(true);
    QTest::keyClick(f.surface.get(), Qt::Key_Right, Qt::ShiftModifier);
    QCOMPARE(f.rectOf(a), QRect(40, 40, 73, 20));
}

// Expect: a band shrunk by 12 (three steps of the program's grid) from its bottom edge
// takes its bottom-fixed elements up by 12 (not above 0) and its stretching ones 12 lower
// in height.
void tst_DesignSurface::shrinkingABandMovesItsBottomFixedElements()
{
    SurfaceFixture f;
    auto *fixed = f.label("Fixed", {40, 90, 60, 20});
    fixed->setFixBottomPosition(true);
    auto *top = f.label("AtTop", {140, 4, 60, 20});
    top->setFixBottomPosition(true);
    auto *stretch = f.label("Stretch", {240, 10, 60, 100});
    stretch->setStretchHeightWithBand(true);
    f.select({f.band});
    f.drag(f.at(f.band, {359, 122}), {0, -12});
    QCOMPARE(f.band->height(), 108);
    QCOMPARE(fixed->top(), 78);
    QCOMPARE(top->top(), 0);
    QCOMPARE(stretch->height(), 88);
}

// Expect: the key table: arrows move by the keyboard step, Shift+arrows size, Ctrl+Shift+
// arrows move by the grid; everything selected follows.
void tst_DesignSurface::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QRect>("first");
    QTest::addColumn<QRect>("second");
    const int shift = int(Qt::ShiftModifier), ctrl = int(Qt::ControlModifier);
    QTest::newRow("Shift+Right widens both") << int(Qt::Key_Right) << shift << QRect(40, 40, 62, 20)
                                             << QRect(140, 60, 42, 10);
    QTest::newRow("Shift+Up lowers both") << int(Qt::Key_Up) << shift << QRect(40, 40, 60, 17)
                                          << QRect(140, 60, 40, 7);
    QTest::newRow("Right moves") << int(Qt::Key_Right) << 0 << QRect(42, 40, 60, 20) << QRect(142, 60, 40, 10);
    QTest::newRow("Ctrl+Left moves") << int(Qt::Key_Left) << ctrl << QRect(38, 40, 60, 20)
                                     << QRect(138, 60, 40, 10);
    QTest::newRow("Down moves by the Y step") << int(Qt::Key_Down) << 0 << QRect(40, 43, 60, 20)
                                              << QRect(140, 63, 40, 10);
    QTest::newRow("Ctrl+Shift+Right moves by the grid") << int(Qt::Key_Right) << (ctrl | shift)
                                                        << QRect(48, 40, 60, 20) << QRect(148, 60, 40, 10);
    QTest::newRow("Shift+Left narrows both")
        << int(Qt::Key_Left) << shift << QRect(40, 40, 58, 20) << QRect(140, 60, 38, 10);
}

void tst_DesignSurface::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QRect, first);
    QFETCH(QRect, second);
    SurfaceFixture f;
    f.designer->setKeyboardMoveX(2);
    f.designer->setKeyboardMoveY(3);
    f.designer->setGridSizeX(8);
    f.designer->setGridSizeY(8);
    f.surface->optionsChanged();
    auto *a = f.label("A", {40, 40, 60, 20});
    auto *b = f.label("B", {140, 60, 40, 10});
    f.select({a, b});
    QTest::keyClick(f.surface.get(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    QCOMPARE(f.rectOf(a), first);
    QCOMPARE(f.rectOf(b), second);
}

// Expect: Shift+click on one of three selected elements takes only that one out.
void tst_DesignSurface::shiftClickRemovesOne()
{
    SurfaceFixture f;
    auto *a = f.label("A", {40, 40, 60, 20});
    auto *b = f.label("B", {140, 40, 60, 20});
    auto *c = f.label("C", {240, 40, 60, 20});
    f.select({a, b, c});
    QTest::mouseClick(f.surface.get(), Qt::LeftButton, Qt::ShiftModifier, f.at(b, {30, 10}));
    QCOMPARE(f.designer->SelectionList(), (QList<TQRModelObject *>{a, c}));
}

// Expect: Tab walks to the next element, Escape selects the band that holds it.
void tst_DesignSurface::walkingAndEscape()
{
    SurfaceFixture f;
    auto *a = f.label("A", {40, 40, 60, 20});
    auto *b = f.label("B", {140, 40, 60, 20});
    f.select({a});
    QTest::keyClick(f.surface.get(), Qt::Key_Tab);
    QCOMPARE(f.designer->FirstSelected(), b);
    QTest::keyClick(f.surface.get(), Qt::Key_Escape);
    QCOMPARE(f.designer->SelectionList(), QList<TQRModelObject *>{f.band});
}

// Expect: Ctrl+A selects every element of the band that holds the selection (and of a
// selected band).
void tst_DesignSurface::ctrlASelectsTheBand()
{
    SurfaceFixture f;
    auto *a = f.label("A", {40, 40, 60, 20});
    auto *b = f.label("B", {140, 40, 60, 20});
    auto *c = f.label("C", {240, 40, 60, 20});
    f.select({b});
    QTest::keyClick(f.surface.get(), Qt::Key_A, Qt::ControlModifier);
    QCOMPARE(f.designer->handle()->count(), 3);
    f.select({f.band});
    QTest::keyClick(f.surface.get(), Qt::Key_A, Qt::ControlModifier);
    QVERIFY(f.designer->handle()->contains(a) && f.designer->handle()->contains(c));
}

// Expect: Ctrl and a drag over the band draw a rubber band and select what it touches.
void tst_DesignSurface::ctrlDragDrawsARubberBand()
{
    SurfaceFixture f;
    auto *a = f.label("A", {40, 40, 60, 20});
    auto *b = f.label("B", {140, 40, 60, 20});
    f.label("C", {400, 40, 60, 20});
    const QPoint from = f.at(f.band, {20, 20});
    QTest::mousePress(f.surface.get(), Qt::LeftButton, Qt::ControlModifier, from);
    QTest::mouseMove(f.surface.get(), from + QPoint(100, 30));
    QTest::mouseMove(f.surface.get(), from + QPoint(200, 50));
    QVERIFY(f.designer->rubberBandActive());
    QTest::mouseRelease(f.surface.get(), Qt::LeftButton, Qt::ControlModifier, from + QPoint(200, 50));
    QCOMPARE(f.designer->handle()->count(), 2);
    QVERIFY(f.designer->handle()->contains(a) && f.designer->handle()->contains(b));
}

// Expect: a double click and Enter open the element's properties; BlockEdit refuses.
void tst_DesignSurface::doubleClickAndEnterEdit()
{
    SurfaceFixture f;
    auto *a = f.label("A", {40, 40, 60, 20});
    int edits = 0;
    f.designer->OnEditProperties.setHandler([&edits](TQRepDesigner *, Component *, bool &result) {
        ++edits;
        result = true;
    });
    f.select({a});
    QTest::mouseDClick(f.surface.get(), Qt::LeftButton, {}, f.at(a, {30, 10}));
    QCOMPARE(edits, 1);
    QTest::keyClick(f.surface.get(), Qt::Key_Return);
    QCOMPARE(edits, 2);
    a->setBlockEdit(true);
    QTest::keyClick(f.surface.get(), Qt::Key_Return);
    QCOMPARE(edits, 2);
}

// Expect: the element's menu offers the Part's items for its situation, the Enabled item
// shows the element's state, and a choice runs its command.
void tst_DesignSurface::contextMenu_data()
{
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<bool>("several");
    QTest::addColumn<QStringList>("items");
    // The texts are the message catalogue's.
    const QStringList single{"Enabled", "", "Edit", "Options", "", "Bring to front", "Send to back"};
    QTest::newRow("one element") << false << false << single;
    QTest::newRow("several") << false << true << (single + QStringList{"", "Group elements"});
    QTest::newRow("a group") << true << false
                             << (single + QStringList{"", "Group elements", "Ungroup element", "Ungroup all elements"});
}

void tst_DesignSurface::contextMenu()
{
    QFETCH(bool, grouped);
    QFETCH(bool, several);
    QFETCH(QStringList, items);
    SurfaceFixture f;
    auto *a = f.label("A", {40, 40, 60, 20});
    auto *b = f.label("B", {140, 40, 60, 20});
    if (grouped) {
        a->setGroupId(7);
        b->setGroupId(7);
    }
    // A group member brings its group along.
    f.select(several ? QList<TQRModelObject *>{a, b} : QList<TQRModelObject *>{grouped ? a : b});
    QStringList shown;
    bool enabledTicked = false;
    f.surface->setPopupRunner([&](QMenu &menu, const QPoint &) -> QAction * {
        QAction *back = nullptr;
        for (QAction *action : menu.actions()) {
            shown << (action->isSeparator() ? QString() : action->text());
            if (action->text() == QLatin1String("Enabled"))
                enabledTicked = action->isChecked();
            if (action->text() == QLatin1String("Send to back"))
                back = action;
        }
        return back;
    });
    QTest::mouseClick(f.surface.get(), Qt::RightButton, {}, f.at(b, {30, 10}));
    QCOMPARE(shown, items);
    QVERIFY(enabledTicked);
    QVERIFY(f.designer->modified());
    if (!several && !grouped)
        QCOMPARE(f.band->childIndex(b), 0);
}

// Expect: a menu suppressed by OnShowPopupMenu chooses nothing (−1) and changes nothing.
void tst_DesignSurface::suppressedContextMenuChoosesNothing()
{
    SurfaceFixture f;
    auto *a = f.label("A", {40, 40, 60, 20});
    f.select({a});
    int asked = 0;
    f.surface->OnShowPopupMenu.setHandler([&asked](QMenu *, bool &show) {
        ++asked;
        show = false;
    });
    f.surface->setPopupRunner([](QMenu &menu, const QPoint &) { return menu.actions().value(0); });
    QCOMPARE(f.surface->ShowContextMenu({QStringLiteral("One"), QStringLiteral("Two")}, QPoint()), -1);
    QTest::mouseClick(f.surface.get(), Qt::RightButton, {}, f.at(a, {30, 10}));
    QCOMPARE(asked, 2);
    QVERIFY(a->enabled());
    QVERIFY(!f.designer->modified());
}

// Expect: Shift with a right click opens the protection dialog when block editing is allowed.
void tst_DesignSurface::shiftRightClickOpensProtection()
{
    SurfaceFixture f;
    f.designer->setAllowBlockEdit(true);
    auto *a = f.label("A", {40, 40, 60, 20});
    f.select({a});
    whenModal([](QDialog *d) {
        QCOMPARE(d->objectName(), QStringLiteral("BlockForm"));
        d->findChild<QCheckBox *>(QStringLiteral("DeleteCheckBox"))->setChecked(true);
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Button1")), Qt::LeftButton);
    });
    QTest::mouseClick(f.surface.get(), Qt::RightButton, Qt::ShiftModifier, f.at(a, {30, 10}));
    QVERIFY(a->blockDelete());
}

// Expect: with an insert tool a click on the selection inserts where the user clicked.
void tst_DesignSurface::insertToolInsertsOverTheSelection()
{
    SurfaceFixture f;
    auto *a = f.label("A", {40, 40, 60, 20});
    f.select({a});
    const int before = f.band->printables().size();
    f.designer->SetDesignState(DesignState::Label);
    QTest::mouseClick(f.surface.get(), Qt::LeftButton, {}, f.at(a, {30, 10}));
    QCOMPARE(f.band->printables().size(), before + 1);
}

// Expect: grid X set to 8 in the options dialog snaps the next drag to multiples of 8.
void tst_DesignSurface::optionsGridEightSnapsTheNextDrag()
{
    SurfaceFixture f;
    auto *a = f.label("A", {40, 40, 60, 20});
    whenModal([](QDialog *d) {
        d->findChild<QLineEdit *>(QStringLiteral("GridXEdit"))->setText(QStringLiteral("8"));
        QTest::mouseClick(d->findChild<QPushButton *>(QStringLiteral("Button3")), Qt::LeftButton);
    });
    QVERIFY(EditDesignerOptions(f.surface.get()));
    QCOMPARE(f.designer->gridSizeX(), 8);
    f.select({a});
    // The grid holds the handle's left (2 outside the element) at multiples of 8.
    f.drag(f.at(a, {30, 10}), {13, 0});
    QCOMPARE(a->left(), 52);
    f.drag(f.at(a, {30, 10}), {7, 0});
    QCOMPARE(a->left(), 52);
}

// Expect: Ctrl and the wheel zoom the report; the page grows with it.
void tst_DesignSurface::ctrlWheelZooms()
{
    SurfaceFixture f;
    const QSize before = f.surface->sizeHint();
    QWheelEvent up(QPointF(50, 50), f.surface->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
                   Qt::ControlModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(f.surface.get(), &up);
    QCOMPARE(f.report->zoom(), 110);
    QVERIFY(f.surface->sizeHint().width() > before.width());
}

QTEST_MAIN(tst_DesignSurface)
#include "tst_designsurface.moc"
