#include "wizardfixture.h"

#include "wizard/firstpagepreview.h"
#include "wizard/reportwizard.h"
#include "wizard/reportwizardform.h"

#include "../datasetup/undosteps.h"

#include "datasetup/dbopenform.h"
#include "reportfile/wizquery.h"

#include "widgets/enhancedlistbox.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>
#include <QTemporaryDir>
#include <QMultiMap>
#include <QAbstractButton>
#include <QTest>
#include <QTimer>

#include <functional>
#include <stdexcept>

// How the host's query editor (the designer's OnEditQuery) answers in a test.
enum class HostEditor { None, Cancels, Edits, Fails };
Q_DECLARE_METATYPE(HostEditor)


// The wizard window driven as a user drives it: the pages, the dataset it makes, the
// layout on the last page, Finish and Cancel.
class tst_ReportWizard : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { m_demo = std::make_unique<DemoData>(); }
    void cleanupTestCase() { m_demo.reset(); }
    void blankReportClosesAtOnce();
    void listReportToTheEnd();
    void summaryChartOnTheBandsPage();
    void cancelPutsTheReportBack();
    void cancelKeepsAReportInProgress();
    void datasetThatCannotOpen_data();
    void datasetThatCannotOpen();
    void indexChoiceSortsTheTable();
    void queriesOnlyInExpert();
    void tableChooserFillsTheBoxes();
    void sqlWizardMakesTheQuery();
    void sqlButtonWithHostEditor_data();
    void sqlButtonWithHostEditor();
    void queryParametersAreAsked();
    void singleFormSkipsBandsBothWays();
    void changedQueryIsReplaced();
    void fieldListButtons();
    void numberBoxesFilterKeys();
    void reachingFinishAgainRebuilds();
    void hostDatasetSkipsDatasetPage();
    void restrictedDatasetChoice();
    void newReportAsksTheHost();
    void accessKeysDistinctOnEveryPage();
    void screenshots();

private:

    std::unique_ptr<DemoData> m_demo;
};

// Expect: "New blank report" and "Next >>" close the wizard at once; the report stays
// empty and counts as modified.
void tst_ReportWizard::blankReportClosesAtOnce()
{
    WizardForm f;
    bool closed = false;
    whenWizardShows([&](TVARazeraExpertForm *wizard) {
        QVERIFY(wizard->findChild<QRadioButton *>(QStringLiteral("BlankRadioButton"))->isChecked());
        QTest::mouseClick(wizard->findChild<QPushButton *>(QStringLiteral("NextButton")), Qt::LeftButton);
        closed = !wizard->isVisible();
    });
    QVERIFY(runReportWizard(nullptr, *f.designer));
    QVERIFY(closed);
    QVERIFY(f.report->bands().isEmpty());
    QVERIFY(f.designer->modified());
}

// Expect: a list report over the bookings walks every page, shows the index page (two
// indexes), builds the layout on arrival at Finish with its first page printed, and the
// report keeps it with the dataset and its data source.
void tst_ReportWizard::listReportToTheEnd()
{
    Wizard w;
    w.toDatafields("ListRadioButton", QStringLiteral("bookings.DAT"));
    QCOMPARE(w.form->currentPage(), DatafieldsPage);
    QCOMPARE(w.items("UsedFieldsListBox").size(), 14);
    QVERIFY(w.items("AvailFieldsListBox").isEmpty());
    w.click("NextButton");
    QCOMPARE(w.form->currentPage(), BandsPage);
    w.find<QCheckBox>("SummaryCheckBox")->setChecked(true);
    w.toFinish();
    QCOMPARE(w.form->currentPage(), FinishPage);
    QVERIFY(w.find<QPushButton>("FinishButton")->isVisible());
    QVERIFY(!w.find<QPushButton>("NextButton")->isVisible());
    QVERIFY(w.f.form.findComponent(QStringLiteral("Detailband")));
    QVERIFY(w.f.form.findComponent(QStringLiteral("Summary")));
    auto *preview = w.find<FirstPagePreview>("FirstPagePreview");
    QVERIFY2(!preview->page().isNull(), qPrintable(preview->problem()));
    TDataSet *data = w.form->dataset().dataset();
    QVERIFY(data && data->owner() == &w.f.form);
    QCOMPARE(w.f.report->dataSet(), data);
    QVERIFY(w.form->dataset().dataSource());
    QCOMPARE(w.form->dataset().dataSource()->dataSet(), data);
    w.click("PreviewButton");
    auto *previewWindow = w.form->findChild<QWidget *>(QStringLiteral("PreviewWindow"));
    QVERIFY(previewWindow && previewWindow->isVisible());
    previewWindow->close();
    QVERIFY(w.f.unexpected.isEmpty());
}

// Expect: the summary chart is off until the user ticks it; ticked, the report gets a
// summary band with a chart of the first number field.
void tst_ReportWizard::summaryChartOnTheBandsPage()
{
    Wizard w;
    w.toDatafields("ListRadioButton", QStringLiteral("bookings.DAT"));
    w.click("NextButton");
    QCOMPARE(w.form->currentPage(), BandsPage);
    auto *chart = w.find<QCheckBox>("ChartCheckBox");
    QVERIFY(chart->isVisible() && !chart->isChecked());
    QTest::mouseClick(chart, Qt::LeftButton);
    QVERIFY(chart->isChecked());
    w.toFinish();
    auto *summary = qobject_cast<TQRCustomBand *>(w.f.form.findComponent(QStringLiteral("Summary")));
    QVERIFY(summary);
    const QList<TQRModelObject *> onSummary = summary->children();
    QCOMPARE(onSummary.size(), 1);
    QVERIFY(onSummary.first()->inherits("TVARazeraChart"));
    QVERIFY(w.f.unexpected.isEmpty());
}

// Expect: Cancel after the layout was built leaves the report as the wizard found it:
// no bands, no datasets or data sources of the wizard's, the page as it was, unmodified.
void tst_ReportWizard::cancelPutsTheReportBack()
{
    WizardForm f;
    f.designer->setDefaultDatabaseName(QStringLiteral("Tavora"));
    f.questions.setAcknowledgeNotices(true);
    const QList<Component *> before = f.form.components();
    bool built = false;
    whenWizardShows([&](TVARazeraExpertForm *wizard) {
        wizard->findChild<QRadioButton *>(QStringLiteral("TabularRadioButton"))->setChecked(true);
        wizard->NextButtonClick();
        wizard->findChild<QComboBox *>(QStringLiteral("TableNameComboBox"))->setEditText(QStringLiteral("Topics.DAT"));
        wizard->NextButtonClick();
        wizard->findChild<QPushButton *>(QStringLiteral("AddAllFieldsButton"))->click();
        wizard->findChild<QRadioButton *>(QStringLiteral("LandscapeRadioButton"))->setChecked(true);
        wizard->findChild<QLineEdit *>(QStringLiteral("ColumnEdit"))->setText(QStringLiteral("3"));
        while (wizard->currentPage() != FinishPage)
            wizard->NextButtonClick();
        built = f.form.findComponent(QStringLiteral("Detailband")) && f.report->page()->columns() == 3;
        wizard->findChild<QPushButton *>(QStringLiteral("CancelButton"))->click();
    });
    QVERIFY(!runReportWizard(nullptr, *f.designer));
    QVERIFY(built);
    QCOMPARE(f.form.components(), before);
    QVERIFY(f.report->bands().isEmpty());
    QCOMPARE(f.report->page()->columns(), 1);
    QCOMPARE(f.report->page()->orientation(), QR::poPortrait);
    QVERIFY(!f.report->dataSet());
    QVERIFY(!f.designer->modified());
}

// Expect: run on a report that already has bands, Cancel gives them back whole.
void tst_ReportWizard::cancelKeepsAReportInProgress()
{
    WizardForm f;
    f.questions.setAcknowledgeNotices(true);
    TVARazeraBand *band = f.band(QStringLiteral("MyBand"), 40, 60);
    band->setBandType(QR::rbDetail);
    f.label(band, QStringLiteral("MyLabel"), QRect(10, 10, 80, 20))->setCaption(QStringLiteral("Keep me"));
    whenWizardShows([&](TVARazeraExpertForm *wizard) {
        wizard->findChild<QRadioButton *>(QStringLiteral("ListRadioButton"))->setChecked(true);
        wizard->NextButtonClick();
        wizard->findChild<QComboBox *>(QStringLiteral("DatabaseComboBox"))->setEditText(QStringLiteral("Tavora"));
        wizard->findChild<QComboBox *>(QStringLiteral("TableNameComboBox"))->setEditText(QStringLiteral("Topics.DAT"));
        while (wizard->currentPage() != FinishPage)
            wizard->NextButtonClick();
        wizard->reject();
    });
    QVERIFY(!runReportWizard(nullptr, *f.designer));
    const QList<TQRCustomBand *> bands = f.report->bands();
    QCOMPARE(bands.size(), 1);
    QCOMPARE(bands[0]->name(), QStringLiteral("MyBand"));
    auto *label = qobject_cast<TQRCustomLabel *>(f.form.findComponent(QStringLiteral("MyLabel")));
    QVERIFY(label);
    QCOMPARE(label->caption(), QStringLiteral("Keep me"));
    QVERIFY(!f.form.findComponent(QStringLiteral("Detailband")));
}

void tst_ReportWizard::datasetThatCannotOpen_data()
{
    QTest::addColumn<bool>("query");
    QTest::addColumn<QString>("text");
    QTest::newRow("missing table") << false << "nosuchtable.DAT";
    QTest::newRow("broken query") << true << "SELECT FROM WHERE";
}

// Expect: a table or query that cannot be opened keeps the wizard on the Dataset page,
// the error is shown (in a message and on the page), and nothing of it stays in the
// report.
void tst_ReportWizard::datasetThatCannotOpen()
{
    QFETCH(bool, query);
    QFETCH(QString, text);
    Wizard w;
    const QList<Component *> before = w.f.form.components();
    w.choose("ListRadioButton");
    w.click("NextButton");
    if (query) {
        w.choose("QueryRadioButton");
        w.find<QPlainTextEdit>("SQLMemo")->setPlainText(text);
    } else {
        w.table(text);
    }
    w.click("NextButton");
    QCOMPARE(w.form->currentPage(), DatasetPage);
    QVERIFY(!w.form->datasetError().isEmpty());
    QVERIFY(w.f.questions.messageTexts().contains(w.form->datasetError()));
    QVERIFY(w.find<QLabel>("DatasetErrorLabel")->isVisible());
    QVERIFY(!w.form->dataset().dataset());
    QCOMPARE(w.f.form.components(), before);
}

// Expect: the index chosen on the index page becomes the table's IndexName.
void tst_ReportWizard::indexChoiceSortsTheTable()
{
    Wizard w;
    w.choose("ListRadioButton");
    w.click("NextButton");
    w.table(QStringLiteral("People.DAT"));
    w.click("NextButton");
    QCOMPARE(w.form->currentPage(), TableIndexPage);
    auto *indexes = w.find<QComboBox>("TableIndexComboBox");
    QCOMPARE(indexes->count(), 2);
    indexes->setCurrentIndex(1);
    w.click("NextButton");
    QCOMPARE(w.form->currentPage(), DatafieldsPage);
    auto *table = qobject_cast<TDBISAMTable *>(w.form->dataset().dataset());
    QVERIFY(table);
    QCOMPARE(table->indexName(), QStringLiteral("ByName"));
}

// Expect: with QueriesOnlyInExpert a table becomes a wizard query over it, the index page
// always shows and offers the SQL wizard's sort and filter pages, after which it moves on.
void tst_ReportWizard::queriesOnlyInExpert()
{
    WizardForm f;
    f.designer->setDefaultDatabaseName(QStringLiteral("Tavora"));
    f.designer->setQueriesOnlyInExpert(true);
    f.questions.setAcknowledgeNotices(true);
    TVARazeraExpertForm form(*f.designer, {});
    form.show();
    form.findChild<QRadioButton *>(QStringLiteral("ListRadioButton"))->setChecked(true);
    form.NextButtonClick();
    form.findChild<QComboBox *>(QStringLiteral("TableNameComboBox"))->setEditText(QStringLiteral("Topics.DAT"));
    form.NextButtonClick();
    QCOMPARE(form.currentPage(), TableIndexPage);
    QVERIFY(form.findChild<QGroupBox *>(QStringLiteral("SQLWizardGroup"))->isVisible());
    QVERIFY(!form.findChild<QGroupBox *>(QStringLiteral("IndexGroup"))->isVisible());
    auto *query = qobject_cast<TWizQuery *>(form.dataset().dataset());
    QVERIFY(query);
    QCOMPARE(query->tableName(), QStringLiteral("Topics.DAT"));
    QVERIFY(query->active());
    whenDialogShows<QDialog>([](QDialog *sqlWizard) {
        auto *tablePage = sqlWizard->findChild<QWidget *>(QStringLiteral("TablePage"));
        QVERIFY(!tablePage || !tablePage->isVisibleTo(sqlWizard));
        sqlWizard->findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
    });
    form.findChild<QPushButton *>(QStringLiteral("SortFilterButton"))->click();
    QCOMPARE(form.currentPage(), DatafieldsPage);
    QCOMPARE(form.dataset().dataset(), query);
}

// Expect: "Search..." opens the table chooser; its choice lands in the two boxes and is
// the table the next step opens.
void tst_ReportWizard::tableChooserFillsTheBoxes()
{
    Wizard w;
    w.choose("ListRadioButton");
    w.click("NextButton");
    whenDialogShows<TDBOpenForm>([](TDBOpenForm *chooser) {
        auto *aliases = chooser->findChild<QComboBox *>(QStringLiteral("AliasComboBox"));
        aliases->setCurrentIndex(aliases->findText(QStringLiteral("Tavora")));
        auto *tables = chooser->findChild<QListWidget *>(QStringLiteral("ListBox1"));
        const QList<QListWidgetItem *> topics = tables->findItems(QStringLiteral("Topics.DAT"), Qt::MatchFixedString);
        QVERIFY(!topics.isEmpty());
        tables->setCurrentItem(topics.first());
        chooser->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    });
    w.click("TableSearchButton");
    QCOMPARE(w.find<QComboBox>("DatabaseComboBox")->currentText(), QStringLiteral("Tavora"));
    QCOMPARE(w.find<QComboBox>("TableNameComboBox")->currentText().toLower(), QStringLiteral("topics.dat"));
    w.click("NextButton");
    QCOMPARE(w.form->currentPage(), DatafieldsPage);
    QCOMPARE(w.items("AvailFieldsListBox").size(), 3);
}

// Expect: "SQL" runs the SQL wizard on a wizard query; on OK its statement fills the box
// and that very query is the dataset of the next step; on Cancel the query goes.
void tst_ReportWizard::sqlWizardMakesTheQuery()
{
    Wizard w;
    w.choose("ListRadioButton");
    w.click("NextButton");
    w.choose("QueryRadioButton");
    const QList<Component *> before = w.f.form.components();
    whenDialogShows<QDialog>([](QDialog *wizard) { wizard->reject(); });
    w.click("CustomSQLButton");
    QCOMPARE(w.f.form.components(), before);
    QVERIFY(!w.form->dataset().dataset());

    whenDialogShows<QDialog>([](QDialog *wizard) {
        auto *edit = wizard->findChild<QWidget *>(QStringLiteral("SQLEditButton"));
        QVERIFY(!edit || !edit->isVisible());
        auto *table = wizard->findChild<QComboBox *>(QStringLiteral("TableNameComboBox"));
        table->setCurrentIndex(table->findText(QStringLiteral("Topics.DAT"), Qt::MatchFixedString));
        table->setEditText(QStringLiteral("Topics.DAT"));
        wizard->findChild<QPushButton *>(QStringLiteral("OKButton"))->click();
    });
    w.click("CustomSQLButton");
    auto *query = qobject_cast<TWizQuery *>(w.form->dataset().dataset());
    QVERIFY(query);
    QVERIFY(w.find<QPlainTextEdit>("SQLMemo")->toPlainText().contains(QStringLiteral("Topics.DAT")));
    QPointer<TWizQuery> built = query;
    w.click("NextButton");
    QCOMPARE(w.form->currentPage(), DatafieldsPage);
    QCOMPARE(w.form->dataset().dataset(), built.data());
    QCOMPARE(w.items("AvailFieldsListBox").size(), 3);
}

void tst_ReportWizard::sqlButtonWithHostEditor_data()
{
    QTest::addColumn<HostEditor>("host");
    QTest::addColumn<bool>("takesHostText");
    QTest::addColumn<QStringList>("messages");

    QTest::newRow("no host editor: the SQL wizard") << HostEditor::None << false << QStringList();
    QTest::newRow("host cancels") << HostEditor::Cancels << false << QStringList();
    QTest::newRow("host edits") << HostEditor::Edits << true << QStringList();
    QTest::newRow("host fails") << HostEditor::Fails << false << QStringList{"The host's editor failed"};
}

// Expect: with a host's query editor, "SQL" hands it a typed query holding the box's
// text and database instead of opening the SQL wizard; unless it cancelled or failed,
// the boxes take its text and database and the next step makes the dataset from them.
// The query handed over is freed either way, and the report is not touched.
void tst_ReportWizard::sqlButtonWithHostEditor()
{
    QFETCH(HostEditor, host);
    QFETCH(bool, takesHostText);
    QFETCH(QStringList, messages);
    Wizard w;
    w.choose("ListRadioButton");
    w.click("NextButton");
    w.choose("QueryRadioButton");
    const QString typed = QStringLiteral("SELECT Topic FROM 'Topics.DAT'");
    const QString hostSql = QStringLiteral("SELECT Topic, Category FROM 'Topics.DAT'");
    auto *memo = w.find<QPlainTextEdit>("SQLMemo");
    memo->setPlainText(typed);
    const QList<Component *> before = w.f.form.components();
    QPointer<TDBISAMQuery> received;
    QString receivedClass;
    QString receivedSql;
    QString receivedDatabase;
    bool wizardOpened = false;
    if (host == HostEditor::None) {
        whenDialogShows<QDialog>([&](QDialog *wizard) {
            wizardOpened = true;
            wizard->reject();
        });
    } else {
        w.f.designer->OnEditQuery.setHandler([&](TDBISAMQuery *query, bool &doCancel) {
            received = query;
            receivedClass = QString::fromLatin1(query->metaObject()->className());
            receivedSql = query->sqlText().trimmed();
            receivedDatabase = query->databaseName();
            if (host == HostEditor::Cancels) {
                doCancel = true;
                return;
            }
            query->setSqlText(hostSql);
            query->setDatabaseName(m_demo->folder);
            if (host == HostEditor::Fails)
                throw std::runtime_error("The host's editor failed");
        });
    }
    w.click("CustomSQLButton");

    QCOMPARE(wizardOpened, host == HostEditor::None);
    if (host != HostEditor::None) {
        QCOMPARE(receivedClass, QStringLiteral("TQRDWQuery"));
        QCOMPARE(receivedSql, typed);
        QCOMPARE(receivedDatabase, QStringLiteral("Tavora"));
        QVERIFY(received.isNull());
    }
    QCOMPARE(w.f.form.components(), before);
    QCOMPARE(memo->toPlainText().trimmed(), takesHostText ? hostSql : typed);
    QCOMPARE(w.find<QComboBox>("DatabaseComboBox")->currentText(),
             takesHostText ? m_demo->folder : QStringLiteral("Tavora"));
    QCOMPARE(w.f.questions.messageTexts(), messages);
    QVERIFY(!w.f.designer->modified());
    QCOMPARE(undoSteps(*w.f.designer), 0);

    w.click("NextButton");
    QCOMPARE(w.form->currentPage(), DatafieldsPage);
    QCOMPARE(w.items("AvailFieldsListBox"), takesHostText ? (QStringList{"Topic", "Category"}) : QStringList{"Topic"});
}

// Expect: a typed query with a parameter shows the parameters dialog; the value given
// there is the one the query opens with.
void tst_ReportWizard::queryParametersAreAsked()
{
    Wizard w;
    w.choose("ListRadioButton");
    w.click("NextButton");
    w.choose("QueryRadioButton");
    w.find<QPlainTextEdit>("SQLMemo")->setPlainText(
        QStringLiteral("SELECT Topic, Category FROM 'Topics.DAT' WHERE Category = :Kind"));
    bool asked = false;
    whenDialogShows<QDialog>([&](QDialog *parameters) {
        asked = true;
        parameters->findChild<QRadioButton *>(QStringLiteral("ValueRadioButton"))->click();
        parameters->findChild<QLineEdit *>(QStringLiteral("Edit1"))->setText(QStringLiteral("Internal"));
        parameters->findChild<QPushButton *>(QStringLiteral("Button2"))->click();
    });
    w.click("NextButton");
    QVERIFY(asked);
    QCOMPARE(w.form->currentPage(), DatafieldsPage);
    auto *query = qobject_cast<TDBISAMQuery *>(w.form->dataset().dataset());
    QVERIFY(query);
    QCOMPARE(query->params().at(0).value().toString(), QStringLiteral("Internal"));
    QVERIFY(query->recordCount() > 0);
    for (query->first(); !query->eof(); query->next())
        QCOMPARE(query->fieldValue(query->field(1)).toString(), QStringLiteral("Internal"));
}

// Expect: "Single form" passes the Bands page going forward and back, and the report
// gets no main dataset.
void tst_ReportWizard::singleFormSkipsBandsBothWays()
{
    Wizard w;
    w.toDatafields("SingleFormRadioButton", QStringLiteral("Topics.DAT"));
    w.click("NextButton");
    QCOMPARE(w.form->currentPage(), SpecialOptionsPage);
    w.click("BackButton");
    QCOMPARE(w.form->currentPage(), DatafieldsPage);
    w.toFinish();
    QVERIFY(!w.f.report->dataSet());
    QCOMPARE(w.f.report->bands().size(), 1);
}

// Expect: going back to the Dataset page, changing the SQL and going on replaces the
// query and its data source; the first ones are freed.
void tst_ReportWizard::changedQueryIsReplaced()
{
    Wizard w;
    w.choose("ListRadioButton");
    w.click("NextButton");
    w.choose("QueryRadioButton");
    w.find<QPlainTextEdit>("SQLMemo")->setPlainText(QStringLiteral("SELECT Topic FROM 'Topics.DAT'"));
    w.click("NextButton");
    QCOMPARE(w.form->currentPage(), DatafieldsPage);
    QPointer<TDataSet> first = w.form->dataset().dataset();
    QPointer<TDataSource> firstSource = w.form->dataset().dataSource();
    QVERIFY(first && firstSource);
    QCOMPARE(w.items("AvailFieldsListBox"), QStringList{QStringLiteral("Topic")});
    w.click("BackButton");
    QCOMPARE(w.form->currentPage(), DatasetPage);
    w.find<QPlainTextEdit>("SQLMemo")->setPlainText(QStringLiteral("SELECT Topic, Category FROM 'Topics.DAT'"));
    w.click("NextButton");
    QCOMPARE(w.form->currentPage(), DatafieldsPage);
    QVERIFY(!first);
    QVERIFY(!firstSource);
    QCOMPARE(w.items("AvailFieldsListBox"), (QStringList{QStringLiteral("Topic"), QStringLiteral("Category")}));
}

// Expect: ">" and a double click move the selected fields to the end of the used list,
// "<<" moves all back, and the used list keeps its order when the dataset is made again.
void tst_ReportWizard::fieldListButtons()
{
    Wizard w;
    w.choose("ListRadioButton");
    w.click("NextButton");
    w.table(QStringLiteral("Topics.DAT"));
    w.click("NextButton");
    auto *avail = w.find<TEnhancedListbox>("AvailFieldsListBox");
    QCOMPARE(w.items("AvailFieldsListBox"), (QStringList{"TopicID", "Topic", "Category"}));
    avail->item(2)->setSelected(true);
    w.click("AddFieldButton");
    const QPoint first = avail->visualItemRect(avail->item(0)).center();
    QTest::mouseClick(avail->viewport(), Qt::LeftButton, {}, first);
    QTest::mouseDClick(avail->viewport(), Qt::LeftButton, {}, first);
    QCOMPARE(w.items("UsedFieldsListBox"), (QStringList{"Category", "TopicID"}));
    QCOMPARE(w.items("AvailFieldsListBox"), QStringList{"Topic"});
    w.click("BackButton");
    w.table(QStringLiteral("Topics.DAT "));
    w.click("NextButton");
    QCOMPARE(w.items("UsedFieldsListBox"), (QStringList{"Category", "TopicID"}));
    w.click("RemoveAllFieldsButton");
    QVERIFY(w.items("UsedFieldsListBox").isEmpty());
    QCOMPARE(w.items("AvailFieldsListBox").size(), 3);
}

// Expect: the columns box takes one digit from 1 to 9; the spacing box takes digits and
// turns "." and "," into the decimal separator.
void tst_ReportWizard::numberBoxesFilterKeys()
{
    Wizard w;
    auto *columns = w.find<QLineEdit>("ColumnEdit");
    columns->clear();
    QTest::keyClicks(columns, QStringLiteral("0a"));
    QCOMPARE(columns->text(), QString());
    QTest::keyClicks(columns, QStringLiteral("37"));
    QCOMPARE(columns->text(), QStringLiteral("3"));
    auto *spacing = w.find<QLineEdit>("ColumnSpacingEdit");
    QCOMPARE(spacing->text(), QStringLiteral("0.00"));
    spacing->clear();
    QTest::keyClicks(spacing, QStringLiteral("1,5x.2"));
    QCOMPARE(spacing->text(), QStringLiteral("1.5.2"));
}

// Expect: reaching Finish, going back, unchecking "Title" and reaching Finish again
// rebuilds the layout without a title band.
void tst_ReportWizard::reachingFinishAgainRebuilds()
{
    Wizard w;
    w.toDatafields("ListRadioButton", QStringLiteral("Topics.DAT"));
    w.toFinish();
    QVERIFY(w.f.form.findComponent(QStringLiteral("Titleband")));
    while (w.form->currentPage() != BandsPage)
        w.click("BackButton");
    w.find<QCheckBox>("TitleCheckBox")->setChecked(false);
    w.toFinish();
    QVERIFY(!w.f.form.findComponent(QStringLiteral("Titleband")));
    QVERIFY(w.f.form.findComponent(QStringLiteral("Pageheader")));
}

// Expect: with the host's dataset the Dataset page is skipped both ways and its fields
// are offered at once.
void tst_ReportWizard::hostDatasetSkipsDatasetPage()
{
    WizardForm f;
    TDataSet *host = f.table(QStringLiteral("Topics.DAT"));
    TVARazeraExpertForm::Options options;
    options.hostDataset = host;
    auto form = std::make_unique<TVARazeraExpertForm>(*f.designer, options);
    form->show();
    form->findChild<QRadioButton *>(QStringLiteral("FormRadioButton"))->setChecked(true);
    form->NextButtonClick();
    QCOMPARE(form->currentPage(), DatafieldsPage);
    QCOMPARE(form->findChild<QListWidget *>(QStringLiteral("AvailFieldsListBox"))->count(), 3);
    QCOMPARE(form->dataset().dataset(), host);
    form->BackButtonClick();
    QCOMPARE(form->currentPage(), DatasetPage);
}

// Expect: without dataset editing there is no "Query" and no other database; with
// DefaultDatabaseOnly the database box is fixed to the default database.
void tst_ReportWizard::restrictedDatasetChoice()
{
    TVARazeraExpertForm::Options restricted;
    restricted.datasetEditAllowed = false;
    Wizard w(restricted);
    QVERIFY(!w.find<QRadioButton>("QueryRadioButton")->isVisibleTo(w.form.get()));
    QVERIFY(!w.find<QComboBox>("DatabaseComboBox")->isEnabled());
    QVERIFY(!w.find<QPushButton>("TableSearchButton")->isEnabled());
    auto *tables = w.find<QComboBox>("TableNameComboBox");
    QVERIFY(!tables->isEditable());
    QVERIFY(tables->findText(QStringLiteral("bookings.DAT")) >= 0);

    WizardForm f;
    f.designer->setDefaultDatabaseName(QStringLiteral("tavora"));
    f.designer->setDefaultDatabaseOnly(true);
    TVARazeraExpertForm form(*f.designer, {});
    auto *databases = form.findChild<QComboBox *>(QStringLiteral("DatabaseComboBox"));
    QCOMPARE(databases->currentText(), QStringLiteral("Tavora"));
    QVERIFY(!databases->isEnabled());
    QVERIFY(!form.findChild<QPushButton *>(QStringLiteral("DatabaseButton"))->isVisibleTo(&form));
}

// Expect: the New command asks the host: a host that declines gets no wizard; a host's
// dataset without a name is named "Table" with a number and gets a data source, and
// stays when the wizard is cancelled.
void tst_ReportWizard::newReportAsksTheHost()
{
    WizardForm f;
    f.designer->OnNewReport.setHandler([](Component *, TQRepDesigner *, bool &showExpert, TDataSet *&) {
        showExpert = false;
    });
    QVERIFY(!newReportWithWizard(nullptr, *f.designer));
    QVERIFY(!QApplication::activeModalWidget());

    TDataSet *host = CreateTableDataset(*f.designer, QString(), QStringLiteral("Tavora"), true,
                                        QStringLiteral("Topics.DAT"));
    host->setName(QString());
    f.designer->OnNewReport.setHandler([host](Component *, TQRepDesigner *, bool &, TDataSet *&dataset) {
        dataset = host;
    });
    WizardPage shown = ReportTypePage;
    whenWizardShows([&](TVARazeraExpertForm *wizard) {
        wizard->findChild<QRadioButton *>(QStringLiteral("ListRadioButton"))->setChecked(true);
        wizard->NextButtonClick();
        shown = wizard->currentPage();
        wizard->reject();
    });
    QVERIFY(!newReportWithWizard(nullptr, *f.designer));
    QCOMPARE(shown, DatafieldsPage);
    QCOMPARE(host->name(), QStringLiteral("Table1"));
    TDataSource *source = FindDataSourceOf(host);
    QVERIFY(source);
    QCOMPARE(source->owner(), &f.form);
}

// Not a check: every page as a picture, for the eye (written to the build folder).
void tst_ReportWizard::screenshots()
{
    Wizard w;
    w.form->resize(680, 480);
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/wizard-pages/");
    QDir().mkpath(folder);
    auto grab = [&](const QString &name) { w.form->grab().save(folder + name + QStringLiteral(".png")); };
    w.choose("ListRadioButton");
    grab(QStringLiteral("0-reporttype"));
    w.click("NextButton");
    w.table(QStringLiteral("bookings.DAT"));
    grab(QStringLiteral("1-dataset"));
    w.click("NextButton");
    grab(QStringLiteral("2-tableindex"));
    w.click("NextButton");
    for (int i : {1, 2, 5, 10})
        w.find<TEnhancedListbox>("AvailFieldsListBox")->item(i)->setSelected(true);
    w.click("AddFieldButton");
    grab(QStringLiteral("3-datafields"));
    w.click("NextButton");
    w.find<QCheckBox>("PageFooterCheckBox")->setChecked(true);
    grab(QStringLiteral("4-bands"));
    w.click("NextButton");
    w.find<QLineEdit>("ReportTitleEdit")->setText(QStringLiteral("Bookings"));
    grab(QStringLiteral("5-options"));
    w.click("NextButton");
    w.find<QCheckBox>("HorizontalLinesCheckBox")->setChecked(true);
    w.find<QCheckBox>("BoxLinesCheckBox")->setChecked(true);
    grab(QStringLiteral("6-fontsandlines"));
    w.click("NextButton");
    grab(QStringLiteral("7-finish"));
    QCOMPARE(w.form->currentPage(), FinishPage);
}

// The access keys (the letter after "&") of the buttons and labels a page shows, with
// the text each belongs to.
static QMultiMap<QChar, QString> accessKeysShown(QWidget *form)
{
    QMultiMap<QChar, QString> keys;
    const auto note = [&keys](const QString &text) {
        for (qsizetype i = text.indexOf(u'&'); i >= 0 && i + 1 < text.size(); i = text.indexOf(u'&', i + 2)) {
            if (text.at(i + 1) != u'&') {
                keys.insert(text.at(i + 1).toLower(), text);
                return;
            }
        }
    };
    for (QAbstractButton *b : form->findChildren<QAbstractButton *>())
        if (b->isVisibleTo(form))
            note(b->text());
    for (QLabel *l : form->findChildren<QLabel *>())
        if (l->isVisibleTo(form) && l->buddy())
            note(l->text());
    return keys;
}

// Expect: on every page of a list report's walk, no two controls share an access key
// (Alt+N on the dataset page went to the table name instead of "Next >>").
void tst_ReportWizard::accessKeysDistinctOnEveryPage()
{
    Wizard w;
    const auto check = [&w] {
        const QMultiMap<QChar, QString> keys = accessKeysShown(w.form.get());
        QStringList clashes;
        for (const QChar &key : keys.uniqueKeys())
            if (keys.count(key) > 1)
                clashes << QStringList(keys.values(key)).join(QStringLiteral(" / "));
        QVERIFY2(clashes.isEmpty(), qPrintable(QStringLiteral("page %1: %2").arg(int(w.form->currentPage())).arg(clashes.join(QStringLiteral("; ")))));
    };
    check();
    w.choose("ListRadioButton");
    w.click("NextButton");
    check();
    w.table(QStringLiteral("bookings.DAT"));
    for (int guard = 0; guard < 8 && w.form->currentPage() != FinishPage; ++guard) {
        w.click("NextButton");
        check();
        if (w.find<QPushButton>("AddAllFieldsButton")->isVisibleTo(w.form.get()) && w.items("UsedFieldsListBox").isEmpty())
            w.click("AddAllFieldsButton");
    }
    QCOMPARE(w.form->currentPage(), FinishPage);
}

QTEST_MAIN(tst_ReportWizard)
#include "tst_reportwizard.moc"
