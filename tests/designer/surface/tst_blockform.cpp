/*
 * Tests the dialog that edits an element's name, locks, band switches and position, and what it
 * writes back. Some tests fill a TBlockForm directly and look at its widgets; the others go
 * through EditElementOptions(), registering a whenModal() handler first that works the dialog and
 * presses Button1 (OK) or Button2 (Cancel), and then check the elements. BlockFixture supplies the
 * report and a host whose callbacks record what the dialog asked of its surroundings. Each test
 * makes its own fixture; what they share is the default locale, which is put back after each one.
 */
#include "dialogdriver.h"

#include "designer/surface/blockform.h"

#include "core/form.h"
#include "core/stringlist.h"
#include "elements/designbands.h"
#include "elements/designquickreport.h"
#include "elements/designtextelements.h"
#include "engine/labels.h"
#include "engine/units.h"
#include "platform/scripteduserinteraction.h"
#include "reportfile/messagecatalogue.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

// A report with one band holding three labels, named, at known places (millimetres).
struct BlockFixture {
    // Passed to the constructor of each element below; the fixture itself deletes none of them, so
    // the raw pointers are good only while it exists.
    Form form;
    TDesignQuickReport *report;
    TVARazeraBand *band;
    QList<TVARazeraLabel *> labels;
    TStringList catalogue;
    // Counts the calls of the host's setModified, so 0 shows that the dialog reported no change.
    int modified = 0;
    // Last component given to selectOnly; still null when the dialog did not call it.
    Component *selectedAgain = nullptr;
    int commandUpdates = 0;

    BlockFixture()
    {
        report = new TDesignQuickReport(&form);
        band = new TVARazeraBand(&form);
        band->setName(QStringLiteral("DetailBand"));
        band->setParentPanel(report);
        band->setDesignRect(QRectF(0, 0, 600, 100));
        // Label1, Label2 and Label3 start at 10, 20 and 30 mm from the left, each 5 mm from the
        // top, 20 mm wide and 6 mm high. Design rectangles are not in millimetres, hence the
        // conversion. The tests rely on these figures for the texts shown and for the values that
        // must stay.
        for (int i = 0; i < 3; ++i) {
            auto *label = new TVARazeraLabel(&form);
            label->setName(QStringLiteral("Label%1").arg(i + 1));
            label->setParentPanel(band);
            // Switched off before the rectangle is set, so that the size comes from the rectangle
            // and not from the text.
            label->setAutoSize(false);
            label->setDesignRect(QRectF(ReportUnits::millimetresToDesign(10 * (i + 1)), ReportUnits::millimetresToDesign(5),
                                        ReportUnits::millimetresToDesign(20), ReportUnits::millimetresToDesign(6)));
            labels << label;
        }
        MessageCatalogue::fillDefault(catalogue);
    }

    // The callbacks capture this fixture and the catalogue is passed by address, so a host must
    // not be used after its fixture is gone. allowBlockEdit stands for the right to change names
    // and protections.
    ElementOptionsHost host(QList<Component *> selection, bool allowBlockEdit = true)
    {
        ElementOptionsHost h;
        h.allowBlockEdit = allowBlockEdit;
        h.selection = selection;
        h.catalogue = &catalogue;
        h.setModified = [this] { ++modified; };
        h.selectOnly = [this](Component *c) { selectedAgain = c; };
        h.updateCommandStates = [this] { ++commandUpdates; };
        return h;
    }
};

// A missing name, or a widget of another type than T, ends the run with the name in the message,
// so callers use the result without checking it. The default QWidget is enough where just the
// enabled state is read.
template <typename T = QWidget>
T *child(QDialog *d, const char *name)
{
    T *w = d->findChild<T *>(QString::fromLatin1(name));
    if (!w)
        qFatal("no widget %s", name);
    return w;
}

class tst_BlockForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // The position boxes show numbers with the locale's decimal separator, so texts such as
    // "10.00" would not match on a machine set to a comma.
    void initTestCase() { QLocale::setDefault(QLocale::c()); }
    // QtTest runs this after each test, also one that failed half way, so the German locale set by
    // one test does not reach the next.
    void cleanup() { QLocale::setDefault(QLocale::c()); }
    void onlyProtectableElements();
    void opensWithLocksShown_data();
    void opensWithLocksShown();
    void bandShowsOnlyItsHeight();
    void appliesToOneElement();
    void severalKeepPositionsWhenEmpty();
    void protectionsStayWithoutTheRight_data();
    void protectionsStayWithoutTheRight();
    void duplicateNameStillAppliesTheRest();
    void badNumberStopsThePosition();
    void decimalSeparatorOfTheLocale();
    void boxesFollowEachOther();
    void cancelChangesNothing();
};

// Expect: an element without protections opens no dialog and gives false.
void tst_BlockForm::onlyProtectableElements()
{
    BlockFixture f;
    // Declared after the fixture and therefore destroyed before the form it was constructed with.
    // No whenModal() handler is set up, since no dialog is expected to need an answer.
    TQRLabel plain(&f.form);
    QVERIFY(!EditElementOptions(f.host({&plain}), &plain));
    QVERIFY(!EditElementOptions(f.host({}), nullptr));
    QCOMPARE(f.modified, 0);
}

// Expect: the element's locks disable its position and size boxes; without AllowBlockEdit
// the name and the protections cannot be changed.
void tst_BlockForm::opensWithLocksShown_data()
{
    QTest::addColumn<bool>("blockMove");
    QTest::addColumn<bool>("blockResize");
    QTest::addColumn<bool>("allowBlockEdit");
    QTest::newRow("free") << false << false << true;
    QTest::newRow("BlockMove: left and top disabled") << true << false << true;
    QTest::newRow("BlockResize: width and height disabled") << false << true << true;
    QTest::newRow("no block editing") << false << false << false;
}

void tst_BlockForm::opensWithLocksShown()
{
    QFETCH(bool, blockMove);
    QFETCH(bool, blockResize);
    QFETCH(bool, allowBlockEdit);
    BlockFixture f;
    TVARazeraLabel *label = f.labels[0];
    label->setBlockMove(blockMove);
    label->setBlockResize(blockResize);
    TBlockForm form;
    // Fills the dialog without running it, so its widgets can be read directly and no handler is
    // needed.
    form.fill(f.host({label}, allowBlockEdit), label);
    // Edit1 to Edit4 are left, top, width and height. They follow the locks alone and not the
    // right to edit blocks: in the row "no block editing" all four stay enabled while the name and
    // the protection boxes are off.
    QCOMPARE(child(&form, "Edit1")->isEnabled(), !blockMove);
    QCOMPARE(child(&form, "Edit2")->isEnabled(), !blockMove);
    QCOMPARE(child(&form, "Edit3")->isEnabled(), !blockResize);
    QCOMPARE(child(&form, "Edit4")->isEnabled(), !blockResize);
    QCOMPARE(child<QCheckBox>(&form, "MoveCheckBox")->isChecked(), blockMove);
    QCOMPARE(child<QCheckBox>(&form, "ResizeCheckBox")->isChecked(), blockResize);
    for (const char *name : {"NameEdit", "ChangeCheckBox", "EditCheckBox", "MoveCheckBox", "ResizeCheckBox",
                             "DeleteCheckBox"})
        QCOMPARE(child(&form, name)->isEnabled(), allowBlockEdit);
    QCOMPARE(child<QLineEdit>(&form, "NameEdit")->text(), QStringLiteral("Label1"));
    QCOMPARE(child<QLineEdit>(&form, "Edit1")->text(), QStringLiteral("10.00"));
    QCOMPARE(child<QLineEdit>(&form, "Edit3")->text(), QStringLiteral("20.00"));
    // True for a single row, the one with BlockMove, so the picture is written once and shows
    // disabled boxes.
    if (blockMove) {
        form.show();
        saveScreenshot(&form, QStringLiteral("protection-dialog"));
    }
    // Elements publish a Hint: its box and label are on.
    QVERIFY(child(&form, "HintEdit")->isEnabled());
    QVERIFY(child(&form, "HintLabel")->isEnabled());
}

// Expect: a band offers only its height; 25 with millimetres makes it 25 mm high.
void tst_BlockForm::bandShowsOnlyItsHeight()
{
    BlockFixture f;
    whenModal([](QDialog *d) {
        QVERIFY(!child(d, "Edit1")->isEnabled());
        QVERIFY(!child(d, "Edit2")->isEnabled());
        QVERIFY(!child(d, "Edit3")->isEnabled());
        QVERIFY(!child(d, "FixBottomPosCheckBox")->isEnabled());
        QVERIFY(!child(d, "StretchHeightCheckBox")->isEnabled());
        child<QLineEdit>(d, "Edit4")->setText(QStringLiteral("25"));
        QTest::mouseClick(child<QPushButton>(d, "Button1"), Qt::LeftButton);
    });
    QVERIFY(EditElementOptions(f.host({f.band}), f.band));
    // size() reads in the report's unit, millimetres here, so the 25 typed comes back unchanged,
    // while designRect() uses design units.
    QCOMPARE(f.band->size()->height(), 25.0);
    // One OK counts as one change, however many values it wrote.
    QCOMPARE(f.modified, 1);
    QCOMPARE(f.selectedAgain, f.band);
}

// Expect: OK writes name, protections, switches and position to the one element.
void tst_BlockForm::appliesToOneElement()
{
    BlockFixture f;
    TVARazeraLabel *label = f.labels[1];
    whenModal([](QDialog *d) {
        child<QLineEdit>(d, "NameEdit")->setText(QStringLiteral("Total"));
        child<QCheckBox>(d, "DeleteCheckBox")->setChecked(true);
        child<QCheckBox>(d, "ResizeCheckBox")->setChecked(true);
        child<QCheckBox>(d, "FixBottomPosCheckBox")->setChecked(true);
        child<QLineEdit>(d, "Edit1")->setText(QStringLiteral("12.5"));
        // An empty box is not a zero: the label has to keep its top at 5 mm.
        child<QLineEdit>(d, "Edit2")->clear();
        QTest::mouseClick(child<QPushButton>(d, "Button1"), Qt::LeftButton);
    });
    QVERIFY(EditElementOptions(f.host({label}), label));
    QCOMPARE(label->name(), QStringLiteral("Total"));
    QVERIFY(label->blockDelete());
    QVERIFY(label->blockResize());
    // The move box was left unticked, so this shows that ticking the delete and resize boxes does
    // not spill over to the other lock.
    QVERIFY(!label->blockMove());
    QVERIFY(label->fixBottomPosition());
    QCOMPARE(label->size()->left(), 12.5);
    QCOMPARE(label->size()->top(), 5.0);   // an empty box changes nothing
    QCOMPARE(f.selectedAgain, label);
}

// Expect: with several selected the boxes start empty and unticked; empty position boxes
// move nothing and the protections go to every selected element.
void tst_BlockForm::severalKeepPositionsWhenEmpty()
{
    BlockFixture f;
    // One label starts with a lock the others lack. The box still opens unticked, and OK writes
    // that state to the whole selection, so the lock is expected to be gone afterwards: unticked
    // means removed here, not left as it was.
    f.labels[0]->setBlockEdit(true);
    QList<QRectF> before;
    for (auto *l : f.labels)
        before << l->designRect();
    whenModal([](QDialog *d) {
        QVERIFY(child<QLineEdit>(d, "Edit1")->text().isEmpty());
        QVERIFY(!child<QCheckBox>(d, "EditCheckBox")->isChecked());
        // A name has to be unique within the form, so it cannot be given to several elements at
        // once.
        QVERIFY(!child(d, "NameEdit")->isEnabled());
        child<QCheckBox>(d, "MoveCheckBox")->setChecked(true);
        QTest::mouseClick(child<QPushButton>(d, "Button1"), Qt::LeftButton);
    });
    // The second label is the one passed as the element, so the name check below would notice if
    // it were treated as a single selection.
    QVERIFY(EditElementOptions(f.host({f.labels[0], f.labels[1], f.labels[2]}), f.labels[1]));
    for (int i = 0; i < 3; ++i) {
        QCOMPARE(f.labels[i]->designRect(), before[i]);
        QVERIFY(f.labels[i]->blockMove());
        QVERIFY(!f.labels[i]->blockEdit());
    }
    QCOMPARE(f.labels[1]->name(), QStringLiteral("Label2"));
    // With several elements the command states are refreshed once for the whole selection and
    // selectOnly is not called, as that would reduce the selection to one element.
    QCOMPARE(f.commandUpdates, 1);
    QCOMPARE(f.selectedAgain, nullptr);
}

void tst_BlockForm::protectionsStayWithoutTheRight_data()
{
    QTest::addColumn<int>("selected");
    QTest::newRow("one element") << 1;
    QTest::newRow("several elements") << 3;
}

// Expect: without AllowBlockEdit, OK leaves every selected element's protections as they
// were (the boxes are disabled, and unticked for several), while the rest still applies.
void tst_BlockForm::protectionsStayWithoutTheRight()
{
    QFETCH(int, selected);
    BlockFixture f;
    // All three labels get the locks whatever the row selects; the loop at the end then looks at
    // the selected ones.
    for (auto *l : f.labels) {
        l->setBlockEdit(true);
        l->setBlockDelete(true);
        l->setBlockChange(true);
    }
    whenModal([](QDialog *d) {
        QVERIFY(!child(d, "EditCheckBox")->isEnabled());
        // A value outside the protections, there to prove that OK was carried out: without it,
        // locks that stayed could also mean that nothing was written.
        child<QCheckBox>(d, "StretchHeightCheckBox")->setChecked(true);
        QTest::mouseClick(child<QPushButton>(d, "Button1"), Qt::LeftButton);
    });
    // Takes the first label or all three. Building from iterators also converts each label pointer
    // to Component *, which a list of labels does not do by itself.
    const QList<Component *> selection(f.labels.begin(), f.labels.begin() + selected);
    QVERIFY(EditElementOptions(f.host(selection, false), f.labels[0]));
    for (int i = 0; i < selected; ++i) {
        QVERIFY(f.labels[i]->blockEdit());
        QVERIFY(f.labels[i]->blockDelete());
        QVERIFY(f.labels[i]->blockChange());
        QVERIFY(f.labels[i]->stretchHeightWithBand());
    }
}

// Expect: a name that is taken shows "Invalid componentname!" and the rest still applies.
void tst_BlockForm::duplicateNameStillAppliesTheRest()
{
    BlockFixture f;
    ScriptedUserInteraction ui;
    // The answer is prepared before the dialog runs, because the message comes up while OK is
    // being handled and the test has no chance to step in then.
    ui.answerMessage(UserInteraction::Answer::Ok);
    // Makes `ui` the one that is asked until the end of the test. It refers to `ui`, so `ui` is
    // declared first and outlives it.
    UserInteractionScope scope(ui);
    TVARazeraLabel *label = f.labels[0];
    whenModal([](QDialog *d) {
        // Taken by the second label of the fixture, which is in the same form. The lock and the
        // width are set along with it to show that the refused name does not hold them back.
        child<QLineEdit>(d, "NameEdit")->setText(QStringLiteral("Label2"));
        child<QCheckBox>(d, "EditCheckBox")->setChecked(true);
        child<QLineEdit>(d, "Edit3")->setText(QStringLiteral("30"));
        QTest::mouseClick(child<QPushButton>(d, "Button1"), Qt::LeftButton);
    });
    QVERIFY(EditElementOptions(f.host({label}), label));
    QCOMPARE(ui.messageTexts(), QStringList{QStringLiteral("Invalid componentname!")});
    QCOMPARE(label->name(), QStringLiteral("Label1"));
    QVERIFY(label->blockEdit());
    QCOMPARE(label->size()->width(), 30.0);
}

// Expect: a box that holds no number shows the error, and the values after it stay.
void tst_BlockForm::badNumberStopsThePosition()
{
    BlockFixture f;
    ScriptedUserInteraction ui;
    ui.answerMessage(UserInteraction::Answer::Ok);
    UserInteractionScope scope(ui);
    TVARazeraLabel *label = f.labels[0];
    whenModal([](QDialog *d) {
        child<QLineEdit>(d, "Edit1")->setText(QStringLiteral("15"));
        // setText() is not checked by a validator, so a text that could not be typed gets into the
        // box and the reading at OK is tested.
        child<QLineEdit>(d, "Edit2")->setText(QStringLiteral("1.2.3"));
        child<QLineEdit>(d, "Edit3")->setText(QStringLiteral("40"));
        child<QCheckBox>(d, "DeleteCheckBox")->setChecked(true);
        QTest::mouseClick(child<QPushButton>(d, "Button1"), Qt::LeftButton);
    });
    QVERIFY(EditElementOptions(f.host({label}), label));
    QCOMPARE(ui.messageTexts(), QStringList{QStringLiteral("Invalid top, left, width or height value!")});
    // The boxes are applied in order: left becomes 15, "1.2.3" fails for top, and the 40 for width
    // is not reached, so top stays 5 and width 20. Values written before the error are not taken
    // back, and the delete lock is applied all the same.
    QCOMPARE(label->size()->left(), 15.0);
    QCOMPARE(label->size()->top(), 5.0);
    QCOMPARE(label->size()->width(), 20.0);
    QVERIFY(label->blockDelete());
}

// Expect: a letter cannot be typed; twelve comma five can where the comma separates
// decimals, and it is read as 12.5.
void tst_BlockForm::decimalSeparatorOfTheLocale()
{
    // Set before the dialog is created, so that its texts and its input checks both use the comma.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    BlockFixture f;
    TVARazeraLabel *label = f.labels[0];
    whenModal([](QDialog *d) {
        auto *left = child<QLineEdit>(d, "Edit1");
        QCOMPARE(left->text(), QStringLiteral("10,00"));
        // With the old text selected, the first key replaces "10,00" instead of adding to it.
        left->selectAll();
        // Key events pass through the box's input check, unlike setText(): 1 is taken, x is
        // refused, and 2, the comma and 5 follow, which leaves "12,5".
        QTest::keyClicks(left, QStringLiteral("1x2,5"));
        QCOMPARE(left->text(), QStringLiteral("12,5"));
        QTest::mouseClick(child<QPushButton>(d, "Button1"), Qt::LeftButton);
    });
    QVERIFY(EditElementOptions(f.host({label}), label));
    QCOMPARE(label->size()->left(), 12.5);
}

// Expect: ticking a lock disables its boxes, unticking enables them; the two band
// switches exclude each other.
void tst_BlockForm::boxesFollowEachOther()
{
    BlockFixture f;
    TBlockForm form;
    form.fill(f.host({f.labels[0]}), f.labels[0]);
    auto *move = child<QCheckBox>(&form, "MoveCheckBox");
    auto *resize = child<QCheckBox>(&form, "ResizeCheckBox");
    // The boxes react to the tick itself, with no OK in between. The move lock has to reach left
    // and top but leave the width box enabled.
    move->setChecked(true);
    QVERIFY(!child(&form, "Edit1")->isEnabled());
    QVERIFY(!child(&form, "Edit2")->isEnabled());
    QVERIFY(child(&form, "Edit3")->isEnabled());
    move->setChecked(false);
    QVERIFY(child(&form, "Edit1")->isEnabled());
    resize->setChecked(true);
    QVERIFY(!child(&form, "Edit4")->isEnabled());
    auto *fix = child<QCheckBox>(&form, "FixBottomPosCheckBox");
    auto *stretch = child<QCheckBox>(&form, "StretchHeightCheckBox");
    // Tried in both directions: ticking stretch clears fix, then ticking fix clears stretch, so
    // neither switch has precedence over the other.
    fix->setChecked(true);
    stretch->setChecked(true);
    QVERIFY(!fix->isChecked());
    fix->setChecked(true);
    QVERIFY(!stretch->isChecked());
}

// Expect: Cancel writes nothing, still the dialog was shown (true).
void tst_BlockForm::cancelChangesNothing()
{
    BlockFixture f;
    TVARazeraLabel *label = f.labels[0];
    whenModal([](QDialog *d) {
        child<QLineEdit>(d, "NameEdit")->setText(QStringLiteral("Other"));
        child<QCheckBox>(d, "DeleteCheckBox")->setChecked(true);
        QTest::mouseClick(child<QPushButton>(d, "Button2"), Qt::LeftButton);
    });
    // The return value tells whether the dialog was shown, not whether anything changed; a caller
    // learns of changes through setModified, which is why the count is checked as well.
    QVERIFY(EditElementOptions(f.host({label}), label));
    QCOMPARE(label->name(), QStringLiteral("Label1"));
    QVERIFY(!label->blockDelete());
    QCOMPARE(f.modified, 0);
}

QTEST_MAIN(tst_BlockForm)
#include "tst_blockform.moc"
