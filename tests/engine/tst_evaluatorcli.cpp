#include "data/dataerror.h"
#include "data/demodatabase.h"
#include "data/field.h"
#include "data/table.h"

#include "core/form.h"

#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// quillon-cli eval over the demo database's tables, as a batch user runs it.
class tst_EvaluatorCli : public QObject
{
    Q_OBJECT

private:
    struct Run
    {
        int exitCode = -1;
        QString out;
        QString err;
    };

    Run eval(const QStringList &args)
    {
        QProcess p;
        p.start(QStringLiteral(QUILLON_CLI), QStringList{QStringLiteral("eval")} + args);
        if (!p.waitForFinished(60000))
            return {};
        return {p.exitCode(), QString::fromUtf8(p.readAllStandardOutput()).trimmed(),
                QString::fromUtf8(p.readAllStandardError())};
    }

    // The first record's value of a field, read in-process for comparison.
    QString firstValue(const QString &table, const QString &field)
    {
        Form form;
        auto *t = new TDBISAMTable(&form);
        t->setDatabaseName(m_dir.path());
        t->setTableName(table);
        t->open();
        return t->fieldByName(field)->asString();
    }

    QTemporaryDir m_dir;

private Q_SLOTS:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        DemoDatabaseOptions small;
        small.bookings = 40;
        small.archived = 5;
        small.recurring = 2;
        DemoDatabase::create(m_dir.path(), small);
    }

    // Expect: kind:value for each kind; an error result is output, not a failure.
    void results_data()
    {
        QTest::addColumn<QString>("expression");
        QTest::addColumn<QString>("expected");
        QTest::newRow("integer") << "2 + 3" << "integer:5";
        QTest::newRow("float") << "5 / 2" << "float:2.5";
        QTest::newRow("text") << "'abc'" << "text:abc";
        QTest::newRow("boolean") << "1 < 2" << "boolean:True";
        QTest::newRow("error") << "1/0" << "error:Division by zero at position 2";
        QTest::newRow("no datasets without --data") << "bookings.Room" << "error:Unknown dataset 'bookings' at position 1";
    }
    void results()
    {
        QFETCH(QString, expression);
        QFETCH(QString, expected);
        const Run r = eval({expression});
        QCOMPARE(r.exitCode, 0);
        QCOMPARE(r.out, expected);
    }

    // Expect: each table is a dataset named after its file name; its fields give their
    // values with the kind of their type.
    void tablesAsDataSets()
    {
        const QStringList data = {QStringLiteral("--data"), m_dir.path()};
        QCOMPARE(eval(QStringList{"bookings.Room"} + data).out, "text:" + firstValue("bookings.DAT", "Room"));
        QCOMPARE(eval(QStringList{"UPPER(People.LastName)"} + data).out,
                 "text:" + firstValue("People.DAT", "LastName").toUpper());
        QCOMPARE(eval(QStringList{"TYPEOF(bookings.Persons)"} + data).out, QStringLiteral("text:INTEGER"));
        QCOMPARE(eval(QStringList{"TYPEOF(bookings.Price)"} + data).out, QStringLiteral("text:FLOAT"));
        QCOMPARE(eval(QStringList{"TYPEOF(users.Rights + 1)"} + data).out, QStringLiteral("text:INTEGER"));
        QCOMPARE(eval(data + QStringList{"LastName = People.LastName"}).out, QStringLiteral("boolean:True"));
        QCOMPARE(eval(QStringList{"bookings.Nothing"} + data).out,
                 QStringLiteral("error:Unknown field 'bookings.Nothing' at position 1"));
    }

    // Expect: wrong usage exits 2, an unreachable data folder 1 with a message.
    void failures()
    {
        QCOMPARE(eval({}).exitCode, 2);
        QCOMPARE(eval({"1", "2"}).exitCode, 2);
        QCOMPARE(eval({"1", "--data"}).exitCode, 2);
        const Run r = eval({"1", "--data", m_dir.filePath("missing")});
        QCOMPARE(r.exitCode, 1);
        QVERIFY2(r.err.contains(QLatin1String("quillon-cli:")), qPrintable(r.err));
        QVERIFY(r.out.isEmpty());
    }
};

QTEST_GUILESS_MAIN(tst_EvaluatorCli)
#include "tst_evaluatorcli.moc"
