/*
 * Checks the rules behind the property dialogs without opening a dialog: stepping and showing
 * numbers, filtering typed keys, the page options of a band type and the markers put into texts.
 * The table-driven tests pass enum values as int and cast them back before the call. The tests
 * share no state, and the typing test builds a fresh edit for each row.
 */
#include "propdialogs/bandlists.h"
#include "propdialogs/numberrules.h"
#include "propdialogs/stepedit.h"
#include "propdialogs/textmarkers.h"

#include <QTest>

using NumberRules::Step;

class tst_DialogRules : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Expect: the up and down buttons step by 1 within each edit's floor and leave a
    // text that is not a number of the right kind alone.
    void stepping_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("rule");
        QTest::addColumn<bool>("up");
        QTest::addColumn<QString>("expected");
        QTest::newRow("margin up keeps the fraction") << "0.5" << int(Step::Measurement) << true << "1.5";
        QTest::newRow("margin down from 1.5") << "1.5" << int(Step::Measurement) << false << "0.5";
        // A step that would pass the floor is refused, not clamped: 0.5 - 1 is below 0, so the
        // text stays "0.5" and does not become "0".
        QTest::newRow("margin never below 0") << "0.5" << int(Step::Measurement) << false << "0.5";
        // The floor itself is allowed: 1 - 1 = 0 is still a valid step.
        QTest::newRow("margin down to exactly 0") << "1" << int(Step::Measurement) << false << "0";
        // The comma is accepted on reading, but the result is written with a point: "2,25" + 1
        // gives "3.25".
        QTest::newRow("margin comma is read") << "2,25" << int(Step::Measurement) << true << "3.25";
        QTest::newRow("margin not a number") << "abc" << int(Step::Measurement) << true << "abc";
        QTest::newRow("rotation down stops at 0") << "0" << int(Step::Rotation) << false << "0";
        // Rotation steps whole numbers only, so "12.5" comes back unchanged, whereas a measurement
        // would become "13.5".
        QTest::newRow("rotation fraction is not stepped") << "12.5" << int(Step::Rotation) << true << "12.5";
        QTest::newRow("rotation up") << "359" << int(Step::Rotation) << true << "360";
        QTest::newRow("width down stops at 1") << "1" << int(Step::Width) << false << "1";
        QTest::newRow("width down") << "3" << int(Step::Width) << false << "2";
        // An empty text does not count as 0; otherwise a step up would put "1" into the edit.
        QTest::newRow("width empty stays") << "" << int(Step::Width) << true << "";
    }
    void stepping()
    {
        QFETCH(QString, text);
        QFETCH(int, rule);
        QFETCH(bool, up);
        QFETCH(QString, expected);
        QCOMPARE(NumberRules::stepped(text, Step(rule), up), expected);
    }

    // Expect: measurements show to the nearest hundredth in the shortest form.
    void shownMeasurements_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("shown");
        // 12.346 is 1234.6 hundredths, which rounds to 1235 and shows as "12.35".
        QTest::newRow("rounds to hundredths") << 12.346 << "12.35";
        QTest::newRow("no trailing zeros") << 0.5 << "0.5";
        QTest::newRow("whole number") << 10.0 << "10";
        // Rounding a small negative value can leave a negative zero, which must not show as "-0".
        QTest::newRow("tiny negative is zero") << -0.001 << "0";
    }
    void shownMeasurements()
    {
        QFETCH(double, value);
        QFETCH(QString, shown);
        QCOMPARE(NumberRules::hundredthsText(value), shown);
    }

    // Expect: typed keys are filtered per edit kind and "," enters the decimal separator.
    void typing_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("shown");
        QTest::newRow("comma becomes the separator") << int(NumberEdit::Kind::Decimal) << "12,5" << "12.5";
        QTest::newRow("letters are refused") << int(NumberEdit::Kind::Decimal) << "1a2" << "12";
        // The filter drops single keys, not the whole entry: the point goes, the digits on both
        // sides stay, and a leading 0 is accepted here.
        QTest::newRow("width takes digits only") << int(NumberEdit::Kind::Digits) << "0.5" << "05";
        QTest::newRow("columns refuse 0 and letters") << int(NumberEdit::Kind::NonZeroDigits) << "0x3" << "3";
    }
    void typing()
    {
        QFETCH(int, kind);
        QFETCH(QString, typed);
        QFETCH(QString, shown);
        NumberEdit edit{NumberEdit::Kind(kind)};
        // The text is sent as single key presses because the rule under test concerns typing.
        QTest::keyClicks(&edit, typed);
        QCOMPARE(edit.text(), shown);
        // Backspace still mends a typing mistake.
        QTest::keyClick(&edit, Qt::Key_Backspace);
        // A filter that lets only digits through would also swallow this key. "12.5" must become
        // "12.", and "3" an empty text.
        QCOMPARE(edit.text(), shown.chopped(1));
    }

    // Expect: each band type switches off exactly the page options that make no sense for it.
    void pageOptions_data()
    {
        QTest::addColumn<int>("type");   // list position
        QTest::addColumn<QString>("allowed");   // FNP, FNC, NOFP, ODDEVEN, NOLP, BOTTOM
        QTest::newRow("title") << 0 << "BOTTOM";
        QTest::newRow("page header") << 1 << "NOFP ODDEVEN BOTTOM";
        QTest::newRow("column header") << 2 << "NOFP ODDEVEN BOTTOM";
        QTest::newRow("detail") << 3 << "FNP FNC BOTTOM";
        QTest::newRow("group header") << 4 << "FNP FNC NOFP ODDEVEN BOTTOM";
        QTest::newRow("summary") << 6 << "FNP FNC NOFP ODDEVEN BOTTOM";
        QTest::newRow("page footer") << 7 << "NOFP ODDEVEN NOLP";
        // -1 is a combo box's index when nothing is selected; no option is switched off then.
        QTest::newRow("no type chosen") << -1 << "FNP FNC NOFP ODDEVEN NOLP BOTTOM";
    }
    void pageOptions()
    {
        QFETCH(int, type);
        QFETCH(QString, allowed);
        const BandLists::PageOptions o = BandLists::pageOptions(type);
        QStringList got;
        // The order here must match the order of the words in the `allowed` column, since the
        // flags are compared as one joined string. Position 3, for example, gives "FNP FNC
        // BOTTOM".
        const std::pair<bool, const char *> flags[] = {{o.forceNewPage, "FNP"}, {o.forceNewColumn, "FNC"},
                                                       {o.notOnFirstPage, "NOFP"}, {o.oddEvenPages, "ODDEVEN"},
                                                       {o.notOnLastPage, "NOLP"}, {o.alignToBottom, "BOTTOM"}};
        for (const auto &[on, name] : flags)
            if (on)
                got << QLatin1String(name);
        QCOMPARE(got.join(QLatin1Char(' ')), allowed);
    }

    // Expect: an expression that yields a text goes in as it is, anything else inside
    // STR( ); the memo's marker toggles.
    void markers()
    {
        // A quoted literal is already a text, so it stands bare between the %% marks; 1+2 yields a
        // number and needs STR( ).
        QCOMPARE(TextMarkers::expressionField(QStringLiteral("'abc'"), nullptr), QStringLiteral("%%'abc'%%"));
        QCOMPARE(TextMarkers::expressionField(QStringLiteral("1+2"), nullptr), QStringLiteral("%%STR(1+2)%%"));
        QCOMPARE(TextMarkers::toggledDeleteMark(QStringLiteral("x")), QStringLiteral("%DELx"));
        QCOMPARE(TextMarkers::toggledDeleteMark(TextMarkers::toggledDeleteMark(QStringLiteral("x"))), QStringLiteral("x"));
    }
};

// The typing test creates a widget, so the program needs the application object that this macro
// sets up.
QTEST_MAIN(tst_DialogRules)
#include "tst_dialogrules.moc"
