#include "elementsfixture.h"

#include "engine/fill/filltrace.h"
#include "engine/page/pagemodel.h"

#include <QTest>

// "Why not printed?": the decisions a fill keeps when asked, for a design report with a
// print condition, a band script, a field that leaves out repeated values and a band that
// moves to the next page.
class tst_FillTrace : public QObject
{
    Q_OBJECT

private:
    // Detail bands 100 pixels tall (two to a page of the fixture) over the bookings, printed only
    // for Hours > 0, with the room left out when it repeats; a summary whose script says no.
    static void build(DesignFixture &f)
    {
        MemoryDataSet *data = f.bookings();
        f.report->setDataSet(data);
        auto *detail = f.band(QR::rbDetail, 100, QStringLiteral("Detail"));
        detail->setPrintCondition(QStringLiteral("Hours > 0"));
        TVARazeraDBText *room = f.field(detail, data, QStringLiteral("Room"));
        room->setName(QStringLiteral("Room"));
        room->setSuppressRepeatedValues(true);
        f.band(QR::rbSummary, 20, QStringLiteral("Summary"));
        f.loader->results.insert(QStringLiteral("Summary.BeforePrint"), TQREvResult::boolean(false));
    }

    static QStringList traced(DesignFixture &f, FillTrace &trace)
    {
        PageModel pages;
        f.report->printRun([&](FillRun &run) {
            run.setTrace(&trace);
            run.run(pages);
        });
        return trace.lines();
    }

private Q_SLOTS:
    // Expect: each decision about the detail band and its field, in print order, with its
    // page and record: the condition's answer, the value left out, the move to page 2.
    void saysEachDecision()
    {
        DesignFixture f;
        build(f);
        FillTrace trace(QStringLiteral("Detail"));
        QCOMPARE(traced(f, trace), (QStringList{
            // Rooms A1 A1 A1 B2 B2 C3 C3 C3 C3, hours 1 0 2 0 3 1 0 2 5.
            "page 1, record 1: band Detail: print condition 'Hours > 0' gave True",
            "page 1, record 1: band Detail: printed on page 1",
            "page 1, record 2: band Detail: print condition 'Hours > 0' gave False",
            "page 1, record 3: band Detail: print condition 'Hours > 0' gave True",
            "page 1, record 3: band Detail, element Room: value 'A1' left out: the same as the one printed before "
            "(SuppressRepeatedValues)",
            "page 1, record 3: band Detail: printed on page 1",
            "page 1, record 4: band Detail: print condition 'Hours > 0' gave False",
            "page 1, record 5: band Detail: print condition 'Hours > 0' gave True",
            "page 1, record 5: band Detail: did not fit on page 1 (needs 75.0 pt, 45.0 pt left): moved to the next page",
            "page 2, record 5: band Detail: printed on page 2",
            "page 2, record 6: band Detail: print condition 'Hours > 0' gave True",
            "page 2, record 6: band Detail: printed on page 2",
            "page 2, record 7: band Detail: print condition 'Hours > 0' gave False",
            "page 2, record 8: band Detail: print condition 'Hours > 0' gave True",
            "page 2, record 8: band Detail, element Room: value 'C3' left out: the same as the one printed before "
            "(SuppressRepeatedValues)",
            "page 2, record 8: band Detail: did not fit on page 2 (needs 75.0 pt, 45.0 pt left): moved to the next page",
            // Measured again on the new page, where it is still the same value.
            "page 3, record 8: band Detail, element Room: value 'C3' left out: the same as the one printed before "
            "(SuppressRepeatedValues)",
            "page 3, record 8: band Detail: printed on page 3",
            "page 3, record 9: band Detail: print condition 'Hours > 0' gave True",
            "page 3, record 9: band Detail, element Room: value 'C3' left out: the same as the one printed before "
            "(SuppressRepeatedValues)",
            "page 3, record 9: band Detail: printed on page 3",
        }));
    }

    // Expect: a band whose script says no is told so; without a band filter every band
    // is traced; a run without a trace keeps nothing.
    void scriptsAndEveryBand()
    {
        DesignFixture f;
        build(f);
        FillTrace trace;
        const QStringList lines = traced(f, trace);
        QVERIFY2(lines.contains(QStringLiteral("page 3, record 9: band Summary: not printed: its BeforePrint script gave False")),
                 qPrintable(lines.join('\n')));
        QCOMPARE(trace.decisionsFor(QStringLiteral("Summary")).size(), 1);
        QVERIFY(trace.decisionsFor(QStringLiteral("Detail")).size() > 10);
        QVERIFY(!trace.decisionsFor(QStringLiteral("Detail")).at(1).box.isEmpty());
    }

    // Expect: a band keeps at most its bound of decisions on a page and in all, and says
    // how many it left out; another page still has its own.
    void boundedPerBand()
    {
        FillTrace trace;
        for (int i = 0; i < FillTrace::kMaxPerPage + 7; ++i)
            trace.note(TraceDecision{QStringLiteral("Detail"), QString(), 1, i, QStringLiteral("printed"), QRectF()});
        trace.note(TraceDecision{QStringLiteral("Detail"), QString(), 2, 999, QStringLiteral("printed"), QRectF()});
        QCOMPARE(trace.decisions().size(), FillTrace::kMaxPerPage + 1);
        QCOMPARE(trace.decisions().last().page, 2);
        QCOMPARE(trace.dropped(QStringLiteral("detail")), 7);
        QCOMPARE(trace.lines().last(), QStringLiteral("7 more decisions of band DETAIL not kept"));

        FillTrace many;
        for (int i = 0; i < FillTrace::kMaxPerBand + 3; ++i)
            many.note(TraceDecision{QStringLiteral("Detail"), QString(), 1 + i / 10, i, QStringLiteral("printed"), QRectF()});
        QCOMPARE(many.decisions().size(), FillTrace::kMaxPerBand);
        QCOMPARE(many.dropped(QStringLiteral("Detail")), 3);
    }
};

QTEST_MAIN(tst_FillTrace)
#include "tst_filltrace.moc"
