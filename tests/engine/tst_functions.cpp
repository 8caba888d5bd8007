/*
 * Tests the expression functions from their registration in a shared library, through evaluation
 * and aggregation over records, up to the text of a calculated field on a report. Results are
 * mostly compared as "kind:value" texts, so an integer 3 and a float 3 count as different. The
 * function library is one instance for the whole process and keeps what the tests register. The
 * order of the test slots therefore matters: the engine's own functions are counted first, further
 * ones are registered next, and later tests use some of those.
 */
#include "memorydataset.h"

#include "engine/bands.h"
#include "engine/engineclock.h"
#include "engine/evaluator.h"
#include "engine/expr.h"
#include "engine/functionlibrary.h"
#include "engine/quickrep.h"

#include "core/form.h"

#include <QLocale>
#include <QTest>

#include <stdexcept>

namespace {

// Builds a new evaluator for each call, so counters and aggregates start afresh and no state
// passes from one expression to the next. Tests that need state across several evaluations hold a
// TQREvaluator of their own instead.
QString eval(const QString &expression, const QList<TDataSet *> &dataSets = {})
{
    TQREvaluator e;
    e.setDataSets(dataSets);
    return resultToKindValue(e.calculate(expression));
}

// Counts its evaluations, as a designer's COUNTER does: state per occurrence, back to 0
// on reset.
class TestCounter : public TQREvElementFunction
{
public:
    // Counts up before returning, so the first evaluation after construction or reset gives 1.
    TQREvResult calculate(const TQREvArguments &) override { return TQREvResult::integer(++m_count); }
    void reset() override { m_count = 0; }

private:
    int m_count = 0;
};

// Raises from inside a calculation, to show that the evaluator turns an exception into an error
// result and does not let it escape to the caller.
class Throwing : public TQREvElementFunction
{
public:
    TQREvResult calculate(const TQREvArguments &) override { throw std::runtime_error("boom"); }
};

// Returns an error without any text, the case in which the evaluator has to supply a message
// itself.
class Silent : public TQREvElementFunction
{
public:
    TQREvResult calculate(const TQREvArguments &) override { return TQREvResult::error(QString()); }
};

} // namespace

class tst_Functions : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Expect: the library starts with exactly the engine's 21 functions, registered with
    // their category digit and argument letters.
    void engineRegistrations_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("types");
        // The first character of the second text is the category digit, and each letter after it
        // stands for one argument. "7SNN" for COPY is category 7 with a text and two numbers; "3"
        // for COUNT is category 3 without arguments.
        const QList<std::pair<const char *, const char *>> rows = {
            {"IF", "5VVV"}, {"STR", "7V"}, {"UPPER", "7S"}, {"LOWER", "7S"}, {"PRETTY", "7S"}, {"TIME", "1"},
            {"DATE", "1"}, {"COPY", "7SNN"}, {"SUM", "3N"}, {"COUNT", "3"}, {"MAX", "3N"}, {"MIN", "3N"},
            {"AVERAGE", "3N"}, {"TRUE", "5"}, {"FALSE", "5"}, {"INT", "2N"}, {"FRAC", "2N"}, {"SQRT", "2N"},
            {"DIV", "2NN"}, {"TYPEOF", "6V"}, {"FORMATNUMERIC", "7SN"}};
        for (const auto &[name, types] : rows)
            QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(types);
    }
    void engineRegistrations()
    {
        QFETCH(QString, name);
        QFETCH(QString, types);
        const TQRFunctionLibrary &library = TQRFunctionLibrary::instance();
        // Holds only while nothing else has been registered, so this test has to stay ahead of
        // laterRegistrations in the class.
        QCOMPARE(library.count(), 21);
        // Looks the name up in lower case on purpose; the next comparison shows that the entry
        // keeps its upper case name.
        const TQRFunctionRegistration *r = library.find(name.toLower());
        QVERIFY(r);
        QCOMPARE(r->name, name);
        QCOMPARE(r->argumentTypes, types);
        QVERIFY(!r->vendor.isEmpty());
        QVERIFY2(r->heading().startsWith(name), qPrintable(r->description));
        QVERIFY(!r->explanation().isEmpty());
    }

    // Expect: the builder's lists: sorted, by category digit, category 8 never listed.
    void listedNames()
    {
        TQRFunctionLibrary &library = TQRFunctionLibrary::instance();
        // These are the names whose types begin with 3 in the table of engineRegistrations, now in
        // alphabetical order instead of the order of registration.
        QCOMPARE(library.listedNames(3), QStringList({"AVERAGE", "COUNT", "MAX", "MIN", "SUM"}));
        QCOMPARE(library.listedNames(5), QStringList({"FALSE", "IF", "TRUE"}));
        const QStringList all = library.listedNames();
        // The full list has the same size as the library because none of the engine's functions is
        // in category 8. Like the count above, this needs to run before further functions are
        // added.
        QCOMPARE(all.size(), 21);
        QVERIFY(std::is_sorted(all.begin(), all.end()));
    }

    // Expect: later registrations (78 of another layer) are accepted once, listed, and
    // usable in expressions; a taken name (any case) or an empty one is refused.
    void laterRegistrations()
    {
        TQRFunctionLibrary &library = TQRFunctionLibrary::instance();
        // These 76 functions, with TICKCOLOR and BOOM below, make up the 78 that the count
        // expects. They stay registered for the rest of the run.
        for (int i = 1; i <= 76; ++i)
            QVERIFY(library.registerFunction<TestCounter>(QStringLiteral("LATER%1").arg(i), QStringLiteral("LATER|x"),
                                                          QStringLiteral("ZEPH"), QStringLiteral("7")));
        // The name is given in lower case but stored in upper case, as the lookup further down
        // shows. Category 8 keeps it out of the lists.
        QVERIFY(library.registerFunction<TestCounter>(QStringLiteral("tickcolor"), QStringLiteral("TICKCOLOR|c"),
                                                      QStringLiteral("ZEPH"), QStringLiteral("8")));
        QVERIFY(library.registerFunction<Throwing>(QStringLiteral("BOOM"), QStringLiteral("BOOM|b"),
                                                   QStringLiteral("ZEPH"), QStringLiteral("7")));
        QCOMPARE(library.count(), 21 + 78);
        // This name differs from LATER1 only in case, and the next one clashes with the engine's
        // IF. A refused registration must leave the library as it was, which the second count
        // confirms.
        QVERIFY(!library.registerFunction<TestCounter>(QStringLiteral("later1"), QString(), QString(), QStringLiteral("7")));
        QVERIFY(!library.registerFunction<TestCounter>(QStringLiteral("if"), QString(), QString(), QStringLiteral("7")));
        QVERIFY(!library.registerFunction<TestCounter>(QString(), QString(), QString(), QStringLiteral("7")));
        QCOMPARE(library.count(), 21 + 78);
        QCOMPARE(library.find(QStringLiteral("TickColor"))->name, QStringLiteral("TICKCOLOR"));
        QVERIFY(library.listedNames().contains(QStringLiteral("LATER76")));
        QVERIFY(!library.listedNames().contains(QStringLiteral("TICKCOLOR")));
        QVERIFY(!library.listedNames(8).contains(QStringLiteral("TICKCOLOR")));
        // Positions count from 0 and follow the order of registration, so the engine's functions
        // take 0 to 20 and the first later one is at 21.
        QCOMPARE(library.functions().at(21).name, QStringLiteral("LATER1"));
        // Being left out of the lists does not stop a function from being used in an expression. A
        // fresh evaluator gives a fresh counter, hence 1.
        QCOMPARE(eval(QStringLiteral("tickcolor")), QStringLiteral("integer:1"));
        // The exception's own text, "boom", does not appear in the result; the message names the
        // function and its place in the expression.
        QCOMPARE(eval(QStringLiteral("BOOM(1)")), QStringLiteral("error:BOOM cannot be calculated at position 1"));
    }

    // Expect: each occurrence of a function has its own instance; reset restarts it.
    void occurrencesKeepTheirOwnState()
    {
        TQREvaluator e;
        // LATER1 comes from laterRegistrations, which must have run before. With a counter for
        // each occurrence the first value is 1 * 10 + 1 = 11 and the second 2 * 10 + 2 = 22; one
        // shared counter would give 1 * 10 + 2 = 12 at first.
        QVERIFY(e.prepare(QStringLiteral("LATER1 * 10 + LATER1")));
        QCOMPARE(resultToKindValue(e.value()), QStringLiteral("integer:11"));
        QCOMPARE(resultToKindValue(e.value()), QStringLiteral("integer:22"));
        e.reset();
        QCOMPARE(resultToKindValue(e.value()), QStringLiteral("integer:11"));
    }

    // Expect: each engine function's meaning, and its errors for wrong counts and kinds.
    void engineFunctions_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        QTest::newRow("IF true") << "IF(1 < 2, 'yes', 'no')" << "text:yes";
        QTest::newRow("IF false") << "IF(FALSE, 1, 2.5)" << "float:2.5";
        // The error of the branch not taken must not reach the result, so an expression can use IF
        // to guard against a division by zero.
        QTest::newRow("IF ignores the branch not taken") << "IF(TRUE, 1, 1/0)" << "integer:1";
        QTest::newRow("IF condition not logical") << "IF(1, 2, 3)" << "error:IF: argument 1 must be logical";
        QTest::newRow("IF argument count") << "IF(TRUE, 1)" << "error:IF expects 3 arguments";
        QTest::newRow("STR integer") << "STR(42)" << "text:42";
        QTest::newRow("STR float") << "STR(2.5)" << "text:2.5";
        QTest::newRow("STR logical") << "STR(TRUE)" << "text:True";
        QTest::newRow("STR text") << "STR('a')" << "text:a";
        // Positions count from 1 over the whole expression, not within the argument: the slash is
        // its sixth character.
        QTest::newRow("STR passes errors on") << "STR(1/0)" << "error:Division by zero at position 6";
        QTest::newRow("STR without argument") << "STR()" << "error:STR expects 1 argument";
        QTest::newRow("UPPER") << "UPPER('abc')" << "text:ABC";
        QTest::newRow("name in any case") << "Upper('abc')" << "text:ABC";
        QTest::newRow("UPPER of a number") << "UPPER(1)" << "error:UPPER: argument 1 must be text";
        QTest::newRow("LOWER") << "LOWER('ÄBC')" << "text:äbc";
        // Only the first letter of the whole text becomes upper case, not that of each word.
        QTest::newRow("PRETTY") << "PRETTY('hELLO wORLD')" << "text:Hello world";
        QTest::newRow("PRETTY empty") << "PRETTY('')" << "text:";
        QTest::newRow("TIME with argument") << "TIME(1)" << "error:TIME expects 0 arguments";
        QTest::newRow("COPY middle") << "COPY('abcdef', 2, 3)" << "text:bcd";
        // An index below 1 is raised to 1 and the count stays as given, so two characters come
        // back. Counting from position 0 would leave only "a".
        QTest::newRow("COPY index below 1") << "COPY('abc', 0, 2)" << "text:ab";
        QTest::newRow("COPY beyond the end") << "COPY('abc', 5, 1)" << "text:";
        QTest::newRow("COPY long count") << "COPY('abc', 2, 100)" << "text:bc";
        QTest::newRow("COPY negative count") << "COPY('abc', 2, -1)" << "text:";
        // Cutting 1.9 down to 1 gives "ab"; rounding it to 2 would give "bc".
        QTest::newRow("COPY float index truncated") << "COPY('abc', 1.9, 2)" << "text:ab";
        QTest::newRow("COPY of a number") << "COPY(1, 1, 1)" << "error:COPY: argument 1 must be text";
        QTest::newRow("COPY count text") << "COPY('a', 1, 'x')" << "error:COPY: argument 3 must be a number";
        QTest::newRow("TRUE") << "TRUE" << "boolean:True";
        QTest::newRow("FALSE with parentheses") << "FALSE()" << "boolean:False";
        QTest::newRow("TRUE with argument") << "TRUE(1)" << "error:TRUE expects 0 arguments";
        QTest::newRow("INT of float") << "INT(3.7)" << "integer:3";
        QTest::newRow("INT toward zero") << "INT(-3.7)" << "integer:-3";
        QTest::newRow("INT of integer") << "INT(5)" << "integer:5";
        // The whole part, 1000000000000, does not fit a 32-bit integer, so the result changes its
        // kind to float instead of overflowing.
        QTest::newRow("INT beyond 32 bits") << "INT(1e12 + 0.5)" << "float:1000000000000";
        QTest::newRow("INT of text") << "INT('a')" << "error:INT: argument 1 must be a number";
        QTest::newRow("FRAC") << "FRAC(3.75)" << "float:0.75";
        QTest::newRow("FRAC keeps the sign") << "FRAC(-3.75)" << "float:-0.75";
        QTest::newRow("FRAC of integer") << "FRAC(3)" << "float:0";
        QTest::newRow("SQRT") << "SQRT(16)" << "float:4";
        QTest::newRow("SQRT negative") << "SQRT(-1)" << "error:SQRT of a negative number";
        QTest::newRow("DIV") << "DIV(7, 2)" << "integer:3";
        QTest::newRow("DIV toward zero") << "DIV(-7, 2)" << "integer:-3";
        QTest::newRow("DIV by zero") << "DIV(7, 0)" << "error:Division by zero in DIV";
        QTest::newRow("DIV of a float") << "DIV(7.5, 2)" << "error:DIV needs two integers";
        // The smallest 32-bit integer divided by -1 is 2147483648, one more than the largest, so
        // the quotient becomes a float. The operand is written as a subtraction because 2147483648
        // on its own is already outside the integer range.
        QTest::newRow("DIV overflow") << "DIV(-2147483647 - 1, -1)" << "float:2147483648";
        QTest::newRow("TYPEOF integer") << "TYPEOF(1)" << "text:INTEGER";
        QTest::newRow("TYPEOF float") << "TYPEOF(1.5)" << "text:FLOAT";
        QTest::newRow("TYPEOF text") << "TYPEOF('a')" << "text:STRING";
        QTest::newRow("TYPEOF logical") << "TYPEOF(1 = 1)" << "text:BOOLEAN";
        // TYPEOF treats an error as a value to be named, whereas STR hands the same error on.
        QTest::newRow("TYPEOF error") << "TYPEOF(1/0)" << "text:ERROR";
        QTest::newRow("FORMATNUMERIC") << "FORMATNUMERIC('#,##0.00', 1234.5)" << "text:1,234.50";
        QTest::newRow("FORMATNUMERIC integer") << "FORMATNUMERIC('000', 7)" << "text:007";
        QTest::newRow("FORMATNUMERIC kinds") << "FORMATNUMERIC(1, 2)" << "error:FORMATNUMERIC: argument 1 must be text";
        // Nothing has called updateAggregates here, so both aggregates are still at their starting
        // value and give 0 + 0. The argument 5 is not taken in by merely reading the value.
        QTest::newRow("aggregate outside a print") << "SUM(5) + COUNT" << "integer:0";
        // The name SILENT begins at character 27, and that is the position the message gives.
        QTest::newRow("a function's empty error gets a message") << "IF(TRUE, TRUE, FALSE) AND SILENT" << "error:SILENT cannot be calculated at position 27";
    }
    void engineFunctions()
    {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        // Runs once for each row; after the first time the name is taken and the refusal is
        // ignored. It adds one to the library's count, so it belongs after the tests that compare
        // that count.
        TQRFunctionLibrary::instance().registerFunction<Silent>(QStringLiteral("SILENT"), QStringLiteral("SILENT|s"),
                                                                 QStringLiteral("ZEPH"), QStringLiteral("7"));
        QCOMPARE(eval(expression), expected);
    }

    // Expect: TIME and DATE read the engine's clock.
    void timeAndDate()
    {
        const QDateTime fixed(QDate(2026, 3, 5), QTime(14, 5, 9));
        // The clock is shared by the whole engine, so both functions see this time without being
        // passed anything.
        setEngineClock([fixed] { return fixed; });
        QCOMPARE(eval(QStringLiteral("TIME")), QStringLiteral("text:14:05:09"));
        // The date follows the default locale, so the expected text is built with the same locale
        // and not written out; the time has a fixed form.
        QCOMPARE(eval(QStringLiteral("DATE")), "text:" + QLocale().toString(fixed.date(), QLocale::ShortFormat));
        // Takes the fixed clock away again so that it does not carry over into later tests.
        setEngineClock({});
    }

    // Expect: aggregates take a value in at each updateAggregates, give their result
    // at value(), start again on reset; a fault sticks until reset.
    void aggregates_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("afterAll");
        QTest::addColumn<QString>("afterReset");
        QTest::newRow("SUM of integers") << "SUM(Age)" << "integer:65" << "integer:0";
        // The kind follows the values taken in: 1.5 + 2.5 + 3.0 gives a float, but after a reset
        // no float has been seen and the empty sum is an integer 0.
        QTest::newRow("SUM of floats") << "SUM(Salary)" << "float:7" << "integer:0";
        QTest::newRow("SUM of an expression") << "SUM(Age * 2)" << "integer:130" << "integer:0";
        QTest::newRow("COUNT") << "COUNT" << "integer:3" << "integer:0";
        QTest::newRow("MAX") << "MAX(Age)" << "integer:35" << "integer:0";
        QTest::newRow("MIN") << "MIN(Age)" << "integer:10" << "integer:0";
        // MAX is registered with the letter N, yet it accepts texts too and compares them with
        // each other.
        QTest::newRow("MAX of texts") << "MAX(Name)" << "text:c" << "integer:0";
        QTest::newRow("MIN of texts") << "MIN(Name)" << "text:a" << "integer:0";
        QTest::newRow("MAX of floats") << "MAX(Age + 0.5)" << "float:35.5" << "integer:0";
        // An average is a float even without records: 65 / 3 during the run, and 0 after a reset
        // instead of a division by zero.
        QTest::newRow("AVERAGE") << "AVERAGE(Age)" << "float:21.6666666666667" << "float:0";
        QTest::newRow("two aggregates") << "SUM(Age) + SUM(Salary)" << "float:72" << "integer:0";
        // The second SUM adds 1 for each of the three records, so the total is 65 + 3. A shared
        // running sum would mix the two.
        QTest::newRow("occurrences apart") << "SUM(Age) + SUM(1)" << "integer:68" << "integer:0";
        // The division is done on the finished aggregates, 65 / 3. After a reset it becomes 0 / 0,
        // and the ordinary operator reports that as an error, unlike AVERAGE.
        QTest::newRow("aggregate in arithmetic") << "SUM(Age) / COUNT" << "float:21.6666666666667"
                                                 << "error:Division by zero at position 10";
        QTest::newRow("SUM of text") << "SUM(Name)" << "error:SUM: argument 1 must be a number" << "integer:0";
        QTest::newRow("MAX of logical") << "MAX(Age > 1)" << "error:MAX: values must be numbers or texts" << "integer:0";
        // The second record has Age 20 and divides by zero. The third would give a valid 10 / 15,
        // but the error must still be the result at the end.
        QTest::newRow("fault sticks") << "SUM(10 / (Age - 20))" << "error:Division by zero at position 8" << "integer:0";
    }
    void aggregates()
    {
        QFETCH(QString, expression);
        QFETCH(QString, afterAll);
        QFETCH(QString, afterReset);
        MemoryDataSet data;
        data.setName(QStringLiteral("t"));
        data.addField(QStringLiteral("Name"), Db::ftString, 10);
        data.addField(QStringLiteral("Age"), Db::ftInteger);
        data.addField(QStringLiteral("Salary"), Db::ftFloat);
        // The rows are not in order of Name, so MIN of the texts cannot pass by simply keeping the
        // first value.
        data.addRow({QStringLiteral("b"), 10, 1.5});
        data.addRow({QStringLiteral("a"), 20, 2.5});
        data.addRow({QStringLiteral("c"), 35, 3.0});
        data.open();
        TQREvaluator e;
        e.setDataSets({&data});
        // The same prepared expression is used for all that follows, because the running values
        // belong to its function instances; preparing it again would begin with new ones.
        QVERIFY(e.prepare(expression));
        QVERIFY(e.isAggregate());
        // Updates once per record while the dataset stands on it, since the arguments are read
        // from the current record. The value is taken only after the loop, when the aggregates no
        // longer depend on the dataset's position.
        for (data.first(); !data.eof(); data.next())
            e.updateAggregates();
        QCOMPARE(resultToKindValue(e.value()), afterAll);
        // Reads the value again without another pass over the records, so this shows the starting
        // state of each aggregate.
        e.reset();
        QCOMPARE(resultToKindValue(e.value()), afterReset);
    }

    // Expect: a calculated field accumulates when its master's record prints: the report
    // when Master is none or the report, its sub-detail band otherwise; reset by master.
    void aggregatesFollowTheirMaster()
    {
        Form form;
        auto *report = new TQuickRep(&form);
        auto *detail = new TQRBand(&form);
        detail->setBandType(QR::rbDetail);
        detail->setParentPanel(report);
        auto *sub = new TQRSubDetail(&form);
        sub->setParentPanel(report);
        // Has no master set, which must act the same as naming the report, as the next field does.
        auto *byReport = new TQRExpr(&form);
        byReport->setExpression(QStringLiteral("COUNT"));
        byReport->setParentPanel(detail);
        auto *byReportExplicit = new TQRExpr(&form);
        byReportExplicit->setExpression(QStringLiteral("SUM(2)"));
        byReportExplicit->setMaster(report);
        byReportExplicit->setParentPanel(detail);
        auto *bySub = new TQRExpr(&form);
        bySub->setExpression(QStringLiteral("COUNT"));
        // This field sits on the detail band like the other two, so only its master, not the band
        // that carries it, can make it count differently.
        bySub->setMaster(sub);
        bySub->setParentPanel(detail);

        // Stands in for a print: two records of the report and one of the sub-detail band. COUNT
        // by report gives 2, SUM(2) by report gives 2 + 2 = 4, and COUNT by the sub-detail band
        // gives 1.
        report->recordPrinted(report);
        report->recordPrinted(report);
        report->recordPrinted(sub);
        QCOMPARE(byReport->valueText(), QStringLiteral("2"));
        QCOMPARE(byReportExplicit->valueText(), QStringLiteral("4"));
        QCOMPARE(bySub->valueText(), QStringLiteral("1"));

        // Resetting one master must leave the fields of the others alone, so the report's count
        // stays at 2.
        report->resetAggregates(sub);
        QCOMPARE(bySub->valueText(), QStringLiteral("0"));
        QCOMPARE(byReport->valueText(), QStringLiteral("2"));
        // Without an argument the fields that follow the report start again, whether their master
        // is unset or names it.
        report->resetAggregates();
        QCOMPARE(byReport->valueText(), QStringLiteral("0"));
        QCOMPARE(byReportExplicit->valueText(), QStringLiteral("0"));

        // A master that goes away leaves the field with the report as master.
        delete sub;
        // The field must not keep a pointer to the deleted band; null is also what byReport has
        // had from the start.
        QCOMPARE(bySub->master(), nullptr);
    }

    // Expect: a calculated field prints numbers through its mask and errors as messages.
    void calculatedFieldText_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("mask");
        QTest::addColumn<QString>("expected");
        QTest::newRow("integer") << "40 + 2" << "" << "42";
        QTest::newRow("integer with mask") << "42" << "0.00" << "42.00";
        QTest::newRow("float general") << "1 / 4" << "" << "0.25";
        QTest::newRow("float with mask") << "1 / 3" << "#,##0.000" << "0.333";
        // The mask is for numbers only, so a logical value prints as a word even when a mask is
        // set.
        QTest::newRow("logical") << "1 = 1" << "0.00" << "True";
        QTest::newRow("text ignores mask") << "'abc'" << "0.00" << "abc";
        // The expression has three characters; the error points just past its end, where an
        // operand was expected.
        QTest::newRow("error shows its message") << "1 +" << "" << "Unexpected end of expression at position 4";
    }
    void calculatedFieldText()
    {
        QFETCH(QString, expression);
        QFETCH(QString, mask);
        QFETCH(QString, expected);
        // The field stands alone, without band or report, so these expressions may use only
        // constants and operators.
        TQRExpr e;
        e.setExpression(expression);
        e.setMask(mask);
        QCOMPARE(e.valueText(), expected);
    }

    // Expect: a calculated field reads its report's datasets and named expressions, and
    // a changed expression is prepared again.
    void calculatedFieldUsesItsReport()
    {
        Form form;
        auto *report = new TQuickRep(&form);
        auto *data = new MemoryDataSet(&form);
        data->setName(QStringLiteral("orders"));
        data->addField(QStringLiteral("Amount"), Db::ftFloat);
        data->addRow({12.5});
        data->open();
        // The field reaches the dataset through its band and the report, not directly, so both
        // parent links and this assignment are needed for the names to resolve.
        report->setDataSet(data);
        // RATE is a named expression kept by the report, not a registered function, so the shared
        // library stays unchanged.
        report->functions()->setExpression(QStringLiteral("RATE"), QStringLiteral("2"));
        auto *band = new TQRBand(&form);
        band->setParentPanel(report);
        auto *e = new TQRExpr(&form);
        e->setParentPanel(band);
        // Here the field name is qualified by the dataset's name: 12.5 * 2 = 25. The second
        // expression uses Amount alone, which must find the same field.
        e->setExpression(QStringLiteral("orders.Amount * RATE"));
        QCOMPARE(e->valueText(), QStringLiteral("25"));
        // The first value has already been calculated, so a field that kept its old prepared
        // expression would still print 25 instead of 12.5 + 1.
        e->setExpression(QStringLiteral("Amount + 1"));
        QCOMPARE(e->valueText(), QStringLiteral("13.5"));
    }
};

// Starts only a core application, so reports, bands and fields must be able to be created and
// evaluated here without a GUI application.
QTEST_GUILESS_MAIN(tst_Functions)
#include "tst_functions.moc"
