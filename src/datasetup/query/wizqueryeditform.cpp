/*
 * Shows a wizard query on up to five tabs and writes the user's choices back on confirmation.
 * RunSQLWizard opens the dialog, whose constructor builds the pages and loads the query into them;
 * choices() reads the widgets back into a WizardChoices, and storeInto() puts that into a query, a
 * temporary one for the SQL and preview pages or the real one at the end. Editing the table or
 * database only sets m_tableChanged; the fields are read at the next page change. m_loading is set
 * while code fills the widgets, so that their signals do not count as the user's changes.
 */
#include "wizqueryeditform.h"

#include "querydialogvalues.h"
#include "okcancelbuttons.h"
#include "querypreviewview.h"
#include "tablechooserhook.h"

#include "designer/engine/qrepdesigner.h"
#include "reportfile/datasetcreation.h"
#include "reportfile/messagecatalogue.h"
#include "reportfile/tablelists.h"
#include "reportfile/wizquery.h"

#include "data/field.h"
#include "data/session.h"
#include "data/table.h"
#include "widgets/language.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QVBoxLayout>

#include <exception>

namespace {
// Each caption has a different access key (1 to 3, then A, D, S, E, C and N), so that Alt reaches
// every control of the page directly.
const char *const kSortCaptions[][3] = {
    {"&1. Index Field:", "&Ascending", "&Descending"},
    {"&2. Index Field:", "A&scending", "D&escending"},
    {"&3. Index Field:", "As&cending", "Desce&nding"},
};
}

TWizQueryEditForm::TWizQueryEditForm(TQRepDesigner &designer, TWizQuery &query, const WizardPages &pages,
                                     bool showEditButton, QWidget *parent)
    : QDialog(parent), m_designer(designer), m_query(query), m_pages(pages)
{
    setObjectName(QStringLiteral("WizQueryEditForm"));
    setWindowTitle(QStringLiteral("SQL Wizard"));
    setSizeGripEnabled(true);

    m_notebook = new QTabWidget(this);
    m_notebook->setObjectName(QStringLiteral("PageControl1"));
    m_tablePage = buildTablePage();
    m_sortPage = buildSortPage();
    m_filterPage = buildFilterPage();
    m_sqlPage = buildSqlPage();
    m_previewPage = buildPreviewPage();
    const std::pair<QWidget *, bool> shown[] = {{m_tablePage, pages.table}, {m_sortPage, pages.sortOrder},
                                               {m_filterPage, pages.filtering}, {m_sqlPage, pages.viewSql},
                                               {m_previewPage, pages.previewData}};
    const char *const titles[] = {"Table", "Sort order", "Filtering", "View SQL", "Preview data"};
    // A page that is not shown is built all the same, because loading the query and choices() use
    // the widgets of every page.
    for (int i = 0; i < 5; ++i)
        if (shown[i].second)
            m_notebook->addTab(shown[i].first, QString::fromLatin1(titles[i]));
        else
            shown[i].first->hide();

    if (!showEditButton) {
        m_sqlEdit->hide();
    }

    QDialogButtonBox *buttons = MakeOkCancelButtons(this);

    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_notebook, 1);
    layout->addWidget(buttons);
    resize(600, 440);
    applyLanguage(this, QStringLiteral("WizQueryEditForm"));

    // A list of available databases set in the designer replaces the session's list; the two are
    // not merged.
    QStringList databases = LoaderSession(designer)->databaseNames();
    if (!designer.availableDatabaseNames()->isEmpty())
        databases = designer.availableDatabaseNames()->lines();
    m_database->addItems(databases);
    m_search->setEnabled(bool(queryTableChooser()));

    // Comes after the database list is filled: adding items to an empty box selects the first one,
    // and loadQuery then puts the query's own database in its place.
    loadQuery();
    // The default database steps in only when the query names none. As this follows loadQuery,
    // which clears m_modified, the dialog then counts as modified and OK stores the default even
    // if the user edits nothing.
    if (!designer.defaultDatabaseName().isEmpty() && m_database->currentText().isEmpty()) {
        m_database->setCurrentText(designer.defaultDatabaseName());
        databaseChanged();
    }
    if (designer.defaultDatabaseOnly())
        m_database->setEnabled(false);

    // Connected last: adding the first tab already emits currentChanged, and pageChanged needs the
    // loaded query.
    connect(m_notebook, &QTabWidget::currentChanged, this, &TWizQueryEditForm::pageChanged);
}

// The dataset that loadTable created for reading the fields belongs to the dialog and goes with
// it.
TWizQueryEditForm::~TWizQueryEditForm()
{
    if (m_fieldTable)
        FreeDatasetWithFields(m_fieldTable);
}

QWidget *TWizQueryEditForm::buildTablePage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("TablePage"));
    auto *grid = new QGridLayout(page);
    auto addRow = [&](int row, const char *caption, QWidget *field) {
        auto *label = new QLabel(QString::fromLatin1(caption), page);
        label->setObjectName(QStringLiteral("TableLabel%1").arg(row + 1));
        label->setBuddy(field);
        grid->addWidget(label, row, 0);
        grid->addWidget(field, row, 1);
    };
    m_name = new QLineEdit(page);
    m_name->setObjectName(QStringLiteral("NameEdit"));
    m_database = new QComboBox(page);
    m_database->setObjectName(QStringLiteral("DatabaseComboBox"));
    // Editable, so that a directory or a name outside the list can be typed; NoInsert keeps Enter
    // from adding the typed text to the list.
    m_database->setEditable(true);
    m_database->setInsertPolicy(QComboBox::NoInsert);
    m_table = new QComboBox(page);
    m_table->setObjectName(QStringLiteral("TableNameComboBox"));
    m_table->setEditable(true);
    m_table->setInsertPolicy(QComboBox::NoInsert);
    m_search = new QPushButton(QStringLiteral("Search..."), page);
    m_search->setObjectName(QStringLiteral("TableSearchButton"));
    addRow(0, "Name:", m_name);
    addRow(1, "Database or Directory:", m_database);
    addRow(2, "Table name:", m_table);
    grid->addWidget(m_search, 3, 1, Qt::AlignLeft);
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(4, 1);

    connect(m_name, &QLineEdit::textEdited, this, &TWizQueryEditForm::changed);
    // currentTextChanged also fires when code sets the text, unlike textEdited above, hence the
    // test of m_loading here and for the table box.
    connect(m_database, &QComboBox::currentTextChanged, this, [this] {
        if (!m_loading)
            databaseChanged();
    });
    connect(m_table, &QComboBox::currentTextChanged, this, [this] {
        if (m_loading)
            return;
        // The fields are not read yet, as the name may be half typed; pageChanged does it when the
        // user leaves the page.
        m_tableChanged = true;
        changed();
    });
    connect(m_search, &QPushButton::clicked, this, &TWizQueryEditForm::searchTable);
    return page;
}

QWidget *TWizQueryEditForm::buildSortPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("SortPage"));
    auto *grid = new QGridLayout(page);
    auto *intro = new QLabel(QStringLiteral("Please select the data fields to be used for sorting the data:"), page);
    intro->setObjectName(QStringLiteral("SortLabel"));
    intro->setWordWrap(true);
    grid->addWidget(intro, 0, 0, 1, 4);
    for (int n = 0; n < WizardChoices::kSortRows; ++n) {
        SortWidgets &w = m_sort[n];
        auto *label = new QLabel(QString::fromLatin1(kSortCaptions[n][0]), page);
        label->setObjectName(QStringLiteral("SortLabel%1").arg(n + 1));
        w.field = new QComboBox(page);
        w.field->setObjectName(QStringLiteral("SortFieldComboBox%1").arg(n + 1));
        label->setBuddy(w.field);
        // Each row's pair of buttons is a group of its own.
        auto *pair = new QWidget(page);
        auto *pairLayout = new QHBoxLayout(pair);
        pairLayout->setContentsMargins(0, 0, 0, 0);
        w.ascending = new QRadioButton(QString::fromLatin1(kSortCaptions[n][1]), pair);
        w.ascending->setObjectName(QStringLiteral("AscendingRadioButton%1").arg(n + 1));
        w.ascending->setChecked(true);
        w.descending = new QRadioButton(QString::fromLatin1(kSortCaptions[n][2]), pair);
        w.descending->setObjectName(QStringLiteral("DescendingRadioButton%1").arg(n + 1));
        pairLayout->addWidget(w.ascending);
        pairLayout->addWidget(w.descending);
        grid->addWidget(label, n + 1, 0);
        grid->addWidget(w.field, n + 1, 1);
        grid->addWidget(pair, n + 1, 2);
        // activated and clicked come from the user alone, so filling the rows in code does not
        // mark the query as modified.
        connect(w.field, &QComboBox::activated, this, &TWizQueryEditForm::changed);
        connect(w.ascending, &QRadioButton::clicked, this, &TWizQueryEditForm::changed);
        connect(w.descending, &QRadioButton::clicked, this, &TWizQueryEditForm::changed);
    }
    grid->setColumnStretch(1, 1);
    grid->setRowStretch(WizardChoices::kSortRows + 1, 1);
    return page;
}

QWidget *TWizQueryEditForm::buildFilterPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("FilterPage"));
    auto *layout = new QVBoxLayout(page);
    auto *intro = new QLabel(QStringLiteral("Please choose filter criteria if you don't want to execute the report "
                                            "on all available data records:"), page);
    intro->setObjectName(QStringLiteral("FilterLabel"));
    intro->setWordWrap(true);
    layout->addWidget(intro);

    auto *scroll = new QScrollArea(page);
    scroll->setObjectName(QStringLiteral("ScrollBox1"));
    scroll->setWidgetResizable(true);
    auto *rows = new QWidget;
    auto *grid = new QGridLayout(rows);
    const char *const headings[] = {"Field Name:", "Comparison:", "Value:"};
    for (int c = 0; c < 3; ++c) {
        auto *heading = new QLabel(QString::fromLatin1(headings[c]), rows);
        heading->setObjectName(QStringLiteral("HeadingLabel%1").arg(c + 1));
        heading->setStyleSheet(QStringLiteral("background: navy; color: white; font-weight: bold; padding: 2px;"));
        grid->addWidget(heading, 0, c + 1);
    }
    const QStringList comparisons = WizardComparisons::texts();
    for (int k = 0; k < WizardChoices::kConditionRows; ++k) {
        ConditionWidgets &w = m_rows[k];
        // The first condition has nothing above it to join, so its row has no AND/OR box;
        // showConditions and choices test the pointer for that reason.
        if (k > 0) {
            w.join = new QComboBox(rows);
            w.join->setObjectName(QStringLiteral("BoolOpComboBox%1").arg(k));
            w.join->addItems({QStringLiteral("AND"), QStringLiteral("OR")});
            grid->addWidget(w.join, k + 1, 0);
            connect(w.join, &QComboBox::activated, this, &TWizQueryEditForm::changed);
        }
        w.field = new QComboBox(rows);
        w.field->setObjectName(QStringLiteral("FieldComboBox%1").arg(k + 1));
        w.comparison = new QComboBox(rows);
        w.comparison->setObjectName(QStringLiteral("CompComboBox%1").arg(k + 1));
        w.comparison->addItems(comparisons);
        w.comparison->setCurrentIndex(-1);
        w.value = new QLineEdit(rows);
        w.value->setObjectName(QStringLiteral("ValueEdit%1").arg(k + 1));
        w.value->setMaxLength(255);
        grid->addWidget(w.field, k + 1, 1);
        grid->addWidget(w.comparison, k + 1, 2);
        grid->addWidget(w.value, k + 1, 3);
        // A changed field can open or close a row, so the rows are packed again. With three
        // conditions, clearing the second moves the third up with its comparison, value and
        // joining choice, and leaves row 3 as the next free one.
        connect(w.field, &QComboBox::activated, this, [this] {
            changed();
            refreshRows();
        });
        connect(w.comparison, &QComboBox::activated, this, &TWizQueryEditForm::changed);
        connect(w.value, &QLineEdit::textEdited, this, &TWizQueryEditForm::changed);
    }
    grid->setColumnStretch(1, 2);
    grid->setColumnStretch(2, 2);
    grid->setColumnStretch(3, 3);
    grid->setRowStretch(WizardChoices::kConditionRows + 1, 1);
    scroll->setWidget(rows);
    layout->addWidget(scroll, 1);
    return page;
}

QWidget *TWizQueryEditForm::buildSqlPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("SQLPage"));
    auto *layout = new QVBoxLayout(page);
    m_sqlMemo = new QPlainTextEdit(page);
    m_sqlMemo->setObjectName(QStringLiteral("SQLMemo"));
    m_sqlMemo->setReadOnly(true);
    m_sqlMemo->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_sqlMemo->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_sqlEdit = new QPushButton(QStringLiteral("Edit"), page);
    m_sqlEdit->setObjectName(QStringLiteral("SQLEditButton"));
    m_sqlEdit->setToolTip(QStringLiteral("Turns the query into one typed as SQL"));
    layout->addWidget(m_sqlMemo, 1);
    layout->addWidget(m_sqlEdit, 0, Qt::AlignLeft);
    // m_modified is set because RunSQLWizard stores nothing for an unmodified dialog, and the
    // query that is to be turned into a typed one should hold the SQL of the current choices.
    connect(m_sqlEdit, &QPushButton::clicked, this, [this] {
        m_modified = true;
        done(SwitchKind);
    });
    return page;
}

QWidget *TWizQueryEditForm::buildPreviewPage()
{
    auto *page = new QWidget;
    page->setObjectName(QStringLiteral("PreviewPage"));
    auto *layout = new QVBoxLayout(page);
    m_preview = new QueryPreviewView(page);
    layout->addWidget(m_preview);
    return page;
}

// Gives -1 for a page that m_pages leaves out, since it was never added as a tab.
int TWizQueryEditForm::pageIndex(QWidget *page) const
{
    return m_notebook->indexOf(page);
}

void TWizQueryEditForm::changed()
{
    if (!m_loading)
        m_modified = true;
}

// Selects the entry whose data is the field name, without regard to case; the visible text may be
// a display label and is not compared. Entry 0 is the blank one that loadTable puts first, so an
// empty name selects it and the search starts at 1. With the entries blank, Room and Persons,
// "persons" gives index 2.
void TWizQueryEditForm::selectData(QComboBox *box, const QString &fieldName)
{
    int index = fieldName.isEmpty() ? 0 : -1;
    for (int i = 1; i < box->count() && index < 0; ++i)
        if (box->itemData(i).toString().compare(fieldName, Qt::CaseInsensitive) == 0)
            index = i;
    if (index < 0) {
        // A field the table no longer has keeps its stored name.
        box->addItem(fieldName, fieldName);
        index = box->count() - 1;
    }
    box->setCurrentIndex(index);
}

// The order matters. The database comes first, so that databaseChanged can list its tables; then
// the table name, so that loadTable can fill the field boxes. The query's sort fields and
// conditions come after that, because loadTable empties the rows. m_modified is cleared last,
// since databaseChanged sets it on the way.
void TWizQueryEditForm::loadQuery()
{
    m_loading = true;
    // Kept apart from the boxes, whose text may later become the default database; storeInto uses
    // these when the Table page is not shown.
    m_rememberedTable = m_query.tableName();
    m_rememberedDatabase = m_query.databaseName();
    m_database->setCurrentText(m_query.databaseName());
    m_name->setText(m_query.name());
    m_loading = false;
    databaseChanged();
    m_loading = true;
    m_table->setCurrentText(m_query.tableName());
    m_loading = false;
    m_tableChanged = true;
    loadTable();
    showChoices(WizardChoices::of(m_query));
    m_modified = false;
}

void TWizQueryEditForm::showChoices(const WizardChoices &choices)
{
    m_loading = true;
    for (int n = 0; n < WizardChoices::kSortRows; ++n) {
        selectData(m_sort[n].field, choices.sort[n].field);
        (choices.sort[n].descending ? m_sort[n].descending : m_sort[n].ascending)->setChecked(true);
    }
    m_loading = false;
    showConditions(choices);
}

// Takes its own copy because packing rearranges the rows. The used rows are fully enabled, the
// first free row offers only its field and joining box, and the rest are disabled. With two
// conditions, used is 2: rows 1 and 2 are open, row 3 takes a field, rows 4 to 10 are grey. With
// all ten used, every row is open.
void TWizQueryEditForm::showConditions(WizardChoices choices)
{
    choices.packConditions();
    m_loading = true;
    const int used = choices.usedConditionRows();
    for (int k = 0; k < WizardChoices::kConditionRows; ++k) {
        ConditionWidgets &w = m_rows[k];
        const WizardChoices::ConditionRow &row = choices.conditions[k];
        selectData(w.field, row.field);
        // An unused row shows no comparison at all, whatever the choices hold for it.
        w.comparison->setCurrentIndex(row.field.isEmpty() ? -1 : row.comparison);
        w.value->setText(row.value);
        const bool isUsed = k < used;
        w.comparison->setEnabled(isUsed);
        w.value->setEnabled(isUsed);
        w.field->setEnabled(k <= used);
        if (w.join) {
            w.join->setEnabled(k <= used);
            w.join->setCurrentIndex(row.orJoin ? 1 : 0);
        }
    }
    m_loading = false;
}

// Reads the current state of all pages, shown or not. Fields are taken from the entry's data,
// which is the field name, and not from the label the user sees. An unselected comparison comes
// out as -1.
WizardChoices TWizQueryEditForm::choices() const
{
    WizardChoices c;
    c.name = m_name->text();
    c.databaseName = m_database->currentText();
    c.tableName = m_table->currentText();
    for (int n = 0; n < WizardChoices::kSortRows; ++n) {
        c.sort[n].field = m_sort[n].field->currentData().toString();
        c.sort[n].descending = m_sort[n].descending->isChecked();
    }
    for (int k = 0; k < WizardChoices::kConditionRows; ++k) {
        const ConditionWidgets &w = m_rows[k];
        c.conditions[k].field = w.field->currentData().toString();
        c.conditions[k].comparison = w.comparison->currentIndex();
        c.conditions[k].value = w.value->text();
        c.conditions[k].orJoin = w.join && w.join->currentIndex() == 1;
    }
    return c;
}

// Sends the rows through a WizardChoices and back, which packs them and sets anew what is enabled.
void TWizQueryEditForm::refreshRows()
{
    showConditions(choices());
}

// Reads the fields of the chosen table into the sort and condition boxes and empties all rows.
// False, after a message, when the table can not be read; m_tableChanged then stays set, so the
// next page change tries again, and the boxes and m_fieldTypes keep what they held.
bool TWizQueryEditForm::loadTable()
{
    // No table is not an error. m_tableChanged stays set, so the fields are read once a name has
    // been entered.
    if (m_table->currentText().isEmpty())
        return true;
    if (m_fieldTable)
        FreeDatasetWithFields(m_fieldTable);
    m_fieldTable = CreateTableDataset(m_designer, QString(), m_database->currentText(), false, m_table->currentText());
    try {
        m_fieldTable->updateFieldDefs();
        ApplyFieldDisplayLabels(*m_fieldTable, m_designer.fieldDisplayLabels());
    } catch (const std::exception &) {
        FreeDatasetWithFields(m_fieldTable);
        m_designer.showMessage(QStringLiteral("Error opening database"), m_table->currentText());
        return false;
    }
    // Cleared only now that the field definitions have been read.
    m_tableChanged = false;
    m_fieldTypes.clear();
    QList<std::pair<QString, QString>> items;   // label, name
    for (TField *field : m_fieldTable->fields()) {
        const QString label = field->displayLabel().isEmpty() ? field->fieldName() : field->displayLabel();
        items.append({label, field->fieldName()});
        // Keyed in lower case, as StoreWizardChoices expects; a field missing here would be
        // treated as a string when the conditions are built.
        m_fieldTypes.insert(field->fieldName().toLower(), quint8(field->dataType()));
    }
    m_loading = true;
    auto fill = [&](QComboBox *box) {
        box->clear();
        // The blank entry means "not used" and must stay at index 0, where selectData looks for
        // it.
        box->addItem(QString(), QString());
        for (const auto &[label, name] : items)
            box->addItem(label, name);
    };
    for (SortWidgets &w : m_sort)
        fill(w.field);
    for (ConditionWidgets &w : m_rows)
        fill(w.field);
    m_loading = false;
    // Another table's fields mean nothing here: the rows start empty.
    showChoices(WizardChoices());
    return true;
}

// Refills the table list for the database text. A name the session knows, in any case, is listed
// through the session; any other text is taken as a directory and its table files are listed. For
// the editable box this runs at each change of the text, so also while a path is being typed.
void TWizQueryEditForm::databaseChanged()
{
    changed();
    m_tableChanged = true;
    QStringList tables;
    const QStringList allowed = m_designer.availableTableNames()->lines();
    const QString text = m_database->currentText();
    bool listed = false;
    for (const QString &name : LoaderSession(m_designer)->databaseNames())
        listed = listed || name.compare(text, Qt::CaseInsensitive) == 0;
    if (listed)
        ListDatabaseTables(LoaderSession(m_designer), text, allowed, tables);
    else
        ListTableFiles(text, allowed, QString(), tables);
    // Clearing the list loses the typed table name and adding items selects the first table, so
    // the old text is put back afterwards. m_loading is restored and not simply cleared, so that a
    // caller that is still loading stays protected.
    const QString current = m_table->currentText();
    const bool wasLoading = m_loading;
    m_loading = true;
    m_table->clear();
    m_table->addItems(tables);
    m_table->setCurrentText(current);
    m_loading = wasLoading;
}

void TWizQueryEditForm::searchTable()
{
    changed();
    const QueryTableChooser &chooser = queryTableChooser();
    if (!chooser)
        return;
    // The chooser works on copies that start with the current entries; the boxes change only when
    // it returns true.
    QString database = m_database->currentText();
    QString table = m_table->currentText();
    if (!chooser(this, m_designer, database, table))
        return;
    // The database goes first, because its change refills the table list. m_tableChanged is set by
    // hand as well, since choosing the same names again emits no signal.
    m_database->setCurrentText(database);
    m_table->setCurrentText(table);
    m_tableChanged = true;
}

// Lets the user onto a page only when its data can be shown. Otherwise the notebook goes back to
// m_lastPage, with its signals blocked so that this step does not call pageChanged again.
void TWizQueryEditForm::pageChanged(int index)
{
    QWidget *page = m_notebook->widget(index);
    auto refuse = [&] {
        const QSignalBlocker block(m_notebook);
        m_notebook->setCurrentIndex(m_lastPage);
    };
    // With the Table page left out the user could not enter a table, so an empty name is no reason
    // to refuse there.
    if (page != m_tablePage && m_pages.table && m_table->currentText().isEmpty())
        return refuse();
    // Loading another table empties the sort and condition rows, so choices made for the old one
    // are dropped here. With an unchanged table the rows stay as they are.
    if (m_tableChanged && !loadTable())
        return refuse();
    m_lastPage = index;
    if (page == m_sqlPage) {
        // Built in a temporary query, so that the real one is untouched if the user cancels.
        // Looking at the SQL counts as a change, so OK afterwards stores it.
        TWizQuery temporary;
        storeInto(temporary);
        m_sqlMemo->setPlainText(temporary.sql()->lines().join(QLatin1Char('\n')));
        changed();
    } else if (page == m_previewPage) {
        TWizQuery temporary;
        storeInto(temporary);
        // storeInto copies neither parameters nor the master, so both are taken from the real
        // query; without a data source there is no master dataset.
        const TDataSource *master = m_query.dataSource();
        m_preview->run(QueryPreviewRun::requestFor(m_designer.sessionName(), temporary.databaseName(),
                                                    temporary.sqlText(), m_query.params(),
                                                    master ? master->dataSet() : nullptr,
                                                    QueryPreviewView::kRowLimit));
    }
}

void TWizQueryEditForm::storeInto(TWizQuery &query) const
{
    // Another query first gets the real one's settings, sort fields and conditions, because
    // StoreWizardChoices replaces only those whose page is shown. On the real query this must be
    // skipped: adding its own filters to it would double them.
    if (&query != &m_query) {
        query.sqlSettings()->assign(m_query.sqlSettings());
        // In the report's session, where the program's database is known (and with it
        // whether the SQL is for a server).
        query.setSessionName(m_query.sessionName().isEmpty() ? m_designer.sessionName() : m_query.sessionName());
        query.setTableName(m_query.tableName());
        query.setDatabaseName(m_query.databaseName());
        query.orderFields()->assign(m_query.orderFields());
        for (const TWizQueryFilter &f : m_query.filters())
            query.addFilter(f);
    }
    WizardChoices c = choices();
    // Without a Table page the names the query came with are used, not the boxes, which may hold
    // the designer's default database.
    if (!m_pages.table) {
        c.tableName = m_rememberedTable;
        c.databaseName = m_rememberedDatabase;
    }
    StoreWizardChoices(c, m_pages, m_fieldTypes, query);
}

// Runs the dialog and returns its result. After Cancel, or when nothing was modified, the query is
// neither closed nor written. Otherwise it is closed before its SQL is replaced, and the choices
// are stored while the dialog still exists, since storeInto reads its widgets.
int RunSQLWizard(QWidget *parent, TWizQuery &query, TQRepDesigner &designer, const WizardPages &pages,
                 bool showEditButton)
{
    TWizQueryEditForm dialog(designer, query, pages, showEditButton, parent);
    const int result = dialog.exec();
    if (result == TWizQueryEditForm::Cancelled || !dialog.modified())
        return result;
    query.close();
    designer.SetModified(true);
    dialog.storeInto(query);
    // On a switch to the typed kind the choices are stored but the query is left closed; only a
    // confirmed one is opened.
    if (result != TWizQueryEditForm::Confirmed)
        return result;
    OpenConfirmedQuery(designer, query);
    return result;
}
