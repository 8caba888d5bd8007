#include "expressions/variablestore.h"

#include <QTest>

class tst_VariableStore : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init() { VariableStore::instance().clearForTests(); }
    void sequence();
    void kindIsKept();
    void longNames();
};

// Expect: names ignore case; delete removes once; a deleted variable is gone.
void tst_VariableStore::sequence()
{
    auto &s = VariableStore::instance();
    s.set("Total", TQREvResult::integer(5));
    QCOMPARE(*s.find("TOTAL"), TQREvResult::integer(5));
    QVERIFY(s.contains("total"));
    s.set("total", TQREvResult::integer(6));
    QCOMPARE(s.variables().size(), 1);
    QCOMPARE(s.variables().first().name, QStringLiteral("TOTAL"));
    QVERIFY(s.remove("total"));
    QVERIFY(!s.remove("total"));
    QCOMPARE(s.find("Total"), nullptr);
}

void tst_VariableStore::kindIsKept()
{
    auto &s = VariableStore::instance();
    s.set("e", TQREvResult::error("x"));
    s.set("t", TQREvResult::text("5"));
    QVERIFY(s.find("E")->isError());
    QCOMPARE(s.find("t")->kind, resString);
    QCOMPARE(s.variables().last().name, QStringLiteral("T"));
}

// Expect: a name longer than 40 characters is stored cut and found again by the same
// long name, so repeated setting does not pile up entries.
void tst_VariableStore::longNames()
{
    auto &s = VariableStore::instance();
    const QString longName = QString(45, u'a');
    s.set(longName, TQREvResult::integer(1));
    s.set(longName, TQREvResult::integer(2));
    QCOMPARE(s.variables().size(), 1);
    QCOMPARE(s.variables().first().name, QString(40, u'A'));
    QCOMPARE(*s.find(longName), TQREvResult::integer(2));
    QVERIFY(s.contains(QString(40, u'a') + "zzz"));   // the first 40 characters decide
}

QTEST_GUILESS_MAIN(tst_VariableStore)
#include "tst_variablestore.moc"
