/*
 * Edits one table of the report: name, database, table, filter, index, master and linked fields.
 * The constructor fills the inputs; a new database runs databaseChanged, which refills the table
 * list and goes on to tableChanged, which refills the index list. While the typed database or
 * table differs from the stored one, a temporary table stands in for it, and the link and filter
 * steps read it through indexSource. The typed values reach the report's table only on OK, when
 * done calls apply, which writes after checkInputs finds no problem.
 */
#include "tabledialog.h"

#include "datasetlines.h"
#include "reporttext.h"
#include "dbopenform.h"
#include "fieldobjects.h"
#include "linkfieldsform.h"
#include "servertables.h"
#include "setupbutton.h"

#include "designer/engine/qrepdesigner.h"

#include "core/stringlist.h"
#include "data/dataerror.h"
#include "data/datasource.h"
#include "data/field.h"
#include "data/filterexpression.h"
#include "data/session.h"
#include "data/table.h"
#include "reportfile/componentnames.h"
#include "reportfile/datasetcreation.h"
#include "reportfile/fieldlists.h"
#include "reportfile/messagecatalogue.h"
#include "reportfile/tablelists.h"
#include "platform/userinteraction.h"
#include "widgets/language.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace {

// Puts an input and its button into one form row. The stretch of 1 gives spare width to the input,
// and the zero margins keep it in line with the rows that have no button.
QWidget *withButton(QWidget *input, QPushButton *button, QWidget *parent)
{
    auto *row = new QWidget(parent);
    auto *layout = new QHBoxLayout(row);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(input, 1);
    layout->addWidget(button);
    return row;
}

// Whether following `master` as master would make `table` its own master.
bool followsItself(const TDBISAMTable *table, const TDataSource *master)
{
    // Walks up the chain of masters. If A is to follow B and B already follows A, the first step
    // sees B, the second sees A and the answer is true. The limit of 64 steps ends the walk when
    // the chain holds a loop that does not include the table.
    for (int depth = 0; master && depth < 64; ++depth) {
        const TDataSet *dataset = master->dataSet();
        if (dataset == table)
            return true;
        // A dataset of another kind has no master to follow here, so the chain ends at it.
        const auto *next = qobject_cast<const TDBISAMTable *>(dataset);
        master = next ? next->masterSource() : nullptr;
    }
    return false;
}

} // namespace

// m_table is null when the source's dataset is not a TDBISAMTable; the window is then built but
// left unfilled, and apply refuses. m_owned tells whether the table belongs to the report's own
// form, which decides if anything may be edited.
TDBSetupForm2::TDBSetupForm2(TQRepDesigner &designer, TDataSource *source, const QList<TDataSource *> &listed,
                             const QString &caption, QWidget *parent)
    : QDialog(parent), m_designer(designer), m_table(qobject_cast<TDBISAMTable *>(source->dataSet())),
      m_owned(m_table && m_table->owner() == designer.owner())
{
    setObjectName(QStringLiteral("DBSetupForm2"));
    setWindowTitle(caption);

    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("NameEdit"));
    LimitToReportText(m_name);
    m_database = new QComboBox(this);
    m_database->setObjectName(QStringLiteral("DatabaseComboBox"));
    m_database->setEditable(true);
    LimitToReportText(m_database);
    m_tableName = new QComboBox(this);
    m_tableName->setObjectName(QStringLiteral("TableNameComboBox"));
    m_tableName->setEditable(true);
    LimitToReportText(m_tableName);
    auto *searchTable = SetupButton(QStringLiteral("..."), QStringLiteral("SearchTableButton"), this);
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("D32FilterEdit"));
    LimitToReportText(m_filter);
    m_index = new QComboBox(this);
    m_index->setObjectName(QStringLiteral("IndexComboBox"));
    m_master = new QComboBox(this);
    m_master->setObjectName(QStringLiteral("MasterComboBox"));
    m_link = new QLineEdit(this);
    m_link->setObjectName(QStringLiteral("LinkEdit"));
    LimitToReportText(m_link);
    auto *linkButton = SetupButton(QStringLiteral("..."), QStringLiteral("Button1"), this);

    auto *form = new QFormLayout;
    const auto row = [&](const QString &caption, const QString &name, QWidget *buddy, QWidget *field) {
        auto *label = new QLabel(caption, this);
        label->setObjectName(name);
        label->setBuddy(buddy);
        form->addRow(label, field);
    };
    row(QStringLiteral("&Name"), QStringLiteral("Label1"), m_name, m_name);
    row(QStringLiteral("&Database"), QStringLiteral("Label2"), m_database, m_database);
    row(QStringLiteral("&Table name"), QStringLiteral("Label3"), m_tableName, withButton(m_tableName, searchTable, this));
    row(QStringLiteral("&Filter"), QStringLiteral("Label4"), m_filter, m_filter);
    row(QStringLiteral("&Index"), QStringLiteral("Label5"), m_index, m_index);
    row(QStringLiteral("&Master table"), QStringLiteral("Label6"), m_master, m_master);
    row(QStringLiteral("&Linked fields"), QStringLiteral("Label7"), m_link, withButton(m_link, linkButton, this));
    auto *buttons = OkCancelButtons(this);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    setMinimumWidth(480);

    // These signals come from the user's actions, not from setEditText, so code that sets the
    // texts itself has to call databaseChanged afterwards.
    connect(m_database->lineEdit(), &QLineEdit::editingFinished, this, &TDBSetupForm2::databaseChanged);
    connect(m_database, &QComboBox::activated, this, &TDBSetupForm2::databaseChanged);
    connect(m_tableName->lineEdit(), &QLineEdit::editingFinished, this, &TDBSetupForm2::tableChanged);
    connect(m_tableName, &QComboBox::activated, this, &TDBSetupForm2::tableChanged);
    connect(searchTable, &QPushButton::clicked, this, &TDBSetupForm2::chooseTable);
    connect(linkButton, &QPushButton::clicked, this, &TDBSetupForm2::chooseLinkFields);

    applyLanguage(this, objectName());
    if (!m_table)
        return;

    // A list of databases given by the designer is shown in its own order; only without one are
    // the session's names used, sorted.
    QStringList databases = designer.availableDatabaseNames()->lines();
    if (databases.isEmpty()) {
        if (TDBISAMSession *session = LoaderSession(designer))
            databases = session->databaseNames();
        databases.sort(Qt::CaseInsensitive);
    }
    m_database->addItems(databases);
    m_database->setEnabled(m_owned && !designer.defaultDatabaseOnly());
    if (!m_owned)
        for (QWidget *input : std::initializer_list<QWidget *>{m_name, m_index, m_master, m_filter, m_link,
                                                                linkButton, m_tableName, searchTable})
            input->setEnabled(false);

    // A table that is already open is left as it is. A closed one gets its field objects refreshed
    // and is opened if it names a table.
    if (!m_table->active()) {
        RefreshFieldObjects(designer, *m_table);
        if (!m_table->tableName().isEmpty())
            TryOpen(*m_table);
    }
    m_filter->setText(m_table->filter());
    m_name->setText(m_table->name());
    // Both texts must be in place before databaseChanged runs, because it reads them. They equal
    // the stored values here, so tableChanged can use the report's table itself and select its
    // current index.
    m_tableName->setEditText(m_table->tableName());
    m_database->setEditText(m_table->databaseName());
    databaseChanged();

    // The first entry carries no data, so reading it back gives a null master, which apply takes
    // as no link.
    m_master->addItem(RuntimeText(designer.catalogue(), QStringLiteral("None"), QStringLiteral("(NONE)")));
    for (TDataSource *other : listed)
        if (other != source && other->dataSet()) {
            // Each entry carries its data source as a QObject pointer, so the master is found
            // again without going by its displayed name.
            m_master->addItem(other->dataSet()->name(), QVariant::fromValue<QObject *>(other));
            if (other == m_table->masterSource())
                m_master->setCurrentIndex(m_master->count() - 1);
        }
    // The input shows the master's field labels, while the table stores field names; apply
    // translates them back.
    if (TDataSource *master = m_table->masterSource())
        m_link->setText(FieldNamesToLabels(master->dataSet(), m_table->masterFields()));
}

TDBSetupForm2::~TDBSetupForm2() = default;

// Refills the table list for the database typed or chosen, then the index list through
// tableChanged. An empty database empties both lists and stops there.
void TDBSetupForm2::databaseChanged()
{
    const QString text = m_database->currentText();
    if (text.isEmpty()) {
        m_tableName->clear();
        m_index->clear();
        m_indexNames.clear();
        return;
    }
    // The match ignores case, so typing "demo" can select an entry "Demo" and take over its
    // spelling. That matters because tableChanged and apply compare the text exactly.
    const int item = m_database->findText(text, Qt::MatchFixedString);
    if (item >= 0 && m_database->currentIndex() != item) {
        m_database->setCurrentIndex(item);
        m_database->setEditText(m_database->itemText(item));
    }
    const QStringList allowed = m_designer.availableTableNames()->lines();
    QStringList names;
    // The text is taken as a known database name first, then as a server location, and otherwise
    // as a folder of table files. A server that cannot be reached just gives an empty list, and a
    // table name can still be typed.
    if (item >= 0) {
        ListDatabaseTables(LoaderSession(m_designer), m_database->currentText(), allowed, names);
    } else if (IsServerLocation(text)) {
        try {
            names = ServerTableNames(text, allowed);
        } catch (const EDatabaseError &) {
            names.clear();
        }
    } else {
        ListTableFiles(text, allowed, QString(), names);
    }
    names.sort(Qt::CaseInsensitive);
    // Clearing and refilling the combo box changes its edit text, so the typed name is kept aside
    // and put back, even when the new list does not have it.
    const QString typed = m_tableName->currentText();
    m_tableName->clear();
    m_tableName->addItems(names);
    m_tableName->setEditText(typed);
    tableChanged();
}

// Refills the index list for the table now typed. With "People.DAT" stored and "bookings.DAT"
// typed, the indexes come from a temporary table; typing "People.DAT" again drops it and returns
// to the report's table. Pointers from indexSource must not be kept across this call, since it
// frees the temporary table.
void TDBSetupForm2::tableChanged()
{
    m_tempTable.reset();
    TDBISAMTable *source = m_table;
    const QString tableText = m_tableName->currentText();
    if (tableText != m_table->tableName() || m_database->currentText() != m_table->databaseName()) {
        m_tempTable = std::make_unique<TDBISAMTable>();
        m_tempTable->setName(QStringLiteral("_VARazera_Temp_Table_"));
        // In the report's session: that is where the program's own database is known.
        if (!m_designer.sessionName().isEmpty())
            m_tempTable->setSessionName(m_designer.sessionName());
        m_tempTable->setDatabaseName(m_database->currentText());
        m_tempTable->setTableName(tableText);
        source = m_tempTable.get();
    }
    // The stored index name is passed only for the report's own table, as it means nothing for
    // another one. Without a table name there is no table to read indexes from, hence the null.
    const IndexChoice choice = IndexComboContent(m_designer, source == m_table ? m_table->indexName() : QString(),
                                                 source->tableName().isEmpty() ? nullptr : source);
    m_index->clear();
    m_index->addItems(choice.items);
    m_index->setCurrentIndex(choice.selected);
    // Holds the real index names by combo row; apply and chooseLinkFields look them up by the
    // current row and check the range first.
    m_indexNames = choice.indexNames;
}

// The table the inputs describe at present: the temporary one while it exists, otherwise the
// report's.
TDBISAMTable *TDBSetupForm2::indexSource() const
{
    return m_tempTable ? m_tempTable.get() : m_table;
}

// ChooseTable gets the current texts and returns the choice in the same two variables. Both are
// set before databaseChanged, which reads them; a cancelled choice leaves the inputs alone.
void TDBSetupForm2::chooseTable()
{
    QString database = m_database->currentText();
    QString tableName = m_tableName->currentText();
    if (!ChooseTable(this, m_designer, database, tableName))
        return;
    m_database->setEditText(database);
    m_tableName->setEditText(tableName);
    databaseChanged();
}

// Linking needs a chosen master and an index with a known definition, because the index's fields
// are the ones offered for the detail side. Without them the button does nothing.
void TDBSetupForm2::chooseLinkFields()
{
    const int index = m_index->currentIndex();
    auto *master = qobject_cast<TDataSource *>(m_master->currentData().value<QObject *>());
    if (!master || !master->dataSet() || index < 0 || index >= m_indexNames.size())
        return;
    TDBISAMTable *detail = indexSource();
    const TIndexDef *def = detail->indexDefs().find(m_indexNames[index]);
    if (!def)
        return;
    // Index fields are separated by semicolons, so "PersonID;BookDate" gives two entries, shown by
    // their labels.
    const QStringList detailFields = FieldNamesToLabels(detail, def->fields).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    QStringList masterFields;
    for (const TField *field : master->dataSet()->fields())
        masterFields << field->displayLabel();
    TDBSetupFieldlistForm link(m_name->text() + QStringLiteral(" -> ") + master->dataSet()->name(), detailFields,
                               masterFields, m_link->text(), this);
    if (link.exec() == QDialog::Accepted)
        m_link->setText(link.result());
}

// Returns the message of the first problem, or an empty string when the inputs can be applied.
// newName receives the trimmed name, or a generated unique one based on "Table" when the input is
// blank.
QString TDBSetupForm2::checkInputs(QString &newName) const
{
    Component *form = m_designer.owner();
    newName = TrimSpaces(m_name->text());
    if (newName.isEmpty())
        newName = UniqueComponentName(form, QStringLiteral("Table"), false);
    // The name may already be held by this very table, as when it was not changed; any other
    // holder in the form is a clash.
    const Component *holder = form ? form->findComponent(newName) : nullptr;
    if (!Component::isValidIdent(newName) || (holder && holder != m_table))
        return RuntimeMessageText(m_designer.catalogue(), QStringLiteral("RenameError"), m_name->text());
    auto *master = qobject_cast<TDataSource *>(m_master->currentData().value<QObject *>());
    if (followsItself(m_table, master))
        return QStringLiteral("The table cannot follow itself as its own master.");
    const QString filterText = m_filter->text();
    // The filter is compiled against the fields of the table typed now, so an error shows up
    // before anything is written. The definitions are loaded first if there are none yet.
    if (!filterText.isEmpty()) {
        try {
            TDBISAMTable *defs = indexSource();
            if (defs->fieldDefs().count() == 0)
                defs->updateFieldDefs();
            FilterExpression::compile(filterText, defs->fieldDefs());
        } catch (const EDatabaseError &error) {
            return error.message();
        }
    }
    return QString();
}

// Returns false to keep the dialog open. The checks come before the first change, so a rejected
// input leaves the table and the report's modified mark untouched.
bool TDBSetupForm2::apply()
{
    if (!m_table)
        return false;
    if (!m_owned)
        return true;   // another container's table is shown here, never changed

    QString newName;
    const QString problem = checkInputs(newName);
    if (!problem.isEmpty()) {
        userInteraction().showError(problem);
        return false;
    }
    m_designer.SetModified(true);
    const QString tableText = m_tableName->currentText();
    const QString databaseText = m_database->currentText();
    if (tableText != m_table->tableName() || databaseText != m_table->databaseName()) {
        m_table->close();
        m_table->setDatabaseName(databaseText);
        // The field objects depend on the table, so they are rebuilt when its name changes; a new
        // database alone keeps them.
        if (tableText != m_table->tableName()) {
            m_table->setTableName(tableText);
            RefreshFieldObjects(m_designer, *m_table);
        }
    }
    // When neither name changed, the close above was skipped, so the table is closed here before
    // its other settings change.
    m_table->close();
    m_table->setFilter(m_filter->text());
    // Filtering is switched on exactly when there is filter text.
    m_table->setFiltered(!m_filter->text().isEmpty());
    m_table->setName(newName);
    // With no usable row selected, the table keeps the index name it has.
    const int index = m_index->currentIndex();
    if (index >= 0 && index < m_indexNames.size())
        m_table->setIndexName(m_indexNames[index]);
    auto *master = qobject_cast<TDataSource *>(m_master->currentData().value<QObject *>());
    // A link that raises an error is removed completely, so no half-set master remains. The
    // message is shown, but the other changes stay and the dialog still closes.
    try {
        m_table->setMasterSource(master);
        m_table->setMasterFields(master ? FieldLabelsToNames(master->dataSet(), m_link->text()) : QString());
    } catch (const EDatabaseError &error) {
        m_table->setMasterSource(nullptr);
        m_table->setMasterFields(QString());
        userInteraction().showError(error.message());
    }
    // Reopened last, so that the table opens with its new filter, index and link in place.
    TryOpen(*m_table);
    return true;
}

// OK and Cancel both pass through here. A failed apply returns without closing, so the user can
// correct the input; Cancel never calls apply.
void TDBSetupForm2::done(int result)
{
    if (result == QDialog::Accepted && !apply())
        return;
    QDialog::done(result);
}

// Runs the dialog modally and returns true only after OK. A missing source, or one whose dataset
// is not a TDBISAMTable, gives false without showing a window.
bool EditTableDataset(QWidget *parent, TQRepDesigner &designer, TDataSource *source,
                      const QList<TDataSource *> &listed, const QString &caption)
{
    if (!source || !qobject_cast<TDBISAMTable *>(source->dataSet()))
        return false;
    TDBSetupForm2 dialog(designer, source, listed, caption, parent);
    return dialog.exec() == QDialog::Accepted;
}
