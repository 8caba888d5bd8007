#include "reportfile/qrdwquery.h"
#include "reportfile/programclasses.h"
#include "reportfile/registerreportfile.h"
#include "reportfile/wizquery.h"

#include "core/classregistry.h"
#include "core/stream/componentreader.h"
#include "core/stream/componentwriter.h"
#include "data/datatypes.h"
#include "data/registerdata.h"

#include <QTest>

using F = TWizQueryFilter;
using S = TQRDatabaseSettings;

namespace {
F cond(const QString &field, quint8 op, quint8 type, const QString &value, bool orJoin = false, bool cs = true)
{
    F f;
    f.FieldName = field;
    f.Operator = op;
    f.DataType = type;
    f.Value = value;
    f.OrConnection = orJoin;
    f.CaseSensitive = cs;
    return f;
}

// Writes the component and reads it back into `into`; the faults the reader reported.
QList<StreamFault> roundTrip(Component *component, Component &into, const QByteArray &patchFrom = {},
                             const QByteArray &patchTo = {})
{
    ComponentWriter writer(component->owner());
    writer.writeComponent(component);
    writer.writeEndOfList();
    QByteArray bytes = writer.bytes();
    if (!patchFrom.isEmpty()) {
        const qsizetype at = bytes.indexOf(patchFrom);
        if (at < 0)
            qFatal("the stream does not hold the block to patch");
        bytes.replace(at, patchFrom.size(), patchTo);
    }
    ComponentReader reader(&into, nullptr);
    reader.setErrorHandler([](const StreamFault &) {});
    if (!reader.read(bytes))
        qFatal("stream did not parse");
    return reader.faults();
}
} // namespace

class tst_QueryClasses : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        registerProgramClasses();
    }
    void registeredByName();
    void wizardQueryStartsWithSingleQuotes();
    void wizardQueryRoundTrip();
    void filtersVersion100ThroughStream();
    void damagedFiltersKeepTheQuery();
    void buildWizardSqlSetsSql();
    void conditionSqlUsesItsQuerysSettings();
    void typedQueryRoundTrip();
    void typedQueryTexts();
};

// Expect: the stream can make both query classes from their class names.
void tst_QueryClasses::registeredByName()
{
    Component form;
    QVERIFY(qobject_cast<TQRDWQuery *>(ClassRegistry::instance().create("TQRDWQuery", &form)));
    QVERIFY(qobject_cast<TWizQuery *>(ClassRegistry::instance().create("twizquery", &form)));
}

// Expect: a new wizard query quotes with single quotes and has no conditions or sort.
void tst_QueryClasses::wizardQueryStartsWithSingleQuotes()
{
    TWizQuery q;
    QCOMPARE(q.sqlSettings()->delimiterType(), S::delSingleQuotes);
    QCOMPARE(q.sqlSettings()->fieldLeft(), QStringLiteral("'"));
    QVERIFY(q.filters().isEmpty());
    QVERIFY(q.orderFields()->isEmpty());
}

// Expect: table, sort fields, settings (a preset and a custom text) and every field of
// every condition survive the component stream; the conditions belong to the new query.
void tst_QueryClasses::wizardQueryRoundTrip()
{
    Component form;
    auto *q = new TWizQuery(&form);
    q->setName("Wiz1");
    q->setDatabaseName("Tavora");
    q->setTableName("bookings.DAT");
    q->orderFields()->setLines({"Room", "-BookDate"});
    q->sqlSettings()->setDelimiterType(S::delAccess);
    q->addFilter(cond("Room", F::Like, F::ftString, "A", false, false));
    q->addFilter(cond("Persons", F::Between, F::ftSmallint, QStringLiteral("2") + QChar(0) + "8", true));
    q->addFilter(cond("Notes", F::IsNull, quint8(Db::ftMemo), QString()));
    BuildWizardSQL(*q);

    Component copyForm;
    QVERIFY(roundTrip(q, copyForm).isEmpty());
    auto *copy = qobject_cast<TWizQuery *>(copyForm.findComponent("Wiz1"));
    QVERIFY(copy);
    QCOMPARE(copy->tableName(), QStringLiteral("bookings.DAT"));
    QCOMPARE(copy->databaseName(), QStringLiteral("Tavora"));
    QCOMPARE(copy->orderFields()->lines(), (QStringList{"Room", "-BookDate"}));
    QCOMPARE(copy->sqlSettings()->delimiterType(), S::delAccess);
    QCOMPARE(copy->sqlSettings()->wildcard(), QStringLiteral("*"));
    QCOMPARE(copy->sql()->lines(), q->sql()->lines());
    QCOMPARE(copy->filters().size(), 3);
    for (int i = 0; i < 3; ++i) {
        const F &a = q->filters().at(i);
        const F &b = copy->filters().at(i);
        QCOMPARE(b.FieldName, a.FieldName);
        QCOMPARE(b.Operator, a.Operator);
        QCOMPARE(b.OrConnection, a.OrConnection);
        QCOMPARE(b.Value, a.Value);
        QCOMPARE(b.DataType, a.DataType);
        QCOMPARE(b.CaseSensitive, a.CaseSensitive);
        QCOMPARE(b.Query, copy);
    }

    // A custom text read back stays custom and is not replaced by a preset.
    q->sqlSettings()->setWildcard("?");
    Component third;
    QVERIFY(roundTrip(q, third).isEmpty());
    auto *custom = qobject_cast<TWizQuery *>(third.findComponent("Wiz1"));
    QCOMPARE(custom->sqlSettings()->delimiterType(), S::delCustom);
    QCOMPARE(custom->sqlSettings()->wildcard(), QStringLiteral("?"));
    QCOMPARE(custom->sqlSettings()->fieldLeft(), QStringLiteral("["));
}

// Expect: a block of an older version inside a stored query gives its conditions the
// data type of the numeric flag (integer for non-zero, string for zero).
void tst_QueryClasses::filtersVersion100ThroughStream()
{
    Component form;
    auto *q = new TWizQuery(&form);
    q->setName("Old");
    q->setTableName("bookings.DAT");
    q->addFilter(cond("Persons", F::Greater, F::ftFloat, "3"));
    q->addFilter(cond("Room", F::Equal, F::ftDate, "A1", true));
    const QByteArray current = q->writeFilters();
    QByteArray old = current;
    // version bytes at 1 and after the first condition; type bytes before the case flags
    const int first = 1, second = 1 + 1 + 1 + 7 + 1 + 1 + 1 + 1 + 1 + 1;
    QCOMPARE(quint8(old.at(second)), quint8(101));
    old[first] = char(100);
    old[second] = char(99);
    old[second - 2] = char(1);   // numeric flag of the first condition
    old[old.size() - 2] = char(0);
    Component copyForm;
    QVERIFY(roundTrip(q, copyForm, current, old).isEmpty());
    auto *copy = qobject_cast<TWizQuery *>(copyForm.findComponent("Old"));
    QCOMPARE(copy->filters().size(), 2);
    QCOMPARE(copy->filters().at(0).DataType, quint8(F::ftInteger));
    QCOMPARE(copy->filters().at(1).DataType, quint8(F::ftString));
    QCOMPARE(copy->filters().at(1).OrConnection, true);
    // Written again, it is the current version.
    QCOMPARE(quint8(copy->writeFilters().at(1)), quint8(101));
}

// Expect: a block cut short is reported as a fault; the query and the conditions read
// before the damage are kept, the rest of the query's properties are read.
void tst_QueryClasses::damagedFiltersKeepTheQuery()
{
    Component form;
    auto *q = new TWizQuery(&form);
    q->setName("Cut");
    q->setTableName("People.DAT");
    q->addFilter(cond("LastName", F::Equal, F::ftString, "Smith"));
    q->addFilter(cond("FirstName", F::Equal, F::ftString, "Ann"));
    const QByteArray block = q->writeFilters();
    QByteArray damaged = block;
    damaged[0] = char(3);   // claims a third condition that is not there
    Component copyForm;
    const QList<StreamFault> faults = roundTrip(q, copyForm, block, damaged);
    QCOMPARE(faults.size(), 1);
    auto *copy = qobject_cast<TWizQuery *>(copyForm.findComponent("Cut"));
    QVERIFY(copy);
    QCOMPARE(copy->tableName(), QStringLiteral("People.DAT"));
    QCOMPARE(copy->filters().size(), 2);
}

// Expect: BuildWizardSQL writes the worked example into the query's SQL, closing it, and
// a case-insensitive condition keeps its upper-cased value.
void tst_QueryClasses::buildWizardSqlSetsSql()
{
    TWizQuery q;
    q.setTableName("bookings.DAT");
    q.addFilter(cond("Room", F::Equal, F::ftString, "A1"));
    q.addFilter(cond("Guests", F::Greater, F::ftInteger, "5", true));
    q.addFilter(cond("Name", F::Like, F::ftString, "sm", false, false));
    q.orderFields()->add("-Start");
    BuildWizardSQL(q);
    QCOMPARE(q.sql()->lines(),
             (QStringList{"SELECT * FROM 'bookings.DAT' Q1", "WHERE (Q1.'Room' = 'A1')", "   OR (Q1.'Guests' > 5)",
                          "  AND (UPPER(Q1.'Name') LIKE 'SM%')", "ORDER BY Q1.'Start' DESC"}));
    QCOMPARE(q.filters().at(2).Value, QStringLiteral("SM"));

    q.sqlSettings()->setDelimiterType(S::delAccess);
    q.clearFilters();
    q.addFilter(cond("Start", F::Equal, F::ftDate, "2001-01-01"));
    BuildWizardSQL(q);
    QCOMPARE(q.sql()->lines(), (QStringList{"SELECT * FROM [bookings.DAT] Q1", "WHERE (Q1.[Start] = '2001-01-01')",
                                            "ORDER BY Q1.[Start] DESC"}));
}

// Expect: ConditionSQL takes the settings of the condition's query for its names (its
// value is a single-quoted text whatever they say); a condition without a query is
// written with single quotes.
void tst_QueryClasses::conditionSqlUsesItsQuerysSettings()
{
    TWizQuery q;
    q.sqlSettings()->setDelimiterType(S::delDoubleQuotes);
    q.addFilter(cond("Room", F::Equal, F::ftString, "A1"));
    QCOMPARE(ConditionSQL(q.filters()[0], "Q1"), QStringLiteral("(Q1.\"Room\" = 'A1')"));
    F loose = cond("Room", F::Equal, F::ftString, "A1");
    QCOMPARE(ConditionSQL(loose, QString()), QStringLiteral("('Room' = 'A1')"));
}

// Expect: OriginalSQL and SQL are both stored and read back as they were.
void tst_QueryClasses::typedQueryRoundTrip()
{
    Component form;
    auto *q = new TQRDWQuery(&form);
    q->setName("Query1");
    q->originalSql()->setLines({"SELECT * FROM 'bookings.DAT' Q1", "WHERE Q1.'Persons' > %%2*3%%"});
    q->sql()->setLines({"SELECT * FROM 'bookings.DAT' Q1", "WHERE Q1.'Persons' > 6"});
    Component copyForm;
    QVERIFY(roundTrip(q, copyForm).isEmpty());
    auto *copy = qobject_cast<TQRDWQuery *>(copyForm.findComponent("Query1"));
    QVERIFY(copy);
    QCOMPARE(copy->originalSql()->lines(), q->originalSql()->lines());
    QCOMPARE(copy->sql()->lines(), q->sql()->lines());
}

// Expect: the dialog edits the typed text when there is one, else SQL; confirming keeps
// the typed text and expands SQL; loading fills an empty OriginalSQL from SQL unexpanded,
// and otherwise expands SQL again from OriginalSQL.
void tst_QueryClasses::typedQueryTexts()
{
    TQRDWQuery q;
    q.sql()->setLines({"SELECT * FROM T", "%%'%DEL'%%", "WHERE A > %%2*3%%"});
    QCOMPARE(q.textForEditing(), q.sql()->lines());
    q.adoptTypedText(nullptr);
    QCOMPARE(q.originalSql()->lines(), (QStringList{"SELECT * FROM T", "%%'%DEL'%%", "WHERE A > %%2*3%%"}));
    QCOMPARE(q.sql()->lines(), (QStringList{"SELECT * FROM T", "WHERE A > 6"}));
    QCOMPARE(q.textForEditing(), q.originalSql()->lines());

    q.sql()->setLines({"stale"});
    q.settleAfterLoading(nullptr);
    QCOMPARE(q.sql()->lines(), (QStringList{"SELECT * FROM T", "WHERE A > 6"}));

    TQRDWQuery older;
    older.sql()->setLines({"SELECT %%1+1%%"});
    older.settleAfterLoading(nullptr);
    QCOMPARE(older.originalSql()->lines(), QStringList{"SELECT %%1+1%%"});
    QCOMPARE(older.sql()->lines(), QStringList{"SELECT %%1+1%%"});
}

QTEST_GUILESS_MAIN(tst_QueryClasses)
#include "tst_queryclasses.moc"
