#include "clirun.h"
#include "dumpcomparison.h"
#include "wizardfixture.h"

#include "widgets/enhancedlistbox.h"

#include <QCheckBox>
#include <QFile>
#include <QLineEdit>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

// Reports the wizard made, as files: saved, rendered from the command line, reopened and
// saved again with every setting kept.
class tst_WizardReportFiles : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { m_demo = std::make_unique<DemoData>(); }
    void cleanupTestCase() { m_demo.reset(); }
    void savedReportRendersFromCommandLine();
    void reopenedWizardReportsKeepEverything_data();
    void reopenedWizardReportsKeepEverything();

private:
    std::unique_ptr<DemoData> m_demo;
};

// Expect: a list report the wizard made over the bookings, saved to a file, renders
// from the command line with the same database; the pages stay in the build folder for
// the eye.
void tst_WizardReportFiles::savedReportRendersFromCommandLine()
{
#ifndef QUILLON_CLI
    QSKIP("the command line program is not built");
#else
    Wizard w;
    w.choose("ListRadioButton");
    w.click("NextButton");
    w.table(QStringLiteral("bookings.DAT"));
    w.click("NextButton");
    w.click("NextButton");
    auto *avail = w.find<TEnhancedListbox>("AvailFieldsListBox");
    for (int i : {1, 2, 3, 4, 10})
        avail->item(i)->setSelected(true);
    w.click("AddFieldButton");
    w.click("NextButton");
    w.find<QCheckBox>("PageFooterCheckBox")->setChecked(true);
    w.click("NextButton");
    w.find<QLineEdit>("ReportTitleEdit")->setText(QStringLiteral("Bookings"));
    w.click("NextButton");
    w.find<QCheckBox>("HorizontalLinesCheckBox")->setChecked(true);
    w.find<QCheckBox>("BoxLinesCheckBox")->setChecked(true);
    w.click("NextButton");
    QCOMPARE(w.form->currentPage(), FinishPage);
    w.click("FinishButton");

    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/wizard-render/");
    QDir(folder).removeRecursively();
    QVERIFY(QDir().mkpath(folder));
    QVERIFY(w.f.designer->SaveToFile(folder + QStringLiteral("bookings.QR2")));
    QProcess cli;
    cli.start(QStringLiteral(QUILLON_CLI),
              {QStringLiteral("render"), folder + QStringLiteral("bookings.QR2"), QStringLiteral("--pdf"),
               folder + QStringLiteral("bookings.pdf"), QStringLiteral("--png-prefix"), folder + QStringLiteral("page"),
               QStringLiteral("--data"), m_demo->folder});
    QVERIFY(cli.waitForFinished(120000));
    QVERIFY2(cli.exitCode() == 0, cli.readAllStandardError().constData());
    QVERIFY(QFileInfo(folder + QStringLiteral("bookings.pdf")).size() > 0);
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("page1.png")));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("page2.png")));
#endif
}

void tst_WizardReportFiles::reopenedWizardReportsKeepEverything_data()
{
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("table");   // empty: the query wizard over Topics
    QTest::newRow("list over People") << "ListRadioButton" << "People.DAT";
    QTest::newRow("tabular over bookings") << "TabularRadioButton" << "bookings.DAT";
    QTest::newRow("form over Topics") << "FormRadioButton" << "Topics.DAT";
    QTest::newRow("single form over Topics") << "SingleFormRadioButton" << "Topics.DAT";
    QTest::newRow("list over a wizard query") << "ListRadioButton" << "";
}

// Expect: a report the wizard made, with a field given a label of its own in its
// dataset, is loaded and saved by quillon-cli resave keeping every line of its dump, and
// loaded and saved again to the very same bytes; the label is still there.
void tst_WizardReportFiles::reopenedWizardReportsKeepEverything()
{
#ifndef QUILLON_CLI
    QSKIP("the command line program is not built");
#else
    QFETCH(QString, style);
    QFETCH(QString, table);
    Wizard w;
    if (table.isEmpty()) {
        w.choose("ListRadioButton");
        w.click("NextButton");
        w.choose("QueryRadioButton");
        whenDialogShows<QDialog>([](QDialog *wizard) {
            auto *tables = wizard->findChild<QComboBox *>(QStringLiteral("TableNameComboBox"));
            tables->setCurrentIndex(tables->findText(QStringLiteral("Topics.DAT"), Qt::MatchFixedString));
            tables->setEditText(QStringLiteral("Topics.DAT"));
            wizard->findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
        });
        w.click("CustomSQLButton");
        w.click("NextButton");
        w.click("AddAllFieldsButton");
    } else {
        w.toDatafields(style.toLatin1().constData(), table);
    }
    w.toFinish();
    QCOMPARE(w.form->currentPage(), FinishPage);
    w.click("FinishButton");
    TDataSet *data = nullptr;
    for (Component *c : w.f.form.components())
        if (auto *d = qobject_cast<TDataSet *>(c); d && d->fieldCount() > 0)
            data = d;
    QVERIFY(data);
    TField *labelled = data->field(0);
    labelled->setDisplayLabel(QStringLiteral("Own label"));

    QTemporaryDir dir;
    const QString original = dir.filePath(QStringLiteral("wizard.QR2"));
    const QString first = dir.filePath(QStringLiteral("first.QR2"));
    const QString second = dir.filePath(QStringLiteral("second.QR2"));
    QVERIFY(w.f.designer->SaveToFile(original));
    auto cli = [](const QStringList &args) { return RunCli(QStringLiteral(QUILLON_CLI), args); };
    for (const auto &[from, to] : {std::make_pair(original, first), std::make_pair(first, second)}) {
        const CliResult r = cli({QStringLiteral("resave"), from, to, QStringLiteral("--data"), m_demo->folder});
        QVERIFY2(r.exitCode == 0 && r.err.isEmpty(), qPrintable(r.err));
    }
    const QString before = cli({QStringLiteral("dump"), original}).out;
    const QString once = cli({QStringLiteral("dump"), first}).out;
    QVERIFY(once.contains(QStringLiteral("DisplayLabel = string 'Own label'")));
    // The field's text on the page is captioned with its label when the report opens.
    const QString lost = FirstDumpLineLost(before, once, {QStringLiteral("Caption = string '%1'").arg(labelled->fieldName())});
    QVERIFY2(lost.isEmpty(), qPrintable(QStringLiteral("lost on the first save: ") + lost));
    QCOMPARE(cli({QStringLiteral("dump"), second}).out, once);
    QFile a(first), b(second);
    QVERIFY(a.open(QIODevice::ReadOnly) && b.open(QIODevice::ReadOnly));
    QVERIFY(a.readAll() == b.readAll());
#endif
}

QTEST_MAIN(tst_WizardReportFiles)
#include "tst_wizardreportfiles.moc"
