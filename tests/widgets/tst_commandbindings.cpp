/*
 * Drives the designer's button set and menu set with real Qt controls and checks which command
 * reaches the engine. Controls are assigned to named references with setReference, attach connects
 * the set to a recorder, and a press then has to show up in the recorder's list as one pair of
 * command and down state. The other direction is covered too: the set pushes enabled and down
 * states to its controls. Sets, controls and recorder are locals of each test function, so no test
 * depends on another.
 */
#include "widgets/menuitems.h"
#include "widgets/speedbuttons.h"

#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>
#include <QList>
#include <QPushButton>
#include <QTest>
#include <QToolButton>

#include <memory>

// Makes the enum known to the meta-type system, which the test tables use to identify the type of
// a column. It has to stand before the first addColumn or QFETCH with this type.
Q_DECLARE_METATYPE(DesignerCommand)

// Stands in for the designer engine: records the commands it was asked to run.
struct CommandRecorder {
    // In order of arrival; the bool is the down state that came with the command.
    QList<QPair<DesignerCommand, bool>> runs;
    DesignerCommandHandler handler()
    {
        // The lambda keeps a pointer to this recorder, so the recorder must stay in place for as
        // long as controls are pressed with the handler attached.
        return [this](DesignerCommand command, bool down) { runs.append({command, down}); };
    }
};

// Presses a control the way a user does: a click on a button, a trigger of an action.
static void press(QObject *control)
{
    // The mouse click goes through the button's own event handling, so a checkable button toggles
    // as it would for a user. An action has no surface to click and is triggered instead. An
    // object of another kind is ignored without a failure here.
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        QTest::mouseClick(button, Qt::LeftButton);
    else if (auto *action = qobject_cast<QAction *>(control))
        action->trigger();
}

class tst_CommandBindings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void buttonRunsItsCommand_data();
    void buttonRunsItsCommand();
    void menuEntryRunsItsCommand_data();
    void menuEntryRunsItsCommand();
    void deletedControlIsForgotten_data();
    void deletedControlIsForgotten();
    void reassignedControlStopsRunning();
    void controlAssignedAfterAttachRuns();
    void rulerCarriesNoCommand();
    void menuRefusesButtons();
    void fontButtonsToggleOnTheirOwn();
    void engineSetsButtonState();
};

// Expect: pressing the control assigned to a reference runs exactly that reference's
// command, whatever the kind of control and the case of the reference's name.
void tst_CommandBindings::buttonRunsItsCommand_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<bool>("asAction");
    QTest::addColumn<DesignerCommand>("expected");
    QTest::newRow("text left, button") << "TextLeftAlign" << false << DesignerCommand::TextLeftAlign;
    QTest::newRow("text centre, action") << "TextCenter" << true << DesignerCommand::TextCenter;
    QTest::newRow("paste") << "PasteFromClipboard" << false << DesignerCommand::PasteFromClipboard;
    // AlignLeft and TextLeftAlign are separate commands; this row and the first one together show
    // that the two names do not lead to the same one.
    QTest::newRow("align left is not text left") << "AlignLeft" << false << DesignerCommand::AlignLeft;
    QTest::newRow("parent centre vertical") << "AlignParentCenterVertical" << true << DesignerCommand::AlignParentCenterVertical;
    QTest::newRow("equal space horizontal") << "AlignEqualSpaceHorizontal" << false << DesignerCommand::AlignEqualSpaceHorizontal;
    // The ruler is a reference without a command, so a mapping that paired names and commands by
    // position could slip by one behind it.
    QTest::newRow("underline after the ruler") << "FontUnderline" << false << DesignerCommand::FontUnderline;
    QTest::newRow("normal design") << "NormalDesign" << true << DesignerCommand::NormalDesign;
    QTest::newRow("name in another case") << "sendtoback" << false << DesignerCommand::SendToBack;
}

void tst_CommandBindings::buttonRunsItsCommand()
{
    QFETCH(QString, reference);
    QFETCH(bool, asAction);
    QFETCH(DesignerCommand, expected);
    // The set is declared before the control and therefore outlives it, so the control is
    // destroyed while the set still refers to it.
    TQRSpeedButtons buttons;
    std::unique_ptr<QObject> control;
    if (asAction)
        control = std::make_unique<QAction>();
    else
        control = std::make_unique<QToolButton>();
    QVERIFY(buttons.setReference(reference, control.get()));
    // The control was assigned by name and is looked up by command here, which ties the two keys
    // together before anything is pressed.
    QCOMPARE(buttons.reference(expected), control.get());

    CommandRecorder engine;
    buttons.attach(engine.handler());
    press(control.get());
    QCOMPARE(engine.runs.size(), 1);
    // Only the command is compared; the down state that comes with it is checked in
    // fontButtonsToggleOnTheirOwn.
    QCOMPARE(engine.runs.first().first, expected);
}

void tst_CommandBindings::menuEntryRunsItsCommand_data()
{
    QTest::addColumn<QString>("reference");
    QTest::addColumn<DesignerCommand>("expected");
    QTest::newRow("undo") << "Undo" << DesignerCommand::Undo;
    QTest::newRow("cut") << "CutToClipboard" << DesignerCommand::CutToClipboard;
    QTest::newRow("delete") << "Delete" << DesignerCommand::Delete;
    QTest::newRow("bring to front") << "BringToFront" << DesignerCommand::BringToFront;
    // The menu's names lack the Align prefix but lead to the Align commands: CenterHorizontal runs
    // AlignCenterHorizontal.
    QTest::newRow("centre horizontal = button's") << "CenterHorizontal" << DesignerCommand::AlignCenterHorizontal;
    QTest::newRow("parent centre horizontal") << "ParentCenterHorizontal" << DesignerCommand::AlignParentCenterHorizontal;
    QTest::newRow("equal space vertical") << "EqualSpaceVertical" << DesignerCommand::AlignEqualSpaceVertical;
}

void tst_CommandBindings::menuEntryRunsItsCommand()
{
    QFETCH(QString, reference);
    QFETCH(DesignerCommand, expected);
    TQRMenuItems items;
    QAction entry;
    QVERIFY(items.setReference(reference, &entry));
    CommandRecorder engine;
    items.attach(engine.handler());
    entry.trigger();
    QCOMPARE(engine.runs.size(), 1);
    QCOMPARE(engine.runs.first().first, expected);
}

// Expect: a destroyed control leaves its reference empty, before and after the engine
// attached, and the set goes on working for the other references.
void tst_CommandBindings::deletedControlIsForgotten_data()
{
    QTest::addColumn<bool>("attachFirst");
    QTest::newRow("deleted before attach") << false;
    QTest::newRow("deleted while attached") << true;
}

void tst_CommandBindings::deletedControlIsForgotten()
{
    QFETCH(bool, attachFirst);
    TQRSpeedButtons buttons;
    CommandRecorder engine;
    // On the heap, so that the test decides when it dies; the survivor lives to the end of the
    // function.
    auto *doomed = new QToolButton;
    QToolButton survivor;
    buttons.setReference("Delete", doomed);
    buttons.setReference("CopyToClipboard", &survivor);
    if (attachFirst)
        buttons.attach(engine.handler());
    delete doomed;
    QCOMPARE(buttons.reference("Delete"), nullptr);
    QCOMPARE(buttons.reference(DesignerCommand::Delete), nullptr);
    // In the second row this attaches the same set again. The single run counted below shows that
    // the survivor is not connected twice.
    buttons.attach(engine.handler());
    // The command has no control any more, so these two calls have nothing to change; they only
    // have to return without touching the deleted button.
    buttons.setCommandEnabled(DesignerCommand::Delete, false);
    buttons.setCommandDown(DesignerCommand::Delete, true);
    press(&survivor);
    QCOMPARE(engine.runs.size(), 1);
    QCOMPARE(engine.runs.first().first, DesignerCommand::CopyToClipboard);

    TQRMenuItems items;
    auto *entry = new QAction;
    items.setReference("Undo", entry);
    items.attach(engine.handler());
    delete entry;
    QCOMPARE(items.reference("Undo"), nullptr);
}

// Expect: a control that was replaced by another no longer runs the command.
void tst_CommandBindings::reassignedControlStopsRunning()
{
    TQRMenuItems items;
    CommandRecorder engine;
    QAction first, second;
    items.setReference("AlignTop", &first);
    items.attach(engine.handler());
    // Reassigned while attached: the set has to let go of the first action and connect the second
    // at once, without another attach.
    items.setReference("AlignTop", &second);
    first.trigger();
    QVERIFY(engine.runs.isEmpty());
    second.trigger();
    QCOMPARE(engine.runs.size(), 1);

    // A null control empties a known reference, so the count stays at 1 after the next trigger.
    items.setReference("AlignTop", nullptr);
    second.trigger();
    QCOMPARE(engine.runs.size(), 1);
}

void tst_CommandBindings::controlAssignedAfterAttachRuns()
{
    TQRSpeedButtons buttons;
    CommandRecorder engine;
    // The set is still empty here. It has to remember the handler, because the button assigned
    // below is expected to run without a second attach.
    buttons.attach(engine.handler());
    QPushButton late;
    buttons.setReference("BringToFront", &late);
    press(&late);
    QCOMPARE(engine.runs.size(), 1);
    QCOMPARE(engine.runs.first().first, DesignerCommand::BringToFront);

    // After detach the button still exists and can be clicked, but the count stays at 1.
    buttons.detach();
    press(&late);
    QCOMPARE(engine.runs.size(), 1);
}

// Expect: the ruler button is kept for the host window and runs nothing.
void tst_CommandBindings::rulerCarriesNoCommand()
{
    TQRSpeedButtons buttons;
    CommandRecorder engine;
    QToolButton ruler;
    // The name is accepted although no command belongs to it.
    QVERIFY(buttons.setReference("Ruler", &ruler));
    QCOMPARE(buttons.reference("Ruler"), &ruler);
    buttons.attach(engine.handler());
    press(&ruler);
    QVERIFY(engine.runs.isEmpty());
}

void tst_CommandBindings::menuRefusesButtons()
{
    TQRMenuItems items;
    QPushButton button;
    // The name is valid but the control is of the wrong kind; the refusal must also leave the
    // reference empty.
    QVERIFY(!items.setReference("Undo", &button));
    QCOMPARE(items.reference("Undo"), nullptr);
    // An unknown name is refused even with null, which on a known name would clear the reference.
    QVERIFY(!items.setReference("NoSuchEntry", nullptr));
    QAction entry;
    QVERIFY(!items.setReference("TextCenter", &entry));   // a button's reference, not a menu's
}

// Expect: bold, italic and underline toggle independently of each other, even when the
// host put them in one exclusive group, and the command gets the new state.
void tst_CommandBindings::fontButtonsToggleOnTheirOwn()
{
    TQRSpeedButtons buttons;
    QToolButton bold, italic;
    // Button groups and action groups are exclusive by default, so checking italic would normally
    // release bold. None of the three controls is made checkable here; that is left to the set.
    QButtonGroup exclusive;
    exclusive.addButton(&bold);
    exclusive.addButton(&italic);
    QActionGroup actions(nullptr);
    QAction *underline = actions.addAction("U");
    buttons.setReference("FontBold", &bold);
    buttons.setReference("FontItalic", &italic);
    buttons.setReference("FontUnderline", underline);
    CommandRecorder engine;
    buttons.attach(engine.handler());

    press(&bold);
    press(&italic);
    underline->trigger();
    press(&bold);
    // Bold was pressed twice and ends up released. Had the press of italic released it in between,
    // the second press would have checked it again and recorded true instead of false.
    QVERIFY(!bold.isChecked());
    QVERIFY(italic.isChecked());
    QVERIFY(underline->isChecked());
    const QList<QPair<DesignerCommand, bool>> expected = {
        {DesignerCommand::FontBold, true}, {DesignerCommand::FontItalic, true},
        {DesignerCommand::FontUnderline, true}, {DesignerCommand::FontBold, false}};
    QCOMPARE(engine.runs, expected);
}

// Expect: the engine shows the normal design state and the paste availability on
// whatever the host assigned.
void tst_CommandBindings::engineSetsButtonState()
{
    TQRSpeedButtons buttons;
    TQRMenuItems items;
    QToolButton arrow, pasteButton;
    QAction pasteEntry;
    buttons.setReference("NormalDesign", &arrow);
    buttons.setReference("PasteFromClipboard", &pasteButton);
    items.setReference("PasteFromClipboard", &pasteEntry);

    // No handler is attached in this test: showing a state on the controls does not depend on one.
    buttons.setCommandDown(DesignerCommand::NormalDesign, true);
    QVERIFY(buttons.isCommandDown(DesignerCommand::NormalDesign));
    buttons.setCommandDown(DesignerCommand::NormalDesign, false);
    QVERIFY(!buttons.isCommandDown(DesignerCommand::NormalDesign));

    // The casts give both sets their common base type, so that one loop can send the same command
    // to a button and a menu entry.
    for (CommandBindings *set : {static_cast<CommandBindings *>(&buttons), static_cast<CommandBindings *>(&items)})
        set->setCommandEnabled(DesignerCommand::PasteFromClipboard, false);
    QVERIFY(!pasteButton.isEnabled());
    QVERIFY(!pasteEntry.isEnabled());
}

QTEST_MAIN(tst_CommandBindings)
#include "tst_commandbindings.moc"
