#include "propdialogsfixture.h"
#include "../engine/metafilefixture.h"

#include "propdialogs/framedialog.h"
#include "widgets/expressioneditor.h"
#include "widgets/language.h"

#include "core/classregistry.h"
#include "core/frame.h"
#include "engine/picture.h"
#include "expressions/designerfunctions.h"
#include "expressions/variablestore.h"

#include <QAbstractButton>
#include <QBuffer>
#include <QGroupBox>
#include <QHash>
#include <QLabel>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QTemporaryDir>
#include <QTextBlock>

// The element dialogs: which dialog each class gets, OK writes every control back and
// Cancel nothing, the number rules, the data field lists, the memo's markers and the
// frame dialog.
class tst_ElementDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { registerProgramClasses(); }
    void cleanup() { setExpressionEditor({}); }

    void dispatch_data();
    void dispatch();
    void protectedElementIsNotEdited();
    void labelWriteBack_data();
    void labelWriteBack();
    void numberThatDoesNotConvertIsSkipped();
    void cancelAfterFontAndColour();
    void confirmedEditCanBeUndone();
    void onlyDatasetIsTakenAtOnce();
    void unmatchedFieldStays();
    void duplicateLabelsKeepTheirField();
    void dataFieldKindRules();
    void systemFieldTypes_data();
    void systemFieldTypes();
    void databaseImageAlignment();
    void memoDeleteMarkToggles();
    void memoExpressionIsWrapped();
    void memoExpressionIsNotRun_data();
    void memoExpressionIsNotRun();
    void longTextIsReportedWhereTyped();
    void memoOffBandKeepsStretchOnCancel();
    void shapeListsMapToValues();
    void frameOfEverySelectedElement();
    void acceleratorsAreUnique_data() { dispatch_data(); }
    void acceleratorsAreUnique();
    void translatedFromTheLanguageFile();
};

// Expect: the first matching class in the dispatch order picks the dialog; classes
// outside it get none.
void tst_ElementDialogs::dispatch_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("form");
    QTest::newRow("label") << "TVARazeraLabel" << "TLabelPropertyForm";
    QTest::newRow("data field") << "TVARazeraDBText" << "TDBTextPropertyForm";
    QTest::newRow("expression") << "TVARazeraExpr" << "TExprPropertyForm";
    QTest::newRow("system field") << "TVARazeraSysdata" << "TSysdataPropertyForm";
    QTest::newRow("memo") << "TVARazeraMemo" << "TMemoPropertyForm";
    QTest::newRow("shape") << "TVARazeraShape" << "TShapePropertyForm";
    QTest::newRow("image") << "TVARazeraImage" << "TImagePropertyForm";
    QTest::newRow("database image") << "TVARazeraDBImage" << "TDBImagePropertyForm";
    QTest::newRow("rich text") << "TVARazeraRichtext" << "TRichtextPropertyForm";
    QTest::newRow("rich text field without dataset") << "TVARazeraDBRichtext" << "";
    QTest::newRow("band") << "TVARazeraBand" << "TBandPropertyForm";
    QTest::newRow("child band") << "TVARazeraChildBand" << "TChildbandPropertyForm";
    QTest::newRow("group band") << "TVARazeraGroup" << "TGroupbandPropertyForm";
    QTest::newRow("sub-detail band") << "TVARazeraSubdetail" << "TSubdetailPropertyForm";
    QTest::newRow("report") << "TDesignQuickReport" << "TReportPropertyForm";
    QTest::newRow("barcode") << "TVARazeraBarcode" << "TBarcodePropertyForm";
    QTest::newRow("chart") << "TVARazeraChart" << "TChartPropertyForm";
    QTest::newRow("engine label") << "TQRLabel" << "";
}

void tst_ElementDialogs::dispatch()
{
    QFETCH(QString, className);
    QFETCH(QString, form);
    DesignerForm f;
    Component *subject = subjectOf(f, className);
    QVERIFY(subject);
    std::unique_ptr<PropertyDialog> dialog = createPropertyDialog(nullptr, *f.designer, subject);
    // A missing dialog is turned into an empty name, which lets one comparison cover both kinds of
    // row.
    QCOMPARE(dialog ? dialog->objectName() : QString(), form);
}

// Expect: within one dialog no two captions share an accelerator letter, so each
// "&" reaches exactly one control.
void tst_ElementDialogs::acceleratorsAreUnique()
{
    QFETCH(QString, className);
    DesignerForm f;
    TDataSource *source = f.dataSource();
    Component *subject = subjectOf(f, className);
    QVERIFY(subject);
    // Without a dataset this row would end at the null check below and its captions would go
    // unexamined.
    if (auto *field = qobject_cast<TVARazeraDBRichtext *>(subject))
        field->setDataSet(source->dataSet());
    std::unique_ptr<PropertyDialog> dialog = createPropertyDialog(nullptr, *f.designer, subject);
    // Classes without a dialog have no captions to compare; that dispatch gives them none is
    // checked in dispatch().
    if (!dialog)
        return;
    QStringList texts;
    // A label's "&" works as an accelerator only when the label has a buddy; without one QLabel
    // shows the character as it is, so it cannot clash.
    for (QLabel *label : dialog->findChildren<QLabel *>())
        if (label->buddy())
            texts << label->text();
    // Check boxes, radio buttons and push buttons are all abstract buttons, so this one loop
    // collects them together.
    for (QAbstractButton *button : dialog->findChildren<QAbstractButton *>())
        texts << button->text();
    for (QGroupBox *box : dialog->findChildren<QGroupBox *>())
        texts << box->title();
    // Captions are compared by letter regardless of case: "&Width" and "&wrap" would both claim
    // "w" and come back as "&Width / &wrap", which is then the failure message.
    const QString clash = acceleratorClash(texts);
    QVERIFY2(clash.isEmpty(), qPrintable(clash));
}

// Expect: a dialog takes its texts from its section of the language file.
void tst_ElementDialogs::translatedFromTheLanguageFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("german.lng"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("[LabelPropertyForm]\r\nAutoSizeCheckBox.Caption=\"Breite anpassen\"\r\n");
    file.close();
    DesignerForm f;
    Language::setFileName(path);
    TVARazeraLabel *label = f.label(f.band(QStringLiteral("Detail"), 0), QStringLiteral("L"), QRect(0, 0, 50, 10));
    std::unique_ptr<PropertyDialog> dialog = createPropertyDialog(nullptr, *f.designer, label);
    const QString text = widget<QCheckBox>(dialog.get(), QStringLiteral("AutoSizeCheckBox"))->text();
    Language::setFileName(QString());
    Language::reset();
    QCOMPARE(text, QStringLiteral("Breite anpassen"));
}

// Expect: an element protected against editing gets no dialog and nothing changes.
void tst_ElementDialogs::protectedElementIsNotEdited()
{
    DesignerForm f;
    TVARazeraLabel *label = f.label(f.band(QStringLiteral("Detail"), 0), QStringLiteral("L"), QRect(0, 0, 50, 10));
    label->setBlockEdit(true);
    // Called directly rather than through editWith: no dialog is expected, so no answer is queued
    // for one.
    QVERIFY(!editElementProperties(nullptr, *f.designer, label));
    QVERIFY(!f.designer->modified());
}

// Expect: each control of the label dialog reaches its property on OK and never on Cancel.
void tst_ElementDialogs::labelWriteBack_data()
{
    QTest::addColumn<QString>("control");
    QTest::addColumn<QString>("input");   // text typed, "toggle" or "index:N"
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("expected");   // none: the opposite of before
    // The text is typed at the end of the edit, so it is added to the caption set by the test:
    // "old text" + "Room".
    QTest::newRow("caption") << "CaptionEdit" << "Room" << "Caption" << QVariant(QStringLiteral("old textRoom"));
    QTest::newRow("autosize") << "AutoSizeCheckBox" << "toggle" << "AutoSize" << QVariant();
    QTest::newRow("transparent") << "TransparentCheckBox" << "toggle" << "Transparent" << QVariant();
    QTest::newRow("word wrap") << "WordWrapCheckBox" << "toggle" << "WordWrap" << QVariant();
    QTest::newRow("autostretch") << "AutoStretchCheckBox" << "toggle" << "AutoStretch" << QVariant();
    // The property turns into its enum name when read as text, hence a name and not a number as
    // the expected value.
    QTest::newRow("alignment centred") << "AlignmentComboBox" << "index:2" << "Alignment" << QVariant(QStringLiteral("taCenter"));
    // Degree counts tenths of a degree: 120 shows as "12", typing ",5" makes it "12.5", and OK
    // stores 125.
    QTest::newRow("rotation typed with a comma") << "RotationEdit" << ",5" << "Degree" << QVariant(125);
}

void tst_ElementDialogs::labelWriteBack()
{
    QFETCH(QString, control);
    QFETCH(QString, input);
    QFETCH(QString, property);
    QFETCH(QVariant, expected);
    // Each row runs once with Cancel and once with OK, each time on a new form, so neither pass
    // sees what the other left behind.
    for (const bool confirm : {false, true}) {
        DesignerForm f;
        TVARazeraLabel *label = f.label(f.band(QStringLiteral("Detail"), 0), QStringLiteral("L"), QRect(0, 0, 50, 10));
        label->setCaption(QStringLiteral("old text"));
        label->setDegree(120);
        // Read before the dialog opens, as both the Cancel pass and the "toggle" rows are judged
        // against it.
        const QVariant before = label->property(property.toLatin1());
        const bool result = editWith(f, label, [&](QDialog *d) {
            // Looked up as a plain widget because the kind of control differs from row to row; the
            // casts below then decide how the input is applied. A check box ignores the input
            // text, and for a list mid(6) skips "index:", so "index:2" selects position 2.
            QWidget *w = d->findChild<QWidget *>(control);
            if (auto *box = qobject_cast<QCheckBox *>(w))
                box->click();
            else if (auto *list = qobject_cast<QComboBox *>(w))
                list->setCurrentIndex(input.mid(6).toInt());
            else {
                // The focus and the End key put the cursor behind the present text. Without them
                // the typed keys could replace a selection or land in front of the text.
                w->setFocus();
                QTest::keyClick(w, Qt::Key_End);
                QTest::keyClicks(w, input);
            }
            confirm ? clickOk(d) : clickCancel(d);
        });
        QCOMPARE(result, confirm);
        // The designer counts as modified only after OK; a Cancel that set the flag would be an
        // error too.
        QCOMPARE(f.designer->modified(), confirm);
        const QVariant after = label->property(property.toLatin1());
        // Cancel expects the old value. OK expects the row's value if it has one, otherwise the
        // opposite of the old value: a box that was on must be off.
        const QVariant wanted = !confirm ? before : expected.isValid() ? expected : QVariant(!before.toBool());
        // Compared as text, because the property's type may differ from the one in the table.
        QCOMPARE(after.toString(), wanted.toString());
    }
}

// Expect: a rotation that is not a number leaves Degree as it was while the caption is
// still written; so does a frame width that is not a whole number.
void tst_ElementDialogs::numberThatDoesNotConvertIsSkipped()
{
    DesignerForm f;
    TVARazeraLabel *label = f.label(f.band(QStringLiteral("Detail"), 0), QStringLiteral("L"), QRect(0, 0, 50, 10));
    label->setDegree(450);
    QVERIFY(editWith(f, label, [](QDialog *d) {
        // An empty edit must be skipped and not read as 0, which would silently turn the element
        // back to no rotation.
        widget<QLineEdit>(d, QStringLiteral("RotationEdit"))->clear();
        widget<QLineEdit>(d, QStringLiteral("CaptionEdit"))->setText(QStringLiteral("new"));
        clickOk(d);
    }));
    QCOMPARE(label->degree(), 450);
    QCOMPARE(label->caption(), QStringLiteral("new"));

    // The second case reuses the form; the band that holds the label is the report's first one.
    TVARazeraShape *shape = f.place<TVARazeraShape>(f.report->bands().first(), QStringLiteral("S"), QRect(0, 0, 20, 20));
    shape->pen()->setWidth(3);
    QVERIFY(editWith(f, shape, [](QDialog *d) {
        widget<QLineEdit>(d, QStringLiteral("PenWidthEdit"))->clear();
        // A second change in the same dialog shows that OK did write the other settings and
        // skipped just the width.
        widget<QComboBox>(d, QStringLiteral("TypeComboBox"))->setCurrentIndex(0);
        clickOk(d);
    }));
    QCOMPARE(shape->pen()->width(), 3);
    QCOMPARE(shape->shape(), QR::qrsCircle);
}

// Expect: the font and colour choosers change only the working copies: Cancel leaves the
// element as it was, OK takes them.
void tst_ElementDialogs::cancelAfterFontAndColour()
{
    for (const bool confirm : {false, true}) {
        DesignerForm f;
        TVARazeraLabel *label = f.label(f.band(QStringLiteral("Detail"), 0), QStringLiteral("L"), QRect(0, 0, 50, 10));
        label->font()->setColor(Colors::clRed);
        // Name and size are read from the new label so that the test does not depend on a
        // particular default font.
        const QString nameBefore = label->font()->name();
        const int sizeBefore = label->font()->size();
        // Both answers are queued before the dialog opens, since the buttons ask for them while
        // its modal loop is running.
        f.questions.answerFont(QFont(QStringLiteral("Courier New"), 14)).answerColor(Colors::clYellow);
        editWith(f, label, [confirm](QDialog *d) {
            widget<QPushButton>(d, QStringLiteral("FontButton"))->click();
            widget<QPushButton>(d, QStringLiteral("ColorButton"))->click();
            confirm ? clickOk(d) : clickCancel(d);
        });
        // The name must differ exactly when the dialog was confirmed. This relies on the default
        // font not being Courier New.
        QCOMPARE(label->font()->name() != nameBefore, confirm);
        QCOMPARE(label->font()->size(), confirm ? 14 : sizeBefore);
        QCOMPARE(label->font()->color(), Colors::clRed);   // the font's colour is not the font dialog's
        QCOMPARE(label->color(), confirm ? Colors::clYellow : Colors::clWhite);
    }
}

// Expect: a confirmed dialog records the report as it was, so Undo brings it back.
void tst_ElementDialogs::confirmedEditCanBeUndone()
{
    DesignerForm f;
    TVARazeraLabel *label = f.label(f.band(QStringLiteral("Detail"), 0), QStringLiteral("L"), QRect(0, 0, 50, 10));
    label->setCaption(QStringLiteral("before"));
    QVERIFY(editWith(f, label, [](QDialog *d) {
        widget<QLineEdit>(d, QStringLiteral("CaptionEdit"))->setText(QStringLiteral("after"));
        clickOk(d);
    }));
    QVERIFY(f.designer->canUndo());
    f.designer->Undo();
    // The element is looked up again by name, because Undo restores a recorded report and `label`
    // may no longer point to the element in it.
    auto *restored = qobject_cast<TVARazeraLabel *>(f.form.findComponent(QStringLiteral("L")));
    QVERIFY(restored);
    QCOMPARE(restored->caption(), QStringLiteral("before"));
}

// Expect: with one dataset the list is hidden, a data field without a dataset takes it,
// and the caption becomes the chosen field's display label.
void tst_ElementDialogs::onlyDatasetIsTakenAtOnce()
{
    DesignerForm f;
    TDataSource *source = f.dataSource();
    // The label is made different from the field's name so that the checks can tell them apart:
    // DataField must get "Hours" and the caption "Hours booked".
    source->dataSet()->findField(QStringLiteral("Hours"))->setDisplayLabel(QStringLiteral("Hours booked"));
    // No dataset is set on the element; the dialog has to supply the form's only one.
    auto *field = f.place<TVARazeraDBText>(f.band(QStringLiteral("Detail"), 0), QStringLiteral("F"), QRect(0, 0, 50, 10));
    QVERIFY(editWith(f, field, [](QDialog *d) {
        QVERIFY(!widget<QComboBox>(d, QStringLiteral("DataSetComboBox"))->isVisible());
        auto *fields = widget<QComboBox>(d, QStringLiteral("DataFieldComboBox"));
        fields->setCurrentIndex(fields->findText(QStringLiteral("Hours booked")));
        // Setting the index from code does not emit activated, which Qt keeps for a choice by the
        // user. The test emits it so that the dialog sees a pick and not just a changed index.
        Q_EMIT fields->activated(fields->currentIndex());
        clickOk(d);
    }));
    QCOMPARE(field->dataSet(), source->dataSet());
    QCOMPARE(field->dataField(), QStringLiteral("Hours"));
    QCOMPARE(field->caption(), QStringLiteral("Hours booked"));
}

// Expect: a field the list does not hold stays bound when the user does not pick another.
void tst_ElementDialogs::unmatchedFieldStays()
{
    DesignerForm f;
    TDataSource *source = f.dataSource();
    auto *field = f.place<TVARazeraDBText>(f.band(QStringLiteral("Detail"), 0), QStringLiteral("F"), QRect(0, 0, 50, 10));
    field->setDataSet(source->dataSet());
    // The dataset has no field of this name, so the list cannot select it. Writing the list's
    // selection back regardless would lose the binding.
    field->setDataField(QStringLiteral("Removed"));
    QVERIFY(editWith(f, field, [](QDialog *d) {
        // Changing an unrelated option proves that OK really wrote to the element, so the kept
        // field is not just the result of nothing being stored.
        widget<QCheckBox>(d, QStringLiteral("BlankIfZeroCheckBox"))->click();
        clickOk(d);
    }));
    QCOMPARE(field->dataField(), QStringLiteral("Removed"));
    QVERIFY(field->blankIfZero());
}

// Expect: two fields shown under the same label stay apart: the second one chosen is
// the second one stored.
void tst_ElementDialogs::duplicateLabelsKeepTheirField()
{
    DesignerForm f;
    TDataSource *source = f.dataSource();
    // With both labels equal, a lookup by shown text would find Room each time. The dialog must go
    // by list position, where Room is 0 and Hours is 1.
    source->dataSet()->findField(QStringLiteral("Room"))->setDisplayLabel(QStringLiteral("Value"));
    source->dataSet()->findField(QStringLiteral("Hours"))->setDisplayLabel(QStringLiteral("Value"));
    auto *field = f.place<TVARazeraDBText>(f.band(QStringLiteral("Detail"), 0), QStringLiteral("F"), QRect(0, 0, 50, 10));
    field->setDataSet(source->dataSet());
    field->setDataField(QStringLiteral("Room"));
    QVERIFY(editWith(f, field, [](QDialog *d) {
        auto *fields = widget<QComboBox>(d, QStringLiteral("DataFieldComboBox"));
        QCOMPARE(fields->currentIndex(), 0);
        // The index is given directly, as findText could reach only the first of the two entries.
        fields->setCurrentIndex(1);
        Q_EMIT fields->activated(1);
        clickOk(d);
    }));
    QCOMPARE(field->dataField(), QStringLiteral("Hours"));
}

// Expect: a text field has no display format; autostretch shows only for text fields and
// is neither offered nor written for a field straight on the report.
void tst_ElementDialogs::dataFieldKindRules()
{
    DesignerForm f;
    TDataSource *source = f.dataSource();
    auto *onBand = f.place<TVARazeraDBText>(f.band(QStringLiteral("Detail"), 0), QStringLiteral("F"), QRect(0, 0, 50, 10));
    onBand->setDataSet(source->dataSet());
    onBand->setDataField(QStringLiteral("Room"));
    onBand->setAutoStretch(true);
    QVERIFY(editWith(f, onBand, [](QDialog *d) {
        // Room is a text field, so the format edit starts disabled; picking Hours below must
        // enable it while the dialog is still open.
        QVERIFY(!widget<QLineEdit>(d, QStringLiteral("MaskEdit"))->isEnabled());
        QVERIFY(widget<QCheckBox>(d, QStringLiteral("AutoStretchCheckBox"))->isChecked());
        auto *fields = widget<QComboBox>(d, QStringLiteral("DataFieldComboBox"));
        fields->setCurrentIndex(fields->findText(QStringLiteral("Hours")));
        Q_EMIT fields->activated(fields->currentIndex());
        QVERIFY(widget<QLineEdit>(d, QStringLiteral("MaskEdit"))->isEnabled());
        clickOk(d);
    }));
    QCOMPARE(onBand->dataField(), QStringLiteral("Hours"));

    // The parent is the report itself and not a band, which is what rules out stretching for this
    // element.
    auto *onReport = f.place<TVARazeraDBText>(f.report, QStringLiteral("G"), QRect(0, 0, 50, 10));
    onReport->setDataSet(source->dataSet());
    onReport->setDataField(QStringLiteral("Room"));
    onReport->setAutoStretch(true);
    QVERIFY(editWith(f, onReport, [](QDialog *d) {
        auto *stretch = widget<QCheckBox>(d, QStringLiteral("AutoStretchCheckBox"));
        QVERIFY(!stretch->isEnabled());
        // setChecked works on a disabled box as well, so the box now differs from the element.
        // That AutoStretch is still true after OK shows that a disabled box is not written back.
        stretch->setChecked(false);
        clickOk(d);
    }));
    QVERIFY(onReport->autoStretch());
}

// Expect: the system field's list positions stand for the data kinds in list order.
void tst_ElementDialogs::systemFieldTypes_data()
{
    QTest::addColumn<int>("position");
    QTest::addColumn<int>("data");
    // Position 2 has no row, because systemFieldTypes starts from the kind at that position and
    // selecting it would change nothing.
    QTest::newRow("date") << 0 << int(QR::qrsDate);
    QTest::newRow("time") << 1 << int(QR::qrsTime);
    QTest::newRow("detail count") << 3 << int(QR::qrsDetailCount);
    QTest::newRow("detail number") << 4 << int(QR::qrsDetailNo);
    QTest::newRow("page number") << 5 << int(QR::qrsPageNumber);
    QTest::newRow("report title") << 6 << int(QR::qrsReportTitle);
}

void tst_ElementDialogs::systemFieldTypes()
{
    QFETCH(int, position);
    QFETCH(int, data);
    DesignerForm f;
    auto *field = f.place<TVARazeraSysdata>(f.band(QStringLiteral("Detail"), 0), QStringLiteral("S"), QRect(0, 0, 50, 10));
    // The starting value stands at position 2. Checking that first covers the way from property to
    // list, and the selection after it covers the way back.
    field->setData(QR::qrsDateTime);
    QVERIFY(editWith(f, field, [position](QDialog *d) {
        auto *type = widget<QComboBox>(d, QStringLiteral("TypeComboBox"));
        QCOMPARE(type->currentIndex(), 2);
        type->setCurrentIndex(position);
        clickOk(d);
    }));
    QCOMPARE(int(field->data()), data);
}

// Expect: aligning a database picture places it along that edge of its band, and the
// dialog shows the alignment again next time.
void tst_ElementDialogs::databaseImageAlignment()
{
    DesignerForm f;
    f.usePlainPage();
    TVARazeraBand *band = f.band(QStringLiteral("Detail"), 0, 100);
    auto *image = f.place<TVARazeraDBImage>(band, QStringLiteral("P"), QRect(10, 10, 50, 20));
    QVERIFY(editWith(f, image, [](QDialog *d) {
        auto *align = widget<QComboBox>(d, QStringLiteral("AlignComboBox"));
        QCOMPARE(align->currentIndex(), 0);
        align->setCurrentIndex(2);   // bottom
        clickOk(d);
    }));
    QCOMPARE(f.geometry(image), QStringLiteral("0,80 600x20"));
    QVERIFY(editWith(f, image, [](QDialog *d) {
        QCOMPARE(widget<QComboBox>(d, QStringLiteral("AlignComboBox"))->currentIndex(), 2);
        clickOk(d);
    }));
    QCOMPARE(f.geometry(image), QStringLiteral("0,80 600x20"));
}

// Expect: the remove-line button twice on one line leaves it as it was.
void tst_ElementDialogs::memoDeleteMarkToggles()
{
    DesignerForm f;
    auto *memo = f.place<TVARazeraMemo>(f.band(QStringLiteral("Detail"), 0), QStringLiteral("M"), QRect(0, 0, 80, 40));
    memo->lines()->setLines({QStringLiteral("first"), QStringLiteral("second")});
    QStringList afterOnce;
    QVERIFY(editWith(f, memo, [&afterOnce](QDialog *d) {
        auto *lines = widget<QPlainTextEdit>(d, QStringLiteral("LinesMemo"));
        // Block numbers start at 0, so this puts the cursor at the start of "second". The button
        // works on the cursor's line and leaves "first" alone.
        QTextCursor cursor(lines->document()->findBlockByNumber(1));
        lines->setTextCursor(cursor);
        widget<QPushButton>(d, QStringLiteral("RemoveLineButton"))->click();
        // Taken between the two clicks; the final lines alone could not tell a working toggle from
        // a button that does nothing.
        afterOnce = lines->toPlainText().split(QLatin1Char('\n'));
        widget<QPushButton>(d, QStringLiteral("RemoveLineButton"))->click();
        clickOk(d);
    }));
    QCOMPARE(afterOnce, (QStringList{QStringLiteral("first"), QStringLiteral("%DELsecond")}));
    QCOMPARE(memo->lines()->lines(), (QStringList{QStringLiteral("first"), QStringLiteral("second")}));
}

// Expect: an expression from the builder that yields a number goes in as %%STR(...)%%
// in place of the selection.
void tst_ElementDialogs::memoExpressionIsWrapped()
{
    DesignerForm f;
    // Stands in for the expression builder: it replaces the expression it is given, and returning
    // true accepts the result.
    setExpressionEditor([](QWidget *, TQRDLoader *, QString &expression) {
        expression = QStringLiteral("2*3");
        return true;
    });
    auto *memo = f.place<TVARazeraMemo>(f.band(QStringLiteral("Detail"), 0), QStringLiteral("M"), QRect(0, 0, 80, 40));
    memo->lines()->setLines({QStringLiteral("Total: X")});
    QVERIFY(editWith(f, memo, [](QDialog *d) {
        auto *lines = widget<QPlainTextEdit>(d, QStringLiteral("LinesMemo"));
        QTextCursor cursor(lines->document());
        // "Total: " takes up positions 0 to 6, so 7 to 8 is exactly the "X". KeepAnchor extends
        // the selection instead of just moving the cursor.
        cursor.setPosition(7);
        cursor.setPosition(8, QTextCursor::KeepAnchor);
        lines->setTextCursor(cursor);
        widget<QPushButton>(d, QStringLiteral("ExpressionButton"))->click();
        clickOk(d);
    }));
    QCOMPARE(memo->lines()->lines(), QStringList{QStringLiteral("Total: %%STR(2*3)%%")});
}

void tst_ElementDialogs::memoExpressionIsNotRun_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("inserted");
    QTest::newRow("a property of another element") << "SETSTRPROP('Other', 'Caption', 'changed')"
                                                    << "%%SETSTRPROP('Other', 'Caption', 'changed')%%";
    QTest::newRow("another element's colour") << "SETCOLOR('Other', 255)" << "%%STR(SETCOLOR('Other', 255))%%";
    QTest::newRow("a variable") << "SETVAR('tried', 1)" << "%%STR(SETVAR('tried', 1))%%";
}

// Expect: inserting an expression tells its kind without running it: another element,
// the variables and the report stay as they were, and Cancel leaves the memo alone.
void tst_ElementDialogs::memoExpressionIsNotRun()
{
    QFETCH(QString, expression);
    QFETCH(QString, inserted);
    // The functions that change the design are there, as in the program.
    static const bool functions = (registerDesignerFunctions(), true);
    Q_UNUSED(functions);
    DesignerForm f;
    setExpressionEditor([expression](QWidget *, TQRDLoader *, QString &chosen) {
        chosen = expression;
        return true;
    });
    TVARazeraBand *detail = f.band(QStringLiteral("Detail"), 0);
    auto *memo = f.place<TVARazeraMemo>(detail, QStringLiteral("M"), QRect(0, 0, 80, 40));
    auto *other = f.label(detail, QStringLiteral("Other"), QRect(100, 0, 80, 20));
    other->setCaption(QStringLiteral("as it was"));
    const qint32 color = other->color();
    QString typed;
    editWith(f, memo, [&typed](QDialog *d) {
        widget<QPushButton>(d, QStringLiteral("ExpressionButton"))->click();
        typed = widget<QPlainTextEdit>(d, QStringLiteral("LinesMemo"))->toPlainText();
        clickCancel(d);
    });
    QCOMPARE(typed, inserted);
    QCOMPARE(other->caption(), QStringLiteral("as it was"));
    QCOMPARE(other->color(), color);
    QVERIFY(!VariableStore::instance().contains(QStringLiteral("tried")));
    QVERIFY(memo->lines()->lines().isEmpty());
    QVERIFY(!f.designer->modified());
}

// Expect: a caption typed past 255 characters, and an expression from the builder longer
// than that, are cut to 255 and the dialog says so under the box; a short one says nothing.
void tst_ElementDialogs::longTextIsReportedWhereTyped()
{
    DesignerForm f;
    const QString longExpression = QStringLiteral("'") + QString(300, u'x') + QStringLiteral("'");
    setExpressionEditor([longExpression](QWidget *, TQRDLoader *, QString &expression) {
        expression = longExpression;
        return true;
    });
    TVARazeraBand *detail = f.band(QStringLiteral("Detail"), 0);
    auto *label = f.label(detail, QStringLiteral("L"), QRect(0, 0, 80, 20));
    label->setCaption(QString());
    bool shortSaysNothing = false, longSaysSo = false;
    QVERIFY(editWith(f, label, [&](QDialog *d) {
        auto *edit = widget<QLineEdit>(d, QStringLiteral("CaptionEdit"));
        auto *note = widget<QLabel>(d, QStringLiteral("CaptionEditLimitNote"));
        QTest::keyClicks(edit, QStringLiteral("short"));
        shortSaysNothing = note->isHidden();
        edit->clear();
        QTest::keyClicks(edit, QString(260, u'a'));
        longSaysSo = !note->isHidden();
        clickOk(d);
    }));
    QVERIFY(shortSaysNothing);
    QVERIFY(longSaysSo);
    QCOMPARE(label->caption().size(), 255);

    auto *expr = f.place<TVARazeraExpr>(detail, QStringLiteral("E"), QRect(100, 0, 80, 20));
    bool builtSaysSo = false;
    editWith(f, expr, [&](QDialog *d) {
        widget<QPushButton>(d, QStringLiteral("ExpressionEditButton"))->click();
        builtSaysSo = !widget<QLabel>(d, QStringLiteral("ExpressionEditLimitNote"))->isHidden();
        clickCancel(d);
    });
    QVERIFY(builtSaysSo);
}

// Expect: a memo straight on the report cannot stretch: the box is off and disabled,
// Cancel leaves AutoStretch alone and OK switches it off.
void tst_ElementDialogs::memoOffBandKeepsStretchOnCancel()
{
    for (const bool confirm : {false, true}) {
        DesignerForm f;
        auto *memo = f.place<TVARazeraMemo>(f.report, QStringLiteral("M"), QRect(0, 0, 80, 40));
        // Set to true so that the unchecked box differs from the element. Only then do Cancel and
        // OK give different results.
        memo->setAutoStretch(true);
        editWith(f, memo, [confirm](QDialog *d) {
            auto *box = widget<QCheckBox>(d, QStringLiteral("AutoStretchCheckBox"));
            QVERIFY(!box->isEnabled());
            QVERIFY(!box->isChecked());
            confirm ? clickOk(d) : clickCancel(d);
        });
        // Cancel must not write the state the box merely shows, so true stays; OK stores the
        // unchecked box.
        QCOMPARE(memo->autoStretch(), !confirm);
    }
}

// Expect: list positions are mapped to the values they stand for, not taken as values.
void tst_ElementDialogs::shapeListsMapToValues()
{
    DesignerForm f;
    auto *shape = f.place<TVARazeraShape>(f.band(QStringLiteral("Detail"), 0), QStringLiteral("S"), QRect(0, 0, 20, 20));
    QVERIFY(editWith(f, shape, [](QDialog *d) {
        // A new shape's defaults are checked first, which tests the mapping from value to
        // position; the selections below test the opposite way.
        QCOMPARE(widget<QComboBox>(d, QStringLiteral("TypeComboBox"))->currentIndex(), 2);   // rectangle
        QCOMPARE(widget<QComboBox>(d, QStringLiteral("PenModeComboBox"))->currentIndex(), 0);   // copy
        widget<QComboBox>(d, QStringLiteral("TypeComboBox"))->setCurrentIndex(3);      // left/right lines
        widget<QComboBox>(d, QStringLiteral("BrushStyleComboBox"))->setCurrentIndex(0);   // empty
        widget<QComboBox>(d, QStringLiteral("PenModeComboBox"))->setCurrentIndex(14);  // exclusive or
        widget<QComboBox>(d, QStringLiteral("PenStyleComboBox"))->setCurrentIndex(5);  // hidden
        clickOk(d);
    }));
    QCOMPARE(shape->shape(), QR::qrsRightAndLeft);
    QCOMPARE(shape->brush()->style(), Vcl::bsClear);
    QCOMPARE(shape->pen()->mode(), Vcl::pmXor);
    QCOMPARE(shape->pen()->style(), Vcl::psClear);
}

// Expect: the frame dialog sets the same lines, width and colour on every selected
// element, skips one protected against editing, and leaves the style alone.
void tst_ElementDialogs::frameOfEverySelectedElement()
{
    DesignerForm f;
    TVARazeraBand *band = f.band(QStringLiteral("Detail"), 0);
    QList<TVARazeraLabel *> labels;
    for (int i = 0; i < 4; ++i)
        labels << f.label(band, QStringLiteral("L%1").arg(i), QRect(i * 60, 0, 50, 10));
    // The fourth label is selected together with the others, so the dialog itself has to leave it
    // out.
    labels[3]->setBlockEdit(true);
    // The dialog has no part in the style, so one label gets an unusual one to show that it
    // survives.
    labels[0]->frame()->setStyle(Vcl::psDot);
    for (TVARazeraLabel *l : labels)
        f.designer->SelectComponent(false, l);
    // Queued before the call, because editFrame opens the dialog itself and returns only after it
    // has closed. editWith does not fit here, as it edits one subject and not the selection.
    whenModal([](QDialog *d) {
        widget<QCheckBox>(d, QStringLiteral("FrameTopCheckBox"))->click();
        widget<QCheckBox>(d, QStringLiteral("FrameLeftCheckBox"))->click();
        widget<QLineEdit>(d, QStringLiteral("FrameWidthEdit"))->setText(QStringLiteral("3"));
        clickOk(d);
    });
    QVERIFY(editFrame(nullptr, *f.designer));
    for (int i = 0; i < 3; ++i) {
        QVERIFY(labels[i]->frame()->drawTop());
        QVERIFY(labels[i]->frame()->drawLeft());
        // The bottom line was not clicked and must stay off, so the dialog does not simply switch
        // on the whole frame.
        QVERIFY(!labels[i]->frame()->drawBottom());
        QCOMPARE(labels[i]->frame()->width(), 3);
    }
    QCOMPARE(labels[0]->frame()->style(), Vcl::psDot);
    QVERIFY(!labels[3]->frame()->drawTop());
    QVERIFY(f.designer->modified());
}

// Sets up the application object that the dialogs need and runs the private slots as tests.
QTEST_MAIN(tst_ElementDialogs)
#include "tst_elementdialogs.moc"
