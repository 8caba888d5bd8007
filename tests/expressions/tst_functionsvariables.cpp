/*
 * Tests two groups of functions that act outside the expression: those that keep variables in a
 * store shared by the process, and those that ask the user. Questions never reach a screen: a
 * local ScriptedBoxes takes them, gives the answers queued beforehand and records what was asked.
 * A test therefore queues its answer first, evaluates the expression, and then inspects the
 * recorded question and the variable. The input box joins both groups, since it reads its default
 * from a variable and writes the entry back to it.
 */
#include "functionsfixture.h"

#include "expressions/variablestore.h"
#include "scriptedboxes.h"

#include <QTest>

using namespace FunctionTesting;
using Answer = UserInteraction::Answer;
using Buttons = UserInteraction::Buttons;

// The variable functions over the process-wide store, and the message and input boxes,
// answered by the scripted user-interaction service.
class tst_FunctionsVariables : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUp(); }
    // Qt Test calls this before each test function and each data row, so no variable passes from
    // one to the next.
    void init() { VariableStore::instance().clearForTests(); }
    void variableSequence();
    void keepsKindsAndErrors();
    void wrongArguments_data();
    void wrongArguments();
    void messageBoxes_data();
    void messageBoxes();
    void inputBox_data();
    void inputBox();
    void inputBoxCancelChangesNothing();
    void inputBoxKeepsAnErrorVariable();
};

// Expect: names ignore case; delete removes once; a deleted variable is an error.
void tst_FunctionsVariables::variableSequence()
{
    // SETVAR returns the value it has stored, which lets it stand inside a larger expression.
    QCOMPARE(calc("SETVAR('Total', 5)"), QStringLiteral("integer:5"));
    QCOMPARE(calc("GETVAR('TOTAL')"), QStringLiteral("integer:5"));
    QCOMPARE(calc("VAREXISTS('total')"), QStringLiteral("boolean:True"));
    QCOMPARE(calc("DELETEVAR('total')"), QStringLiteral("boolean:True"));
    // The second delete finds nothing and says so with False; only reading a deleted variable is
    // an error.
    QCOMPARE(calc("DELETEVAR('total')"), QStringLiteral("boolean:False"));
    QCOMPARE(calc("GETVAR('Total')"), QStringLiteral("error"));
    QCOMPARE(calc("VAREXISTS('Total')"), QStringLiteral("boolean:False"));
}

// Expect: the kind is stored with the value; an error is stored and returned as such; a
// running total survives from one expression to the next.
void tst_FunctionsVariables::keepsKindsAndErrors()
{
    // The text '5' is not turned into a number, neither when stored nor when read back.
    QCOMPARE(calc("SETVAR('t', '5')"), QStringLiteral("text:5"));
    QCOMPARE(calc("GETVAR('t')"), QStringLiteral("text:5"));
    QCOMPARE(calc("SETVAR('b', TRUE)"), QStringLiteral("boolean:True"));
    // The error seen here is the stored value coming back, not a refusal: VAREXISTS confirms that
    // the variable was created.
    QCOMPARE(calc("SETVAR('e', STRTOINT('x'))"), QStringLiteral("error"));
    QCOMPARE(calc("VAREXISTS('e')"), QStringLiteral("boolean:True"));
    QCOMPARE(calc("GETVAR('e')"), QStringLiteral("error"));
    calc("SETVAR('sum', 0)");
    // Each pass is a separate expression, so only the store can carry the sum along: 0 + 1 + 2 + 3
    // = 6.
    for (int i = 1; i <= 3; ++i)
        calc(QStringLiteral("SETVAR('sum', GETVAR('sum') + %1)").arg(i));
    QCOMPARE(calc("GETVAR('sum')"), QStringLiteral("integer:6"));
    // The four are t, b, e and sum; the variable holding an error counts like the others.
    QCOMPARE(VariableStore::instance().variables().size(), 4);
}

void tst_FunctionsVariables::wrongArguments_data()
{
    QTest::addColumn<QString>("expression");
    QTest::newRow("setvar name not text") << "SETVAR(1, 2)";
    // A missing value is refused, so SETVAR cannot be used to clear a variable.
    QTest::newRow("setvar one argument") << "SETVAR('a')";
    QTest::newRow("getvar none") << "GETVAR";
    QTest::newRow("varexists number") << "VAREXISTS(1)";
    QTest::newRow("deletevar two") << "DELETEVAR('a', 'b')";
    QTest::newRow("okbox number") << "OKBOX(1)";
    QTest::newRow("inputbox two") << "INPUTBOX('a', 'b')";
    QTest::newRow("inputbox number name") << "INPUTBOX('a', 'b', 3)";
}

void tst_FunctionsVariables::wrongArguments()
{
    QFETCH(QString, expression);
    ScriptedBoxes boxes;   // any question would fail the test
    QCOMPARE(calc(expression), QStringLiteral("error"));
    // The arguments are checked before anything is shown; a box that asked first and failed
    // afterwards would leave its question here.
    QCOMPARE(boxes->questions().size(), 0);
}

void tst_FunctionsVariables::messageBoxes_data()
{
    QTest::addColumn<QString>("expression");
    // Answers and buttons travel through the table as int and are cast back in the test, so the
    // enum types need no meta-type declaration.
    QTest::addColumn<int>("answer");
    QTest::addColumn<int>("buttons");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ok") << "OKBOX('Hi')" << int(Answer::Ok) << int(Buttons::Ok) << "boolean:True";
    QTest::newRow("ok cancel: ok") << "OKCANCELBOX('Go?')" << int(Answer::Ok) << int(Buttons::OkCancel) << "boolean:True";
    // Closing the box counts as Cancel and gives False, not an error.
    QTest::newRow("ok cancel: close box") << "OKCANCELBOX('Go?')" << int(Answer::Cancel) << int(Buttons::OkCancel)
                                          << "boolean:False";
    QTest::newRow("yes no: yes") << "YESNOBOX('Print?')" << int(Answer::Yes) << int(Buttons::YesNo) << "boolean:True";
    QTest::newRow("yes no: no") << "YESNOBOX('Print?')" << int(Answer::No) << int(Buttons::YesNo) << "boolean:False";
}

void tst_FunctionsVariables::messageBoxes()
{
    QFETCH(QString, expression);
    QFETCH(int, answer);
    QFETCH(int, buttons);
    QFETCH(QString, expected);
    ScriptedBoxes boxes;
    // The answer has to be queued before the expression runs, since the box function asks for it
    // during the evaluation.
    boxes->answerMessage(Answer(answer));
    QCOMPARE(calc(expression), expected);
    QCOMPARE(boxes->questions().size(), 1);
    // All these boxes are of the information kind, those with a choice included; they differ only
    // in their buttons.
    QCOMPARE(boxes->questions().first().kind, UserInteraction::Kind::Information);
    QCOMPARE(int(boxes->questions().first().buttons), buttons);
}

// Expect: the default shows the variable's value; the entry is stored in the variable's
// kind, and becomes a text when it does not convert.
void tst_FunctionsVariables::inputBox_data()
{
    QTest::addColumn<QString>("before");   // an expression setting V, or empty for none
    QTest::addColumn<QString>("defaultText");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("after");    // GETVAR('V')
    // Without an existing variable there is no kind to convert to, so even 12 is kept as a text
    // and the default is empty.
    QTest::newRow("new variable is text") << "" << "" << "12" << "text:12";
    QTest::newRow("integer converts") << "SETVAR('V', 7)" << "7" << "12" << "integer:12";
    // An entry that does not convert is not rejected: the variable changes its kind from integer
    // to text.
    QTest::newRow("integer answered 12x") << "SETVAR('V', 7)" << "7" << "12x" << "text:12x";
    QTest::newRow("float with a full stop") << "SETVAR('V', 2.5)" << "2.5" << "3.25" << "float:3.25";
    QTest::newRow("float with a comma") << "SETVAR('V', 2.5)" << "2.5" << "3,25" << "text:3,25";
    QTest::newRow("boolean true") << "SETVAR('V', FALSE)" << "False" << "true" << "boolean:True";
    // For a boolean, true without regard to case and 0 are understood, but yes is not and becomes
    // a text.
    QTest::newRow("boolean 0") << "SETVAR('V', TRUE)" << "True" << "0" << "boolean:False";
    QTest::newRow("boolean other") << "SETVAR('V', TRUE)" << "True" << "yes" << "text:yes";
    // The blanks around the entry are kept; nothing is trimmed.
    QTest::newRow("text unchanged") << "SETVAR('V', 'old')" << "old" << " new " << "text: new ";
}

void tst_FunctionsVariables::inputBox()
{
    QFETCH(QString, before);
    QFETCH(QString, defaultText);
    QFETCH(QString, entry);
    QFETCH(QString, after);
    // The variable is set up before the box is asked, because its value and kind decide the
    // default and the conversion.
    if (!before.isEmpty())
        calc(before);
    ScriptedBoxes boxes;
    boxes->answerInput(entry);
    // The variable is named v here and V elsewhere, so the lookup has to ignore case. True means
    // that the user confirmed, not that the entry converted.
    QCOMPARE(calc("INPUTBOX('Title', 'Your value', 'v')"), QStringLiteral("boolean:True"));
    QCOMPARE(boxes->questions().size(), 1);
    QCOMPARE(boxes->questions().first().title, QStringLiteral("Title"));
    QCOMPARE(boxes->questions().first().text, QStringLiteral("Your value"));
    QCOMPARE(boxes->questions().first().defaultValue, defaultText);
    QCOMPARE(calc("GETVAR('V')"), after);
}

void tst_FunctionsVariables::inputBoxCancelChangesNothing()
{
    calc("SETVAR('V', 7)");
    ScriptedBoxes boxes;
    // No value stands for a cancelled box. Two are queued because two boxes are opened below.
    boxes->answerInput(std::nullopt).answerInput(std::nullopt);
    QCOMPARE(calc("INPUTBOX('T', 'P', 'V')"), QStringLiteral("boolean:False"));
    QCOMPARE(calc("GETVAR('V')"), QStringLiteral("integer:7"));
    QCOMPARE(calc("INPUTBOX('T', 'P', 'missing')"), QStringLiteral("boolean:False"));
    // Cancelling does not create the variable either, not even with an empty text.
    QCOMPARE(calc("VAREXISTS('missing')"), QStringLiteral("boolean:False"));
}

void tst_FunctionsVariables::inputBoxKeepsAnErrorVariable()
{
    // Stores an error result under V, so the variable exists but has no value that could be shown.
    calc("SETVAR('V', STRTOINT('x'))");
    ScriptedBoxes boxes;
    boxes->answerInput(QStringLiteral("5"));
    QCOMPARE(calc("INPUTBOX('T', 'P', 'V')"), QStringLiteral("boolean:True"));
    // The user sees an empty default instead of an error text.
    QCOMPARE(boxes->questions().first().defaultValue, QString());
    // The box was confirmed with 5 and answered True, yet the error stays: an entry does not
    // replace it.
    QCOMPARE(calc("GETVAR('V')"), QStringLiteral("error"));
}

// Runs without a GUI application object; the scripted service takes the place of real boxes.
QTEST_GUILESS_MAIN(tst_FunctionsVariables)
#include "tst_functionsvariables.moc"
