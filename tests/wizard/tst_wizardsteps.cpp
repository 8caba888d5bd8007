/*
 * Checks the wizard's page order and field lists without opening a window. Rows describe a
 * situation as a few flags and an index count; walkOf turns these into a WizardWalk, which
 * nextWizardPage or previousWizardPage receives together with the starting page. SyncFieldLists is
 * checked separately on plain string lists. No state is shared between the tests.
 */
#include "wizard/wizarddataset.h"
#include "wizard/wizardpages.h"

#include <QTest>

// The pure parts of the wizard's walk: which page a step arrives at, and how the two
// field lists follow the dataset.
class tst_WizardSteps : public QObject
{
    Q_OBJECT

private slots:
    void forward_data();
    void forward();
    void back_data();
    void back();
    void fieldLists_data();
    void fieldLists();
};

namespace {

// Powers of two, so that a row can combine several flags in one int.
enum Flag { Single = 1, Query = 2, Host = 4, Foreign = 8, SqlWizard = 16 };

// Flags of 0 describe the plain case: a table owned by the form, with no host dataset. Foreign is
// stored inverted for that reason, since datasetOwnedByForm is true unless the flag is set.
WizardWalk walkOf(int flags, int indexCaptions)
{
    WizardWalk w;
    w.singleForm = flags & Single;
    w.query = flags & Query;
    w.hostDataset = flags & Host;
    w.datasetOwnedByForm = !(flags & Foreign);
    w.queriesOnlyInExpert = flags & SqlWizard;
    w.indexCaptions = indexCaptions;
    return w;
}

// Both directions use the same four columns. They must be added before the first row, and the rows
// fill them in this order.
void addColumns()
{
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("flags");
    QTest::addColumn<int>("indexCaptions");
    QTest::addColumn<int>("expected");
}

} // namespace

void tst_WizardSteps::forward_data()
{
    addColumns();
    // The starting pages are written as numbers and cast to WizardPage, so a page inserted into
    // the enum would shift the meaning of these rows.
    QTest::newRow("report type to dataset") << 0 << 0 << 2 << int(DatasetPage);
    QTest::newRow("table with two indexes shows the index page") << 1 << 0 << 2 << int(TableIndexPage);
    QTest::newRow("table with one index skips it") << 1 << 0 << 1 << int(DatafieldsPage);
    QTest::newRow("table without index skips it") << 1 << 0 << 0 << int(DatafieldsPage);
    // The flags are cast to int because Qt Test checks the type of each value against its column,
    // and the enum would not match.
    QTest::newRow("the query wizard page always shows") << 1 << int(SqlWizard) << 0 << int(TableIndexPage);
    QTest::newRow("a query skips the index page") << 1 << int(Query) << 3 << int(DatafieldsPage);
    QTest::newRow("a dataset of another container skips it") << 1 << int(Foreign) << 3 << int(DatafieldsPage);
    // Going forward, several pages can be skipped in one step: from 0 past the dataset page 1 and
    // the index page 2 to the fields page 3.
    QTest::newRow("host dataset: past dataset and index pages") << 0 << int(Host | Foreign) << 2 << int(DatafieldsPage);
    QTest::newRow("host dataset of the form with indexes") << 0 << int(Host) << 2 << int(TableIndexPage);
    QTest::newRow("single form skips the bands") << 3 << int(Single) << 0 << int(SpecialOptionsPage);
    QTest::newRow("other kinds show the bands") << 3 << 0 << 0 << int(BandsPage);
    // There is no page after the last one, so the step returns the page it started from.
    QTest::newRow("the last page stays") << 7 << 0 << 0 << int(FinishPage);
}

void tst_WizardSteps::forward()
{
    QFETCH(int, from);
    QFETCH(int, flags);
    QFETCH(int, indexCaptions);
    QFETCH(int, expected);
    QCOMPARE(int(nextWizardPage(WizardPage(from), walkOf(flags, indexCaptions))), expected);
}

void tst_WizardSteps::back_data()
{
    addColumns();
    QTest::newRow("one page back") << 6 << 0 << 0 << int(SpecialOptionsPage);
    QTest::newRow("single form skips the bands") << 5 << int(Single) << 0 << int(DatafieldsPage);
    QTest::newRow("query skips the index page") << 3 << int(Query) << 3 << int(DatasetPage);
    QTest::newRow("table with one index skips it") << 3 << 0 << 1 << int(DatasetPage);
    QTest::newRow("table with indexes shows it") << 3 << 0 << 2 << int(TableIndexPage);
    QTest::newRow("query wizard page shows") << 3 << int(SqlWizard) << 0 << int(TableIndexPage);
    QTest::newRow("host dataset skips the dataset page") << 2 << int(Host) << 2 << int(ReportTypePage);
    // Going back, the index page is skipped because there is just one index, and the walk stops on
    // the dataset page, although a host dataset would skip that page too.
    QTest::newRow("at most one skip back") << 3 << int(Host) << 1 << int(DatasetPage);
    QTest::newRow("the first page stays") << 0 << 0 << 0 << int(ReportTypePage);
}

void tst_WizardSteps::back()
{
    QFETCH(int, from);
    QFETCH(int, flags);
    QFETCH(int, indexCaptions);
    QFETCH(int, expected);
    QCOMPARE(int(previousWizardPage(WizardPage(from), walkOf(flags, indexCaptions))), expected);
}

void tst_WizardSteps::fieldLists_data()
{
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QStringList>("used");
    QTest::addColumn<QStringList>("expectedAvailable");
    QTest::addColumn<QStringList>("expectedUsed");
    const QStringList abcd{"A", "B", "C", "D"};
    QTest::newRow("first fill") << abcd << QStringList() << abcd << QStringList();
    QTest::newRow("used keep their order") << abcd << QStringList{"D", "A"} << QStringList{"B", "C"}
                                           << QStringList{"D", "A"};
    // B is no longer in the dataset and leaves the used list, while C and A stay in the user's
    // order. Nothing is left over for the available list.
    QTest::newRow("gone fields leave the used list") << QStringList{"A", "C"} << QStringList{"C", "B", "A"}
                                                     << QStringList() << QStringList{"C", "A"};
    QTest::newRow("no fields empty both") << QStringList() << QStringList{"A"} << QStringList() << QStringList();
}

void tst_WizardSteps::fieldLists()
{
    QFETCH(QStringList, labels);
    QFETCH(QStringList, used);
    // The old entry must disappear in every row, which shows that the available list is rebuilt
    // and not added to.
    QStringList available{"stale"};
    // Both lists are changed in place: used loses the labels that are gone, and available receives
    // the remaining ones in dataset order.
    SyncFieldLists(labels, available, used);
    QTEST(available, "expectedAvailable");
    QTEST(used, "expectedUsed");
}

QTEST_MAIN(tst_WizardSteps)
#include "tst_wizardsteps.moc"
