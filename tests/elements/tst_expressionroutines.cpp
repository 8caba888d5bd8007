/*
 * Templates and single expressions are evaluated and compared with the text or truth value they
 * should give. Most cases use constants and pass no report. One test moves a dataset to a known
 * record to show that field names resolve through the report, and the last one checks which
 * datasets a report offers and in what order. The data tables serve as the list of conversion
 * rules: integers and texts print, other results give nothing.
 */
#include "elementsfixture.h"

#include "elements/expressionroutines.h"

#include "data/datasource.h"

#include <QTest>

// The expression routines and the text template expansion that memos, rich texts, band
// conditions and query texts share.
class tst_ExpressionRoutines : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void expandTemplate_data();
    void expandTemplate();
    void templateSeesReportData();
    void kinds_data();
    void kinds();
    void dataSetsOfferedToExpressions();
};

void tst_ExpressionRoutines::expandTemplate_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("expected");
    QTest::newRow("integer prints in decimal") << QStringList{"Sum: %%2+3%% h"} << QStringList{"Sum: 5 h"};
    // Only the expression vanishes and the text around it stays. A floating value is treated like
    // a Boolean or an error here, not rounded or formatted.
    QTest::newRow("floating value prints as nothing") << QStringList{"Rate: %%1.5%%!"} << QStringList{"Rate: !"};
    QTest::newRow("text prints unchanged") << QStringList{"[%%'abc'%%]"} << QStringList{"[abc]"};
    QTest::newRow("Boolean prints as nothing") << QStringList{"<%%1=1%%>"} << QStringList{"<>"};
    QTest::newRow("error prints as nothing") << QStringList{"<%%NOSUCHNAME%%>"} << QStringList{"<>"};
    QTest::newRow("two expressions in a line") << QStringList{"%%1+1%% and %%'x'%%"} << QStringList{"2 and x"};
    QTest::newRow("a single mark takes the rest of the line") << QStringList{"Tail: %%'end'"} << QStringList{"Tail: end"};
    QTest::newRow("empty expression between marks") << QStringList{"a%%%%b"} << QStringList{"ab"};
    // The value is the text %%1+1. A second pass over the result would take its marks for an
    // expression and print 2.
    QTest::newRow("a value holding marks is not expanded again")
        << QStringList{"%%'%'+'%'+'1+1'%%"} << QStringList{"%%1+1"};
    QTest::newRow("a %DEL line disappears") << QStringList{"one", "%DEL", "two"} << QStringList{"one", "two"};
    QTest::newRow("a %DEL line with blanks disappears") << QStringList{"  %DEL \t", "two"} << QStringList{"two"};
    QTest::newRow("%DEL inside a line is removed, the rest stays")
        << QStringList{"keep %DELthis"} << QStringList{"keep this"};
    QTest::newRow("lower-case %del stays") << QStringList{"%del", "x %del y"} << QStringList{"%del", "x %del y"};
    // The test for %DEL comes after the expressions are evaluated, so an expression can decide
    // whether its line is printed.
    QTest::newRow("an expression that yields %DEL deletes its line")
        << QStringList{"%%'%DEL'%%", "kept"} << QStringList{"kept"};
    // A single percent sign is no mark, and an empty line is kept: only %DEL removes lines.
    QTest::newRow("lines without marks are untouched") << QStringList{"plain", "", "100%"} << QStringList{"plain", "", "100%"};
}

void tst_ExpressionRoutines::expandTemplate()
{
    QFETCH(QStringList, lines);
    QFETCH(QStringList, expected);
    QCOMPARE(ExpandTextTemplate(lines, nullptr), expected);
}

// Expect: expressions in a template see the report's datasets (the current record).
void tst_ExpressionRoutines::templateSeesReportData()
{
    DesignFixture f;
    MemoryDataSet *data = f.bookings();
    f.report->setDataSet(data);
    data->open();
    // The move to the second record shows that the template reads the current record. Its Hours +
    // 1 comes to 1.
    data->next();
    QCOMPARE(ExpandTextTemplate(QStringList{"Room %%Room%%, %%Hours+1%% h"}, f.report),
             QStringList{"Room A1, 1 h"});
}

// Each row feeds one expression to three functions. Only a Boolean false counts as not true, so a
// band condition that is empty or fails lets its band print. Only integers and texts yield a text,
// and only a text result makes the last column false.
void tst_ExpressionRoutines::kinds_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<bool>("isTrue");
    QTest::addColumn<QString>("asText");
    QTest::addColumn<bool>("notText");
    QTest::newRow("empty is an error: true, no text") << "" << true << "" << true;
    QTest::newRow("false Boolean") << "1=2" << false << "" << true;
    QTest::newRow("true Boolean") << "1=1" << true << "" << true;
    QTest::newRow("integer") << "6*7" << true << "42" << true;
    // The result, 0.25, is neither a Boolean nor an integer, so it counts as true and gives no
    // text.
    QTest::newRow("floating") << "1/4" << true << "" << true;
    QTest::newRow("text") << "'a'+'b'" << true << "ab" << false;
    QTest::newRow("syntax error") << "1 +" << true << "" << true;
}

void tst_ExpressionRoutines::kinds()
{
    QFETCH(QString, expression);
    QFETCH(bool, isTrue);
    QFETCH(QString, asText);
    QFETCH(bool, notText);
    QCOMPARE(ExpressionIsTrue(expression, nullptr), isTrue);
    QCOMPARE(ExpressionAsText(expression, nullptr), asText);
    QCOMPARE(ExpressionIsNotText(expression, nullptr), notText);
}

namespace {
class LoaderWithMore : public ReportLoaderLink
{
public:
    using ReportLoaderLink::ReportLoaderLink;
    // The pointer is not owned. It goes into the list even while it is null, so it has to be set
    // before the datasets are collected.
    TDataSet *more = nullptr;
    QList<TDataSet *> additionalDataSets() const override { return {more}; }
};
} // namespace

// Expect: the report's datasets, those of the form's data sources (internal "__" ones left
// out, each once) and the loader's, in that order.
void tst_ExpressionRoutines::dataSetsOfferedToExpressions()
{
    DesignFixture f(false);
    auto *loader = new LoaderWithMore(&f.form);
    MemoryDataSet *main = f.bookings();
    const auto table = [&f](const QString &name) {
        return new MemoryDataSet(&f.form, name, {column(QStringLiteral("X"), Db::ftInteger)}, {});
    };
    MemoryDataSet *listed = table(QStringLiteral("listed"));
    MemoryDataSet *sourced = table(QStringLiteral("sourced"));
    MemoryDataSet *hidden = table(QStringLiteral("hidden"));
    loader->more = table(QStringLiteral("more"));
    f.report->setDataSet(main);
    // main is named twice, as the report's dataset and in this list after listed. It has to appear
    // once and in first place, so the report's own dataset goes ahead of the list.
    f.report->setDataSets({listed, main});
    auto *source = new TDataSource(&f.form);
    source->setName(QStringLiteral("Source1"));
    source->setDataSet(sourced);
    auto *again = new TDataSource(&f.form);
    // listed is already known from the report, so this second way to it must not add it again.
    again->setDataSet(listed);
    auto *internal = new TDataSource(&f.form);
    internal->setName(QStringLiteral("__Internal"));
    // hidden can be reached only through the source whose name starts with two underscores, so its
    // absence from the result shows that the source was skipped.
    internal->setDataSet(hidden);
    QCOMPARE(ExpressionDataSets(f.report), (QList<TDataSet *>{main, listed, sourced, loader->more}));
    QVERIFY(ExpressionDataSets(nullptr).isEmpty());
}

QTEST_MAIN(tst_ExpressionRoutines)
#include "tst_expressionroutines.moc"
