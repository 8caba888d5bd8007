#include "elementsfixture.h"

#include "elements/elementsdemo.h"

#include "data/demodatabase.h"
#include "data/registerdata.h"

#include <QTemporaryDir>
#include <QTest>

// The demo report over a small demo database: what the command line renders.
class tst_ElementsDemo : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void showsTheDesignFeatures();
};

// Expect: rotated title text, the expanded memo, suppressed repeated rooms (printed again
// at the top of a page), the even-page band on page 2 only, no footer on the last page.
void tst_ElementsDemo::showsTheDesignFeatures()
{
    registerDataClasses();
    registerElementClasses();
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    DemoDatabaseOptions options;
    options.bookings = 80;
    options.archived = 5;
    options.recurring = 1;
    DemoDatabase::create(dir.path(), options);

    Component form;
    TDesignQuickReport *report = BuildElementsDemo(&form, dir.path());
    PageModel pages;
    FillRun::Outcome outcome = FillRun::Outcome::Cancelled;
    QVERIFY(report->printToPages(pages, &outcome));
    QCOMPARE(outcome, FillRun::Outcome::Finished);
    QVERIFY(pages.pageCount() >= 2);
    const QString dump = pages.dumpAsText();
    QVERIFY2(QRegularExpression(QStringLiteral("\"TAVORA\".* angle 90\\.0 origin")).match(dump).hasMatch(), qPrintable(dump));
    QVERIFY(dump.contains(QStringLiteral("Printed by TAVORA REPORTER: 42 is the answer.\\n")));
    QVERIFY(!dump.contains(QStringLiteral("%DEL")));

    // The room column holds the heading, titles and footer texts too; rooms are short.
    for (const QStringList &page : columnByPage(dump, QStringLiteral("58.35"))) {
        QStringList rooms;
        for (const QString &t : page)
            if (t.size() <= 4 && t != QLatin1String("Room"))
                rooms << t;
        QVERIFY2(!rooms.value(0).isEmpty(), "a page starts with its room");
        QVERIFY2(rooms.count(QString()) > 0, "repeated rooms are blank");
    }
    const QList<QStringList> texts = textsByPage(dump);
    const QString evenNote = QStringLiteral("58.35:(even page: this band has StartPageNum 2 and PageStep 2)");
    QVERIFY(!texts.first().contains(evenNote));
    QVERIFY(texts.value(1).contains(evenNote));
    QVERIFY(texts.first().contains(QStringLiteral("58.35:Page footer: not on the last page")));
    QVERIFY(!texts.last().contains(QStringLiteral("58.35:Page footer: not on the last page")));
}

QTEST_MAIN(tst_ElementsDemo)
#include "tst_elementsdemo.moc"
