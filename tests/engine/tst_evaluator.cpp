/*
 * Feeds expression strings to the evaluator and compares the printed result or error message with
 * literal expectations. Most tests are table-driven: Qt Test runs the function ending in _data
 * first, then calls the test of the same name once per row. The initTestCase slot fills two
 * in-memory datasets and two environments, and later tests share them, so a test that depends on
 * the current record moves to it first. One-shot checks use calculate(); tests of state kept
 * between evaluations call prepare() once and then value() repeatedly. Nesting, chain length and
 * random input get tests of their own, because there the main question is whether the evaluator
 * survives.
 */
#include "memorydataset.h"

#include "engine/environment.h"
#include "engine/evaluator.h"

#include "core/form.h"

#include <QDate>
#include <QTest>

// Results are compared as "kind:value", the form quillon-cli prints.
class tst_Evaluator : public QObject
{
    Q_OBJECT

private:
    // Builds a new evaluator per call, so nothing prepared by one row can influence the next. Only
    // the datasets and the environment are shared. Both are set before calculate(), since names in
    // the expression are resolved against them.
    QString eval(const QString &expression)
    {
        TQREvaluator e;
        e.setDataSets(m_dataSets);
        e.setEnvironment(&m_environment);
        return resultToKindValue(e.calculate(expression));
    }

    // The datasets are constructed with this form. The only one a test deletes itself is the
    // temporary one in freedDataSetIsForgotten().
    Form m_form;
    // Null until initTestCase() has run. Tests move this dataset's record and one closes it, so
    // its position carries over from test to test.
    MemoryDataSet *m_people = nullptr;
    MemoryDataSet *m_rooms = nullptr;
    QList<TDataSet *> m_dataSets;
    // The evaluator gets only this object's address, so entries set in initTestCase() are seen by
    // the evaluators that eval() creates later.
    TQREnvironment m_environment;

private Q_SLOTS:
    void initTestCase()
    {
        m_people = new MemoryDataSet(&m_form);
        m_people->setName(QStringLiteral("people"));
        m_people->addField(QStringLiteral("Name"), Db::ftString, 30);
        m_people->addField(QStringLiteral("Age"), Db::ftInteger);
        m_people->addField(QStringLiteral("Salary"), Db::ftFloat);
        m_people->addField(QStringLiteral("Active"), Db::ftBoolean);
        m_people->addField(QStringLiteral("Photo"), Db::ftBlob);
        // Ann's values are the base of the field and GROSS expectations: 41 + 1 = 42 and 2500.5 *
        // 2 = 5001. The salary has a fraction that binary floating point holds exactly, so the
        // printed results need no tolerance.
        m_people->addRow({QStringLiteral("Ann"), 41, 2500.5, true, QByteArray("x")});
        // Bob's null Age is there for fieldsFollowTheRecord(), which expects it to read as 0.
        m_people->addRow({QStringLiteral("Bob"), QVariant(), 1000.0, false, QVariant()});
        m_people->open();
        m_rooms = new MemoryDataSet(&m_form);
        m_rooms->setName(QStringLiteral("rooms"));
        m_rooms->addField(QStringLiteral("Room"), Db::ftString, 10);
        m_rooms->addField(QStringLiteral("Seats"), Db::ftSmallint);
        m_rooms->addRow({QStringLiteral("A1"), 12});
        m_rooms->open();
        // Bare field names are searched in these datasets. Age exists only in people and Room only
        // in rooms, so the two bare-name rows show that the search goes past the first dataset.
        m_dataSets = {m_people, m_rooms};
        // The same name gets 0.5 in the global environment below. The differing values reveal
        // which one was used: 100 * TAX is 25 from here and 50 from there.
        m_environment.setExpression(QStringLiteral("TAX"), QStringLiteral("0.25"));
        m_environment.setExpression(QStringLiteral("LOOP"), QStringLiteral("LOOP + 1"));
        // Incomplete on purpose. The error is expected when an expression uses the name, not while
        // it is being stored here.
        m_environment.setExpression(QStringLiteral("BAD"), QStringLiteral("1 +"));
        // Mixes a field with another named expression, so its value follows the current record:
        // for Ann 2500.5 * (1 + 0.25) = 3125.625.
        m_environment.setExpression(QStringLiteral("GROSS"), QStringLiteral("people.Salary * (1 + TAX)"));
        QRGlobalEnvironment().setExpression(QStringLiteral("TAX"), QStringLiteral("0.5"));
        QRGlobalEnvironment().setExpression(QStringLiteral("COMPANY"), QStringLiteral("'Tavora'"));
    }

    void cleanupTestCase()
    {
        // The global environment is not a member of this class, so its entries would outlive the
        // test object unless removed here.
        QRGlobalEnvironment().clear();
    }

    // Expect: Pascal's precedence (relations lowest, then + - OR, then * / AND, then
    // unary operators), left-to-right association, one relation per level.
    void precedence_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        QTest::newRow("* before +") << "1 + 2 * 3" << "integer:7";
        QTest::newRow("parentheses first") << "(1 + 2) * 3" << "integer:9";
        // Grouping from the right would give 10 - (4 - 3) = 9, so the 3 proves the association.
        QTest::newRow("- is left-associative") << "10 - 4 - 3" << "integer:3";
        // Grouping from the right would give 100 / (10 / 5) = 50. The kind is float although the
        // quotient is whole, because / gives a float even for two integers.
        QTest::newRow("/ is left-associative") << "100 / 10 / 5" << "float:2";
        QTest::newRow("* and / left to right") << "2 * 3 / 4" << "float:1.5";
        QTest::newRow("unary minus binds to the factor") << "- 2 + 5" << "integer:3";
        QTest::newRow("minus of a minus") << "2 - -3" << "integer:5";
        // Strict left-to-right evaluation would compute (TRUE OR FALSE) AND FALSE, which is False;
        // only AND before OR yields True.
        QTest::newRow("AND before OR") << "TRUE OR FALSE AND FALSE" << "boolean:True";
        QTest::newRow("arithmetic before relation") << "1 + 2 = 3" << "boolean:True";
        // AND binds tighter than <, so the text reads as 1 < (2 AND 3) followed by a second
        // relation. The parser stops at that second <, the 13th character counted from 1. A syntax
        // error is expected rather than a type mismatch for 2 AND 3, because parsing fails before
        // anything is evaluated.
        QTest::newRow("relations need parentheses around AND")
            << "1 < 2 AND 3 < 4" << "error:Unexpected '<' at position 13";
        QTest::newRow("parenthesised relations") << "(1 < 2) AND (3 < 4)" << "boolean:True";
        // Reads as (NOT 1) = 2, so NOT meets an integer and fails before the comparison matters.
        QTest::newRow("NOT binds tighter than =") << "NOT 1 = 2" << "error:Type mismatch: NOT integer at position 1";
        QTest::newRow("NOT of a parenthesised relation") << "NOT (1 = 2)" << "boolean:True";
        QTest::newRow("NOT NOT") << "not not true" << "boolean:True";
        QTest::newRow("two relations are a syntax error") << "1 = 1 = TRUE" << "error:Unexpected '=' at position 7";
        QTest::newRow("text concatenation chains") << "'a' + 'b' + 'c'" << "text:abc";
    }
    void precedence()
    {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        QCOMPARE(eval(expression), expected);
    }

    // Expect: every operator over every pair of kinds gives the kind the language says,
    // and an error operand passes its own error on.
    void operatorKinds_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expectedKind");
        // One sample operand per kind. The error operand is parenthesised so that it stays a
        // single operand beside * or /, and its slash is the third character when it stands on the
        // left.
        const QList<std::pair<QString, QString>> operands = {
            {"integer", "6"}, {"float", "1.5"}, {"text", "'x'"}, {"boolean", "TRUE"}, {"error", "(1/0)"}};
        const QStringList ops = {"+", "-", "*", "/", "=", "<>", "<", ">", "<=", ">=", "AND", "OR"};
        // Five kinds on the left, five on the right and twelve operators give 300 rows.
        for (const auto &[ka, a] : operands) {
            for (const auto &[kb, b] : operands) {
                for (const QString &op : ops) {
                    // Error is the starting assumption; the branches below override it only for
                    // permitted pairs. A combination not listed, such as text - text, is thereby
                    // expected to fail.
                    QString kind = QStringLiteral("error");
                    const bool numA = ka == "integer" || ka == "float";
                    const bool numB = kb == "integer" || kb == "float";
                    if (ka != "error" && kb != "error") {
                        if (op == "+" || op == "-" || op == "*") {
                            if (ka == "integer" && kb == "integer") kind = "integer";
                            else if (numA && numB) kind = "float";
                            else if (op == "+" && ka == "text" && kb == "text") kind = "text";
                        } else if (op == "/") {
                            // No integer case here: 6 / 6 is expected to be a float as well.
                            if (numA && numB) kind = "float";
                        } else if (op == "AND" || op == "OR") {
                            if (ka == "boolean" && kb == "boolean") kind = "boolean";
                        } else if ((numA && numB) || (ka == kb && (ka == "text" || ka == "boolean"))) {
                            // What remains are the six relations. Integer and float may be
                            // compared with each other; text and boolean only with their own kind.
                            kind = "boolean";
                        }
                    }
                    const QString row = ka + ' ' + op + ' ' + kb;
                    // The blanks around the operator are needed for the word operators: without
                    // them TRUE AND TRUE would run together into one name.
                    QTest::newRow(qPrintable(row)) << (a + ' ' + op + ' ' + b) << kind;
                }
            }
        }
    }
    void operatorKinds()
    {
        QFETCH(QString, expression);
        QFETCH(QString, expectedKind);
        // No datasets or environment are needed, as the operands are literals.
        TQREvaluator e;
        const TQREvResult r = e.calculate(expression);
        QCOMPARE(resultKindName(r.kind), expectedKind);
        // With the error operand on the left, the exact message is known: its own division at
        // position 3 must come through, even where the kinds would not match either. An error
        // operand on the right sits at a position that varies with the row, so the branch below
        // checks only how the message begins.
        if (r.isError() && expression.startsWith(QLatin1String("(1/0)")))
            QCOMPARE(r.strResult, QStringLiteral("Division by zero at position 3"));
        else if (r.isError())
            QVERIFY2(r.strResult.startsWith(QLatin1String("Type mismatch")) || r.strResult.startsWith(QLatin1String("Division")),
                     qPrintable(r.strResult));
    }

    // Expect: the values of operators, including the edges of integer arithmetic.
    void operatorValues_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        QTest::newRow("integer division gives a fraction") << "7 / 2" << "float:3.5";
        QTest::newRow("mixed kinds give float") << "1 + 0.5" << "float:1.5";
        // The sum is one above the largest 32-bit signed integer. It must continue as a float
        // instead of wrapping round to a negative number.
        QTest::newRow("overflow becomes float") << "2147483647 + 1" << "float:2147483648";
        // -2147483649 is one below the smallest 32-bit signed integer, so the lower edge is
        // covered too.
        QTest::newRow("negative overflow") << "-2147483647 - 2" << "float:-2147483649";
        QTest::newRow("big literal is float") << "3000000000" << "float:3000000000";
        QTest::newRow("exponent literal") << "1e3" << "float:1000";
        QTest::newRow("leading point") << ".5 * 2" << "float:1";
        // The position is that of the operator, not of the zero: the slash is character 3 here and
        // character 5 in the next row.
        QTest::newRow("division by zero") << "1 / 0" << "error:Division by zero at position 3";
        QTest::newRow("float division by zero") << "1.5 / 0.0" << "error:Division by zero at position 5";
        QTest::newRow("integer equals float") << "2 = 2.0" << "boolean:True";
        QTest::newRow("texts compare with case") << "'abc' = 'ABC'" << "boolean:False";
        QTest::newRow("texts order") << "'abc' < 'abd'" << "boolean:True";
        QTest::newRow("False below True") << "FALSE < TRUE" << "boolean:True";
        QTest::newRow("unary plus on text") << "+'a'" << "error:Type mismatch: + text at position 1";
        QTest::newRow("minus on text") << "-'a'" << "error:Type mismatch: - text at position 1";
        // The division on the right would report position 11, so position 3 shows which error was
        // kept.
        QTest::newRow("left error wins") << "(1/0) + (2/0)" << "error:Division by zero at position 3";
    }
    void operatorValues()
    {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        QCOMPARE(eval(expression), expected);
    }

    // Expect: single-quoted texts with doubled quotes inside; texts end at 255 characters.
    void texts_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        QTest::newRow("doubled quote") << "'It''s'" << "text:It's";
        QTest::newRow("empty text") << "''" << "text:";
        // The outer two of the six quotes delimit the text; the inner four are two doubled quotes
        // and leave two characters.
        QTest::newRow("only quotes") << "''''''" << "text:''";
        QTest::newRow("spaces kept") << "'  a b  '" << "text:  a b  ";
        QTest::newRow("unterminated") << "'abc" << "error:Text without closing quote at position 1";
        // The last two quotes count as one quote inside the text, so nothing closes it. The
        // reported position is that of the opening quote.
        QTest::newRow("unterminated after doubled quote") << "'a''" << "error:Text without closing quote at position 1";
        QTest::newRow("long literal is cut") << QString("'%1'").arg(QString(300, u'a')) << "text:" + QString(255, u'a');
        // The 400 joined characters are cut to 255, which keeps all 200 of the first text and 55
        // of the second.
        QTest::newRow("concatenation is cut")
            << QString("'%1' + '%2'").arg(QString(200, u'a'), QString(200, u'b')) << "text:" + QString(200, u'a') + QString(55, u'b');
        QTest::newRow("function result is cut") << QString("UPPER('%1')").arg(QString(256, u'z')) << "text:" + QString(255, u'Z');
    }
    void texts()
    {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        QCOMPARE(eval(expression), expected);
    }

    // Expect: Dataset.Field and bare field names read the current record; lookups match
    // without regard to case; failures are error results.
    void fields_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        QTest::newRow("text field") << "people.Name" << "text:Ann";
        QTest::newRow("any case") << "PEOPLE.name" << "text:Ann";
        QTest::newRow("integer field") << "people.Age + 1" << "integer:42";
        QTest::newRow("float field") << "people.Salary * 2" << "float:5001";
        QTest::newRow("boolean field") << "people.Active AND TRUE" << "boolean:True";
        QTest::newRow("smallint field") << "rooms.Seats" << "integer:12";
        QTest::newRow("bare name, first dataset") << "Age" << "integer:41";
        QTest::newRow("bare name, second dataset") << "Room + '!'" << "text:A1!";
        // Ann's Photo holds data, so the error comes from the field's type and not from a missing
        // value.
        QTest::newRow("blob field") << "people.Photo" << "error:Field Photo holds binary data";
        QTest::newRow("unknown field") << "people.Height" << "error:Unknown field 'people.Height' at position 1";
        QTest::newRow("unknown dataset") << "staff.Name" << "error:Unknown dataset 'staff' at position 1";
        QTest::newRow("unknown bare name") << "1 + Height" << "error:Unknown name 'Height' at position 5";
        // The text has seven characters; position 8 is the place just after it, where the name
        // should have begun.
        QTest::newRow("missing field name") << "people." << "error:Field name expected after 'people.' at position 8";
    }
    void fields()
    {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        // Other tests leave people on another record or reopen it, so Ann's record is selected
        // again for each row.
        m_people->first();
        QCOMPARE(eval(expression), expected);
    }

    // Expect: a prepared expression reads whatever record is current; a null integer
    // reads as 0; a closed dataset is an error, not a crash.
    void fieldsFollowTheRecord()
    {
        TQREvaluator e;
        e.setDataSets(m_dataSets);
        // Prepared once and evaluated three times below, so the values must be fetched in value().
        // STR is needed because + does not join a text with an integer.
        QVERIFY(e.prepare(QStringLiteral("people.Name + ':' + STR(people.Age)")));
        m_people->first();
        QCOMPARE(resultToKindValue(e.value()), QStringLiteral("text:Ann:41"));
        m_people->next();
        QCOMPARE(resultToKindValue(e.value()), QStringLiteral("text:Bob:0"));
        m_people->close();
        // Both fields belong to the closed dataset; the leftmost one, at position 1, supplies the
        // message.
        QCOMPARE(resultToKindValue(e.value()), QStringLiteral("error:Dataset people is not open at position 1"));
        // Later tests use the same dataset and expect it open.
        m_people->open();
    }

    // Expect: a freed dataset is dropped from the evaluator's list, not dereferenced.
    void freedDataSetIsForgotten()
    {
        auto *temp = new MemoryDataSet(&m_form);
        temp->setName(QStringLiteral("temp"));
        temp->addField(QStringLiteral("X"), Db::ftInteger);
        temp->addRow({1});
        temp->open();
        TQREvaluator e;
        e.setDataSets({temp});
        QVERIFY(e.prepare(QStringLiteral("temp.X")));
        // Confirms that the expression works while the dataset lives, so the error after the
        // deletion can only come from the deletion.
        QCOMPARE(resultToKindValue(e.value()), QStringLiteral("integer:1"));
        delete temp;
        // The expression stays prepared, but the name now fails like one that was never in the
        // list.
        QCOMPARE(resultToKindValue(e.value()), QStringLiteral("error:Unknown dataset 'temp' at position 1"));
    }

    // Expect: names of named expressions evaluate their expressions, the evaluator's
    // environment before the global one; a name that refers to itself is an error.
    void namedExpressions_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        QTest::newRow("own environment first") << "100 * TAX" << "float:25";
        QTest::newRow("any case") << "100 * tax" << "float:25";
        QTest::newRow("global environment") << "COMPANY + ' Ltd'" << "text:Tavora Ltd";
        QTest::newRow("uses fields and other names") << "GROSS" << "float:3125.625";
        QTest::newRow("refers to itself") << "LOOP" << "error:Named expression 'LOOP' refers to itself at position 1";
        // The inner position counts within BAD's own text, "1 +", whose end is position 4, and not
        // within the expression that uses the name.
        QTest::newRow("does not parse") << "BAD" << "error:In named expression 'BAD': Unexpected end of expression at position 4";
    }
    void namedExpressions()
    {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        m_people->first();
        QCOMPARE(eval(expression), expected);
    }

    // Expect: without the report's environment only the global one counts.
    void globalEnvironmentAlone()
    {
        // No environment is set, so TAX is the global 0.5 and the result 1; the fixture's 0.25
        // would give 0.5.
        TQREvaluator e;
        QCOMPARE(resultToKindValue(e.calculate(QStringLiteral("TAX * 2"))), QStringLiteral("float:1"));
    }

    // Expect: text that does not parse gives an error naming the problem and its place.
    void syntaxErrors_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        QTest::newRow("empty") << "" << "error:Empty expression";
        QTest::newRow("only blanks") << "   " << "error:Empty expression";
        QTest::newRow("missing operand") << "1 +" << "error:Unexpected end of expression at position 4";
        QTest::newRow("missing parenthesis") << "(1 + 2" << "error:Missing ')' at position 7";
        QTest::newRow("extra parenthesis") << "(1 + 2))" << "error:Unexpected ')' at position 8";
        QTest::newRow("two numbers") << "1 2" << "error:Unexpected '2' at position 3";
        QTest::newRow("unknown character") << "1 # 2" << "error:Unexpected character '#' at position 3";
        QTest::newRow("unknown function") << "FOO(1)" << "error:Unknown function 'FOO' at position 1";
        // Text that ends too early is reported one past its last character: ten characters here,
        // hence position 11.
        QTest::newRow("unclosed arguments") << "IF(TRUE, 1" << "error:Missing ')' after the arguments of IF at position 11";
        QTest::newRow("empty argument") << "COPY('a',,1)" << "error:Unexpected ',' at position 10";
        QTest::newRow("operator keyword alone") << "AND" << "error:Unexpected 'AND' at position 1";
        // The message puts quotes around the offending piece as written, and a text brings its
        // own, hence the doubled quotes.
        QTest::newRow("text where operator expected") << "1 'a'" << "error:Unexpected ''a'' at position 3";
    }
    void syntaxErrors()
    {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        QCOMPARE(eval(expression), expected);
    }

    // Expect: hostile nesting is refused with a message instead of exhausting the stack.
    void deepNestingIsRefused_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::newRow("parentheses") << QString(100000, u'(') + '1' + QString(100000, u')');
        // Has no parentheses at all, so a limit that counted only those would miss it. The NOT row
        // covers the same case for a word operator.
        QTest::newRow("unary minus") << QString(100000, u'-') + '1';
        QTest::newRow("NOT") << QString("NOT ").repeated(50000) + "TRUE";
        QTest::newRow("function arguments") << QString("STR(").repeated(50000) + '1' + QString(50000, u')');
    }
    void deepNestingIsRefused()
    {
        QFETCH(QString, expression);
        const TQREvResult r = TQREvaluator().calculate(expression);
        QVERIFY(r.isError());
        // Only the beginning is compared, because the rest of the message may differ between the
        // rows.
        QVERIFY2(r.strResult.startsWith(QLatin1String("Expression nests too deeply")), qPrintable(r.strResult));
    }

    // Expect: chains of operators, which build a tree as deep as they are long without a
    // single parenthesis, are refused past the bound instead of overflowing the stack
    // (evaluating, visiting and freeing the tree); chains within it still compute.
    void longChainsAreBounded_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");   // kind:value, or "too complex"
        const QString refused = QStringLiteral("too complex");
        QTest::newRow("65,000 additions") << QString("1+").repeated(64999) + "1" << refused;
        QTest::newRow("200,000 additions") << QString("1+").repeated(199999) + "1" << refused;
        QTest::newRow("multiplications") << QString("1*").repeated(50000) + "1" << refused;
        QTest::newRow("AND chain") << QString("TRUE AND ").repeated(50000) + "TRUE" << refused;
        QTest::newRow("OR chain") << QString("FALSE OR ").repeated(50000) + "TRUE" << refused;
        QTest::newRow("text concatenation") << QString("'a'+").repeated(50000) + "'a'" << refused;
        QTest::newRow("mixed precedence") << QString("1+2*3-").repeated(30000) + "1" << refused;
        // A chain inside an argument must be bounded as well, not just one at the top level.
        QTest::newRow("chain inside a function argument") << "STR(" + QString("1+").repeated(50000) + "1)" << refused;
        QTest::newRow("chain of parenthesised sums") << QString("(1+1)+").repeated(50000) + "1" << refused;
        QTest::newRow("chain of negations and sums") << QString("-1+").repeated(50000) + "1" << refused;
        QTest::newRow("500 additions still work") << QString("1+").repeated(499) + "1" << "integer:500";
        // 998 repeats plus the final 1 make 999 ones, which is why the sum is 999. It is the
        // longest chain here that must still compute, so lowering the bound beneath it breaks this
        // row.
        QTest::newRow("999 additions still work") << QString("1+").repeated(998) + "1" << "integer:999";
    }
    void longChainsAreBounded()
    {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        TQREvaluator e;
        const TQREvResult r = e.calculate(expression);
        // "too complex" is a marker, not a printed result: it selects the check of the message's
        // beginning, since the position depends on the row.
        if (expected == QLatin1String("too complex")) {
            QVERIFY(r.isError());
            QVERIFY2(r.strResult.startsWith(QLatin1String("Cannot evaluate: expression too complex at position")),
                     qPrintable(r.strResult.left(200)));
            // A refused expression must not remain prepared, or a later value() could still walk
            // the oversized tree.
            QVERIFY(!e.prepared());
        } else {
            QCOMPARE(resultToKindValue(r), expected);
        }
    }

    // Expect: random text from the language's own pieces never crashes the evaluator and
    // always gives a result; errors carry a message.
    void randomTextNeverCrashes()
    {
        // Includes fragments that are invalid alone, such as a single quote and "1e", and names
        // that lead to fields, a named expression and the self-referring LOOP.
        const QStringList pieces = {"1", "2.5", "'a'", "''''", "'", "(", ")", ",", ".", "+", "-", "*", "/", "=",
                                    "<>", "<=", ">", "AND", "OR", "NOT", "IF", "SUM", "COPY", "people", "Name",
                                    "Age", "TAX", "LOOP", "TRUE", "1e", "e5", "#", " "};
        // A fixed seed makes a build draw the same texts on each run, so a failure can be
        // repeated.
        quint32 seed = 12345;
        // A linear congruential generator. The unsigned multiplication wraps by definition, and
        // the result uses bits 16 to 30 because the low bits of such a generator repeat quickly;
        // values lie between 0 and 32767.
        auto next = [&seed] {
            seed = seed * 1103515245u + 12345u;
            return int((seed >> 16) & 0x7fff);
        };
        m_people->first();
        for (int i = 0; i < 3000; ++i) {
            QString text;
            const int n = next() % 12 + 1;
            // The blank after a piece is random, so neighbours may fuse: "people", "." and "Name"
            // can become a field reference, and "1" and "2.5" the number 12.5.
            for (int k = 0; k < n; ++k)
                text += pieces.at(next() % pieces.size()) + (next() % 2 ? " " : "");
            TQREvaluator e;
            e.setDataSets(m_dataSets);
            e.setEnvironment(&m_environment);
            const TQREvResult r = e.calculate(text);
            if (r.isError())
                QVERIFY2(!r.strResult.isEmpty(), qPrintable(text));
            // Called after failed expressions too, since both must cope with an evaluator that has
            // nothing usable prepared.
            e.updateAggregates();
            e.reset();
        }
    }

    // Expect: a modest nesting still works.
    void reasonableNesting()
    {
        // The counterpart to deepNestingIsRefused(): a nesting limit below 150 would break this.
        QCOMPARE(eval(QString(150, u'(') + '1' + QString(150, u')')), QStringLiteral("integer:1"));
    }

    // Expect: value() without a prepared expression is an error, never a crash.
    void valueWithoutPrepare()
    {
        TQREvaluator e;
        QCOMPARE(resultToKindValue(e.value()), QStringLiteral("error:No expression prepared"));
        QVERIFY(!e.prepare(QStringLiteral("1 +")));
        // After a failed prepare(), value() repeats the parse error instead of the general message
        // for an evaluator that was never prepared.
        QCOMPARE(resultToKindValue(e.value()), QStringLiteral("error:Unexpected end of expression at position 4"));
    }

    // Expect: the shortest general form of floating values.
    void generalForm_data()
    {
        QTest::addColumn<double>("value");
        QTest::addColumn<QString>("expected");
        QTest::newRow("half") << 2.5 << "2.5";
        QTest::newRow("whole") << 3.0 << "3";
        QTest::newRow("negative") << -0.125 << "-0.125";
        QTest::newRow("small plain") << 0.0001 << "0.0001";
        // One decimal place below the previous row, the form switches to scientific. The exponent
        // has no padding zeros and, as the 1E15 row shows, no plus sign.
        QTest::newRow("smaller is scientific") << 0.00001 << "1E-5";
        // This whole number has 15 digits and is still written out; 1e15 in the next row has 16
        // and switches to the exponent form.
        QTest::newRow("14 digits plain") << 123456789012345.0 << "123456789012345";
        QTest::newRow("16 digits scientific") << 1e15 << "1E15";
        // The sum is stored as roughly 0.30000000000000004; rounding to 15 significant digits
        // removes the tail.
        QTest::newRow("binary noise hidden") << 0.1 + 0.2 << "0.3";
        QTest::newRow("scientific with fraction") << -1.5e20 << "-1.5E20";
        QTest::newRow("zero") << 0.0 << "0";
    }
    void generalForm()
    {
        QFETCH(double, value);
        QFETCH(QString, expected);
        QCOMPARE(formatGeneral(value), expected);
    }
};

QTEST_GUILESS_MAIN(tst_Evaluator)
#include "tst_evaluator.moc"
