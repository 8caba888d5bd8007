#include "designerfixture.h"

// The selection of one parent, its group expansion and the bounds operation with its locks
// and minimum sizes.
class tst_SelectionHandle : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerProgramClasses(); }
    void frameFollowsTheSelection();
    void aGroupSelectsTogether();
    void anotherParentStartsAfresh();
    void removeRecomputesTheFrame();
    void boundsOperation_data();
    void boundsOperation();
    void bandResizeMovesItsBottomChildren();
    void keyboardWidensEverySelectedElement();
    void keys_data();
    void keys();
    void escapeSelectsTheBand();
};

// Expect: one element at (40, 40) 60 x 20 gives the handle (38, 38) 65 x 25; clearing hides it.
void tst_SelectionHandle::frameFollowsTheSelection()
{
    DesignerForm f;
    auto *detail = f.band("Detail", 0);
    auto *a = f.label(detail, "A", QRect(40, 40, 60, 20));
    f.designer->SelectComponent(true, a);
    QCOMPARE(f.designer->handle()->frame(), QRect(38, 38, 65, 25));
    QVERIFY(f.designer->handle()->isShown());
    f.designer->SelectComponent(true, nullptr);
    QVERIFY(!f.designer->handle()->isShown());
    QCOMPARE(f.designer->handle()->count(), 0);
}

// Expect: selecting one member of a group selects every element of that parent with the same
// group number, and only those.
void tst_SelectionHandle::aGroupSelectsTogether()
{
    DesignerForm f;
    auto *detail = f.band("Detail", 0);
    auto *other = f.band("Other", 100);
    auto *a = f.label(detail, "A", QRect(10, 10, 20, 10));
    auto *b = f.label(detail, "B", QRect(50, 10, 20, 10));
    f.label(detail, "C", QRect(90, 10, 20, 10));
    auto *d = f.label(other, "D", QRect(10, 10, 20, 10));
    a->setGroupId(3);
    b->setGroupId(3);
    d->setGroupId(3);
    f.designer->SelectComponent(true, b);
    QCOMPARE(f.selectedNames(), QStringList({"B", "A"}));

    f.designer->SelectComponent(true, d);
    QCOMPARE(f.selectedNames(), QStringList({"D"}));
}

// Expect: an element of another band replaces the selection (one parent only).
void tst_SelectionHandle::anotherParentStartsAfresh()
{
    DesignerForm f;
    auto *detail = f.band("Detail", 0);
    auto *other = f.band("Other", 100);
    auto *a = f.label(detail, "A", QRect(10, 10, 20, 10));
    auto *b = f.label(detail, "B", QRect(50, 10, 20, 10));
    auto *c = f.label(other, "C", QRect(10, 10, 20, 10));
    f.designer->SelectComponent(true, a);
    f.designer->SelectComponent(false, b);
    f.designer->SelectComponent(false, c);
    QCOMPARE(f.selectedNames(), QStringList({"C"}));
    QCOMPARE(f.designer->handle()->parentPanel(), other);
}

// Expect: removing one of three selected elements shrinks the frame to the other two and
// updates the commands (equal spacing needs three).
void tst_SelectionHandle::removeRecomputesTheFrame()
{
    DesignerForm f;
    auto *detail = f.band("Detail", 0);
    auto *a = f.label(detail, "A", QRect(10, 10, 20, 10));
    auto *b = f.label(detail, "B", QRect(50, 10, 20, 10));
    auto *c = f.label(detail, "C", QRect(200, 50, 20, 10));
    for (auto *e : {a, b, c})
        f.designer->SelectComponent(false, e);
    QVERIFY(f.designer->commandEnabled(DesignerCommand::AlignEqualSpaceHorizontal));
    f.designer->handle()->RemoveFromSelection(c);
    QCOMPARE(f.selectedNames(), QStringList({"A", "B"}));
    QCOMPARE(f.designer->handle()->frame(), QRect(8, 8, 65, 15));
    QVERIFY(!f.designer->commandEnabled(DesignerCommand::AlignEqualSpaceHorizontal));
    QVERIFY(f.designer->commandEnabled(DesignerCommand::AlignLeft));
}

void tst_SelectionHandle::boundsOperation_data()
{
    QTest::addColumn<QString>("locks");   // BlockMove / BlockResize on the element
    QTest::addColumn<QRect>("newFrame");  // the handle starts at (38, 38) 65 x 25
    QTest::addColumn<QString>("expected");
    QTest::addColumn<bool>("modified");
    QTest::newRow("a move") << "" << QRect(48, 33, 65, 25) << "50,35 60x20" << true;
    QTest::newRow("BlockMove refuses a move") << "move" << QRect(48, 38, 65, 25) << "40,40 60x20" << false;
    QTest::newRow("BlockMove still lets it grow") << "move" << QRect(38, 38, 75, 25) << "40,40 70x20" << true;
    QTest::newRow("BlockResize refuses growing") << "resize" << QRect(38, 38, 75, 25) << "40,40 60x20" << false;
    QTest::newRow("BlockResize still lets it move") << "resize" << QRect(30, 38, 65, 25) << "32,40 60x20" << true;
    QTest::newRow("never below the minimum size") << "" << QRect(38, 38, 10, 10) << "40,40 7x7" << true;
}

// Expect: the bounds operation moves and sizes by the frame's difference unless a lock
// forbids it; a refused change leaves the report unmodified.
void tst_SelectionHandle::boundsOperation()
{
    QFETCH(QString, locks);
    QFETCH(QRect, newFrame);
    QFETCH(QString, expected);
    QFETCH(bool, modified);
    DesignerForm f;
    f.designer->SetMinElementWidth(7);
    f.designer->SetMinElementHeight(7);
    auto *detail = f.band("Detail", 0);
    auto *a = f.label(detail, "A", QRect(40, 40, 60, 20));
    a->setBlockMove(locks == QLatin1String("move"));
    a->setBlockResize(locks == QLatin1String("resize"));
    f.designer->SelectComponent(true, a);
    f.designer->handle()->applyFrame(newFrame);
    QCOMPARE(f.geometry(a), expected);
    QCOMPARE(f.designer->modified(), modified);
    QVERIFY(!f.designer->handle()->locked());
}

// Expect: a band 10 pixels lower moves its bottom-fixed children up by 10 (never above 0)
// and shrinks its stretching children; other children stay.
void tst_SelectionHandle::bandResizeMovesItsBottomChildren()
{
    DesignerForm f;
    auto *detail = f.band("Detail", 0, 100);
    auto *fixed = f.label(detail, "Fixed", QRect(10, 80, 20, 10));
    auto *nearTop = f.label(detail, "NearTop", QRect(40, 5, 20, 10));
    auto *stretching = f.label(detail, "Stretching", QRect(70, 10, 20, 50));
    auto *plain = f.label(detail, "Plain", QRect(100, 80, 20, 10));
    fixed->setFixBottomPosition(true);
    nearTop->setFixBottomPosition(true);
    stretching->setStretchHeightWithBand(true);
    f.designer->SelectComponent(true, detail);
    const QRect frame = f.designer->handle()->frame();
    f.designer->handle()->applyFrame(frame.adjusted(0, 0, 0, -10));
    QCOMPARE(detail->height(), 90);
    QCOMPARE(f.geometry(fixed), QString("10,70 20x10"));
    QCOMPARE(f.geometry(nearTop), QString("40,0 20x10"));
    QCOMPARE(f.geometry(stretching), QString("70,10 20x40"));
    QCOMPARE(f.geometry(plain), QString("100,80 20x10"));
}

// Expect: Shift+Right (width + KeyboardMoveX) widens both of two selected elements, and a
// resized auto-sized element stops sizing itself.
void tst_SelectionHandle::keyboardWidensEverySelectedElement()
{
    DesignerForm f;
    f.designer->setKeyboardMoveX(3);
    auto *detail = f.band("Detail", 0);
    auto *a = f.label(detail, "A", QRect(10, 10, 20, 10));
    auto *b = f.label(detail, "B", QRect(50, 30, 30, 10));
    a->setAutoSize(true);
    f.designer->SelectComponent(true, a);
    f.designer->SelectComponent(false, b);
    const QRect frame = f.designer->handle()->frame();
    f.designer->handle()->applyFrame(frame.adjusted(0, 0, f.designer->keyboardMoveX(), 0));
    QCOMPARE(f.geometry(a), QString("10,10 23x10"));
    QCOMPARE(f.geometry(b), QString("50,30 33x10"));
    QVERIFY(!a->autoSize());
}

void tst_SelectionHandle::keys_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("blockMove");
    QTest::addColumn<int>("grid");
    QTest::addColumn<QString>("expected");   // from 40,40 60x20; steps 2 and 3
    QTest::newRow("Right moves by KeyboardMoveX") << int(Qt::Key_Right) << 0 << false << 8 << "42,40 60x20";
    QTest::newRow("Ctrl+Right too") << int(Qt::Key_Right) << int(Qt::ControlModifier) << false << 8 << "42,40 60x20";
    QTest::newRow("Up by KeyboardMoveY, no snapping") << int(Qt::Key_Up) << 0 << false << 8 << "40,37 60x20";
    QTest::newRow("Shift+Left narrows") << int(Qt::Key_Left) << int(Qt::ShiftModifier) << false << 8 << "40,40 58x20";
    QTest::newRow("Shift+Down heightens") << int(Qt::Key_Down) << int(Qt::ShiftModifier) << false << 8 << "40,40 60x23";
    QTest::newRow("Ctrl+Shift+Down moves by the grid")
        << int(Qt::Key_Down) << int(Qt::ControlModifier | Qt::ShiftModifier) << false << 8 << "40,48 60x20";
    QTest::newRow("BlockMove stops the arrow") << int(Qt::Key_Right) << 0 << true << 8 << "40,40 60x20";
    QTest::newRow("BlockMove lets Shift+Right widen") << int(Qt::Key_Right) << int(Qt::ShiftModifier) << true << 8
                                                     << "40,40 62x20";
    // A grid of 0 snaps nothing; Ctrl+Shift+arrow then moves by the arrow step.
    QTest::newRow("grid 0: Ctrl+Shift+Right moves by KeyboardMoveX")
        << int(Qt::Key_Right) << int(Qt::ControlModifier | Qt::ShiftModifier) << false << 0 << "42,40 60x20";
    QTest::newRow("grid 0: Ctrl+Shift+Up moves by KeyboardMoveY")
        << int(Qt::Key_Up) << int(Qt::ControlModifier | Qt::ShiftModifier) << false << 0 << "40,37 60x20";
}

// Expect: arrow keys move and size through the bounds operation with the keyboard steps.
void tst_SelectionHandle::keys()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, blockMove);
    QFETCH(int, grid);
    QFETCH(QString, expected);
    DesignerForm f;
    f.designer->setKeyboardMoveX(2);
    f.designer->setKeyboardMoveY(3);
    f.designer->setGridSizeX(grid);
    f.designer->setGridSizeY(grid);
    auto *a = f.label(f.band("Detail", 0), "A", QRect(40, 40, 60, 20));
    a->setBlockMove(blockMove);
    f.designer->SelectComponent(true, a);
    QVERIFY(f.designer->HandleKey(key, Qt::KeyboardModifiers(modifiers)));
    QCOMPARE(f.geometry(a), expected);
}

// Expect: Escape on an element selects its band; Enter edits the one selected element.
void tst_SelectionHandle::escapeSelectsTheBand()
{
    DesignerForm f;
    auto *detail = f.band("Detail", 0);
    auto *a = f.label(detail, "A", QRect(40, 40, 60, 20));
    int edits = 0;
    f.designer->OnEditProperties.setHandler([&](TQRepDesigner *, Component *, bool &ok) {
        ++edits;
        ok = true;
    });
    f.designer->SelectComponent(true, a);
    QVERIFY(f.designer->HandleKey(Qt::Key_Return, Qt::NoModifier));
    QCOMPARE(edits, 1);
    QVERIFY(f.designer->HandleKey(Qt::Key_Escape, Qt::NoModifier));
    QCOMPARE(f.selectedNames(), QStringList({"Detail"}));
    QVERIFY(!f.designer->HandleKey(Qt::Key_Escape, Qt::NoModifier));
}

QTEST_MAIN(tst_SelectionHandle)
#include "tst_selectionhandle.moc"
