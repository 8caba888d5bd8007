/*
 * Drives the report options dialog by its widgets' object names and then checks what reached the
 * report's page. Tests go through editOptions, which registers an answer function and opens the
 * dialog; the answer fills in fields and ends with OK or Cancel, and the returned bool tells
 * whether the options were accepted. Each test, or each pass of its loop, builds its own
 * DesignerForm, so settings do not carry over.
 */
#include "propdialogsfixture.h"

#include "engine/papersizes.h"
#include "engine/reportpage.h"

#include <QLabel>
#include <QRadioButton>

// The report options dialog: measurements in the report's units, the paper size and its
// custom panel, the numbers that are skipped and the margins that are refused.
class tst_ReportOptions : public QObject
{
    Q_OBJECT

    static bool editOptions(DesignerForm &f, std::function<void(QDialog *)> answer)
    {
        // The answer has to be registered first, because editReportOptions comes back only after
        // the dialog has been closed, and the answer is what closes it.
        whenModal(std::move(answer));
        return editReportOptions(nullptr, *f.designer);
    }

private Q_SLOTS:
    void init() { registerProgramClasses(); }

    // Expect: each measurement shows in the report's unit to the nearest hundredth, with
    // the unit beside it, and OK without a change stores what was shown.
    void unitsRoundTrip_data()
    {
        QTest::addColumn<int>("unit");
        QTest::addColumn<double>("left");
        QTest::addColumn<double>("top");
        QTest::addColumn<QString>("leftShown");
        QTest::addColumn<QString>("topShown");
        QTest::addColumn<QString>("unitShown");
        // 12.346 has a third decimal on purpose: it shows as 12.35, and after OK the stored margin
        // must be 12.35 too, not the finer value it had before.
        QTest::newRow("millimetres") << int(QR::MM) << 12.346 << 10.0 << "12.35" << "10" << "mm";
        QTest::newRow("inches") << int(QR::Inches) << 0.5 << 0.75 << "0.5" << "0.75" << "Inches";
        QTest::newRow("characters across and lines down") << int(QR::Characters) << 5.0 << 3.0 << "5" << "3" << "Chars";
        QTest::newRow("pixels") << int(QR::Pixels) << 40.0 << 38.5 << "40" << "38.5" << "Pixels";
    }
    void unitsRoundTrip()
    {
        QFETCH(int, unit);
        QFETCH(double, left);
        QFETCH(double, top);
        QFETCH(QString, leftShown);
        QFETCH(QString, topShown);
        QFETCH(QString, unitShown);
        DesignerForm f;
        f.report->setUnits(QR::TQRUnit(unit));
        f.report->page()->setLeftMargin(left);
        f.report->page()->setTopMargin(top);
        // The rows give no text for the right margin, so its starting value is kept and compared
        // later as hundredths text, which allows for the rounding OK applies.
        const double right = f.report->page()->rightMargin();
        QVERIFY(editOptions(f, [&](QDialog *d) {
            QCOMPARE(widget<QLineEdit>(d, QStringLiteral("LeftMarginEdit"))->text(), leftShown);
            QCOMPARE(widget<QLineEdit>(d, QStringLiteral("TopMarginEdit"))->text(), topShown);
            // The unit labels are numbered from 1, and the seven must agree on the one unit of the
            // report.
            for (int i = 1; i <= 7; ++i)
                QCOMPARE(widget<QLabel>(d, QStringLiteral("UnitLabel%1").arg(i))->text(), unitShown);
            clickOk(d);
        }));
        QCOMPARE(NumberRules::hundredthsText(f.report->page()->leftMargin()), leftShown);
        // Compares with the number parsed from the shown text, so a margin still holding 12.346
        // would fail here although its hundredths text is also 12.35.
        QCOMPARE(f.report->page()->leftMargin(), leftShown.toDouble());
        QCOMPARE(f.report->page()->topMargin(), topShown.toDouble());
        QCOMPARE(NumberRules::hundredthsText(f.report->page()->rightMargin()), NumberRules::hundredthsText(right));
    }

    // Expect: typing a width switches to "Custom Size" and shows its panel; choosing A4
    // afterwards hides it and OK ignores the typed size.
    void customSize()
    {
        // The first pass keeps the typed 100 x 150; the second returns to A4 and must end at 210 x
        // 297.
        for (const bool backToA4 : {false, true}) {
            DesignerForm f;
            QVERIFY(editOptions(f, [backToA4](QDialog *d) {
                auto *paper = widget<QComboBox>(d, QStringLiteral("PaperSizeComboBox"));
                auto *panel = widget<QWidget>(d, QStringLiteral("CustomSizePanel"));
                QCOMPARE(paper->currentText(), QStringLiteral("A4 210 x 297 mm"));
                // isHidden() reports the panel's own state, whereas isVisible() would also depend
                // on its parents being shown.
                QVERIFY(panel->isHidden());
                auto *width = widget<QLineEdit>(d, QStringLiteral("WidthEdit"));
                // Selecting the old width first makes the typed digits replace it; otherwise 100
                // would be added to the existing text.
                width->selectAll();
                QTest::keyClicks(width, QStringLiteral("100"));
                QCOMPARE(paper->currentText(), QStringLiteral("Custom Size"));
                QVERIFY(!panel->isHidden());
                widget<QLineEdit>(d, QStringLiteral("LengthEdit"))->setText(QStringLiteral("150"));
                if (backToA4) {
                    paper->setCurrentIndex(paper->findText(QStringLiteral("A4 210 x 297 mm")));
                    QVERIFY(panel->isHidden());
                }
                clickOk(d);
            }));
            QCOMPARE(f.report->page()->paperSize(), backToA4 ? QR::A4 : QR::Custom);
            QCOMPARE(qRound(f.report->page()->width()), backToA4 ? 210 : 100);
            QCOMPARE(qRound(f.report->page()->length()), backToA4 ? 297 : 150);
        }
    }

    // Expect: margins that leave no paper are refused with a message naming them; the
    // dialog stays open and nothing changes.
    void marginsLargerThanPaperAreRefused()
    {
        DesignerForm f;
        // Lets the refusal message be acknowledged without a queued answer; its text stays
        // readable through messageTexts().
        f.questions.setAcknowledgeNotices(true);
        const double leftBefore = f.report->page()->leftMargin();
        bool stayedOpen = false;
        QVERIFY(!editOptions(f, [&](QDialog *d) {
            // The title is valid by itself, so finding it still empty afterwards shows that a
            // refusal stores none of the fields, not just the margins.
            widget<QLineEdit>(d, QStringLiteral("TitleEdit"))->setText(QStringLiteral("changed"));
            // 150 and 60 add up to 210, exactly the width of A4, so this is the boundary case: a
            // printable width of zero is refused as well.
            widget<QLineEdit>(d, QStringLiteral("LeftMarginEdit"))->setText(QStringLiteral("150"));
            widget<QLineEdit>(d, QStringLiteral("RightMarginEdit"))->setText(QStringLiteral("60"));
            clickOk(d);
            // Has to be read between the two clicks, since Cancel closes the dialog in any case.
            stayedOpen = d->isVisible();
            clickCancel(d);
        }));
        QVERIFY(stayedOpen);
        // value(0) gives an empty string when no message was shown, so the check fails instead of
        // indexing past the end of the list.
        QVERIFY(f.questions.messageTexts().value(0).contains(QStringLiteral("Left and Right margins")));
        QCOMPARE(f.report->page()->leftMargin(), leftBefore);
        QVERIFY(f.report->reportTitle().isEmpty());
    }

    // Expect: a measurement that is not a number leaves its setting alone while title,
    // orientation and columns are written.
    void skippedNumbersAndTheRest()
    {
        DesignerForm f;
        // A known value set beforehand shows whether the emptied field was skipped or stored as 0.
        f.report->page()->setTopMargin(12);
        QVERIFY(editOptions(f, [](QDialog *d) {
            widget<QLineEdit>(d, QStringLiteral("TopMarginEdit"))->clear();
            widget<QLineEdit>(d, QStringLiteral("TitleEdit"))->setText(QStringLiteral("Rooms"));
            widget<QRadioButton>(d, QStringLiteral("LandscapeRadioButton"))->setChecked(true);
            auto *columns = widget<QLineEdit>(d, QStringLiteral("ColumnsEdit"));
            // The column count starts at 1, its lower limit, so Down has no effect and the two Up
            // presses below bring it to 3.
            QTest::keyClick(columns, Qt::Key_Down);   // stays at 1
            QCOMPARE(columns->text(), QStringLiteral("1"));
            QTest::keyClick(columns, Qt::Key_Up);
            QTest::keyClick(columns, Qt::Key_Up);
            clickOk(d);
        }));
        QCOMPARE(f.report->page()->topMargin(), 12.0);
        QCOMPARE(f.report->reportTitle(), QStringLiteral("Rooms"));
        QCOMPARE(f.report->page()->orientation(), QR::poLandscape);
        QCOMPARE(f.report->page()->columns(), 3);
        QVERIFY(f.designer->canUndo());
    }

    // Expect: the paper list holds the 28 sizes sorted, and Cancel changes nothing.
    void paperListAndCancel()
    {
        DesignerForm f;
        QVERIFY(!editOptions(f, [](QDialog *d) {
            auto *paper = widget<QComboBox>(d, QStringLiteral("PaperSizeComboBox"));
            QStringList items;
            for (int i = 0; i < paper->count(); ++i)
                items << paper->itemText(i);
            // The comparison covers order as well as content, so the expected names are sorted
            // here the way the dialog lists them, ignoring case.
            QStringList sorted = PaperSizes::names();
            sorted.sort(Qt::CaseInsensitive);
            QCOMPARE(items, sorted);
            // Paper and title are both changed before Cancel, so the checks below would notice
            // either of them being written too early.
            paper->setCurrentIndex(paper->findText(QStringLiteral("A3 297 x 420 mm")));
            widget<QLineEdit>(d, QStringLiteral("TitleEdit"))->setText(QStringLiteral("x"));
            clickCancel(d);
        }));
        QCOMPARE(f.report->page()->paperSize(), QR::A4);
        QVERIFY(f.report->reportTitle().isEmpty());
        QVERIFY(!f.designer->modified());
    }
};

QTEST_MAIN(tst_ReportOptions)
#include "tst_reportoptions.moc"
