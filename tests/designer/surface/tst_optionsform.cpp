/*
 * Tests the options dialog at two levels. Some tests build the form directly, to check what fill()
 * shows, how the step buttons count and which keys an edit takes. The others call
 * EditDesignerOptions(), which runs the dialog modally, and compare the options and the report
 * afterwards. For those, the answers of the font and colour choosers and the clicks inside the
 * dialog must be set up before the call, because it does not return until the dialog closes.
 * Controls are found by object name, so renaming one in the form makes findChild() return null
 * here.
 */
#include "dialogdriver.h"

#include "designer/surface/optionsform.h"

#include "engine/quickrep.h"
#include "engine/reportpage.h"
#include "platform/scripteduserinteraction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <QToolButton>

class tst_OptionsForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void fillsFromSettings();
    void cancelKeepsEverything();
    void okApplies_data();
    void okApplies();
    void stepButtons_data();
    void stepButtons();
    void editsTakeOnlyDigits();

private:
    // The grid and keyboard steps are 4, 2, 1 and 3, all different, so that an edit wired to the
    // wrong setting shows up. The tables below repeat these numbers for the settings a row leaves
    // alone.
    static DesignerOptions sample()
    {
        DesignerOptions o;
        o.showBandNames = true;
        o.bandNameFont = QFont(QStringLiteral("Arial"), 8);
        o.showComponentFrames = false;
        o.componentFrameStyle = Vcl::psDash;
        o.componentFrameColor = Colors::clGray;
        o.gridSizeX = 4;
        o.gridSizeY = 2;
        o.keyboardMoveX = 1;
        o.keyboardMoveY = 3;
        o.undoLevels = 100;
        return o;
    }
};

// Expect: every control shows the designer's and the report's current values.
void tst_OptionsForm::fillsFromSettings()
{
    TQuickRep report;
    report.setUnits(QR::Inches);
    report.page()->setRuler(false);
    TQRDOptionsForm form;
    form.fill(sample(), &report);
    QCOMPARE(form.findChild<QCheckBox *>("BandnameCheckBox")->isChecked(), true);
    QCOMPARE(form.findChild<QCheckBox *>("FrameCheckBox")->isChecked(), false);
    QCOMPARE(form.findChild<QRadioButton *>("StyleRadioGroup1")->isChecked(), true);
    QCOMPARE(form.findChild<QComboBox *>("UnitsComboBox")->currentText(), QStringLiteral("Inches"));
    QCOMPARE(form.findChild<QCheckBox *>("RulerCheckBox")->isChecked(), false);
    QCOMPARE(form.findChild<QLineEdit *>("GridXEdit")->text(), QStringLiteral("4"));
    QCOMPARE(form.findChild<QLineEdit *>("GridYEdit")->text(), QStringLiteral("2"));
    QCOMPARE(form.findChild<QLineEdit *>("KeyXEdit")->text(), QStringLiteral("1"));
    QCOMPARE(form.findChild<QLineEdit *>("KeyYEdit")->text(), QStringLiteral("3"));
    QCOMPARE(form.findChild<QLineEdit *>("UndoLevelsEdit")->text(), QStringLiteral("100"));
    QCOMPARE(form.windowTitle(), QStringLiteral("Options"));
    form.show();
    saveScreenshot(&form, QStringLiteral("options-dialog"));

    // A style and units the lists do not offer select nothing.
    DesignerOptions other = sample();
    // The form is filled a second time while StyleRadioGroup1 is still checked from the first, so
    // fill() has to clear an old choice too. Qt ignores setChecked(false) on the checked button of
    // an exclusive group, which makes this more than a plain reset.
    other.componentFrameStyle = Vcl::psDashDot;
    report.setUnits(QR::Pixels);
    form.fill(other, &report);
    for (const char *name : {"StyleRadioGroup0", "StyleRadioGroup1", "StyleRadioGroup2"})
        QVERIFY(!form.findChild<QRadioButton *>(name)->isChecked());
    QCOMPARE(form.findChild<QComboBox *>("UnitsComboBox")->currentIndex(), -1);
}

// Expect: Cancel leaves the designer and the report as they were, even after the font and
// colour choosers were confirmed and every control was changed.
void tst_OptionsForm::cancelKeepsEverything()
{
    ScriptedUserInteraction ui;
    // One answer for each chooser, queued in the order in which the buttons are clicked below.
    ui.answerFont(QFont(QStringLiteral("Courier New"), 20)).answerColor(Colors::clRed);
    UserInteractionScope scope(ui);
    TQuickRep report;
    DesignerOptions options = sample();
    const DesignerOptions before = options;
    // Registered before the dialog exists and run once it is open. The last click, on Button4,
    // closes it and makes EditDesignerOptions() return false.
    whenModal([](QDialog *d) {
        QTest::mouseClick(d->findChild<QPushButton *>("BandnameFontButton"), Qt::LeftButton);
        QTest::mouseClick(d->findChild<QPushButton *>("BitBtn7"), Qt::LeftButton);
        d->findChild<QCheckBox *>("BandnameCheckBox")->setChecked(false);
        d->findChild<QCheckBox *>("RulerCheckBox")->setChecked(false);
        d->findChild<QComboBox *>("UnitsComboBox")->setCurrentIndex(1);
        d->findChild<QLineEdit *>("GridXEdit")->setText(QStringLiteral("8"));
        QTest::mouseClick(d->findChild<QPushButton *>("Button4"), Qt::LeftButton);
    });
    QVERIFY(!EditDesignerOptions(&report, options));
    // Proves that both choosers really opened and took their answers; otherwise unchanged options
    // would say nothing about Cancel.
    QCOMPARE(ui.pendingAnswers(), 0);
    QVERIFY(options == before);
    // Millimetres and a visible ruler are what a new report starts with, as nothing here sets
    // them.
    QCOMPARE(report.units(), QR::MM);
    QVERIFY(report.page()->ruler());
}

// Expect: OK applies each control; an edit without a whole number keeps its setting.
void tst_OptionsForm::okApplies_data()
{
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("gridX");
    QTest::addColumn<int>("gridY");
    QTest::addColumn<int>("keyY");
    QTest::newRow("grid X 8") << "GridXEdit" << "8" << 8 << 2 << 3;
    // Zero is a valid grid, not a missing number: snap() returns its value unchanged for a grid
    // below 1.
    QTest::newRow("grid X 0 is accepted") << "GridXEdit" << "0" << 0 << 2 << 3;
    // The 2 comes from sample(): empty text has no number to apply, and the other changes still
    // take effect.
    QTest::newRow("empty grid Y keeps 2") << "GridYEdit" << "" << 4 << 2 << 3;
    QTest::newRow("keyboard Y 12") << "KeyYEdit" << "12" << 4 << 2 << 12;
}

void tst_OptionsForm::okApplies()
{
    QFETCH(QString, edit);
    QFETCH(QString, text);
    QFETCH(int, gridX);
    QFETCH(int, gridY);
    QFETCH(int, keyY);
    ScriptedUserInteraction ui;
    ui.answerFont(QFont(QStringLiteral("Courier New"), 20)).answerColor(Colors::clRed);
    UserInteractionScope scope(ui);
    TQuickRep report;
    DesignerOptions options = sample();
    // Each row makes the same changes and then sets one edit of its own, so rows differ in that
    // edit alone. Button3 closes the dialog with OK.
    whenModal([edit, text](QDialog *d) {
        QTest::mouseClick(d->findChild<QPushButton *>("BandnameFontButton"), Qt::LeftButton);
        QTest::mouseClick(d->findChild<QPushButton *>("BitBtn7"), Qt::LeftButton);
        d->findChild<QCheckBox *>("FrameCheckBox")->setChecked(true);
        d->findChild<QRadioButton *>("StyleRadioGroup0")->setChecked(true);
        // Index 2 is Characters, as checked below; the new report starts in millimetres, so the
        // change is visible.
        d->findChild<QComboBox *>("UnitsComboBox")->setCurrentIndex(2);
        d->findChild<QCheckBox *>("RulerCheckBox")->setChecked(false);
        d->findChild<QCheckBox *>("ShowGridCheckBox")->setChecked(true);
        d->findChild<QLineEdit *>(edit)->setText(text);
        QTest::mouseClick(d->findChild<QPushButton *>("Button3"), Qt::LeftButton);
    });
    QVERIFY(EditDesignerOptions(&report, options));
    QCOMPARE(options.gridSizeX, gridX);
    QCOMPARE(options.gridSizeY, gridY);
    QCOMPARE(options.keyboardMoveY, keyY);
    QCOMPARE(options.bandNameFont.family(), QStringLiteral("Courier New"));
    QCOMPARE(options.componentFrameColor, Colors::clRed);
    QVERIFY(options.showComponentFrames);
    QCOMPARE(options.componentFrameStyle, Vcl::psSolid);
    QVERIFY(options.showGrid);
    QCOMPARE(report.units(), QR::Characters);
    QVERIFY(!report.page()->ruler());
}

// Expect: up adds one, down takes one off only above 0, a text that is no number stays.
void tst_OptionsForm::stepButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("before");
    QTest::addColumn<QString>("after");
    QTest::newRow("grid X up") << "SpeedButton19" << "GridXEdit" << "4" << "5";
    QTest::newRow("grid X down") << "SpeedButton20" << "GridXEdit" << "4" << "3";
    QTest::newRow("down at 0 keeps 0") << "SpeedButton20" << "GridXEdit" << "0" << "0";
    // From 9 to 10 the text gains a digit, so the step must work on the number.
    QTest::newRow("grid Y up") << "SpeedButton3" << "GridYEdit" << "9" << "10";
    QTest::newRow("grid Y down") << "SpeedButton4" << "GridYEdit" << "1" << "0";
    QTest::newRow("key X up") << "SpeedButton1" << "KeyXEdit" << "1" << "2";
    QTest::newRow("key X down at 0") << "SpeedButton2" << "KeyXEdit" << "0" << "0";
    QTest::newRow("key Y up") << "SpeedButton5" << "KeyYEdit" << "7" << "8";
    QTest::newRow("key Y down") << "SpeedButton6" << "KeyYEdit" << "7" << "6";
    QTest::newRow("undo up") << "UndoUpButton" << "UndoLevelsEdit" << "100" << "101";
    QTest::newRow("empty stays empty") << "SpeedButton19" << "GridXEdit" << "" << "";
}

void tst_OptionsForm::stepButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, edit);
    QFETCH(QString, before);
    QFETCH(QString, after);
    // The form is neither filled nor shown: a step reads and writes only the text of its edit, so
    // the row's starting text is all it needs.
    TQRDOptionsForm form;
    form.findChild<QLineEdit *>(edit)->setText(before);
    QTest::mouseClick(form.findChild<QToolButton *>(button), Qt::LeftButton);
    QCOMPARE(form.findChild<QLineEdit *>(edit)->text(), after);
}

// Expect: the number edits take digits and drop every other character, typed or pasted.
void tst_OptionsForm::editsTakeOnlyDigits()
{
    TQRDOptionsForm form;
    form.show();
    auto *edit = form.findChild<QLineEdit *>("GridXEdit");
    // Removes whatever the edit holds at first, so that only the typed characters count.
    edit->clear();
    // Sent key by key: the letter, the minus, the space and the point are dropped one at a time,
    // and the digits around them join up to 123.
    QTest::keyClicks(edit, QStringLiteral("1a-2 .3"));
    QCOMPARE(edit->text(), QStringLiteral("123"));
    // Editing keys must still get through; a filter that swallowed every key but the digits would
    // leave 123.
    QTest::keyClick(edit, Qt::Key_Backspace);
    QCOMPARE(edit->text(), QStringLiteral("12"));
}

// Widgets need a QApplication, which this macro creates.
QTEST_MAIN(tst_OptionsForm)
#include "tst_optionsform.moc"
