#include "designerfixture.h"

#include <QAction>
#include <QToolButton>

#include <functional>

// The commands on the selection: arrangement, spacing, centring on the band, z-order,
// delete, grouping and the Tab order.
class tst_DesignerCommands : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerProgramClasses(); }
    void arrangement_data();
    void arrangement();
    void arrangementNeedsTwo();
    void equalSpacing_data();
    void equalSpacing();
    void centreOnBand();
    void zOrder();
    void deleteSelection_data();
    void deleteSelection();
    void deleteSkipsProtectedElementsAndAsksTheHost();
    void grouping();
    void tabOrder_data();
    void tabOrder();
    void fontCommands();
    void elementContextMenu_data();
    void elementContextMenu();
    void boundControls();
};

namespace {

using Command = std::function<void(TQRepDesigner *)>;

Command command(const QString &name)
{
    static const QHash<QString, Command> commands = {
        {"AlignLeft", &TQRepDesigner::AlignLeft},
        {"AlignRight", &TQRepDesigner::AlignRight},
        {"AlignTop", &TQRepDesigner::AlignTop},
        {"AlignBottom", &TQRepDesigner::AlignBottom},
        {"CenterHorizontal", &TQRepDesigner::CenterHorizontal},
        {"CenterVertical", &TQRepDesigner::CenterVertical},
        {"EqualSpaceHorizontal", &TQRepDesigner::EqualSpaceHorizontal},
        {"EqualSpaceVertical", &TQRepDesigner::EqualSpaceVertical},
    };
    return commands.value(name);
}

} // namespace

void tst_DesignerCommands::arrangement_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QString>("expected");   // E1; E2 (the reference R stays at 10,10 21x20)
    // R (10, 10) 21 x 20 is element 0; E1 (50, 40) 10 x 10; E2 (100, 70) 30 x 5.
    QTest::newRow("align left") << "AlignLeft" << "10,40 10x10; 10,70 30x5";
    QTest::newRow("align right: right edges meet R's") << "AlignRight" << "21,40 10x10; 1,70 30x5";
    QTest::newRow("align top") << "AlignTop" << "50,10 10x10; 100,10 30x5";
    QTest::newRow("align bottom") << "AlignBottom" << "50,20 10x10; 100,25 30x5";
    QTest::newRow("centre horizontally: R.Width 21 gives R.Left + 10 - 5")
        << "CenterHorizontal" << "15,40 10x10; 5,70 30x5";
    QTest::newRow("centre vertically: halves truncated") << "CenterVertical" << "50,15 10x10; 100,18 30x5";
}

// Expect: only the elements after the reference move, by the Part's integer arithmetic;
// the whole command is one undo step.
void tst_DesignerCommands::arrangement()
{
    QFETCH(QString, command);
    QFETCH(QString, expected);
    DesignerForm f;
    auto *detail = f.band("Detail", 0, 200);
    auto *r = f.label(detail, "R", QRect(10, 10, 21, 20));
    auto *e1 = f.label(detail, "E1", QRect(50, 40, 10, 10));
    auto *e2 = f.label(detail, "E2", QRect(100, 70, 30, 5));
    for (auto *e : {r, e1, e2})
        f.designer->SelectComponent(false, e);
    ::command(command)(f.designer);
    QCOMPARE(f.geometry(e1) + "; " + f.geometry(e2), expected);
    QCOMPARE(f.geometry(r), QString("10,10 21x20"));
    QVERIFY(f.designer->modified());
    f.designer->Undo();
    QVERIFY(!f.designer->canUndo());
}

// Expect: with one element selected nothing moves and nothing is marked.
void tst_DesignerCommands::arrangementNeedsTwo()
{
    DesignerForm f;
    auto *detail = f.band("Detail", 0);
    auto *r = f.label(detail, "R", QRect(10, 10, 21, 20));
    f.designer->SelectComponent(true, r);
    f.designer->AlignRight();
    f.designer->EqualSpaceHorizontal();
    QVERIFY(!f.designer->modified());
}

void tst_DesignerCommands::equalSpacing_data()
{
    QTest::addColumn<QString>("command");
    QTest::addColumn<QList<int>>("positions");   // of A, B, C, selected in this order
    QTest::addColumn<QList<int>>("expected");
    QTest::newRow("10, 20, 31: step 10") << "EqualSpaceHorizontal" << QList<int>{10, 20, 31} << QList<int>{10, 20, 30};
    QTest::newRow("selection order, not position order")
        << "EqualSpaceHorizontal" << QList<int>{90, 10, 40} << QList<int>{10, 50, 90};
    QTest::newRow("vertical") << "EqualSpaceVertical" << QList<int>{5, 70, 36} << QList<int>{5, 37, 69};
}

// Expect: only left (top) edges are spaced, whatever the widths; the i-th selected element
// gets lo + step × i.
void tst_DesignerCommands::equalSpacing()
{
    QFETCH(QString, command);
    QFETCH(QList<int>, positions);
    QFETCH(QList<int>, expected);
    DesignerForm f;
    auto *detail = f.band("Detail", 0, 200);
    const bool vertical = command == QLatin1String("EqualSpaceVertical");
    QList<TVARazeraLabel *> labels;
    const int widths[] = {50, 7, 23};   // uneven widths do not matter
    for (int i = 0; i < 3; ++i) {
        const QRect r = vertical ? QRect(10 * i, positions[i], widths[i], 10) : QRect(positions[i], 10 * i, widths[i], 10);
        labels.append(f.label(detail, QString("L%1").arg(i), r));
        f.designer->SelectComponent(false, labels.last());
    }
    ::command(command)(f.designer);
    QList<int> actual;
    for (auto *l : labels)
        actual.append(vertical ? l->top() : l->left());
    QCOMPARE(actual, expected);
    QCOMPARE(labels[1]->width(), 7);
}

// Expect: the selection's frame is centred on the band (halves to the even number); a
// selected band does not centre horizontally.
void tst_DesignerCommands::centreOnBand()
{
    DesignerForm f;
    f.usePlainPage();
    auto *detail = f.band("Detail", 0, 100);
    auto *a = f.label(detail, "A", QRect(10, 10, 60, 20));
    f.designer->SelectComponent(true, a);
    f.designer->ParentCenterHorizontal();   // frame 65 wide: (600 - 65) / 2 = 267.5 -> 268
    QCOMPARE(f.geometry(a), QString("270,10 60x20"));
    f.designer->ParentCenterVertical();     // 100 div 2 - 25 div 2 = 38
    QCOMPARE(f.geometry(a), QString("270,40 60x20"));

    f.designer->SelectComponent(true, detail);
    f.designer->SetModified(false);
    f.designer->ParentCenterHorizontal();
    QCOMPARE(f.geometry(detail), QString("0,0 600x100"));
    QVERIFY(!f.designer->modified());
}

// Expect: the selected elements go to the front (back) of their band in selection order.
void tst_DesignerCommands::zOrder()
{
    DesignerForm f;
    auto *detail = f.band("Detail", 0);
    auto *a = f.label(detail, "A", QRect(0, 0, 10, 10));
    auto *b = f.label(detail, "B", QRect(0, 0, 10, 10));
    auto *c = f.label(detail, "C", QRect(0, 0, 10, 10));
    auto names = [&] {
        QStringList list;
        for (auto *child : detail->children())
            list.append(child->name());
        return list.join(',');
    };
    f.designer->SelectComponent(true, b);
    f.designer->SelectComponent(false, a);
    f.designer->BringToFront();
    QCOMPARE(names(), QString("C,B,A"));
    f.designer->SendToBack();
    QCOMPARE(names(), QString("A,B,C"));
    Q_UNUSED(c);
}

void tst_DesignerCommands::deleteSelection_data()
{
    QTest::addColumn<QString>("selected");
    QTest::addColumn<bool>("blockDelete");
    QTest::addColumn<int>("answer");         // -1: no question expected
    QTest::addColumn<QString>("question");
    QTest::addColumn<QString>("remaining");
    QTest::newRow("protected band: nothing happens, nothing asked") << "Detail" << true << -1 << "" << "Detail,Child,A";
    QTest::newRow("band: asked, refused") << "Detail" << false << int(UserInteraction::Answer::Cancel)
                                          << "Delete selected band and all elements on it?" << "Detail,Child,A";
    QTest::newRow("band: asked, confirmed; its element goes with it")
        << "Detail" << false << int(UserInteraction::Answer::Ok) << "Delete selected band and all elements on it?" << "Child";
    QTest::newRow("two bands: the plural question") << "Detail,Child" << false << int(UserInteraction::Answer::Ok)
                                                    << "Delete all selected bands?" << "";
    QTest::newRow("an element: no question") << "A" << false << -1 << "" << "Detail,Child";
}

// Expect: a band delete asks first (unless protected, then nothing at all), takes its
// elements along and leaves no child band pointing at it.
void tst_DesignerCommands::deleteSelection()
{
    QFETCH(QString, selected);
    QFETCH(bool, blockDelete);
    QFETCH(int, answer);
    QFETCH(QString, question);
    QFETCH(QString, remaining);
    DesignerForm f;
    auto *detail = f.band("Detail", 0);
    detail->setBlockDelete(blockDelete);
    auto *child = f.place<TVARazeraChildBand>(f.report, "Child", QRect(0, 100, 600, 50));
    child->setParentBand(detail);
    f.label(detail, "A", QRect(0, 0, 10, 10));
    for (const QString &name : selected.split(','))
        f.designer->SelectComponent(false, qobject_cast<TQRModelObject *>(f.form.findComponent(name)));
    if (answer >= 0)
        f.questions.answerMessage(UserInteraction::Answer(answer));
    f.designer->DeleteSelection();
    QStringList left;
    for (auto *name : {"Detail", "Child", "A"})
        if (f.form.findComponent(name))
            left.append(name);
    QCOMPARE(left.join(','), remaining);
    QCOMPARE(f.questions.messageTexts().join('|'), question);
    QVERIFY(f.unexpected.isEmpty());
    if (!f.form.findComponent("Detail"))
        QCOMPARE(child->parentBand(), nullptr);
}

// Expect: BlockDelete keeps one element of a selection, and OnDeleteElement may keep
// another; the rest goes and the selection is empty.
void tst_DesignerCommands::deleteSkipsProtectedElementsAndAsksTheHost()
{
    DesignerForm f;
    auto *detail = f.band("Detail", 0);
    auto *a = f.label(detail, "A", QRect(0, 0, 10, 10));
    auto *b = f.label(detail, "B", QRect(20, 0, 10, 10));
    auto *c = f.label(detail, "C", QRect(40, 0, 10, 10));
    a->setBlockDelete(true);
    QStringList asked;
    f.designer->OnDeleteElement.setHandler([&](TQRepDesigner *, Component *e, bool &doDelete) {
        asked.append(e->name());
        doDelete = e->name() != QLatin1String("B");
    });
    for (auto *e : {a, b, c})
        f.designer->SelectComponent(false, e);
    f.designer->DeleteSelection();
    QCOMPARE(asked, QStringList({"B", "C"}));
    QVERIFY(f.form.findComponent("A") && f.form.findComponent("B") && !f.form.findComponent("C"));
    QCOMPARE(f.designer->handle()->count(), 0);
    QVERIFY(f.designer->modified());
}

// Expect: grouping gives the selection a new number each time, marks the report modified,
// and a click on one member then selects the group.
void tst_DesignerCommands::grouping()
{
    DesignerForm f;
    auto *detail = f.band("Detail", 0);
    auto *a = f.label(detail, "A", QRect(0, 0, 10, 10));
    auto *b = f.label(detail, "B", QRect(20, 0, 10, 10));
    auto *c = f.label(detail, "C", QRect(40, 0, 10, 10));
    f.designer->SelectComponent(true, c);
    f.designer->GroupSelection();
    f.designer->SelectComponent(true, a);
    f.designer->SelectComponent(false, b);
    f.designer->GroupSelection();
    QCOMPARE(c->groupId(), 1);
    QCOMPARE(a->groupId(), 2);
    QCOMPARE(b->groupId(), 2);
    QVERIFY(f.designer->modified());
    f.designer->SelectComponent(true, nullptr);
    f.designer->SurfaceMouseDown(Qt::LeftButton, Qt::NoModifier, b, 1, 1);
    QCOMPARE(f.selectedNames(), QStringList({"B", "A"}));
}

void tst_DesignerCommands::tabOrder_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QString>("expected");
    // Bands top to bottom: Title (T1), Empty, Detail (Q, P, R in reading order), Hidden
    // (BlockSelection), Summary (S); OnReport lies directly on the report.
    QTest::newRow("band: its first child by Top, then Left") << "Detail" << true << "Q";
    QTest::newRow("element: the next in reading order") << "Q" << true << "P";
    QTest::newRow("last of a band: the next band, skipping a blocked one") << "R" << true << "Summary";
    QTest::newRow("an empty band is a stop; then the next band") << "Empty" << true << "Detail";
    QTest::newRow("last of the lowest band wraps to the topmost band") << "S" << true << "Title";
    QTest::newRow("on the report: itself") << "OnReport" << true << "OnReport";
    QTest::newRow("back: the previous element") << "P" << false << "Q";
    QTest::newRow("back from the first element: its band") << "Q" << false << "Detail";
    QTest::newRow("back from a band: the last child of the band above") << "Summary" << false << "R";
    QTest::newRow("back from a band under an empty band: that band") << "Detail" << false << "Empty";
    QTest::newRow("back from the topmost band wraps to the lowest") << "Title" << false << "S";
    QTest::newRow("back on the report: itself") << "OnReport" << false << "OnReport";
}

// Expect: Tab and Shift+Tab walk bands and elements in reading order, each step ending with
// exactly one component selected.
void tst_DesignerCommands::tabOrder()
{
    QFETCH(QString, from);
    QFETCH(bool, forward);
    QFETCH(QString, expected);
    DesignerForm f;
    auto *title = f.band("Title", 0, 40);
    f.band("Empty", 50, 40);
    auto *detail = f.band("Detail", 100, 40);
    auto *hidden = f.band("Hidden", 150, 40);
    auto *summary = f.band("Summary", 200, 40);
    hidden->setBlockSelection(true);
    f.label(title, "T1", QRect(5, 5, 10, 10));
    f.label(detail, "P", QRect(50, 10, 10, 10));
    f.label(detail, "R", QRect(10, 25, 10, 10));
    f.label(detail, "Q", QRect(10, 10, 10, 10));
    f.label(hidden, "H", QRect(10, 10, 10, 10));
    f.label(summary, "S", QRect(10, 10, 10, 10));
    f.label(f.report, "OnReport", QRect(10, 500, 10, 10));
    f.designer->SelectComponent(true, qobject_cast<TQRModelObject *>(f.form.findComponent(from)));
    if (forward)
        f.designer->SelectNextElement();
    else
        f.designer->SelectPreviousElement();
    QCOMPARE(f.selectedNames(), QStringList({expected}));
}

// Expect: font commands skip elements with BlockEdit and those without a font; the colour
// goes to a shape's pen; with nothing selected the report's font changes.
void tst_DesignerCommands::fontCommands()
{
    DesignerForm f;
    auto *detail = f.band("Detail", 0);
    auto *a = f.label(detail, "A", QRect(0, 0, 10, 10));
    auto *locked = f.label(detail, "Locked", QRect(20, 0, 10, 10));
    auto *shape = f.place<TVARazeraShape>(detail, "Shape", QRect(40, 0, 10, 10));
    locked->setBlockEdit(true);
    a->font()->setStyle(Vcl::fsItalic);
    for (TQRModelObject *e : {static_cast<TQRModelObject *>(a), static_cast<TQRModelObject *>(locked),
                              static_cast<TQRModelObject *>(shape)})
        f.designer->SelectComponent(false, e);
    f.designer->SetFontStyle(1, 0, -1);
    f.designer->SetFontName("Courier New");
    f.designer->SetFontColor(Colors::clRed);
    QCOMPARE(a->font()->style(), Vcl::TFontStyles(Vcl::fsBold));
    QCOMPARE(a->font()->name(), QString("Courier New"));
    QCOMPARE(locked->font()->name(), QString("Arial"));
    QCOMPARE(shape->pen()->color(), Colors::clRed);

    f.designer->SelectComponent(true, nullptr);
    f.designer->SetFontSize(14);
    QCOMPARE(f.report->font()->size(), 14);
    QCOMPARE(a->font()->size() == 14, false);
}

void tst_DesignerCommands::elementContextMenu_data()
{
    QTest::addColumn<bool>("grouped");
    QTest::addColumn<QString>("choose");      // the item text to click
    QTest::addColumn<int>("items");
    QTest::addColumn<QString>("expected");    // A's Enabled and GroupID, and the selection
    QTest::newRow("alone: Enabled is ticked and switches off") << false << "Enabled" << 7 << "enabled 0, group 0, A";
    QTest::newRow("grouped: ungroup all clears the group and the selection")
        << true << "Ungroup all elements" << 11 << "enabled 1, group 0, ";
    QTest::newRow("grouped: ungroup one leaves the other selected")
        << true << "Ungroup element" << 11 << "enabled 1, group 0, B";
}

// Expect: the element's context menu offers the items of its situation and runs the one
// chosen, marking the report modified.
void tst_DesignerCommands::elementContextMenu()
{
    QFETCH(bool, grouped);
    QFETCH(QString, choose);
    QFETCH(int, items);
    QFETCH(QString, expected);
    DesignerForm f;
    auto *detail = f.band("Detail", 0);
    auto *a = f.label(detail, "A", QRect(0, 0, 10, 10));
    auto *b = f.label(detail, "B", QRect(20, 0, 10, 10));
    if (grouped) {
        a->setGroupId(5);
        b->setGroupId(5);
    }
    f.designer->SelectComponent(true, a);
    QStringList offered;
    f.designer->OnShowContextMenu.setHandler([&](const QStringList &texts) {
        offered = texts;
        for (int i = 0; i < texts.size(); ++i)
            if (texts[i] == choose || texts[i].mid(2) == choose)
                return i;
        return -1;
    });
    f.designer->ShowElementContextMenu(a);
    QCOMPARE(offered.size(), items);
    QCOMPARE(offered.first(), QString(QChar(0)) + "YEnabled");
    QCOMPARE(QString("enabled %1, group %2, %3").arg(a->enabled()).arg(a->groupId()).arg(f.selectedNames().join(',')),
             expected);
    QVERIFY(f.designer->modified());
}

// Expect: once connected, a bound button and menu entry run their commands, follow the
// selection's enabled states, and the bold button sets the style by its new state.
void tst_DesignerCommands::boundControls()
{
    DesignerForm f;
    auto *detail = f.band("Detail", 0);
    auto *a = f.label(detail, "A", QRect(10, 10, 20, 10));
    auto *b = f.label(detail, "B", QRect(50, 30, 20, 10));
    QToolButton alignLeft;
    QToolButton bold;
    QAction undo(nullptr);
    QVERIFY(f.designer->speedButtons()->setReference("AlignLeft", &alignLeft));
    QVERIFY(f.designer->speedButtons()->setReference("FontBold", &bold));
    QVERIFY(f.designer->menuItems()->setReference("Undo", &undo));
    f.designer->ConnectControls();
    QVERIFY(!alignLeft.isEnabled());
    QVERIFY(!undo.isEnabled());

    f.designer->SelectComponent(true, a);
    f.designer->SelectComponent(false, b);
    QVERIFY(alignLeft.isEnabled());
    alignLeft.click();
    QCOMPARE(b->left(), 10);
    QVERIFY(undo.isEnabled());
    bold.click();
    QVERIFY(a->font()->style().testFlag(Vcl::fsBold));
    QVERIFY(b->font()->style().testFlag(Vcl::fsBold));
    undo.trigger();
    undo.trigger();
    auto *back = qobject_cast<TVARazeraLabel *>(f.form.findComponent("B"));
    QCOMPARE(back->left(), 50);
    QVERIFY(!back->font()->style().testFlag(Vcl::fsBold));
}

QTEST_MAIN(tst_DesignerCommands)
#include "tst_designercommands.moc"
