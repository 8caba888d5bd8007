/*
 * Checks the text helpers of the expression windows, which turn strings and results into other
 * strings and hold no state. The tables filled by the _data methods go row by row to the test of
 * the same name without that suffix, and the remaining tests compare fixed calls. Since no window
 * takes part, the tests run in any order and without a display.
 */
#include "exprwindows/expressiontext.h"

#include <QTest>

class tst_ExpressionText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void joinLines_data();
    void joinLines();
    void joinLinesKeepsPositions();
    void errorIndex_data();
    void errorIndex();
    void validationMessage_data();
    void validationMessage();
    void functionCallAndArguments();
};

// A break turns into one blank between two parts and vanishes at either end. Blanks the user typed
// are kept as well, so "1\r\n+ 2" has one blank from the break before the plus and the typed one
// after it.
void tst_ExpressionText::joinLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");
    QTest::newRow("one line unchanged") << "A + B" << "A + B";
    QTest::newRow("break between tokens keeps them apart") << "Amount\nAND Paid" << "Amount AND Paid";
    QTest::newRow("carriage return and line feed count once") << "1\r\n+ 2" << "1 + 2";
    QTest::newRow("lone carriage return") << "1\r+2" << "1 +2";
    // The old rule took the character after a carriage return with it.
    QTest::newRow("nothing after a break is lost") << "SUM(\r\nAmount)" << "SUM( Amount)";
    QTest::newRow("breaks at both ends go") << "\n\nPAGENUMBER\n" << "PAGENUMBER";
    QTest::newRow("empty") << "" << "";
}

// Expect: line breaks never glue two tokens together and never take a character along.
void tst_ExpressionText::joinLines()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);
    QCOMPARE(ExpressionText::joinLines(text), expected);
}

// Expect: for marking a fault, every character stays where the user sees it.
void tst_ExpressionText::joinLinesKeepsPositions()
{
    // The plain call would drop the first and last break and shift all that follows. With true,
    // each of the three breaks becomes a blank, so 9 characters stay 9 and an index into the
    // joined text also fits the typed text.
    const QString text = QStringLiteral("\n1 +\n* 2\n");
    const QString joined = ExpressionText::joinLines(text, true);
    QCOMPARE(joined.size(), text.size());
    QCOMPARE(joined, QStringLiteral(" 1 + * 2 "));
}

// Messages count positions from 1 and the index counts from 0, so "position 12" gives 11. Only a
// number that ends the message is taken, and -1 says there is nothing to mark.
void tst_ExpressionText::errorIndex_data()
{
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("index");
    QTest::newRow("first character") << "Unexpected '*' at position 1" << 0;
    QTest::newRow("later character") << "Unknown function 'FOO' at position 12" << 11;
    QTest::newRow("no position") << "Division by zero" << -1;
    QTest::newRow("position not at the end") << "at position 3 of the list" << -1;
    QTest::newRow("position zero is none") << "Unexpected end at position 0" << -1;
}

void tst_ExpressionText::errorIndex()
{
    QFETCH(QString, message);
    QFETCH(int, index);
    QCOMPARE(ExpressionText::errorIndex(message), index);
}

void tst_ExpressionText::validationMessage_data()
{
    QTest::addColumn<TQREvResult>("result");
    QTest::addColumn<QString>("expected");
    // The prefix ends in a blank and the value follows directly, so 42 reads "The result is : 42".
    const QString fine = QStringLiteral("There are no errors. The result is : ");
    QTest::newRow("integer") << TQREvResult::integer(42) << fine + "42";
    QTest::newRow("floating, shortest form") << TQREvResult::floating(2.5) << fine + "2.5";
    QTest::newRow("boolean") << TQREvResult::boolean(false) << fine + "False";
    QTest::newRow("text unchanged") << TQREvResult::text(QStringLiteral("Bonn")) << fine + "Bonn";
    // With no characters to show, the expected text is the bare prefix, including its trailing
    // blank.
    QTest::newRow("empty text shows as an error") << TQREvResult::text(QString()) << "ERROR: ";
    // An error's message is its text, yet it must never read as a result.
    QTest::newRow("error with the evaluator's message")
        << TQREvResult::error(QStringLiteral("Division by zero")) << "ERROR: Division by zero";
}

void tst_ExpressionText::validationMessage()
{
    QFETCH(TQREvResult, result);
    QFETCH(QString, expected);
    QCOMPARE(ExpressionText::validationMessage(result), expected);
}

// Expect: arguments go in as typed (no quotes added); no arguments, no parentheses.
void tst_ExpressionText::functionCallAndArguments()
{
    QCOMPARE(ExpressionText::functionCall(QStringLiteral("FIELDLEN"), {QStringLiteral("'Customers'"), QStringLiteral("'Name'")}),
             QStringLiteral("FIELDLEN('Customers', 'Name')"));
    QCOMPARE(ExpressionText::functionCall(QStringLiteral("PAGENUMBER"), {}), QStringLiteral("PAGENUMBER"));
    // The letter selects the wording and the number is shown as passed, so callers count arguments
    // from 1. The capital in "text Value" is part of the expected label.
    QCOMPARE(ExpressionText::argumentLabel(QLatin1Char('N'), 2), QStringLiteral("Argument 2 - numeric value"));
    QCOMPARE(ExpressionText::argumentLabel(QLatin1Char('S'), 1), QStringLiteral("Argument 1 - text Value"));
    QCOMPARE(ExpressionText::argumentLabel(QLatin1Char('B'), 3), QStringLiteral("Argument 3 - logical value"));
    QCOMPARE(ExpressionText::argumentLabel(QLatin1Char('V'), 4), QStringLiteral("Argument 4 - value"));
    // The second name follows two blanks in parentheses, and is left out when it equals the first,
    // as it would tell the user nothing more.
    QCOMPARE(ExpressionText::fieldEntry(QStringLiteral("City"), QStringLiteral("Town")), QStringLiteral("City  (Town)"));
    QCOMPARE(ExpressionText::fieldEntry(QStringLiteral("Name"), QStringLiteral("Name")), QStringLiteral("Name"));
}

QTEST_GUILESS_MAIN(tst_ExpressionText)
#include "tst_expressiontext.moc"
