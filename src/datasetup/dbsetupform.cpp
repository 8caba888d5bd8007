#include "dbsetupform.h"

#include "datapreview.h"
#include "datasetlines.h"
#include "dbopenform.h"
#include "fieldobjects.h"
#include "setupbutton.h"
#include "fieldpropertyform.h"
#include "hostqueryeditor.h"
#include "querydialoghooks.h"
#include "reportdatasets.h"
#include "tabledialog.h"

#include "designer/engine/qrepdesigner.h"

#include "core/propertyaccess.h"
#include "data/datasource.h"
#include "data/field.h"
#include "data/query.h"
#include "data/table.h"
#include "elements/designquickreport.h"
#include "elements/designtextelements.h"
#include "platform/userinteraction.h"
#include "reportfile/componentnames.h"
#include "reportfile/datasetcreation.h"
#include "reportfile/messagecatalogue.h"
#include "reportfile/qrdwquery.h"
#include "reportfile/wizquery.h"
#include "widgets/language.h"

#include <QComboBox>
#include <QFileInfo>
#include <QFontDatabase>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QMouseEvent>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Read by property name, so tables and queries are handled alike without a cast.
QString databaseOf(const TDataSet *dataset)
{
    return GetStrProperty(dataset, QStringLiteral("DatabaseName"));
}

} // namespace

// m_chooser is created once and lives as long as this dialog, so the alias picked for one table is
// offered again for the next.
TDBSetupForm::TDBSetupForm(TQRepDesigner &designer, QWidget *parent)
    : QDialog(parent), m_designer(designer), m_chooser(new TDBOpenForm(this))
{
    setObjectName(QStringLiteral("DBSetupForm"));
    setWindowTitle(QStringLiteral("Datasets"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint);

    auto *mainGroup = new QGroupBox(QStringLiteral("Main report table"), this);
    mainGroup->setObjectName(QStringLiteral("GroupBox1"));
    m_main = new QComboBox(mainGroup);
    m_main->setObjectName(QStringLiteral("MainDSComboBox"));
    (new QVBoxLayout(mainGroup))->addWidget(m_main);

    auto *available = new QGroupBox(QStringLiteral("Available"), this);
    available->setObjectName(QStringLiteral("GroupBox2"));
    m_list = new QListWidget(available);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    // DatasetListLine aligns with blanks, which needs characters of equal width; the style hint
    // asks for such a font when the named one is missing.
    QFont fixed(QStringLiteral("Courier New"));
    fixed.setStyleHint(QFont::TypeWriter);
    m_list->setFont(fixed);
    // Mouse presses in an item view arrive at its viewport, so the filter for the right button has
    // to sit there.
    m_list->viewport()->installEventFilter(this);
    auto *properties = SetupButton(QStringLiteral("Properties"), QStringLiteral("PropertyButton"), available);
    auto *fields = SetupButton(QStringLiteral("Fields"), QStringLiteral("FieldButton"), available);
    auto *newTable = SetupButton(QStringLiteral("New table"), QStringLiteral("NewTableButton"), available);
    m_newQuery = SetupButton(QStringLiteral("New query"), QStringLiteral("NewQueryButton"), available);
    auto *remove = SetupButton(QStringLiteral("Delete"), QStringLiteral("DeleteButton"), available);
    auto *preview = SetupButton(QStringLiteral("Pre&view"), QStringLiteral("PreviewButton"), available);
    auto *buttons = new QHBoxLayout;
    for (QPushButton *b : {properties, fields, newTable, m_newQuery, remove, preview})
        buttons->addWidget(b);
    auto *availableLayout = new QVBoxLayout(available);
    availableLayout->addWidget(m_list, 1);
    availableLayout->addLayout(buttons);

    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    auto *bottom = new QHBoxLayout;
    bottom->addStretch(1);
    bottom->addWidget(ok);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(mainGroup);
    layout->addWidget(available, 1);
    layout->addLayout(bottom);
    resize(640, 360);

    connect(properties, &QPushButton::clicked, this, &TDBSetupForm::editProperties);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TDBSetupForm::editProperties);
    connect(fields, &QPushButton::clicked, this, &TDBSetupForm::editFields);
    connect(newTable, &QPushButton::clicked, this, &TDBSetupForm::addTable);
    connect(m_newQuery, &QPushButton::clicked, this, &TDBSetupForm::newQuery);
    connect(remove, &QPushButton::clicked, this, &TDBSetupForm::deleteSelected);
    connect(preview, &QPushButton::clicked, this, &TDBSetupForm::previewSelected);
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);

    applyLanguage(this, objectName());

    if (!designer.allowSQLEdit())
        m_newQuery->hide();
    m_main->addItem(RuntimeText(designer.catalogue(), QStringLiteral("None"), QStringLiteral("(NONE)")));
    m_main->setCurrentIndex(0);
    const TDataSet *mainDataset = designer.report() ? designer.report()->dataSet() : nullptr;
    for (TDataSource *source : ListedDataSources(designer)) {
        m_sources.append(source);
        m_list->addItem(DatasetListLine(designer, source->dataSet()));
        m_main->addItem(source->dataSet()->name());
        // If several sources point at the main dataset, only the one FindDataSourceOf returns is
        // preselected.
        if (mainDataset && source->dataSet() == mainDataset && FindDataSourceOf(mainDataset) == source)
            m_main->setCurrentIndex(m_main->count() - 1);
    }
    if (!m_sources.isEmpty())
        m_list->setCurrentRow(0);
}

int TDBSetupForm::selectedRow() const
{
    const int row = m_list->currentRow();
    return row >= 0 && row < m_sources.size() ? row : -1;
}

// Marks the designer and this dialog together.
void TDBSetupForm::markModified()
{
    m_designer.SetModified(true);
    m_changed = true;
}

void TDBSetupForm::addEntry(TDataSource *source)
{
    m_sources.append(source);
    m_list->addItem(DatasetListLine(m_designer, source->dataSet()));
    m_list->setCurrentRow(m_list->count() - 1);
    m_main->addItem(source->dataSet()->name());
    // A count of 2 is "(NONE)" and the entry just added, so the first dataset becomes the main
    // one. With a second dataset the count is 3 and the choice stays as it is.
    if (m_main->count() == 2 && m_main->currentIndex() == 0)
        m_main->setCurrentIndex(1);
    m_designer.setCurrentDatabaseName(databaseOf(source->dataSet()));
}

// Rewrites the texts after an edit, which may have renamed the dataset or moved it to another
// database. A source left without a dataset keeps its old line.
void TDBSetupForm::refreshLine(int row)
{
    TDataSet *dataset = m_sources[row]->dataSet();
    if (!dataset)
        return;
    m_main->setItemText(row + 1, dataset->name());
    m_list->item(row)->setText(DatasetListLine(m_designer, dataset));
    m_designer.setCurrentDatabaseName(databaseOf(dataset));
    m_list->setCurrentRow(row);
}

void TDBSetupForm::addTable()
{
    if (m_designer.queriesOnlyInDBSetup()) {
        addWizardQueryInstead();
        return;
    }
    m_chooser->PrepareForDesigner(m_designer);
    if (m_chooser->exec() != QDialog::Accepted)
        return;
    const QString tableName = m_chooser->chosenTableName();
    const QString databaseName = m_chooser->chosenDatabaseName();
    // The table is tried before anything of the report changes, so a table that cannot
    // be opened leaves no trace and no undo step.
    {
        TDBISAMTable probe;
        // In the report's session: that is where the program's own database is known.
        if (!m_designer.sessionName().isEmpty())
            probe.setSessionName(m_designer.sessionName());
        probe.setDatabaseName(databaseName.isEmpty() ? m_designer.currentDatabaseName() : databaseName);
        probe.setTableName(tableName);
        if (!TryOpen(probe).isEmpty()) {
            ShowRuntimeMessage(m_designer.catalogue(), QStringLiteral("Error opening database"), tableName);
            return;
        }
    }
    markModified();
    const QString name = DefaultDatasetName(m_designer.catalogue(), m_designer.owner(), tableName);
    TDBISAMTable *table = CreateTableDataset(m_designer, name, databaseName, true, tableName);
    if (!table)
        return;
    auto *source = new TDataSource(m_designer.owner());
    source->setDataSet(table);
    addEntry(source);
}

// The source and its query are created first, because the dialog works on an existing query.
// Without confirmation the query and then the source are freed; the source belongs to the report's
// form and would otherwise stay there.
void TDBSetupForm::addWizardQueryInstead()
{
    auto *source = new TDataSource(m_designer.owner());
    source->setDataSet(CreateWizardQuery(m_designer, QString(), m_designer.defaultDatabaseName()));
    if (!runQueryHook(true, source, QString())) {
        FreeDatasetWithFields(source->dataSet());
        delete source;
        return;
    }
    markModified();
    addEntry(source);
}

// The host's editor gets the new query first, and the query dialog runs only when there is no such
// editor. Anything but a confirmed edit discards both query and source, and the report is marked
// only after confirmation.
void TDBSetupForm::newQuery()
{
    auto *source = new TDataSource(m_designer.owner());
    TQRDWQuery *query = CreateQueryDataset(m_designer, QString(), m_designer.defaultDatabaseName());
    source->setDataSet(query);
    bool confirmed = false;
    switch (EditInHostEditor(m_designer, query)) {
    case HostQueryEdit::NoEditor:
        confirmed = runQueryHook(true, source, QStringLiteral("Query"));
        break;
    case HostQueryEdit::Edited:
        confirmed = source->dataSet() != nullptr;
        break;
    case HostQueryEdit::Cancelled:
    case HostQueryEdit::Failed:
        break;
    }
    if (!confirmed) {
        FreeDatasetWithFields(source->dataSet());
        delete source;
        return;
    }
    // The host's editor leaves the report alone: a query it confirmed is a change of the
    // report like one confirmed in the query dialog.
    markModified();
    ReapplyFieldDisplayLabels(m_designer, *source->dataSet());
    addEntry(source);
}

// Picks one of four hooks by the dataset's class and isNew: a TWizQuery with isNew false goes to
// editWizardQuery. An unset hook, an exception or a source left without a dataset counts as not
// confirmed.
bool TDBSetupForm::runQueryHook(bool isNew, TDataSource *source, const QString &caption)
{
    const QueryDialogHooks &hooks = queryDialogHooks();
    const bool wizard = qobject_cast<TWizQuery *>(source->dataSet()) != nullptr;
    const auto &hook = wizard ? (isNew ? hooks.newWizardQuery : hooks.editWizardQuery)
                              : (isNew ? hooks.newTypedQuery : hooks.editTypedQuery);
    if (!hook) {
        userInteraction().showInformation(QStringLiteral("The query dialogs are not available yet."));
        return false;
    }
    QueryDialogRequest request;
    request.parent = this;
    request.designer = &m_designer;
    request.source = source;
    request.caption = caption;
    request.tableChooser = m_chooser;
    try {
        // The dataset is asked for after the call, because the hook receives the source and may
        // change what it points to.
        return hook(request) && source->dataSet();
    } catch (const std::exception &error) {
        userInteraction().showError(QString::fromStdString(error.what()));
        return false;
    }
}

void TDBSetupForm::deleteSelected()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // Row 0 is item 1 of m_main. While that item is chosen the dataset cannot be deleted; another
    // main table has to be picked first.
    if (m_main->currentIndex() == row + 1) {
        ShowRuntimeMessage(m_designer.catalogue(), QStringLiteral("ErrorDeleteMainDatabase"));
        return;
    }
    const QString question = RuntimeText(m_designer.catalogue(), QStringLiteral("DeleteDatabaseConfirmation"),
                                         QStringLiteral("If you delete this table, all report elements using it "
                                                        "will become invalid. Continue?"));
    if (userInteraction().message(UserInteraction::Kind::Confirmation, question, UserInteraction::Buttons::OkCancel) !=
        UserInteraction::Answer::Ok)
        return;
    markModified();
    TDataSource *source = m_sources[row];
    if (!OwnedByReport(m_designer, source))
        return;
    // All three lists drop the entry while the source still exists, and RemoveDataset comes last,
    // so no list is left referring to a removed source. takeItem only hands the item over, hence
    // the delete.
    m_sources.removeAt(row);
    m_main->removeItem(row + 1);
    delete m_list->takeItem(row);
    RemoveDataset(m_designer, source);
}

// Queries go to the host's editor or the query dialog, other datasets to EditTableDataset. The
// line is refreshed on every outcome, since even a failed edit may have changed something.
void TDBSetupForm::editProperties()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    TDataSource *source = m_sources[row];
    const QString caption = m_list->item(row)->text();
    if (auto *query = qobject_cast<TDBISAMQuery *>(source->dataSet())) {
        switch (EditInHostEditor(m_designer, query)) {
        case HostQueryEdit::NoEditor:
            if (runQueryHook(false, source, caption))
                markModified();
            break;
        case HostQueryEdit::Edited:
        case HostQueryEdit::Failed:
            // The host changed the query itself (a failed edit perhaps in part).
            markModified();
            if (source->dataSet())
                ReapplyFieldDisplayLabels(m_designer, *source->dataSet());
            break;
        case HostQueryEdit::Cancelled:
            break;
        }
    } else {
        try {
            if (EditTableDataset(this, m_designer, source, m_sources, caption))
                m_changed = true;
        } catch (const std::exception &error) {
            userInteraction().showError(QString::fromStdString(error.what()));
        }
    }
    refreshLine(row);
}

void TDBSetupForm::editFields()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    TDataSource *source = m_sources[row];
    TDataSet *dataset = source->dataSet();
    // A closed dataset gets its field objects refreshed and is then opened if possible. A failure
    // to open is not reported and does not stop the field dialog.
    if (!dataset->active()) {
        RefreshFieldObjects(m_designer, *dataset);
        TryOpen(*dataset);
    }
    markModified();
    EditDatasetFields(this, m_designer, dataset, m_sources, OwnedByReport(m_designer, source));
    refreshLine(row);
}

void TDBSetupForm::previewSelected()
{
    const int row = selectedRow();
    if (row >= 0)
        ShowDataPreview(this, m_sources[row]->dataSet());
}

// The press is consumed before the list handles it, so a right click does not move the selection
// to the row under the pointer; the preview shows the row that was already current.
bool TDBSetupForm::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_list->viewport() && event->type() == QEvent::MouseButtonPress &&
        static_cast<QMouseEvent *>(event)->button() == Qt::RightButton) {
        previewSelected();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TDBSetupForm::finish()
{
    if (TDesignQuickReport *report = m_designer.report()) {
        const int chosen = m_main->currentIndex();
        // Item 1 stands for m_sources[0]; item 0, "(NONE)", gives a null main dataset.
        TDataSet *main = chosen > 0 && chosen <= m_sources.size() ? m_sources[chosen - 1]->dataSet() : nullptr;
        if (report->dataSet() != main) {
            // One undo step with the change that made the choice (the first table added
            // becomes the main one); a choice alone is a step of its own.
            if (!m_changed)
                markModified();
            report->setDataSet(main);
        }
    }
    Component *form = m_designer.owner();
    if (!form)
        return;
    // Runs over the whole form, not just the listed sources, and even when nothing changed. Each
    // dataset gets the forwarder, and bound text elements take their field's current label as
    // caption; an element whose field is not found keeps its caption.
    for (Component *c : form->components()) {
        if (auto *dataset = qobject_cast<TDataSet *>(c))
            m_designer.installCalcFieldsForwarder(dataset);
        if (auto *element = qobject_cast<TVARazeraDBText *>(c); element && element->dataSet())
            if (TField *field = element->dataSet()->findField(element->dataField()))
                element->setCaption(field->displayLabel());
    }
}

// The result of exec is ignored, as edits were applied while the dialog was open and finish has to
// run however it was closed. The changed state is read after finish, which may still set it.
bool editDatasets(QWidget *parent, TQRepDesigner &designer)
{
    TDBSetupForm dialog(designer, parent);
    dialog.exec();
    dialog.finish();
    if (dialog.datasetsChanged())
        designer.RefreshDatafieldWindow();
    return dialog.datasetsChanged();
}
