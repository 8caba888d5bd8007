/*
 * Checks helpers for paths, user names and server locations by comparing their results with fixed
 * values or with the running system; the tests share no state, so their order does not matter.
 */
#include "platform/osservices.h"

#include <QDir>
#include <QTest>

class tst_OsServices : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void trailingSeparator_data();
    void trailingSeparator();
    void userName_data();
    void userName();
    void currentUserAndTemp();
    void serverLocations();
};

void tst_OsServices::trailingSeparator_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("expected");
    // The separator added depends on the platform, so the expected text is built from it. An
    // ending slash or backslash counts as a separator on any platform and is kept.
    const QString s(QDir::separator());
    QTest::newRow("appended") << "/srv/data" << "/srv/data" + s;
    QTest::newRow("slash kept") << "/srv/data/" << "/srv/data/";
    QTest::newRow("backslash kept") << "C:\\Data\\" << "C:\\Data\\";
    QTest::newRow("empty stays empty") << "" << "";
    QTest::newRow("single character") << "a" << "a" + s;
}

void tst_OsServices::trailingSeparator()
{
    QFETCH(QString, path);
    QFETCH(QString, expected);
    QCOMPARE(WithTrailingBackslash(path), expected);
}

void tst_OsServices::userName_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("expected");
    QTest::newRow("ordinary") << "jsmith" << "jsmith";
    // 253 characters and the closing zero make exactly 254; one more character would need 255.
    QTest::newRow("253 characters fit") << QString(253, u'a') << QString(253, u'a');
    QTest::newRow("254 characters do not fit the buffer") << QString(254, u'a') << "Unknown";
    QTest::newRow("none") << "" << "Unknown";
}

// Expect: a name that does not fit the 254-character buffer (with its zero) is "Unknown".
void tst_OsServices::userName()
{
    QFETCH(QString, name);
    QFETCH(QString, expected);
    QCOMPARE(UserNameOrUnknown(name), expected);
}

void tst_OsServices::currentUserAndTemp()
{
    QVERIFY(!CurrentUserName().isEmpty());
    const QString temp = TempFolder();
    // The ending separator lets callers append a file name directly.
    QVERIFY(temp.endsWith(QDir::separator()));
    QVERIFY(QDir(temp).exists());
}

void tst_OsServices::serverLocations()
{
    QVERIFY(IsServerLocation(QStringLiteral("postgresql://u@127.0.0.1/db")));
    // The scheme matches in any case and in both spellings, but the next check shows that it must
    // open the text.
    QVERIFY(IsServerLocation(QStringLiteral("POSTGRES://h/db")));
    QVERIFY(!IsServerLocation(QStringLiteral("/srv/postgresql://")));
    QVERIFY(!IsServerLocation(QString()));
}

QTEST_GUILESS_MAIN(tst_OsServices)
#include "tst_osservices.moc"
