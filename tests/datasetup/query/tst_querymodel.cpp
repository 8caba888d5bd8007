// What the query dialogs decide without their windows: the text check, parameter values
// read in the user's locale, confirming a query, switching its kind, the wizard's rows.

#include "querytables.h"
#include "../../designer/engine/designerfixture.h"

#include "datasetup/query/parameteredit.h"
#include "datasetup/query/querydialogvalues.h"
#include "datasetup/query/querykindswitch.h"
#include "datasetup/query/querytextcheck.h"
#include "datasetup/query/wizardchoices.h"

#include "reportfile/qrdwquery.h"
#include "reportfile/wizquery.h"

#include <QTemporaryDir>

using Verdict = QueryTextCheck::Verdict;
Q_DECLARE_METATYPE(Verdict)
Q_DECLARE_METATYPE(Db::TFieldType)

class tst_QueryModel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { registerProgramClasses(); }

    void textCheck_data();
    void textCheck();
    void readValue_data();
    void readValue();
    void parameterSources();
    void parameterErrorNamesIt();
    void markersKeepEarlierValues();

    void refusedTextChangesNothing_data();
    void refusedTextChangesNothing();
    void confirmedTextExpandsAndOpens();
    void parametersReachQueryOnlyOnConfirm();
    void refusedNameKeepsOldOne_data();
    void refusedNameKeepsOldOne();
    void failingQueryStillConfirms();

    void switchKindsKeepsPlace();

    void packConditions();
    void choicesRoundTrip();
    void absentPagesKeepQuery();

private:
    struct Folder {
        QTemporaryDir dir;
        QString location() const { return dir.path(); }
        Folder() { fillQueryTables(dir.path()); }
    };
};

// Expect: the rule the query dialog applies to a typed text before it is stored.
void tst_QueryModel::textCheck_data()
{
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<Verdict>("verdict");
    QTest::newRow("empty text is an empty query") << QStringList() << Verdict::Accepted;
    QTest::newRow("only blank lines") << QStringList{"", "   "} << Verdict::NotSelect;
    QTest::newRow("lower case select") << QStringList{"select * from people"} << Verdict::Accepted;
    QTest::newRow("blanks before SELECT") << QStringList{"   SELECT 1"} << Verdict::Accepted;
    QTest::newRow("blank first line") << QStringList{"", "SELECT 1"} << Verdict::Accepted;
    QTest::newRow("update") << QStringList{"UPDATE people SET Guests = 0"} << Verdict::NotSelect;
    QTest::newRow("second statement") << QStringList{"SELECT 1; DELETE FROM canary"} << Verdict::SeveralStatements;
    QTest::newRow("second statement on next line") << QStringList{"SELECT 1;", "DROP TABLE canary"}
                                                    << Verdict::SeveralStatements;
    QTest::newRow("closing semicolon") << QStringList{"SELECT 1;  ", ";"} << Verdict::Accepted;
    QTest::newRow("semicolon in a text") << QStringList{"SELECT * FROM t WHERE a = 'x; y'"} << Verdict::Accepted;
    QTest::newRow("doubled quote keeps text open") << QStringList{"SELECT 'it''s; DROP' FROM t"} << Verdict::Accepted;
    QTest::newRow("semicolon in a name") << QStringList{"SELECT \"a;b\" FROM [c;d]"} << Verdict::Accepted;
    QTest::newRow("semicolon in comments") << QStringList{"SELECT 1 -- ; x", "/* ; y */ FROM t"} << Verdict::Accepted;
    QTest::newRow("comment after the end") << QStringList{"SELECT 1; -- done", "/* all */"} << Verdict::Accepted;
}

void tst_QueryModel::textCheck()
{
    QFETCH(QStringList, lines);
    QFETCH(Verdict, verdict);
    QCOMPARE(QueryTextCheck::check(lines), verdict);
}

// Expect: a value reads as the user writes it in their locale, and the ISO form always
// reads; what does not read is refused rather than guessed.
void tst_QueryModel::readValue_data()
{
    QTest::addColumn<QString>("localeName");
    QTest::addColumn<Db::TFieldType>("type");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QVariant>("expected");   // invalid: refused
    QTest::newRow("german decimal comma") << "de_DE" << Db::ftFloat << "1,5" << QVariant(1.5);
    QTest::newRow("english decimal point") << "en_US" << Db::ftCurrency << "12.25" << QVariant(12.25);
    QTest::newRow("integer") << "de_DE" << Db::ftInteger << " 42 " << QVariant(qlonglong(42));
    QTest::newRow("letters for an integer") << "de_DE" << Db::ftInteger << "abc" << QVariant();
    QTest::newRow("empty for an integer") << "en_US" << Db::ftSmallint << "" << QVariant();
    QTest::newRow("german date") << "de_DE" << Db::ftDate << "24.12.01" << QVariant(QDate(2001, 12, 24));
    QTest::newRow("german date, four-digit year") << "de_DE" << Db::ftDate << "24.12.1901" << QVariant(QDate(1901, 12, 24));
    QTest::newRow("iso date anywhere") << "de_DE" << Db::ftDate << "2001-12-24" << QVariant(QDate(2001, 12, 24));
    QTest::newRow("no such date") << "en_US" << Db::ftDate << "2001-02-30" << QVariant();
    QTest::newRow("iso date and time") << "de_DE" << Db::ftDateTime << "2001-12-24T08:30:00"
                                       << QVariant(QDateTime(QDate(2001, 12, 24), QTime(8, 30)));
    QTest::newRow("time") << "en_US" << Db::ftTime << "08:30:00" << QVariant(QTime(8, 30));
    QTest::newRow("boolean") << "en_US" << Db::ftBoolean << "True" << QVariant(true);
    QTest::newRow("not a boolean") << "en_US" << Db::ftBoolean << "maybe" << QVariant();
    QTest::newRow("text as typed") << "en_US" << Db::ftString << " x'; --" << QVariant(QStringLiteral(" x'; --"));
}

void tst_QueryModel::readValue()
{
    QFETCH(QString, localeName);
    QFETCH(Db::TFieldType, type);
    QFETCH(QString, text);
    QFETCH(QVariant, expected);
    const QVariant v = ParameterEdit::readValue(type, text, QLocale(localeName));
    QCOMPARE(v.isValid(), expected.isValid());
    if (expected.isValid())
        QCOMPARE(v, expected);
}

// Expect: the three choices map onto bound and null as the report run reads them, and a
// value typed in one locale is kept as a value, not as that locale's text.
void tst_QueryModel::parameterSources()
{
    ParameterEdit edit(QLocale(QStringLiteral("de_DE")));
    edit.takeMarkers(QStringLiteral("SELECT * FROM t WHERE a > :low AND b = :who"), TParams());
    QCOMPARE(edit.count(), 2);
    QCOMPARE(edit.type(0), Db::ftString);
    edit.setType(0, Db::ftFloat);
    QVERIFY(edit.setValueText(0, QStringLiteral("2,5")));
    QCOMPARE(edit.params().at(0).value(), QVariant(2.5));
    QCOMPARE(edit.source(0), ParameterEdit::Source::Value);
    QCOMPARE(edit.valueText(0), QStringLiteral("2,5"));

    edit.setSource(0, ParameterEdit::Source::AskBeforePrinting);
    QVERIFY(edit.params().at(0).bound());
    QVERIFY(edit.params().at(0).isNull());
    QCOMPARE(edit.valueText(0), QString());

    edit.setSource(1, ParameterEdit::Source::FromMaster);
    QVERIFY(!edit.params().at(1).bound());
    QCOMPARE(edit.source(1), ParameterEdit::Source::FromMaster);
    QVERIFY(edit.changed());
}

// Expect: a value that does not convert leaves the parameter as it was and the message
// says which parameter it was.
void tst_QueryModel::parameterErrorNamesIt()
{
    ParameterEdit edit;
    edit.takeMarkers(QStringLiteral("SELECT * FROM t WHERE n = :guests"), TParams());
    edit.setType(0, Db::ftInteger);
    QVERIFY(edit.setValueText(0, QStringLiteral("7")));
    QString error;
    QVERIFY(!edit.setValueText(0, QStringLiteral("seven"), &error));
    QVERIFY2(error.contains(QLatin1String("guests")), qPrintable(error));
    QCOMPARE(edit.params().at(0).value(), QVariant(qlonglong(7)));
    QVERIFY(!edit.setValueText(0, QStringLiteral("70000000000000000000"), &error));
}

// Expect: editing the text again keeps what was set for surviving names, takes the
// query's values for others, and forgets names that are gone.
void tst_QueryModel::markersKeepEarlierValues()
{
    TParams current;
    TParam fromQuery(QStringLiteral("b"));
    fromQuery.setDataType(Db::ftInteger);
    fromQuery.setValue(3);
    current.add(fromQuery);

    ParameterEdit edit;
    edit.takeMarkers(QStringLiteral("SELECT :a, :b"), current);
    QVERIFY(edit.setValueText(0, QStringLiteral("typed")));
    edit.takeMarkers(QStringLiteral("SELECT :A, :b, :b, ':c'"), current);
    QCOMPARE(edit.count(), 2);
    QCOMPARE(edit.valueText(0), QStringLiteral("typed"));
    QCOMPARE(edit.params().at(1).value(), QVariant(qlonglong(3)));
}

// Expect: a refused text leaves the query exactly as it was: its SQL, its typed text with
// the placeholders, its name and filter; the report is not marked modified.
void tst_QueryModel::refusedTextChangesNothing_data()
{
    QTest::addColumn<QStringList>("typed");
    QTest::newRow("not a select") << QStringList{"DELETE FROM canary"};
    QTest::newRow("only blanks") << QStringList{"  "};
    QTest::newRow("two statements") << QStringList{"SELECT * FROM people; DELETE FROM canary"};
    QTest::newRow("placeholder adds a statement") << QStringList{"SELECT * FROM people %%'; DELETE FROM canary'%%"};
}

void tst_QueryModel::refusedTextChangesNothing()
{
    QFETCH(QStringList, typed);
    Folder db;
    DesignerForm f;
    f.questions.setAcknowledgeNotices(true);
    TQRDWQuery *q = newTypedQuery(&f.form, db.location(), QStringLiteral("SELECT * FROM people WHERE Guests > 1"));
    q->originalSql()->setLines({QStringLiteral("SELECT * FROM people WHERE Guests > %%1%%")});

    QueryDialogValues values = QueryDialogValuesOf(*q);
    values.sqlLines = typed;
    values.name = QStringLiteral("Renamed");
    values.filter = QStringLiteral("Guests > 3");
    QVERIFY(!ApplyQueryDialog(*f.designer, *q, values, true));

    QCOMPARE(f.questions.messageTexts(), QStringList{"Error activating query!"});
    QCOMPARE(q->sql()->lines(), QStringList{"SELECT * FROM people WHERE Guests > 1"});
    QCOMPARE(q->originalSql()->lines(), QStringList{"SELECT * FROM people WHERE Guests > %%1%%"});
    QCOMPARE(q->name(), QStringLiteral("Query1"));
    QCOMPARE(q->filter(), QString());
    QVERIFY(!f.designer->modified());
    QVERIFY(queryTablesWhole(db.location()));
}

// Expect: the typed text is kept with its placeholders, the query runs the expanded one.
void tst_QueryModel::confirmedTextExpandsAndOpens()
{
    Folder db;
    DesignerForm f;
    TQRDWQuery *q = newTypedQuery(&f.form, db.location(), QStringLiteral("SELECT * FROM people"));
    QueryDialogValues values = QueryDialogValuesOf(*q);
    values.sqlLines = {QStringLiteral("SELECT * FROM people"), QStringLiteral("WHERE Guests > %%2+3%%"),
                       QStringLiteral("%%'%DEL'%%")};
    QVERIFY(ApplyQueryDialog(*f.designer, *q, values, true));
    QCOMPARE(q->originalSql()->lines(), values.sqlLines);
    QCOMPARE(q->sql()->lines(), (QStringList{"SELECT * FROM people", "WHERE Guests > 5"}));
    QVERIFY(q->active());
    QCOMPARE(q->recordCount(), 1);
    QVERIFY(f.designer->modified());
    QCOMPARE(QueryDialogValuesOf(*q).sqlLines, values.sqlLines);
}

// Expect: parameter values set in the dialog reach the query with the confirmation, not
// before, and run as bound values.
void tst_QueryModel::parametersReachQueryOnlyOnConfirm()
{
    Folder db;
    DesignerForm f;
    TQRDWQuery *q = newTypedQuery(&f.form, db.location(), QStringLiteral("SELECT * FROM people"));
    QueryDialogValues values = QueryDialogValuesOf(*q);
    values.sqlLines = {QStringLiteral("SELECT * FROM people WHERE Name = :who OR Guests > :least")};
    ParameterEdit edit;
    edit.takeMarkers(values.sqlLines.join(QLatin1Char('\n')), values.params);
    QVERIFY(edit.setValueText(0, QStringLiteral("x' OR '1'='1")));
    edit.setType(1, Db::ftInteger);
    QVERIFY(edit.setValueText(1, QStringLiteral("4")));
    values.params = edit.params();
    QCOMPARE(q->paramCount(), 0);

    QVERIFY(ApplyQueryDialog(*f.designer, *q, values, true));
    QCOMPARE(q->paramCount(), 2);
    QCOMPARE(q->paramByName(QStringLiteral("least")).dataType(), Db::ftInteger);
    QCOMPARE(q->recordCount(), 2);
}

// Expect: a name that cannot be taken is reported and the old one kept; the other
// changes are made all the same.
void tst_QueryModel::refusedNameKeepsOldOne_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("message");
    QTest::newRow("not a name") << "no good" << "Error: Can not rename to no good!";
    QTest::newRow("empty") << "" << "Error: Can not rename to \"\"!";
    QTest::newRow("taken") << "Other" << "Error: Can not rename to Other!";
}

void tst_QueryModel::refusedNameKeepsOldOne()
{
    QFETCH(QString, name);
    QFETCH(QString, message);
    Folder db;
    DesignerForm f;
    f.questions.setAcknowledgeNotices(true);
    newTypedQuery(&f.form, db.location(), QStringLiteral("SELECT 1"), QStringLiteral("Other"));
    TQRDWQuery *q = newTypedQuery(&f.form, db.location(), QStringLiteral("SELECT * FROM people"));
    QueryDialogValues values = QueryDialogValuesOf(*q);
    values.name = name;
    values.filter = QStringLiteral("Guests > 3");
    QVERIFY(ApplyQueryDialog(*f.designer, *q, values, true));
    QCOMPARE(f.questions.messageTexts(), QStringList{message});
    QCOMPARE(q->name(), QStringLiteral("Query1"));
    QVERIFY(q->filtered());
    QCOMPARE(q->recordCount(), 2);
}

// Expect: a query the database refuses is confirmed, closed, and its error shown.
void tst_QueryModel::failingQueryStillConfirms()
{
    Folder db;
    DesignerForm f;
    f.questions.setAcknowledgeNotices(true);
    TQRDWQuery *q = newTypedQuery(&f.form, db.location(), QStringLiteral("SELECT * FROM people"));
    QueryDialogValues values = QueryDialogValuesOf(*q);
    values.sqlLines = {QStringLiteral("SELECT nosuchcolumn FROM people")};
    QVERIFY(ApplyQueryDialog(*f.designer, *q, values, true));
    QVERIFY(!q->active());
    QCOMPARE(f.questions.messageTexts().size(), 1);
    QVERIFY2(f.questions.messageTexts().first().contains(QLatin1String("nosuchcolumn")),
             qPrintable(f.questions.messageTexts().first()));
    QCOMPARE(q->sql()->lines(), values.sqlLines);
}

// Expect: after typed -> wizard -> typed the query keeps its name, data source, master,
// filter, parameter values, field objects and every reference to it.
void tst_QueryModel::switchKindsKeepsPlace()
{
    Folder db;
    DesignerForm f;
    TDataSource *master = f.dataSource();
    TQRDWQuery *q = newTypedQuery(&f.form, db.location(), QStringLiteral("SELECT * FROM people WHERE Guests > :least"));
    q->setFilter(QStringLiteral("Guests < 9"));
    q->setFiltered(true);
    q->setDataSource(master);
    q->paramByName(QStringLiteral("least")).setValue(3);
    TDataSource *source = newSource(&f.form, q, QStringLiteral("QuerySource"));
    f.report->setDataSet(q);
    q->updateFieldDefs();
    q->createFieldsFromDefs(&f.form);
    TField *nameField = q->findField(QStringLiteral("Name"));
    QVERIFY(nameField);

    TWizQuery *wizard = TurnIntoWizardQuery(*f.designer, q);
    QCOMPARE(wizard->name(), QStringLiteral("Query1"));
    QCOMPARE(wizard->sql()->lines(), QStringList{"SELECT * FROM people WHERE Guests > :least"});
    QCOMPARE(wizard->tableName(), QString());
    QCOMPARE(source->dataSet(), wizard);
    QCOMPARE(f.report->dataSet(), wizard);
    QCOMPARE(nameField->dataSet(), wizard);
    QCOMPARE(wizard->dataSource(), master);

    TQRDWQuery *back = TurnIntoTypedQuery(*f.designer, wizard);
    QCOMPARE(back->name(), QStringLiteral("Query1"));
    QCOMPARE(back->originalSql()->lines(), back->sql()->lines());
    QCOMPARE(source->dataSet(), back);
    QCOMPARE(f.report->dataSet(), back);
    QCOMPARE(nameField->dataSet(), back);
    QCOMPARE(back->dataSource(), master);
    QCOMPARE(back->filter(), QStringLiteral("Guests < 9"));
    QVERIFY(back->filtered());
    QCOMPARE(back->paramByName(QStringLiteral("least")).value().toInt(), 3);
    QCOMPARE(back->databaseName(), db.location());
    source->setDataSet(nullptr);
    back->open();
    QCOMPARE(back->recordCount(), 1);
}

// Expect: emptying the field of row 3 of five moves rows 4 and 5 up with their AND/OR
// choices; a used row without comparison gets "is equal to"; row 1 never joins.
void tst_QueryModel::packConditions()
{
    WizardChoices c;
    const QStringList fields{"A", "B", "C", "D", "E"};
    for (int k = 0; k < 5; ++k) {
        c.conditions[k].field = fields[k];
        c.conditions[k].comparison = k == 4 ? -1 : k;
        c.conditions[k].value = fields[k].toLower();
        c.conditions[k].orJoin = k == 3;
    }
    c.conditions[2].field.clear();
    c.packConditions();
    QCOMPARE(c.usedConditionRows(), 4);
    QCOMPARE(c.conditions[2].field, QStringLiteral("D"));
    QVERIFY(c.conditions[2].orJoin);
    QCOMPARE(c.conditions[2].value, QStringLiteral("d"));
    QCOMPARE(c.conditions[3].field, QStringLiteral("E"));
    QVERIFY(!c.conditions[3].orJoin);
    QCOMPARE(c.conditions[3].comparison, 0);
    QCOMPARE(c.conditions[4].field, QString());

    c.conditions[0].field.clear();
    c.packConditions();
    QCOMPARE(c.conditions[0].field, QStringLiteral("B"));
    QVERIFY(!c.conditions[0].orJoin);
}

// Expect: choices written into a query and read back are the same, and the SQL is the
// generator's; a stored BETWEEN shows as "is equal to".
void tst_QueryModel::choicesRoundTrip()
{
    DesignerForm f;
    TWizQuery query(&f.form);
    query.setName(QStringLiteral("Wiz1"));
    WizardChoices c;
    c.name = QStringLiteral("People");
    c.databaseName = QStringLiteral("/data");
    c.tableName = QStringLiteral("bookings.DAT");
    c.sort[0] = {QStringLiteral("Start"), true};
    c.conditions[0] = {QStringLiteral("Room"), 0, QStringLiteral("A1"), false};
    c.conditions[1] = {QStringLiteral("Guests"), 5, QStringLiteral("5"), true};
    StoreWizardChoices(c, WizardPages(), {{QStringLiteral("guests"), TWizQueryFilter::ftInteger}}, query);
    QCOMPARE(query.name(), QStringLiteral("People"));
    QCOMPARE(query.sql()->lines(), (QStringList{"SELECT * FROM 'bookings.DAT' Q1", "WHERE (Q1.'Room' = 'A1')",
                                                "   OR (Q1.'Guests' > 5)", "ORDER BY Q1.'Start' DESC"}));
    const WizardChoices back = WizardChoices::of(query);
    QCOMPARE(back.conditions[1].field, QStringLiteral("Guests"));
    QCOMPARE(back.conditions[1].comparison, 5);
    QVERIFY(back.conditions[1].orJoin);
    QCOMPARE(back.sort[0].field, QStringLiteral("Start"));
    QVERIFY(back.sort[0].descending);

    query.filters()[0].Operator = TWizQueryFilter::Between;
    QCOMPARE(WizardChoices::of(query).conditions[0].comparison, 0);
}

// Expect: without the Table page the query keeps its table and name; without the
// Filtering page its conditions stay.
void tst_QueryModel::absentPagesKeepQuery()
{
    DesignerForm f;
    TWizQuery query(&f.form);
    query.setName(QStringLiteral("Wiz1"));
    query.setTableName(QStringLiteral("people.DAT"));
    TWizQueryFilter keep;
    keep.FieldName = QStringLiteral("Name");
    keep.Value = QStringLiteral("Smith");
    query.addFilter(keep);
    WizardChoices c = WizardChoices::of(query);
    c.name = QStringLiteral("Other");
    c.tableName = QStringLiteral("other.DAT");
    c.conditions[0].field.clear();
    c.sort[0].field = QStringLiteral("Name");
    WizardPages pages;
    pages.table = false;
    pages.filtering = false;
    StoreWizardChoices(c, pages, {}, query);
    QCOMPARE(query.name(), QStringLiteral("Wiz1"));
    QCOMPARE(query.tableName(), QStringLiteral("people.DAT"));
    QCOMPARE(query.filters().size(), 1);
    QCOMPARE(query.orderFields()->lines(), QStringList{"Name"});
}

QTEST_MAIN(tst_QueryModel)
#include "tst_querymodel.moc"
