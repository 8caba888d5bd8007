/*
 * Checks what decides whether a band prints, mostly by running a small report and searching the
 * text dump of its pages. Apart from the page rule, which is first called directly as a function,
 * the tests build a DesignFixture, set rules, script results or handlers on its bands, and then
 * call fill(), where the decisions are taken. Setup must therefore be complete before fill(). The
 * handlers record what they are passed, which exposes the order of the chain: a false script
 * result stops the loader's event, and the loader's event comes ahead of the band's own handler.
 */
#include "elementsfixture.h"

#include "elements/bandprintrules.h"

#include <QTest>

// Print decisions of the design bands: the page rule, the switch, the condition, scripts,
// the page footer on the last page, group decisions, and the order of the hooks.
class tst_BandPrinting : public QObject
{
    Q_OBJECT

private:
    // A report of six pages: one detail band per page, and a page header carrying the
    // rule under test; returns the pages the header printed on.
    static QList<int> headerPages(const std::function<void(TVARazeraBand *)> &rule)
    {
        DesignFixture f;
        // Six records with a detail band of height 200 give one record per page, so the page count
        // follows from the data.
        auto *data = new MemoryDataSet(&f.form, QStringLiteral("six"), {column(QStringLiteral("N"), Db::ftInteger)},
                                       {{1}, {2}, {3}, {4}, {5}, {6}});
        f.report->setDataSet(data);
        TVARazeraBand *header = f.band(QR::rbPageHeader, 20);
        f.label(header, QStringLiteral("HEADER"));
        rule(header);
        f.field(f.band(QR::rbDetail, 200), data, QStringLiteral("N"));
        // textsByPage keeps an empty list for a page without texts, so index i stays page i + 1
        // even where the header is suppressed.
        const QList<QStringList> pages = textsByPage(f.fill());
        QList<int> printed;
        // The match is on the whole "x:text" entry: a label at left 0 lands at 15.00 points, so a
        // header that moved sideways would count as not printed.
        for (int i = 0; i < pages.size(); ++i)
            if (pages[i].contains(QStringLiteral("15.00:HEADER")))
                printed << i + 1;
        return printed;
    }

private Q_SLOTS:
    void pageRule_data();
    void pageRule();
    void pageRuleInFill_data();
    void pageRuleInFill();
    void editorEnabledOffNeverPrints();
    void printCondition_data();
    void printCondition();
    void scriptDecision_data();
    void scriptDecision();
    void pageFooterNotOnLastPage_data();
    void pageFooterNotOnLastPage();
    void groupRemembersItsDecision();
    void userHandlersRunAfterTheRouting();
    void withoutLoaderNoRulesApply();
};

// Qt Test runs this before pageRule and repeats that slot for each row; column names and types
// must match its QFETCH lines. A start or end of 0 sets no bound, and a step of 0 skips no page.
void tst_BandPrinting::pageRule_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("notFirst");
    QTest::addColumn<QList<int>>("pages");   // of pages 1..8
    QTest::newRow("no rule: every page") << 0 << 0 << 1 << false << QList<int>{1, 2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("start 2 step 2: even pages") << 2 << 0 << 2 << false << QList<int>{2, 4, 6, 8};
    QTest::newRow("start 1 step 2: odd pages") << 1 << 0 << 2 << false << QList<int>{1, 3, 5, 7};
    QTest::newRow("step 2 alone counts from page 1") << 0 << 0 << 2 << false << QList<int>{1, 3, 5, 7};
    QTest::newRow("end 3 alone: pages 1 to 3") << 0 << 3 << 0 << false << QList<int>{1, 2, 3};
    QTest::newRow("not on the first page") << 0 << 0 << 0 << true << QList<int>{2, 3, 4, 5, 6, 7, 8};
    QTest::newRow("start 3 to end 6") << 3 << 6 << 0 << false << QList<int>{3, 4, 5, 6};
    // Stepping by 3 from page 1 gives 1, 4, 7; the first-page switch then removes 1 without
    // shifting the later pages.
    QTest::newRow("start 1, not first, step 3") << 1 << 0 << 3 << true << QList<int>{4, 7};
}

// Asks the rule about pages 1 to 8 without a report, so a failure here lies in the arithmetic and
// not in how a band passes its properties on.
void tst_BandPrinting::pageRule()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, step);
    QFETCH(bool, notFirst);
    QFETCH(QList<int>, pages);
    QList<int> allowed;
    for (int p = 1; p <= 8; ++p)
        if (BandPrintRules::pageAllows(p, start, end, step, notFirst))
            allowed << p;
    QCOMPARE(allowed, pages);
}

// The report has six pages, so the expected lists end at 6: start 2 with step 2 gives 2, 4, 6,
// where the direct test goes on to 8.
void tst_BandPrinting::pageRuleInFill_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<int>("step");
    QTest::addColumn<bool>("notFirst");
    QTest::addColumn<QList<int>>("pages");
    QTest::newRow("start 2 step 2") << 2 << 0 << 2 << false << QList<int>{2, 4, 6};
    QTest::newRow("start 1 step 2") << 1 << 0 << 2 << false << QList<int>{1, 3, 5};
    QTest::newRow("end 3") << 0 << 3 << 0 << false << QList<int>{1, 2, 3};
    QTest::newRow("not on first page") << 0 << 0 << 0 << true << QList<int>{2, 3, 4, 5, 6};
}

void tst_BandPrinting::pageRuleInFill()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(int, step);
    QFETCH(bool, notFirst);
    QFETCH(QList<int>, pages);
    // The lambda may capture the fetched values by reference because headerPages calls it before
    // returning.
    QCOMPARE(headerPages([&](TVARazeraBand *b) {
                 b->setStartPageNum(start);
                 b->setEndPageNum(end);
                 b->setPageStep(step);
                 b->setNotOnFirstPage(notFirst);
             }),
             pages);
}

// Expect: EditorEnabled false keeps the band off every page whatever its condition, and
// the loader's BandBeforePrint still runs for it.
void tst_BandPrinting::editorEnabledOffNeverPrints()
{
    DesignFixture f;
    TVARazeraBand *title = f.band(QR::rbTitle, 20, QStringLiteral("Title"));
    f.label(title, QStringLiteral("TITLE"));
    title->setEditorEnabled(false);
    // A condition that is true on its own shows that the switch wins over it.
    title->setPrintCondition(QStringLiteral("1=1"));
    QList<bool> seen;
    f.loader->BandBeforePrint.setHandler([&seen](TQRCustomBand *, bool &printBand) { seen << printBand; });
    QVERIFY(!f.fill().contains(QStringLiteral("TITLE")));
    // A single false entry means the event ran once and that the switch had already been applied
    // when the handler saw the decision.
    QCOMPARE(seen, QList<bool>{false});
    QVERIFY(TVARazeraBand().editorEnabled());
}

// Only a condition that evaluates to boolean false suppresses the band. The number 0 and an
// expression that fails both print, so a mistyped condition does not make a band vanish.
void tst_BandPrinting::printCondition_data()
{
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("prints");
    QTest::newRow("empty prints") << "" << true;
    QTest::newRow("true prints") << "2>1" << true;
    QTest::newRow("false does not") << "2<1" << false;
    QTest::newRow("a number counts as true") << "0" << true;
    QTest::newRow("an error counts as true") << "NOSUCHTHING" << true;
}

void tst_BandPrinting::printCondition()
{
    QFETCH(QString, condition);
    QFETCH(bool, prints);
    DesignFixture f;
    // The condition sits on a child band while its parent title has none, so the title prints and
    // the child's own condition is what decides.
    auto *child = f.band<TVARazeraChildBand>(QR::rbChild, 20);
    TVARazeraBand *title = f.band(QR::rbTitle, 20);
    child->setParentBand(title);
    f.label(child, QStringLiteral("CHILD"));
    child->setPrintCondition(condition);
    // The dump puts texts in quotes; including them matches the complete caption.
    QCOMPARE(f.fill().contains(QStringLiteral("\"CHILD\"")), prints);
}

// A script can veto but cannot force: false wins at once and skips the loader's event, while true
// with the condition 1=2 still ends in no print.
void tst_BandPrinting::scriptDecision_data()
{
    QTest::addColumn<int>("script");          // -1 no decision, 0 false, 1 true
    QTest::addColumn<QString>("condition");
    QTest::addColumn<bool>("prints");
    QTest::addColumn<bool>("eventRan");
    QTest::newRow("no decision: the condition decides") << -1 << "1=2" << false << true;
    QTest::newRow("false suppresses band and event") << 0 << "" << false << false;
    QTest::newRow("true still lets the condition decide") << 1 << "1=2" << false << true;
    QTest::newRow("true and a true condition print") << 1 << "" << true << true;
}

void tst_BandPrinting::scriptDecision()
{
    QFETCH(int, script);
    QFETCH(QString, condition);
    QFETCH(bool, prints);
    QFETCH(bool, eventRan);
    DesignFixture f;
    TVARazeraBand *title = f.band(QR::rbTitle, 20, QStringLiteral("TitleBand"));
    f.label(title, QStringLiteral("TITLE"));
    title->setPrintCondition(condition);
    // For -1 nothing is inserted, so the loader double answers with its error result, which must
    // count as no decision. The key has to be the band's name, a dot and the event.
    if (script >= 0)
        f.loader->results.insert(QStringLiteral("TitleBand.BeforePrint"), TQREvResult::boolean(script == 1));
    bool ran = false;
    f.loader->BandBeforePrint.setHandler([&ran](TQRCustomBand *, bool &) { ran = true; });
    QCOMPARE(f.fill().contains(QStringLiteral("TITLE")), prints);
    QCOMPARE(ran, eventRan);
    // The AfterPrint script runs in all four rows, including those where the band was suppressed.
    QVERIFY(f.loader->ran.contains(QStringLiteral("TitleBand.AfterPrint")));
}

void tst_BandPrinting::pageFooterNotOnLastPage_data()
{
    QTest::addColumn<bool>("ownSummary");
    QTest::newRow("with a temporary summary band") << false;
    QTest::newRow("with the report's summary band") << true;
}

// Expect: the footer prints on every page until the summary band has printed; without a
// summary band one of height 2 is added for the run and goes again.
void tst_BandPrinting::pageFooterNotOnLastPage()
{
    QFETCH(bool, ownSummary);
    DesignFixture f;
    auto *data = new MemoryDataSet(&f.form, QStringLiteral("three"), {column(QStringLiteral("N"), Db::ftInteger)},
                                   {{1}, {2}, {3}});
    f.report->setDataSet(data);
    f.field(f.band(QR::rbDetail, 200), data, QStringLiteral("N"));
    TVARazeraBand *footer = f.band(QR::rbPageFooter, 20);
    f.label(footer, QStringLiteral("FOOTER"));
    footer->setNotOnLastPage(true);
    if (ownSummary)
        f.label(f.band(QR::rbSummary, 20), QStringLiteral("END"));
    // Counted after the optional summary band is added, so the later comparison detects a
    // temporary band left behind.
    const int bandsBefore = f.report->bands().size();
    bool hadTemporary = false;
    // The temporary band exists only during the run, so its presence has to be sampled from
    // inside, in the report's BeforePrint.
    f.report->BeforePrint.setHandler([&](TQuickRep *, bool &) { hadTemporary = f.report->temporarySummaryBand(); });
    const QList<QStringList> pages = textsByPage(f.fill());
    // Guards the indexing below, since QCOMPARE leaves the function on failure. It also shows that
    // the summary band fits on page 3 and adds no page.
    QCOMPARE(pages.size(), 3);
    QVERIFY(pages[0].contains(QStringLiteral("15.00:FOOTER")));
    QVERIFY(pages[1].contains(QStringLiteral("15.00:FOOTER")));
    QVERIFY(!pages[2].contains(QStringLiteral("15.00:FOOTER")));
    QCOMPARE(hadTemporary, !ownSummary);
    QCOMPARE(f.report->bands().size(), bandsBefore);
    QVERIFY(!f.report->temporarySummaryBand());
}

// Expect: LastPrintDecision is false until the group first decides, then what the last
// decision was.
void tst_BandPrinting::groupRemembersItsDecision()
{
    DesignFixture f;
    MemoryDataSet *data = f.bookings();
    f.report->setDataSet(data);
    auto *group = f.band<TVARazeraGroup>(QR::rbGroupHeader, 16, QStringLiteral("RoomGroup"));
    group->setExpression(QStringLiteral("Room"));
    // The bookings come as rooms A1, B2, C3, so the three group headers decide true, true, false.
    group->setPrintCondition(QStringLiteral("Room <> 'C3'"));
    f.field(group, data, QStringLiteral("Room"), 200);
    f.field(f.band(QR::rbDetail, 16), data, QStringLiteral("Hours"));
    QVERIFY(!group->lastPrintDecision());
    QList<bool> decisions;
    group->BeforePrint.setHandler([&decisions](TQRCustomBand *, bool &printBand) { decisions << printBand; });
    const QString dump = f.fill();
    QCOMPARE(decisions, (QList<bool>{true, true, false}));
    QVERIFY(!group->lastPrintDecision());
    // The room field is placed at 200, which prints at 15 + 200 * 0.75 = 165 points. That keeps it
    // apart from the hours, which start at 15.00.
    QCOMPARE(columnByPage(dump, QStringLiteral("165.00")), (QList<QStringList>{{"A1", "B2"}}));
}

// Expect: the user's handlers see the routed decision and may override it; the published
// events are the user's, the engine's slots hold the routing.
void tst_BandPrinting::userHandlersRunAfterTheRouting()
{
    DesignFixture f;
    TVARazeraBand *title = f.band(QR::rbTitle, 20, QStringLiteral("Title"));
    f.label(title, QStringLiteral("TITLE"));
    title->setPrintCondition(QStringLiteral("1=2"));
    QStringList order;
    f.loader->BandBeforePrint.setHandler([&order](TQRCustomBand *, bool &) { order << QStringLiteral("loader"); });
    title->BeforePrint.setHandler([&order](TQRCustomBand *, bool &printBand) {
        order << QStringLiteral("user saw %1").arg(printBand);
        // The condition 1=2 has already made the decision false; writing true here reverses it, so
        // the title prints and AfterPrint reports 1.
        printBand = true;
    });
    title->AfterPrint.setHandler([&order](TQRCustomBand *, bool printed) { order << QStringLiteral("after %1").arg(printed); });
    QVERIFY(f.fill().contains(QStringLiteral("TITLE")));
    QCOMPARE(order, (QStringList{"loader", "user saw 0", "after 1"}));
    // Looking an event up by name must yield the band's published member, so handlers attached by
    // name and in code share one event.
    QCOMPARE(title->findEvent(QStringLiteral("BeforePrint")), static_cast<EventBase *>(&title->BeforePrint));
    QCOMPARE(title->findEvent(QStringLiteral("AfterPrint")), static_cast<EventBase *>(&title->AfterPrint));
}

// Expect: without a loader a design band prints as the engine's band does.
void tst_BandPrinting::withoutLoaderNoRulesApply()
{
    // The fixture still registers the classes in this case, because registration is the left
    // operand of the && that decides on the loader.
    DesignFixture f(false);
    TVARazeraBand *title = f.band(QR::rbTitle, 20);
    f.label(title, QStringLiteral("TITLE"));
    // With a loader this switch would suppress the title; printing it shows that the rules are
    // applied through the loader.
    title->setEditorEnabled(false);
    QVERIFY(f.fill().contains(QStringLiteral("TITLE")));
}

QTEST_MAIN(tst_BandPrinting)
#include "tst_bandprinting.moc"
