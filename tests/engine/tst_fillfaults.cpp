/*
 * Builds small reports that each carry at most one deliberate fault, fills them and compares the
 * fault lines word for word, then drives a fault list directly past its capacity. A short key in
 * each table row selects the report to build. The fixture supplies data and bands, a FillRun fills
 * a PageModel, and the faults are read from the run afterwards. Record counts and component names
 * in the building code must therefore match the expected strings.
 */
#include "tst_fill_fixture.h"

#include "data/dataerror.h"
#include "engine/expr.h"

#include <QTest>

namespace {
// A dataset whose file is gone: opening it raises as a database would.
class UnopenableDataSet : public MemoryDataSet
{
public:
    using MemoryDataSet::MemoryDataSet;

protected:
    void readRecords(const TFieldDefs &, QList<Record> &) override
    {
        // This text comes back at the end of the expected line for the "unopenable" row, so the
        // two must change together.
        throw EDatabaseError(QStringLiteral("rooms.DAT: no such table"));
    }
};
} // namespace

// The faults a fill collects: each with its band, element, dataset and record, once per
// place however many records repeat it; the pages are filled as before.
class tst_FillFaults : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void faultsWithTheirPlace_data()
    {
        QTest::addColumn<QString>("fault");   // which report
        QTest::addColumn<QStringList>("lines");
        QTest::newRow("a clean report has none") << "none" << QStringList{};
        QTest::newRow("dataset that does not open prints as empty, and says so")
            << "unopenable"
            << QStringList{"error: dataset rooms: The dataset did not open; it printed as empty: rooms.DAT: no such table"};
        // bookings() gives nine rows by default: the fault is placed at record 1 and the other
        // eight records only raise its repeat count.
        QTest::newRow("data field naming no field, once for all records")
            << "unknown field"
            << QStringList{"error: band Detail, element Misspelt, dataset bookings, record 1: The dataset has no field "
                           "'Persn' (and 8 more times)"};
        QTest::newRow("expression that gives an error")
            << "bad expression"
            << QStringList{"error: band Detail, element Broken, record 1: The expression gave an error: Unknown name "
                           "'Nowhere' at position 1 (and 8 more times)"};
        QTest::newRow("records that break off")
            << "breaks off"
            << QStringList{"error: dataset bookings, record 5: The records ended early: the table is locked"};
    }
    void faultsWithTheirPlace()
    {
        QFETCH(QString, fault);
        QFETCH(QStringList, lines);
        ReportFixture f;
        if (fault == QLatin1String("breaks off")) {
            // The fifth BeforePrint of the detail band raises, so four records come first and the
            // fault is placed at record 5, under the dataset and not the band.
            f.listBreakingOff(9, 5, "the table is locked");
        } else if (fault == QLatin1String("unopenable")) {
            auto *rooms = new UnopenableDataSet(&f.owner, QStringLiteral("rooms"), {column(QStringLiteral("Room"), Db::ftString, 10)}, {});
            f.report->setDataSet(rooms);
            // With no records, the title band still has to give a page for the page count check
            // below.
            f.report->setPrintIfEmpty(true);
            f.label(f.band(QR::rbTitle, 20), QStringLiteral("Rooms"), 0);
        } else {
            // "none" also lands here and adds nothing broken, as would a mistyped key.
            MemoryDataSet *data = f.bookings();
            f.report->setDataSet(data);
            TQRBand *detail = f.band(QR::rbDetail, 20, QStringLiteral("Detail"));
            f.field(detail, data, QStringLiteral("Person"), 0)->setName(QStringLiteral("Person"));
            if (fault == QLatin1String("unknown field"))
                f.field(detail, data, QStringLiteral("Persn"), 200)->setName(QStringLiteral("Misspelt"));
            if (fault == QLatin1String("bad expression"))
                f.expr(detail, QStringLiteral("Nowhere + 1"), 400)->setName(QStringLiteral("Broken"));
        }
        PageModel pages;
        // The fixture's fill() keeps its FillRun local, so its faults could not be read
        // afterwards.
        FillRun run(f.report);
        run.run(pages);
        QCOMPARE(run.faults().lines(), lines);
        QVERIFY(pages.pageCount() > 0);
    }

    // Expect: a run that meets the same fault on ever more records keeps one line for it,
    // and the list never holds more than its bound.
    void theListIsBounded()
    {
        FaultList list;
        // The texts all differ, so none merge: the first kMaxFaults are held and the other two
        // thirds are only counted as dropped.
        for (int i = 0; i < 3 * FaultList::kMaxFaults; ++i)
            list.add(FaultSeverity::Warning, QStringLiteral("fault %1").arg(i), QStringLiteral("Detail"));
        // This one is still held, so even a full list counts it as a repeat, not as dropped;
        // repeats leaves out the first occurrence and becomes 1.
        list.add(FaultSeverity::Warning, QStringLiteral("fault 0"), QStringLiteral("Detail"));
        QCOMPARE(list.size(), FaultList::kMaxFaults);
        QCOMPARE(list.dropped(), 2 * FaultList::kMaxFaults);
        QCOMPARE(list.faults().first().repeats, 1);
        QCOMPARE(list.lines().last(), QStringLiteral("warning: %1 more faults not listed").arg(2 * FaultList::kMaxFaults));
        QVERIFY(!list.hasErrors());
    }
};

QTEST_MAIN(tst_FillFaults)
#include "tst_fillfaults.moc"
