/*
 * Drives the two components a host program works with, the designer dialog and the print window,
 * and checks that what the host sets on them reaches the objects behind them. Settings and
 * handlers are put on the designer dialog first and handed to its engine by ApplySettings(); the
 * print window is set up by the program's configure(). Modal windows are operated from timers
 * queued before the action that opens them. Reports needed for loading are first saved by the
 * designer into the fixture's folder.
 */
#include "programfixture.h"

#include "data/field.h"
#include "data/table.h"
#include "designer/mainwindow/reportprinterdialog.h"
#include "engine/bands.h"
#include "memorydataset.h"
#include "reportfile/datasetcreation.h"
#include "wizard/reportwizardform.h"
#include "wizard/wizardpages.h"

#include <QAction>
#include <QFile>
#include <QApplication>
#include <QListWidget>
#include <QRadioButton>
#include <QTimer>

// File ▸ New in the program's designer: the report wizard gets the host's settings
// through the designer dialog component, as a host sets them.
class tst_ProgramNewReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wizardGetsTheHostsDatasetAndRights_data();
    void wizardGetsTheHostsDatasetAndRights();
    void hostHandlersHandedOn();
    void printWindowLoadsFromBlob();
    void printWindowHandsOnBandBeforePrint();
};

void tst_ProgramNewReport::wizardGetsTheHostsDatasetAndRights_data()
{
    QTest::addColumn<bool>("hostDataset");
    QTest::addColumn<bool>("datasetEdit");
    QTest::newRow("the program's own rights") << false << true;
    QTest::newRow("a host without dataset editing") << false << false;
    QTest::newRow("a host that supplies its dataset") << true << true;
}

// Expect: the wizard that File ▸ New opens offers the query choice only with dataset
// editing, and a host's dataset skips the Dataset page with that dataset's fields.
void tst_ProgramNewReport::wizardGetsTheHostsDatasetAndRights()
{
    QFETCH(bool, hostDataset);
    QFETCH(bool, datasetEdit);
    ProgramFixture program;
    TReportDesignerDialog &dialog = program.designerDialog();
    // Clears this one bit and keeps the other rights: with bits 111 and the mask 010, the result
    // is 101.
    if (!datasetEdit)
        dialog.setUserSettings(dialog.userSettings() & ~settingBit(AllowDatasetEdit));
    TDataSet *topics = nullptr;
    if (hostDataset) {
        // The handler answers through its reference parameters. The dataset is also kept in
        // topics, which stays null if the designer never calls the handler.
        dialog.OnNewReport.setHandler([&](QObject *, Component *designer, bool &showExpert, TDataSet *&dataset) {
            showExpert = true;
            topics = CreateTableDataset(*qobject_cast<TQRepDesigner *>(designer), QString(), "Tavora", true, "Topics.DAT");
            dataset = topics;
        });
    }
    // Applied after the rights and the handler are set, so that the form works with the changed
    // values.
    dialog.ApplySettings();
    dialog.Form()->setDatasetsAllowed(dialog.hasUserSetting(AllowDatasetEdit));
    bool queryOffered = false;
    // Both start at -1, so a wizard that never appears leaves values that do not pass as a result;
    // a list's count, for one, is never negative.
    int page = -1;
    int fields = -1;
    // trigger() blocks while the wizard is open, so this has to be queued first and runs inside
    // the wizard's event loop. One step forward from the first page is enough to see whether the
    // Dataset page was skipped.
    QTimer::singleShot(0, [&] {
        auto *wizard = qobject_cast<TVARazeraExpertForm *>(QApplication::activeModalWidget());
        if (!wizard)
            return;
        wizard->findChild<QRadioButton *>("FormRadioButton")->setChecked(true);
        wizard->NextButtonClick();
        page = wizard->currentPage();
        // isHidden() asks about the button's own state, whereas isVisible() would also be false
        // when a parent page is not shown.
        queryOffered = !wizard->findChild<QRadioButton *>("QueryRadioButton")->isHidden();
        fields = wizard->findChild<QListWidget *>("AvailFieldsListBox")->count();
        wizard->reject();
    });
    // A way out if the wizard is still open after ten seconds: closing it lets trigger() return
    // and the test go on. It captures no locals, so it may fire after this method has ended.
    QTimer::singleShot(10000, [] {
        if (QWidget *open = QApplication::activeModalWidget())
            open->close();
    });
    dialog.Form()->findChild<QAction *>("NewMI")->trigger();
    if (hostDataset) {
        QVERIFY(topics);
        QCOMPARE(page, int(DatafieldsPage));
        // The list holds the fields of the host's table, three in number, though no dataset was
        // chosen in the wizard.
        QCOMPARE(fields, 3);
    } else {
        QCOMPARE(page, int(DatasetPage));
        QCOMPARE(queryOffered, datasetEdit);
    }
}

// Expect: the host's handlers of the dialog component are called by the designer.
void tst_ProgramNewReport::hostHandlersHandedOn()
{
    ProgramFixture program;
    TReportDesignerDialog &dialog = program.designerDialog();
    int saved = 0;
    int created = 0;
    int queries = 0;
    int fields = 0;
    // The handlers ignore their arguments and only count, which is why null can be passed for the
    // query and the field below.
    dialog.OnSaveReport.setHandler([&](QIODevice *) { ++saved; });
    dialog.AfterReportComponentCreated.setHandler([&](QObject *) { ++created; });
    dialog.OnEditQuery.setHandler([&](TDBISAMQuery *, bool &) { ++queries; });
    dialog.OnShowDatafield.setHandler([&](TField *, bool &) { ++fields; });
    dialog.ApplySettings();
    TQRepDesigner *engine = program.designer();
    // Saving is the one event raised by real work here; the other three are called directly on the
    // engine.
    QVERIFY(engine->SaveToFile(program.filePath("Reports/Empty.QR2")));
    QCOMPARE(saved, 1);
    engine->AfterReportComponentCreated(engine);
    QCOMPARE(created, 1);
    bool cancel = false;
    engine->OnEditQuery(nullptr, cancel);
    QCOMPARE(queries, 1);
    bool show = true;
    engine->OnShowDatafield(nullptr, show);
    QCOMPARE(fields, 1);
}

// Expect: a report stored in a table's blob field loads into the print window.
void tst_ProgramNewReport::printWindowLoadsFromBlob()
{
    ProgramFixture program;
    QVERIFY(program.designer()->SaveToFile(program.filePath("Reports/Rooms.QR2")));
    QFile file(program.filePath("Reports/Rooms.QR2"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    // A table in memory with one row and one blob column, whose value is the bytes of the saved
    // report file.
    MemoryDataSet stored(nullptr, "Stored", {column("Definition", Db::ftBlob)}, {{file.readAll()}});
    stored.open();
    auto *field = qobject_cast<TBlobField *>(stored.findField("Definition"));
    // The cast gives null if the column is missing or is not a blob field.
    QVERIFY(field);
    TReportPrinterDialog printer;
    program.program().configure(printer);
    QVERIFY(printer.LoadReportFromBlob(field));
    // A null field is refused with false.
    QVERIFY(!printer.LoadReportFromBlob(nullptr));
}

// Expect: the print window's BandBeforePrint reaches the loader of the report it loaded,
// and the host's answer is the band's.
void tst_ProgramNewReport::printWindowHandsOnBandBeforePrint()
{
    ProgramFixture program;
    QVERIFY(program.designer()->SaveToFile(program.filePath("Reports/Plain.QR2")));
    TReportPrinterDialog printer;
    program.program().configure(printer);
    QList<QObject *> asked;
    printer.BandBeforePrint.setHandler([&](QObject *band, bool &print) {
        asked << band;
        print = false;
    });
    // The report is loaded first because the event is raised on the loader that belongs to it.
    QVERIFY(printer.LoadReport(program.filePath("Reports/Plain.QR2")));
    // A band outside the report will do, since the handler is only asked about the object passed
    // to it.
    TQRCustomBand band;
    bool print = true;
    printer.Loader()->loader()->BandBeforePrint(&band, print);
    // Exactly one call, with this very band. As print started as true, the false checked next can
    // only come from the handler.
    QCOMPARE(asked, QList<QObject *>{&band});
    QVERIFY(!print);
}

QTEST_MAIN(tst_ProgramNewReport)
#include "tst_programnewreport.moc"
