/*
 * Carries the user's entries on the wizard pages through to a layout on the designer's report.
 * Next is the central path: it settles what the current page decides, makes the dataset if it is
 * marked stale, then picks the following page from the state gathered by walk(). Changing the
 * database or finding a table sets that stale mark, and makeDataset later reads the boxes and
 * refills the field and index lists. Arriving at the last page collects the controls into
 * m_choices and hands them, with the dataset, to the layout builder. The page widgets must exist
 * before prepare runs, since it fills and disables them.
 */
#include "reportwizardform.h"

#include "firstpagepreview.h"
#include "wizardlayout.h"
#include "wizardpictures.h"

#include "designer/engine/qrepdesigner.h"
#include "datasetup/dbopenform.h"
#include "datasetup/hostqueryeditor.h"
#include "datasetup/query/dbsetupform4.h"
#include "datasetup/query/parameteredit.h"
#include "datasetup/query/wizardchoices.h"
#include "datasetup/query/wizqueryeditform.h"
#include "designer/surface/reportrun.h"

#include "reportfile/componentnames.h"
#include "reportfile/datasetcreation.h"
#include "reportfile/fieldlists.h"
#include "reportfile/qrdwquery.h"
#include "reportfile/tablelists.h"
#include "reportfile/wizquery.h"

#include "data/dataset.h"
#include "data/datasource.h"
#include "data/query.h"
#include "data/session.h"
#include "data/table.h"
#include "platform/userinteraction.h"
#include "widgets/enhancedlistbox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDropEvent>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QStackedWidget>

// What the wizard's buttons and boxes do: the walk through the pages, the dataset, the
// field lists and the layout built on arrival at the last page.

namespace {

// Keeps the list's order from top to bottom, so the order in which the user arranges the used
// fields is the order the choices carry.
QStringList itemsOf(const QListWidget *list)
{
    QStringList texts;
    for (int i = 0; i < list->count(); ++i)
        texts << list->item(i)->text();
    return texts;
}

QChar decimalSeparator()
{
    return QLocale().decimalPoint().at(0);
}

} // namespace

// Sets the boxes up from the designer's settings. Signals of the database box are blocked while it
// is filled, and the table list is then built once by the explicit call to DatabaseComboBoxChange.
void TVARazeraExpertForm::prepare()
{
    if (!m_options.datasetEditAllowed) {
        m_queryButton->hide();
        m_databaseBox->setEnabled(false);
        m_tableSearchButton->setEnabled(false);
        m_tableNameBox->setEditable(false);
    }
    QStringList databases = LoaderSession(m_designer)->databaseNames();
    // A list of permitted databases on the designer replaces the session's own list; the two are
    // not merged.
    if (!m_designer.availableDatabaseNames()->isEmpty())
        databases = m_designer.availableDatabaseNames()->lines();
    {
        const QSignalBlocker block(m_databaseBox);
        m_databaseBox->addItems(databases);
        // QComboBox selects the first entry when items are added to an empty box, so the selection
        // is cleared to avoid starting on an arbitrary database.
        m_databaseBox->setCurrentIndex(-1);
        m_databaseBox->setEditText(QString());
    }
    const QString defaultDatabase = m_designer.defaultDatabaseName();
    if (!defaultDatabase.isEmpty()) {
        const int at = m_databaseBox->findText(defaultDatabase, Qt::MatchFixedString);
        const QSignalBlocker block(m_databaseBox);
        // A default that is not in the list is still used, as typed text. The box is locked to it
        // only when a default exists, so defaultDatabaseOnly has no effect without one.
        if (at >= 0)
            m_databaseBox->setCurrentIndex(at);
        else
            m_databaseBox->setEditText(defaultDatabase);
        if (m_designer.defaultDatabaseOnly())
            m_databaseBox->setEnabled(false);
    }
    DatabaseComboBoxChange();
    const bool sqlWizard = m_designer.queriesOnlyInExpert();
    m_indexGroup->setVisible(!sqlWizard);
    m_sqlWizardGroup->setVisible(sqlWizard);
    if (m_options.hostDataset)
        m_dataset.adoptHostDataset(m_options.hostDataset);
}

// The setup below runs on the first showing only. Hiding and showing the dialog again keeps the
// panel and dataset state the user has reached.
void TVARazeraExpertForm::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    if (m_preparingShown)
        return;
    m_preparingShown = true;
    m_sourcePanels->setCurrentIndex(m_queryButton->isChecked() ? 1 : 0);
    m_dataset.setStale();
    m_tableButton->parentWidget()->setEnabled(m_designer.allowSQLEdit());
}

// The buttons stand in the order of the WizardReportKind values, so a button's index is its kind.
// With no button checked the answer is Blank, for which Next closes the wizard.
WizardReportKind TVARazeraExpertForm::chosenKind() const
{
    for (int i = 0; i < 5; ++i)
        if (m_kindButtons[i] && m_kindButtons[i]->isChecked())
            return WizardReportKind(i);
    return WizardReportKind::Blank;
}

WizardPage TVARazeraExpertForm::currentPage() const
{
    return WizardPage(m_pages->currentIndex());
}

// Taken afresh for each step, because the answers change on the way: the index caption count, for
// instance, is only right after fillIndexList has run for the current table.
WizardWalk TVARazeraExpertForm::walk() const
{
    WizardWalk w;
    w.singleForm = chosenKind() == WizardReportKind::SingleForm;
    w.query = m_queryButton->isChecked();
    w.hostDataset = m_options.hostDataset != nullptr;
    w.datasetOwnedByForm = m_dataset.ownedByForm();
    w.queriesOnlyInExpert = m_designer.queriesOnlyInExpert();
    w.indexCaptions = m_indexBox->count();
    return w;
}

// Refreshes m_choices from the controls and returns a reference to it, so a later call changes
// what an earlier caller holds. The fonts are not read here: m_choices already holds them, and the
// samples are drawn from it.
const ReportWizardChoices &TVARazeraExpertForm::choices()
{
    m_choices.kind = chosenKind();
    m_choices.usedFields = itemsOf(m_usedList);
    m_choices.pageHeader = m_pageHeaderBox->isChecked();
    m_choices.title = m_titleBox->isChecked();
    m_choices.summary = m_summaryBox->isChecked();
    m_choices.summaryChart = m_chartBox->isChecked();
    m_choices.pageFooter = m_pageFooterBox->isChecked();
    m_choices.titleText = m_titleEdit->text();
    m_choices.columnsText = m_columnEdit->text();
    m_choices.columnSpacingText = m_spacingEdit->text();
    m_choices.landscape = m_landscapeButton->isChecked();
    m_choices.horizontalLines = m_horizontalBox->isChecked();
    m_choices.verticalLines = m_verticalBox->isChecked();
    m_choices.boxLines = m_boxLinesBox->isChecked();
    return m_choices;
}

// Marks the dataset stale and rebuilds the table list. An empty database offers datasets already
// on the host's data sources, a name known to the session lists that database's tables, and other
// text goes to ListTableFiles as a location.
void TVARazeraExpertForm::DatabaseComboBoxChange()
{
    m_dataset.setStale();
    if (m_queryButton->isChecked())
        m_dataset.setQueryChanged(true);
    // The list follows the database; what the user typed as the table name stays.
    const QString typed = m_tableNameBox->currentText();
    const QSignalBlocker block(m_tableNameBox);
    m_tableNameBox->clear();
    const QString database = m_databaseBox->currentText().trimmed();
    const QStringList allowed = m_designer.availableTableNames()->lines();
    QStringList names;
    if (database.isEmpty()) {
        // Datasets with the same owner as the designer are left out; only those belonging to
        // another owner are offered by name.
        for (TDataSource *source : m_designer.dataSourceList())
            if (source->dataSet() && source->dataSet()->owner() != m_designer.owner())
                names << source->dataSet()->name();
    } else {
        TDBISAMSession *session = LoaderSession(m_designer);
        if (session->databaseNames().contains(database, Qt::CaseInsensitive))
            ListDatabaseTables(session, database, allowed, names);
        else
            ListTableFiles(database, allowed, QString(), names);
    }
    names.sort(Qt::CaseInsensitive);
    m_tableNameBox->addItems(names);
    // A box that cannot be edited can only show a listed name. With Customer and Orders listed, a
    // previous "Orders" selects index 1, while a name no longer listed gives -1 and leaves the box
    // without a selection.
    if (m_tableNameBox->isEditable())
        m_tableNameBox->setEditText(typed);
    else
        m_tableNameBox->setCurrentIndex(names.indexOf(typed));
}

void TVARazeraExpertForm::CustomSQLButtonClick()
{
    if (m_designer.OnEditQuery.isAssigned()) {
        editInHostEditor();
        return;
    }
    TWizQuery *query = m_dataset.wizardQuery(m_databaseBox->currentText().trimmed());
    WizardPages pages;
    pages.viewSql = false;
    // Cancelling drops the query and marks the dataset stale, so the next step from the Dataset
    // page makes one from the boxes again.
    if (RunSQLWizard(this, *query, m_designer, pages, false) != QDialog::Accepted) {
        m_dataset.release();
        m_dataset.setStale();
        return;
    }
    m_databaseBox->setEditText(query->databaseName());
    m_sqlMemo->setPlainText(query->sqlText());
    // Filling the boxes marked the query as changed; it is the one just built.
    m_dataset.setQueryChanged(false);
}

// The host's handler may delete the query while it runs. The QPointer then turns null, which is
// why the query is tested again before its text and database are read.
void TVARazeraExpertForm::editInHostEditor()
{
    // A query of its own for the host to edit: the wizard's dataset is made from the
    // boxes on the next step, as for a typed text.
    QPointer<TQRDWQuery> query = CreateQueryDataset(m_designer, QString(), m_databaseBox->currentText().trimmed());
    query->setSqlText(m_sqlMemo->toPlainText());
    const HostQueryEdit result = EditInHostEditor(m_designer, query);
    if (result == HostQueryEdit::Edited && query) {
        m_sqlMemo->setPlainText(query->sqlText());
        m_databaseBox->setEditText(query->databaseName());
    }
    FreeDatasetWithFields(query);
}

void TVARazeraExpertForm::TableSearchButtonClick()
{
    TDBOpenForm chooser(this);
    chooser.PrepareForDesigner(m_designer);
    if (chooser.exec() != QDialog::Accepted)
        return;
    const QString database = chooser.chosenDatabaseName();
    // A disabled database box means the database is fixed. With "Sales" in the box, a table from
    // "SALES" is accepted, as case is ignored, but one from "Stock" is refused and the boxes stay
    // as they were.
    if (!m_databaseBox->isEnabled() && database.compare(m_databaseBox->currentText(), Qt::CaseInsensitive) != 0) {
        userInteraction().showError(
            QStringLiteral("Only tables of the database \"%1\" can be chosen here.").arg(m_databaseBox->currentText()));
        return;
    }
    if (m_databaseBox->isEnabled())
        m_databaseBox->setEditText(database);
    m_tableNameBox->setEditText(chooser.chosenTableName());
    m_dataset.setStale();
}

// Reopens the SQL wizard on the existing query without its table and SQL pages. Accepting moves on
// as Next does, cancelling stays on the page, and a dataset that is not a TWizQuery goes straight
// to Next.
void TVARazeraExpertForm::SortFilterButtonClick()
{
    auto *query = qobject_cast<TWizQuery *>(m_dataset.dataset());
    if (!query) {
        NextButtonClick();
        return;
    }
    WizardPages pages;
    pages.table = false;
    pages.viewSql = false;
    if (RunSQLWizard(this, *query, m_designer, pages, false) == QDialog::Accepted)
        NextButtonClick();
}

// The dialog's parameters are written back to the query only on acceptance, so cancelling leaves
// the query's own parameters in place.
void TVARazeraExpertForm::editParameters(TDBISAMQuery &query)
{
    ParameterEdit parameters;
    parameters.takeMarkers(query.sqlText(), query.params());
    TDBSetupForm4 dialog(parameters, m_designer.catalogue(), this);
    if (dialog.exec() == QDialog::Accepted)
        query.params() = dialog.parameters().params();
}

void TVARazeraExpertForm::PreviewButtonClick()
{
    ReportRun::preview(&m_designer, this);
}

bool TVARazeraExpertForm::makeDataset()
{
    WizardDataset::Choice choice;
    choice.query = m_queryButton->isChecked();
    choice.database = m_databaseBox->currentText().trimmed();
    choice.tableName = m_tableNameBox->currentText().trimmed();
    choice.sql = m_sqlMemo->toPlainText();
    // The error text and the result are handled separately: a message is shown whenever there is
    // one, but only a false result keeps the user on the page.
    const bool made = m_dataset.make(choice, &m_datasetError);
    m_datasetErrorLabel->setText(m_datasetError);
    m_datasetErrorLabel->setVisible(!m_datasetError.isEmpty());
    if (!m_datasetError.isEmpty())
        userInteraction().showError(m_datasetError);
    if (!made)
        return false;
    m_dataset.setQueryChanged(false);
    fillFieldLists();
    if (!choice.query)
        fillIndexList();
    return true;
}

// The fields already picked are passed in as the starting point, so making the dataset again does
// not simply begin with an empty used list.
void TVARazeraExpertForm::fillFieldLists()
{
    QStringList available;
    QStringList used = itemsOf(m_usedList);
    SyncFieldLists(m_dataset.fieldLabels(), available, used);
    m_availList->clear();
    m_availList->addItems(available);
    m_usedList->clear();
    m_usedList->addItems(used);
}

// m_indexNames runs parallel to the captions in the box: the position chosen there looks up the
// name that NextButtonClick sets on the table. A dataset that is not a table leaves both empty.
void TVARazeraExpertForm::fillIndexList()
{
    m_indexBox->clear();
    m_indexNames.clear();
    auto *table = qobject_cast<TDBISAMTable *>(m_dataset.dataset());
    if (!table)
        return;
    const IndexChoice content = IndexComboContent(m_designer, QString(), table);
    m_indexBox->addItems(content.items);
    m_indexNames = content.indexNames;
    m_indexBox->setCurrentIndex(content.selected);
}

void TVARazeraExpertForm::NextButtonClick()
{
    const WizardPage page = currentPage();
    if (page == FinishPage)
        return;
    if (page == ReportTypePage) {
        if (chosenKind() == WizardReportKind::Blank) {
            accept();
            return;
        }
        // A host dataset skips the Dataset page and with it makeDataset, so its lists are filled
        // here. Otherwise the refresh marks the dataset stale, and going forward from the first
        // page makes it again.
        if (m_options.hostDataset) {
            fillFieldLists();
            fillIndexList();
        } else {
            DatabaseComboBoxChange();
        }
    }
    if (page == TableIndexPage)
        if (auto *table = qobject_cast<TDBISAMTable *>(m_dataset.dataset()); table && m_indexBox->currentIndex() >= 0)
            table->setIndexName(m_indexNames.value(m_indexBox->currentIndex()));
    // This must come before walk() is evaluated, since the following page can depend on the index
    // captions just filled. On failure the wizard stays where it is; a dataset that is not stale
    // is kept.
    if (page == DatasetPage && m_dataset.stale() && !makeDataset())
        return;
    arriveAt(nextWizardPage(page, walk()));
}

void TVARazeraExpertForm::BackButtonClick()
{
    showPage(previousWizardPage(currentPage(), walk()));
}

// Only forward steps come through here. Back calls showPage directly and so never builds a layout.
void TVARazeraExpertForm::arriveAt(WizardPage page)
{
    showPage(page);
    if (page == FinishPage)
        buildReport();
}

void TVARazeraExpertForm::buildReport()
{
    WizardLayoutBuilder(m_designer).BuildReportFromWizard(choices(), m_dataset.dataset());
    m_firstPage->showFirstPageOf(m_designer);
}

void TVARazeraExpertForm::showPage(WizardPage page)
{
    m_pages->setCurrentIndex(page);
    updateButtons();
}

// Next and Finish replace each other, and the visible one becomes the default button, so Enter
// always triggers the step on offer.
void TVARazeraExpertForm::updateButtons()
{
    const WizardPage page = currentPage();
    m_backButton->setVisible(page != ReportTypePage);
    m_nextButton->setVisible(page != FinishPage);
    m_finishButton->setVisible(page == FinishPage);
    (page == FinishPage ? m_finishButton : m_nextButton)->setDefault(true);
}

void TVARazeraExpertForm::updateFontSamples()
{
    m_labelFontSample->setText(m_choices.labelFont.name());
    m_labelFontSample->setFont(m_choices.labelFont.toQFont());
    m_dataFontSample->setText(m_choices.dataFont.name());
    m_dataFontSample->setFont(m_choices.dataFont.toQFont());
}

// Cancelling returns no font and leaves the current one. The samples are redrawn from m_choices,
// so the font passed in has to be one held there for the change to show.
void TVARazeraExpertForm::chooseFont(TFont &font)
{
    if (const std::optional<QFont> chosen = userInteraction().chooseFont(font.toQFont())) {
        font.setFromQFont(*chosen);
        updateFontSamples();
    }
}

void TVARazeraExpertForm::moveFields(TEnhancedListbox *from, TEnhancedListbox *to, bool all)
{
    if (all)
        from->selectAll();
    to->moveSelectedFrom(from, -1);
}

// Returning true keeps the event from the list's own handling. Drags from anywhere but the two
// field lists are refused, including those from other programs, whose source is null.
bool TVARazeraExpertForm::dropOnList(TEnhancedListbox *target, QEvent *event)
{
    auto *drop = static_cast<QDropEvent *>(event);
    auto *source = qobject_cast<TEnhancedListbox *>(drop->source());
    if (source != m_availList && source != m_usedList) {
        drop->ignore();
        return true;
    }
    if (event->type() != QEvent::Drop) {
        drop->acceptProposedAction();
        return false;
    }
    // Below the last item the row is -1. Within one list that becomes the item count, so with
    // three fields the target is 3; between lists -1 is passed on, as moveFields does.
    const int row = target->indexAt(drop->position().toPoint()).row();
    if (source == target)
        target->moveSelectedTo(row < 0 ? target->count() : row);
    else
        target->moveSelectedFrom(source, row);
    // The fields have already been moved. Reporting IgnoreAction stops the source list from
    // treating the drag as a move and removing its selected items itself.
    drop->setDropAction(Qt::IgnoreAction);
    drop->accept();
    return true;
}

bool TVARazeraExpertForm::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::DragEnter || event->type() == QEvent::DragMove || event->type() == QEvent::Drop) {
        // Item views receive drag events on their viewport, so that is the object to compare with,
        // not the list.
        for (TEnhancedListbox *list : {m_availList, m_usedList})
            if (watched == list->viewport())
                return dropOnList(list, event);
    }
    if (event->type() == QEvent::KeyPress && (watched == m_columnEdit || watched == m_spacingEdit)) {
        auto *key = static_cast<QKeyEvent *>(event);
        const QString text = key->text();
        // Keys without text, such as the arrows, and Ctrl shortcuts pass through, so moving,
        // copying and pasting still work. Pasted text is therefore not checked here.
        if (text.isEmpty() || key->key() == Qt::Key_Backspace || key->modifiers() & Qt::ControlModifier)
            return false;
        const QChar c = text.at(0);
        // Only 1 to 9 can be typed as a column count; 0 and letters are swallowed. Control
        // characters below 32, such as Enter, still get through.
        if (watched == m_columnEdit)
            return !(c >= QLatin1Char('1') && c <= QLatin1Char('9')) && !c.isNull() && c.unicode() >= 32;
        if (c.isDigit() || c == decimalSeparator() || c.unicode() < 32)
            return false;
        // Either mark is entered as the locale's separator: where that is a comma, typing "."
        // inserts ",". The original key is then swallowed, or both characters would appear.
        if (c == QLatin1Char('.') || c == QLatin1Char(',')) {
            m_spacingEdit->insert(QString(decimalSeparator()));
        }
        return true;
    }
    return QDialog::eventFilter(watched, event);
}
