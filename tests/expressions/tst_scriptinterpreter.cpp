/*
 * Feeds small scripts to the interpreter and checks which lines ran and in what order, how the run
 * ended, its result and the errors shown. A fake host stands between interpreter and expressions:
 * its callbacks write into one object that the test reads after the run has returned, so a test
 * function starts with a fresh one. The table-driven tests keep one script per row, the others
 * build theirs in place. The last two tests need no host, as they check how a line is cleaned and
 * how sections are cut out of the script list or put back.
 */
#include "expressions/scriptinterpreter.h"

#include <QTest>

// A stand-in evaluator with just enough language to steer scripts:
//   TRUE, FALSE           booleans
//   'abc'                 a text
//   LOG(x)                appends x to the trace, gives integer 1
//   INC                   adds one to the counter
//   CNT<n, CNT=n          compare the counter (booleans)
// anything else is an error result, as a misspelt function would be.
class FakeHost
{
public:
    QStringList trace;
    int counter = 0;
    int evaluations = 0;
    int stopAfter = -1;   // cancel after this many evaluations
    QStringList errors;

    // The callbacks capture this object by pointer, so it must outlive the run and stay where it
    // is while the host is in use.
    ScriptInterpreter::Host host()
    {
        ScriptInterpreter::Host h;
        h.evaluate = [this](const QString &e) { return evaluate(e); };
        // A negative stopAfter, the default, never cancels. With 1000 this turns true as soon as
        // the 1000th evaluation has been counted.
        h.cancelled = [this] { return stopAfter >= 0 && evaluations >= stopAfter; };
        h.showError = [this](const QString &m) { errors << m; };
        return h;
    }

    TQREvResult evaluate(const QString &e)
    {
        // Counted before the text is looked at, so unknown names count too and a count of 0 proves
        // that nothing was evaluated.
        ++evaluations;
        // The upper-case copy serves matching only. Texts and trace entries are cut from the
        // original, so their case survives.
        const QString u = e.trimmed().toUpper();
        if (u == QLatin1String("TRUE"))
            return TQREvResult::boolean(true);
        if (u == QLatin1String("FALSE"))
            return TQREvResult::boolean(false);
        // 'abc' has size 5, so mid(1, 3) drops both quotes.
        if (u.startsWith(u'\'') && u.endsWith(u'\''))
            return TQREvResult::text(e.trimmed().mid(1, e.trimmed().size() - 2));
        // LOG(a) has size 6: mid(4, 1) skips the four-character prefix and leaves out the closing
        // bracket.
        if (u.startsWith(QLatin1String("LOG(")) && u.endsWith(u')')) {
            trace << e.trimmed().mid(4, e.trimmed().size() - 5);
            return TQREvResult::integer(1);
        }
        if (u == QLatin1String("INC")) {
            ++counter;
            return TQREvResult::integer(counter);
        }
        if (u.startsWith(QLatin1String("CNT<")))
            return TQREvResult::boolean(counter < u.mid(4).toInt());
        if (u.startsWith(QLatin1String("CNT=")))
            return TQREvResult::boolean(counter == u.mid(4).toInt());
        // An error result alone adds nothing to the errors list; only the interpreter fills that,
        // through showError.
        return TQREvResult::error(QStringLiteral("Unknown name ") + e);
    }
};

using Outcome = ScriptInterpreter::Outcome;
Q_DECLARE_METATYPE(Outcome)

class tst_ScriptInterpreter : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void runs_data();
    void runs();
    void errors_data();
    void errors();
    void nothingRunsWithoutSection();
    void returnThenExit();
    void scanRunsIntoNextSection();
    void scanToEndOfScript();
    void endlessLoopCanBeCancelled();
    void prepareLine_data();
    void prepareLine();
    void sectionsForTheEditor();
};

void tst_ScriptInterpreter::runs_data()
{
    QTest::addColumn<QStringList>("lines");   // the section's lines, header added by the test
    QTest::addColumn<QString>("trace");
    // A run that reaches no RETURN ends with an error result, written here as "error:" without its
    // message.
    QTest::addColumn<QString>("result");      // kind:value

    // RETURN only stores a value and the script goes on, so EXIT is needed to end it early.
    QTest::newRow("plain lines, result from RETURN, later lines still run")
        << QStringList{"LOG(a)", "RETURN(FALSE)", "LOG(b)"} << "a,b" << "boolean:False";
    QTest::newRow("later RETURN replaces")
        << QStringList{"RETURN(TRUE)", "RETURN('x')"} << "" << "text:x";
    QTest::newRow("keywords in any case")
        << QStringList{"if (TRUE)", "LOG(in)", "endif"} << "in" << "error:";
    // Taken as a keyword, this line would skip LOG(a). Instead it goes to the evaluator as a
    // whole, its error result is ignored, and a is logged.
    QTest::newRow("IF without blank is an expression")
        << QStringList{"IF(FALSE)", "LOG(a)"} << "a" << "error:";
    // The rule is the reverse of the one for IF: the bracket must follow RETURN directly. With a
    // blank nothing is stored, so the result stays an error.
    QTest::newRow("RETURN with a blank is an expression")
        << QStringList{"RETURN (TRUE)", "LOG(a)"} << "a" << "error:";
    QTest::newRow("semicolon after ENDIF")
        << QStringList{"IF (TRUE)", "LOG(a)", "ENDIF;"} << "a" << "error:";
    QTest::newRow("comment")
        << QStringList{"// LOG(no)", "  LOG(yes)  "} << "yes" << "error:";
    // The scan for the outer ELSE has to count nested IFs. Stopping at the first ELSE it meets
    // would log 3 and upset the blocks that follow.
    QTest::newRow("false IF skips nested IF/ELSE, runs outer ELSE")
        << QStringList{"IF (FALSE)", "LOG(1)", "IF (TRUE)", "LOG(2)", "ELSE", "LOG(3)", "ENDIF", "ELSE", "LOG(4)", "ENDIF", "LOG(5)"}
        << "4,5" << "error:";
    // An ELSE reached by running the true branch jumps to the ENDIF, passing over any further ELSE
    // on the way.
    QTest::newRow("true IF with two ELSE runs first branch only")
        << QStringList{"IF (TRUE)", "LOG(1)", "ELSE", "LOG(2)", "ELSE", "LOG(3)", "ENDIF", "LOG(4)"} << "1,4" << "error:";
    // The false IF stops its scan at the first ELSE. The second one is then met inside the ELSE
    // branch, where it skips nothing, so 3 is logged as well.
    QTest::newRow("false IF with two ELSE runs everything after the first")
        << QStringList{"IF (FALSE)", "LOG(1)", "ELSE", "LOG(2)", "ELSE", "LOG(3)", "ENDIF"} << "2,3" << "error:";
    // The counter is 1 and 2 in the first two passes, so BREAK leaves the IF and "after" is
    // logged. In the third pass CNT<3 is false, "after" is logged again and CNT=3 reaches
    // BREAKLOOP.
    QTest::newRow("BREAK in IF leaves the IF, loop goes on")
        << QStringList{"LOOP", "INC", "IF (CNT<3)", "BREAK", "LOG(never)", "ENDIF", "LOG(after)", "IF (CNT=3)", "BREAKLOOP", "ENDIF", "ENDLOOP", "LOG(out)"}
        << "after,after,after,out" << "error:";
    QTest::newRow("BREAK directly in a loop leaves it")
        << QStringList{"LOOP", "LOG(x)", "BREAK", "ENDLOOP", "LOG(y)"} << "x,y" << "error:";
    // Each outer pass logs one i. If BREAKLOOP left both loops, the trace would hold a single i;
    // EXIT ends the run in the second pass, when the counter is 2.
    QTest::newRow("nested loops: BREAKLOOP leaves the inner one")
        << QStringList{"LOOP", "INC", "LOOP", "LOG(i)", "BREAKLOOP", "ENDLOOP", "IF (CNT=2)", "EXIT", "ENDIF", "ENDLOOP"}
        << "i,i" << "error:";
    QTest::newRow("misspelt keyword is an unnoticed expression")
        << QStringList{"ENDIFF", "LOG(a)"} << "a" << "error:";
}

void tst_ScriptInterpreter::runs()
{
    QFETCH(QStringList, lines);
    QFETCH(QString, trace);
    QFETCH(QString, result);
    FakeHost fake;
    // The second section guards the end of the first: a run that went past the next header would
    // add "other" to the trace.
    const QStringList script = QStringList{"[QuickReport.BeforePrint]"} + lines + QStringList{"[Other.BeforePrint]", "LOG(other)"};
    const auto run = ScriptInterpreter::run(script, "QuickReport", "BeforePrint", true, fake.host());
    QVERIFY2(fake.errors.isEmpty(), qPrintable(fake.errors.join(u'\n')));
    QCOMPARE(fake.trace.join(u','), trace);
    // Only the kind is taken from the first text, and an error's message is dropped, so rows need
    // not spell out the evaluator's wording.
    QCOMPARE(resultToKindValue(run.result).section(u':', 0, 0) + u':' + (run.result.isError() ? QString() : resultValueText(run.result)), result);
}

void tst_ScriptInterpreter::errors_data()
{
    QTest::addColumn<QStringList>("script");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("result");
    QTest::newRow("ENDIF first in section")
        << QStringList{"[Detail.BeforePrint]", "ENDIF"}
        << "Script error on line 1: ENDIF without IF\nLine 1: \"ENDIF\"" << "error";
    // The condition must be a boolean. The message quotes the line as it stands in the script,
    // with its outer blanks.
    QTest::newRow("IF on a text")
        << QStringList{"[Detail.BeforePrint]", "LOG(a)", "  IF ('abc')  "}
        << "Script error on line 2: Invalid IF statement\nLine 2: \"  IF ('abc')  \"" << "error";
    QTest::newRow("ELSE without IF keeps earlier RETURN")
        << QStringList{"[A.B]", "x", "[Detail.BeforePrint]", "RETURN(TRUE)", "ELSE"}
        << "Script error on line 4: ELSE without IF\nLine 4: \"ELSE\"" << "boolean";
    QTest::newRow("ENDLOOP without LOOP")
        << QStringList{"[Detail.BeforePrint]", "IF (TRUE)", "ENDLOOP"}
        << "Script error on line 2: ENDLOOP without LOOP\nLine 2: \"ENDLOOP\"" << "error";
    QTest::newRow("BREAK with nothing open")
        << QStringList{"[Detail.BeforePrint]", "BREAK"}
        << "Script error on line 1: BREAK outside of LOOP or IF block\nLine 1: \"BREAK\"" << "error";
    QTest::newRow("BREAKLOOP in IF outside loop")
        << QStringList{"[Detail.BeforePrint]", "IF (TRUE)", "BREAKLOOP"}
        << "Script error on line 2: BREAKLOOP outside of LOOP block\nLine 2: \"BREAKLOOP\"" << "error";
}

// Expect: a script error is shown once with its line number counted in the whole list,
// and the run's result is what it was before the error.
void tst_ScriptInterpreter::errors()
{
    QFETCH(QStringList, script);
    QFETCH(QString, message);
    QFETCH(QString, result);
    FakeHost fake;
    const auto run = ScriptInterpreter::run(script, "Detail", "BeforePrint", true, fake.host());
    QCOMPARE(run.outcome, Outcome::ScriptError);
    QCOMPARE(fake.errors, QStringList{message});
    QCOMPARE(resultKindName(run.result.kind), result);
}

void tst_ScriptInterpreter::nothingRunsWithoutSection()
{
    FakeHost fake;
    // The BeforePrint section has a header but no lines, and that counts as no section, just like
    // a missing one. Names are compared with case, and passing false for the fourth argument gives
    // the same outcome for a section that does have lines.
    const QStringList script{"[Detail.BeforePrint]", "[Detail.AfterPrint]", "LOG(a)"};
    QCOMPARE(ScriptInterpreter::run(script, "Detail", "BeforePrint", true, fake.host()).outcome, Outcome::NoSection);
    QCOMPARE(ScriptInterpreter::run(script, "Detail", "OnPrint", true, fake.host()).outcome, Outcome::NoSection);
    QCOMPARE(ScriptInterpreter::run(script, "detail", "AfterPrint", true, fake.host()).outcome, Outcome::NoSection);
    QCOMPARE(ScriptInterpreter::run(script, "Detail", "AfterPrint", false, fake.host()).outcome, Outcome::NoSection);
    // Has to be checked before the next run, which evaluates LOG(a) on the same host.
    QCOMPARE(fake.evaluations, 0);
    QVERIFY(ScriptInterpreter::run(script, "Detail", "AfterPrint", true, fake.host()).result.isError());
    QCOMPARE(fake.trace, QStringList{"a"});
}

// Expect: RETURN(FALSE) then EXIT ends the run with false; nothing after runs.
void tst_ScriptInterpreter::returnThenExit()
{
    FakeHost fake;
    const QStringList script{"[QuickReport.BeforePrint]", "RETURN(FALSE)", "EXIT", "LOG(never)"};
    const auto run = ScriptInterpreter::run(script, "QuickReport", "BeforePrint", true, fake.host());
    QCOMPARE(run.outcome, Outcome::Exited);
    QCOMPARE(run.result.kind, resBool);
    QVERIFY(!run.result.booResult);
    QVERIFY(fake.trace.isEmpty());
}

// Expect: an IF scan that finds no ENDIF in its section goes on into the next one and
// runs the lines after the ENDIF it finds there, up to the next header.
void tst_ScriptInterpreter::scanRunsIntoNextSection()
{
    FakeHost fake;
    // The false IF scans past the B header up to the ENDIF. From there lines run normally again,
    // so the C header ends the run.
    const QStringList script{"[A.BeforePrint]", "IF (FALSE)", "LOG(skipped)", "[B.BeforePrint]", "LOG(skipped too)",
                             "ENDIF", "LOG(after endif)", "[C.BeforePrint]", "LOG(c)"};
    const auto run = ScriptInterpreter::run(script, "A", "BeforePrint", true, fake.host());
    QCOMPARE(run.outcome, Outcome::Finished);
    QCOMPARE(fake.trace, QStringList{"after endif"});
}

// Expect: a block left open at the end of the whole list ends with an error box.
void tst_ScriptInterpreter::scanToEndOfScript()
{
    FakeHost fake;
    // BREAK looks for the ENDLOOP of its loop and reaches the end of the list without finding one.
    const QStringList script{"[A.BeforePrint]", "LOOP", "BREAK"};
    const auto run = ScriptInterpreter::run(script, "A", "BeforePrint", true, fake.host());
    QCOMPARE(run.outcome, Outcome::ScriptError);
    QCOMPARE(fake.errors.size(), 1);
    QVERIFY(fake.errors.first().contains(QLatin1String("Block not closed before the end of the script")));
}

// Expect: a loop without a way out runs on until the host cancels the run.
void tst_ScriptInterpreter::endlessLoopCanBeCancelled()
{
    FakeHost fake;
    // INC is the only line here that is evaluated, so counter and evaluations rise together. A
    // final count of exactly 1000 shows that the host is asked before another evaluation starts.
    fake.stopAfter = 1000;
    const QStringList script{"[A.BeforePrint]", "LOOP", "INC", "ENDLOOP"};
    const auto run = ScriptInterpreter::run(script, "A", "BeforePrint", true, fake.host());
    QCOMPARE(run.outcome, Outcome::Cancelled);
    QCOMPARE(fake.counter, 1000);
}

void tst_ScriptInterpreter::prepareLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QString>("prepared");
    QTest::newRow("blanks and one semicolon") << "  ENDIF;  " << "ENDIF";
    QTest::newRow("semicolon then blank kept") << "x; " << "x";
    QTest::newRow("only one semicolon removed") << "x;;" << "x;";
    // Outer blanks go before the semicolon does, and the line is not trimmed a second time, so the
    // inner blank is left at the end.
    QTest::newRow("blank before semicolon stays") << "x ;" << "x ";
    QTest::newRow("tabs are not blanks") << "\tx\t" << "\tx\t";
    QTest::newRow("cut to 255 first") << QString(300, u'a') + u';' << QString(255, u'a');
}

void tst_ScriptInterpreter::prepareLine()
{
    QFETCH(QString, line);
    QFETCH(QString, prepared);
    QCOMPARE(ScriptInterpreter::prepareLine(line), prepared);
}

void tst_ScriptInterpreter::sectionsForTheEditor()
{
    // The calls build on one another: each result is assigned back to the list. Replacing keeps a
    // section's place, an empty list of lines removes its header too, and an unknown section is
    // added at the end.
    QStringList script{"[A.BeforePrint]", "x", "[B.AfterPrint]", "y", "z"};
    QCOMPARE(ScriptInterpreter::sectionLines(script, "B", "AfterPrint"), (QStringList{"y", "z"}));
    script = ScriptInterpreter::withSection(script, "A", "BeforePrint", {"1", "2"});
    QCOMPARE(script, (QStringList{"[A.BeforePrint]", "1", "2", "[B.AfterPrint]", "y", "z"}));
    script = ScriptInterpreter::withSection(script, "B", "AfterPrint", {});
    QCOMPARE(script, (QStringList{"[A.BeforePrint]", "1", "2"}));
    script = ScriptInterpreter::withSection(script, "C", "StartPage", {"w"});
    QCOMPARE(script.last(2), (QStringList{"[C.StartPage]", "w"}));
}

QTEST_GUILESS_MAIN(tst_ScriptInterpreter)
#include "tst_scriptinterpreter.moc"
