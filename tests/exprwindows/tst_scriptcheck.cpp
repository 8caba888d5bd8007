/*
 * Runs ScriptCheck over small scripts and compares the first fault it finds, its line counted from
 * 0 and the start of its reason, with what each row expects. The scripts are only read, never run.
 * Most cases are rows of firstFault_data that firstFault puts through check(). The two remaining
 * tests drive the checker with advance() a line at a time and give it a very long script.
 */
#include "expressions/scriptcheck.h"

#include "engine/registerengine.h"
#include "expressions/designerfunctions.h"

#include <QTest>

class tst_ScriptCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void firstFault_data();
    void firstFault();
    void stepsGiveTheSameFault();
    void longScriptsAndEndlessLoopsAreOnlyRead();
};

void tst_ScriptCheck::initTestCase()
{
    // Both registrations come before the first row, because the rows use functions such as SETVAR
    // and GETVAR by name and an unknown name is itself a fault.
    registerEngineClasses();
    registerDesignerFunctions();
}

void tst_ScriptCheck::firstFault_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<int>("line");        // -1: no fault
    QTest::addColumn<QString>("reason");  // the start of the reason
    // The named expressions known: INIT.

    QTest::newRow("sound script") << QStringList{"// total", "IF (GETVAR('x') = 1)", "  SETVAR('y', 2);", "ELSE",
                                                 "  LOOP", "    BREAK", "  ENDLOOP", "ENDIF", "RETURN(TRUE)"}
                                   << -1 << "";
    QTest::newRow("empty lines are fine") << QStringList{"", "  ", "EXIT"} << -1 << "";
    QTest::newRow("keywords in any case, ; at the end") << QStringList{"if (TRUE)", "endif;"} << -1 << "";
    QTest::newRow("a [ line would end the section")
        << QStringList{"SETVAR('a', 1)", "[Detail.BeforePrint]", "SETVAR('b', 2)"} << 1 << "A line may not begin";
    QTest::newRow("ENDIF first") << QStringList{"ENDIF"} << 0 << "ENDIF without IF";
    QTest::newRow("ELSE without IF") << QStringList{"LOOP", "ELSE", "EXIT", "ENDLOOP"} << 1 << "ELSE without IF";
    QTest::newRow("second ELSE") << QStringList{"IF (TRUE)", "ELSE", "ELSE", "ENDIF"} << 2 << "A second ELSE";
    // The innermost open block is the IF, so ENDLOOP does not match although a LOOP is open
    // further out.
    QTest::newRow("ENDLOOP closing an IF") << QStringList{"LOOP", "IF (TRUE)", "ENDLOOP"} << 2 << "ENDLOOP without LOOP";
    QTest::newRow("BREAK outside") << QStringList{"BREAK"} << 0 << "BREAK outside";
    QTest::newRow("BREAKLOOP in an IF only") << QStringList{"IF (TRUE)", "BREAKLOOP", "ENDIF"} << 1 << "BREAKLOOP outside";
    QTest::newRow("IF left open names its line") << QStringList{"IF (TRUE)", "LOOP", "EXIT", "ENDLOOP", "SETVAR('a', 1)"}
                                                 << 0 << "IF without ENDIF";
    QTest::newRow("LOOP left open") << QStringList{"LOOP", "BREAK"} << 0 << "LOOP without ENDLOOP";
    // BREAK inside an IF leaves only the IF: the loop around it still never ends.
    QTest::newRow("loop without a way out") << QStringList{"LOOP", "IF (TRUE)", "BREAK", "ENDIF", "ENDLOOP"} << 0
                                            << "This loop has no BREAK";
    QTest::newRow("BREAKLOOP inside an IF leaves the loop")
        << QStringList{"LOOP", "IF (TRUE)", "BREAKLOOP", "ENDIF", "ENDLOOP"} << -1 << "";
    QTest::newRow("IF without the blank") << QStringList{"IF(TRUE)", "ENDIF"} << 0 << "Write IF with one blank";
    QTest::newRow("RETURN with a blank") << QStringList{"RETURN (TRUE)"} << 0 << "Write RETURN with";
    // The blank before the semicolon makes the difference: "endif;" passes in a row above.
    QTest::newRow("keyword with something after it") << QStringList{"LOOP", "EXIT", "ENDLOOP ;"} << 2
                                                     << "Write ENDLOOP alone";
    QTest::newRow("misspelt keyword") << QStringList{"IF (TRUE)", "ENDIFF"} << 1 << "Unknown statement \"ENDIFF\"";
    QTest::newRow("bare function name is a statement") << QStringList{"NEWPAGE"} << -1 << "";
    // The lower-case name has to match the INIT that firstFault hands to check(), so case does not
    // count here either.
    QTest::newRow("bare named expression is a statement") << QStringList{"init"} << -1 << "";
    QTest::newRow("IF not closed by )") << QStringList{"IF (TRUE", "ENDIF"} << 0 << "The condition of IF";
    QTest::newRow("condition that does not parse") << QStringList{"IF (1 + )", "ENDIF"} << 0 << "IF condition: ";
    QTest::newRow("RETURN value that does not parse") << QStringList{"RETURN(SUM()"} << 0 << "RETURN value: ";
    QTest::newRow("expression that does not parse") << QStringList{"SETVAR('a', 1", "SETVAR('b')"} << 0
                                                    << "Expression: ";
    QTest::newRow("unknown function") << QStringList{"NOSUCHFN(1)"} << 0 << "Expression: Unknown function";
}

// Expect: the first fault in reading order, counted from 0 within the event's lines.
void tst_ScriptCheck::firstFault()
{
    QFETCH(QStringList, lines);
    QFETCH(int, line);
    QFETCH(QString, reason);
    const std::optional<ScriptCheck::Fault> fault = ScriptCheck::check(lines, {QStringLiteral("INIT")});
    if (line < 0) {
        // The message looks at the fault again because reading the reason of an empty optional is
        // undefined.
        QVERIFY2(!fault, qPrintable(fault ? fault->reason : QString()));
        return;
    }
    QVERIFY(fault);
    QCOMPARE(fault->line, line);
    // Only the start is compared, so a row such as "Expression: " leaves the parser's own wording
    // open.
    QVERIFY2(fault->reason.startsWith(reason), qPrintable(fault->reason));
}

// Expect: a check taken a line at a time ends where the whole check ends.
void tst_ScriptCheck::stepsGiveTheSameFault()
{
    const QStringList lines{"LOOP", "IF (TRUE)", "EXIT", "ENDIF", "ENDLOOP", "ELSE"};
    ScriptCheck stepped(lines);
    int steps = 0;
    while (!stepped.advance(1))
        ++steps;
    // The call that returns true is not counted. With six lines read one per call, five calls
    // return false before the sixth meets the ELSE; a checker that ignored the limit would give 0.
    QVERIFY(steps >= lines.size() - 1);
    QVERIFY(stepped.fault());
    QCOMPARE(stepped.fault()->line, 5);
    QCOMPARE(stepped.fault()->reason, QStringLiteral("ELSE without IF"));
    // Once finished, further calls must go on returning true.
    QCOMPARE(stepped.advance(10), true);
}

// Expect: 100,000 lines, and a loop that would run for ever, are read once and end.
void tst_ScriptCheck::longScriptsAndEndlessLoopsAreOnlyRead()
{
    QStringList lines{"LOOP", "  SETVAR('n', GETVAR('n') + 1)"};
    for (int i = 0; i < 100000; ++i)
        lines << QStringLiteral("  SETVAR('x', %1)").arg(i);
    // The lines number 100,005, so the stray ENDIF is at 100,004. Being told of it shows that the
    // whole script was read.
    lines << "  BREAKLOOP" << "ENDLOOP" << "ENDIF";
    const std::optional<ScriptCheck::Fault> fault = ScriptCheck::check(lines);
    QVERIFY(fault);
    QCOMPARE(fault->line, lines.size() - 1);

    const std::optional<ScriptCheck::Fault> endless = ScriptCheck::check({"LOOP", "SETVAR('a', 1)", "ENDLOOP"});
    QVERIFY(endless);
    QCOMPARE(endless->line, 0);
}

// The checker needs no window, so a core application is enough.
QTEST_GUILESS_MAIN(tst_ScriptCheck)
#include "tst_scriptcheck.moc"
