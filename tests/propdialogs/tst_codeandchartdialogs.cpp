/*
 * Drives the barcode and chart property dialogs with simulated input and checks what ends up in
 * the element. Each test places an element on a band of a fresh DesignerForm and passes editWith a
 * callback, which works on the open dialog and has to end with OK or Cancel so that editWith can
 * return. Controls are found by object name, so renaming one in a dialog breaks these tests.
 * Checks on the dialog's own state sit inside the callback, and checks on the stored properties
 * come after editWith, once the dialog is closed.
 */
#include "propdialogsfixture.h"

#include "elements/barcodeelement.h"
#include "elements/chartelement.h"

#include <QListWidget>
#include <QSpinBox>
#include <QTest>

// The barcode and chart dialogs through the designer's dispatch: what the user sets
// reaches the element on OK, as one undo step, and nothing on Cancel.
class tst_CodeAndChartDialogs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs init() before each test function, so the registration has to stand being
    // repeated within one process.
    void init() { registerProgramClasses(); }
    void barcodeWriteBack();
    void barcodeControlsFollowTheChoices();
    void chartWriteBack();
    void chartKeepsASeriesItCannotRead();
};

namespace {

// Selects an entry by its exact, case-sensitive text, so the tests don't depend on list order. A
// failed QVERIFY2 returns from this helper only: the test is marked as failed, but the calling
// callback goes on and still closes the dialog.
void choose(QDialog *dialog, const QString &combo, const QString &text)
{
    auto *box = widget<QComboBox>(dialog, combo);
    const int at = box->findText(text);
    QVERIFY2(at >= 0, qPrintable(text));
    box->setCurrentIndex(at);
}

// Sends real key events, so the edit emits textEdited as it would for a user, which setText does
// not do. The old text is selected first so that the keys replace it; an empty `text` sends no
// keys and would leave the old content in place.
void type(QDialog *dialog, const QString &edit, const QString &text)
{
    auto *line = widget<QLineEdit>(dialog, edit);
    line->selectAll();
    QTest::keyClicks(line, text);
}

} // namespace

// Expect: symbology, data-field source, module width, error level and rotation are
// written on OK; Cancel leaves the element as it was; one Undo takes the whole OK back.
void tst_CodeAndChartDialogs::barcodeWriteBack()
{
    // The Cancel pass runs first, and each pass has its own form, so the values expected after
    // Cancel are simply those of a newly placed element.
    for (const bool confirm : {false, true}) {
        DesignerForm f;
        TDataSource *source = f.dataSource();
        auto *code = f.place<TVARazeraBarcode>(f.band(QStringLiteral("Detail"), 0), QStringLiteral("Code"),
                                                QRect(0, 0, 80, 80));
        code->setText(QStringLiteral("ABC"));
        const bool changed = editWith(f, code, [confirm](QDialog *d) {
            choose(d, QStringLiteral("SymbologyComboBox"), QStringLiteral("QR Code"));
            // Index 1 is the data field source and index 2 the expression, as
            // barcodeControlsFollowTheChoices shows.
            widget<QComboBox>(d, QStringLiteral("ValueSourceComboBox"))->setCurrentIndex(1);
            choose(d, QStringLiteral("DataFieldComboBox"), QStringLiteral("Room"));
            // A new code has module width 0 and opens with the width box disabled, so fit is
            // switched off before 20 is entered.
            widget<QCheckBox>(d, QStringLiteral("FitCheckBox"))->setChecked(false);
            widget<QSpinBox>(d, QStringLiteral("ModuleWidthSpinBox"))->setValue(20);
            widget<QComboBox>(d, QStringLiteral("ErrorLevelComboBox"))->setCurrentIndex(4);
            widget<QComboBox>(d, QStringLiteral("RotationComboBox"))->setCurrentIndex(1);
            confirm ? clickOk(d) : clickCancel(d);
        });
        QCOMPARE(changed, confirm);
        QCOMPARE(f.designer->modified(), confirm);
        QCOMPARE(code->barcodeType(), confirm ? Barcodes::bcQRCode : Barcodes::bcCode128);
        QCOMPARE(code->dataSet(), confirm ? source->dataSet() : nullptr);
        QCOMPARE(code->dataField(), confirm ? QStringLiteral("Room") : QString());
        QCOMPARE(code->moduleWidth(), confirm ? 20 : 0);
        QCOMPARE(code->errorLevel(), confirm ? Barcodes::elHigh : Barcodes::elDefault);
        QCOMPARE(code->rotation(), confirm ? Barcodes::br90 : Barcodes::br0);
        if (!confirm)
            continue;
        // Exactly one step must exist: Undo is possible before the call and no longer possible
        // after it, which also shows that placing the element was not recorded.
        QVERIFY(f.designer->canUndo());
        f.designer->Undo();
        // Fetched again by name instead of through `code`, so the check holds even if Undo
        // recreates the components.
        auto *restored = qobject_cast<TVARazeraBarcode *>(f.form.findComponent(QStringLiteral("Code")));
        QVERIFY(restored);
        QCOMPARE(restored->barcodeType(), Barcodes::bcCode128);
        QCOMPARE(restored->dataField(), QString());
        QVERIFY(!f.designer->canUndo());
    }
}

// Expect: only the chosen value source can be edited, the module width only without fit,
// the error level only for the 2D codes that take one; an expression source clears the field.
void tst_CodeAndChartDialogs::barcodeControlsFollowTheChoices()
{
    DesignerForm f;
    TDataSource *source = f.dataSource();
    auto *code = f.place<TVARazeraBarcode>(f.band(QStringLiteral("Detail"), 0), QStringLiteral("Code"),
                                            QRect(0, 0, 80, 80));
    // Binding the field before the dialog opens makes it start on source 1, and gives the later
    // switch to an expression something to clear.
    code->setDataSet(source->dataSet());
    code->setDataField(QStringLiteral("Room"));
    QVERIFY(editWith(f, code, [](QDialog *d) {
        QCOMPARE(widget<QComboBox>(d, QStringLiteral("ValueSourceComboBox"))->currentIndex(), 1);
        QVERIFY(!widget<QLineEdit>(d, QStringLiteral("TextEdit"))->isEnabled());
        QVERIFY(!widget<QSpinBox>(d, QStringLiteral("ModuleWidthSpinBox"))->isEnabled());
        QVERIFY(!widget<QComboBox>(d, QStringLiteral("ErrorLevelComboBox"))->isEnabled());   // Code 128
        // Both symbologies are chosen in the same open dialog, so the error level box must follow
        // each change at once: on for Aztec, off again for Data Matrix.
        choose(d, QStringLiteral("SymbologyComboBox"), QStringLiteral("Aztec"));
        QVERIFY(widget<QComboBox>(d, QStringLiteral("ErrorLevelComboBox"))->isEnabled());
        choose(d, QStringLiteral("SymbologyComboBox"), QStringLiteral("Data Matrix"));
        QVERIFY(!widget<QComboBox>(d, QStringLiteral("ErrorLevelComboBox"))->isEnabled());
        widget<QComboBox>(d, QStringLiteral("ValueSourceComboBox"))->setCurrentIndex(2);
        QVERIFY(!widget<QComboBox>(d, QStringLiteral("DataFieldComboBox"))->isEnabled());
        QVERIFY(widget<QLineEdit>(d, QStringLiteral("ExpressionEdit"))->isEnabled());
        type(d, QStringLiteral("ExpressionEdit"), QStringLiteral("'R-' + Room"));
        clickOk(d);
    }));
    QCOMPARE(code->expression(), QStringLiteral("'R-' + Room"));
    QCOMPARE(code->dataField(), QString());
    QCOMPARE(code->barcodeType(), Barcodes::bcDataMatrix);
}

// Expect: kind, dataset, category, titles and a series added with its aggregate reach the
// chart on OK; Cancel keeps the chart's own series.
void tst_CodeAndChartDialogs::chartWriteBack()
{
    for (const bool confirm : {false, true}) {
        DesignerForm f;
        TDataSource *source = f.dataSource();
        auto *chart = f.place<TVARazeraChart>(f.band(QStringLiteral("Summary"), 0), QStringLiteral("Chart"),
                                               QRect(0, 0, 300, 150));
        // The existing series shows that a new one is appended and does not replace it. A line
        // reads title=AGGREGATE, with the expression in brackets where there is one, as in
        // "Booked=SUM(Hours)".
        chart->series()->add(QStringLiteral("Count=COUNT"));
        const bool changed = editWith(f, chart, [confirm](QDialog *d) {
            choose(d, QStringLiteral("ChartKindComboBox"), QStringLiteral("Pie"));
            choose(d, QStringLiteral("DataSetComboBox"), QStringLiteral("bookings"));
            type(d, QStringLiteral("CategoryEdit"), QStringLiteral("Room"));
            type(d, QStringLiteral("TitleEdit"), QStringLiteral("Hours per room"));
            type(d, QStringLiteral("ValueAxisEdit"), QStringLiteral("Hours"));
            // The title, aggregate and expression entered next must go to the added series, not to
            // "Count", whose line is expected back unchanged.
            widget<QPushButton>(d, QStringLiteral("AddSeriesButton"))->click();
            type(d, QStringLiteral("SeriesTitleEdit"), QStringLiteral("Booked"));
            auto *aggregate = widget<QComboBox>(d, QStringLiteral("AggregateComboBox"));
            aggregate->setFocus();
            QTest::keyClick(aggregate, Qt::Key_Home);   // Sum
            type(d, QStringLiteral("SeriesExpressionEdit"), QStringLiteral("Hours"));
            // Checked in both passes: the list shows two series even when Cancel follows, while
            // the chart itself must then still hold one.
            QCOMPARE(widget<QListWidget>(d, QStringLiteral("SeriesListBox"))->count(), 2);
            confirm ? clickOk(d) : clickCancel(d);
        });
        QCOMPARE(changed, confirm);
        QCOMPARE(chart->chartKind(), confirm ? Charts::ckPie : Charts::ckBar);
        QCOMPARE(chart->dataSet(), confirm ? source->dataSet() : nullptr);
        QCOMPARE(chart->category(), confirm ? QStringLiteral("Room") : QString());
        QCOMPARE(chart->title(), confirm ? QStringLiteral("Hours per room") : QString());
        QCOMPARE(chart->valueAxisTitle(), confirm ? QStringLiteral("Hours") : QString());
        const QStringList expected = confirm ? QStringList{"Count=COUNT", "Booked=SUM(Hours)"} : QStringList{"Count=COUNT"};
        QCOMPARE(chart->series()->lines(), expected);
    }
}

// Expect: a series line the dialog cannot read is written back as it was, unless the user
// edits it; a deleted series is gone.
void tst_CodeAndChartDialogs::chartKeepsASeriesItCannotRead()
{
    DesignerForm f;
    auto *chart = f.place<TVARazeraChart>(f.band(QStringLiteral("Summary"), 0), QStringLiteral("Chart"),
                                           QRect(0, 0, 300, 150));
    // MEDIAN is the aggregate the dialog cannot read. Its line is in row 0 and is left alone,
    // while the readable "Count" in row 1 is deleted, so OK has to write the list back without
    // losing or rewriting the first line.
    chart->series()->setLines({QStringLiteral("Hours=MEDIAN(Hours)"), QStringLiteral("Count=COUNT")});
    QVERIFY(editWith(f, chart, [](QDialog *d) {
        auto *list = widget<QListWidget>(d, QStringLiteral("SeriesListBox"));
        list->setCurrentRow(1);
        widget<QPushButton>(d, QStringLiteral("DeleteSeriesButton"))->click();
        QCOMPARE(list->count(), 1);
        clickOk(d);
    }));
    QCOMPARE(chart->series()->lines(), QStringList{QStringLiteral("Hours=MEDIAN(Hours)")});
}

// Supplies main() with the application object that widgets need. The .moc include below is
// required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_CodeAndChartDialogs)
#include "tst_codeandchartdialogs.moc"
