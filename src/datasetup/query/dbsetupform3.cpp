/*
 * Edits one query through a working copy: the constructor reads the query once into the widgets
 * and m_params, and values() gathers them again, building the parameter list from the markers
 * found in the current text. OK and the switch to the wizard hand that result to ApplyQueryDialog,
 * while a test run sends it to a preview and leaves the query alone. m_params is shared by the
 * parameter dialog, the test and the host editor's changes; entries are added or overwritten
 * there, not removed. Because a host editor works on the query directly, a snapshot taken before
 * it runs tells which widgets to refresh.
 */
#include "dbsetupform3.h"

#include "dbsetupform4.h"
#include "datasetup/hostqueryeditor.h"
#include "parameteredit.h"
#include "okcancelbuttons.h"
#include "querypreviewview.h"
#include "querytextcheck.h"
#include "sqlhighlighter.h"
#include "tablechooserhook.h"

#include "designer/engine/qrepdesigner.h"
#include "reportfile/datasetcreation.h"
#include "reportfile/locationsqlsettings.h"
#include "reportfile/messagecatalogue.h"
#include "reportfile/wizardsql.h"

#include "data/dataerror.h"
#include "data/datasource.h"
#include "data/query.h"
#include "data/session.h"
#include "elements/expressionroutines.h"
#include "widgets/expressioneditor.h"
#include "platform/userinteraction.h"
#include "widgets/language.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFontDatabase>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QVBoxLayout>

TDBSetupForm3::TDBSetupForm3(TQRepDesigner &designer, TDBISAMQuery &query, const QString &caption, QWidget *parent)
    : QDialog(parent), m_designer(designer), m_query(query)
{
    setObjectName(QStringLiteral("DBSetupForm3"));
    setWindowTitle(caption.isEmpty() ? QStringLiteral("Query") : caption);
    setSizeGripEnabled(true);

    auto *nameLabel = new QLabel(QStringLiteral("Name:"), this);
    nameLabel->setObjectName(QStringLiteral("Label1"));
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("NameEdit"));
    m_name->setMaxLength(255);
    nameLabel->setBuddy(m_name);
    auto *wizardButton = new QPushButton(QStringLiteral("Query Wizard..."), this);
    wizardButton->setObjectName(QStringLiteral("Button4"));

    auto *databaseLabel = new QLabel(QStringLiteral("&Database/Path:"), this);
    databaseLabel->setObjectName(QStringLiteral("Label2"));
    m_database = new QComboBox(this);
    m_database->setObjectName(QStringLiteral("DatabaseComboBox"));
    m_database->setEditable(true);
    // Text typed into the editable box is used as it stands; pressing Enter does not add it to the
    // list of databases.
    m_database->setInsertPolicy(QComboBox::NoInsert);
    databaseLabel->setBuddy(m_database);
    m_build = new QPushButton(QStringLiteral("..."), this);
    m_build->setObjectName(QStringLiteral("BuildButton"));

    auto *sqlBox = new QGroupBox(QStringLiteral("&SQL statement"), this);
    sqlBox->setObjectName(QStringLiteral("GroupBox1"));
    m_sql = new QPlainTextEdit(sqlBox);
    m_sql->setObjectName(QStringLiteral("SQLMemo"));
    m_sql->setLineWrapMode(QPlainTextEdit::NoWrap);
    m_sql->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
    m_sql->setTabChangesFocus(true);
    new SqlHighlighter(m_sql->document());
    m_expression = new QPushButton(QStringLiteral("E&xpression..."), sqlBox);
    m_expression->setObjectName(QStringLiteral("ExpressionButton"));
    m_expression->setToolTip(QStringLiteral("Inserts an expression whose value is put into the text"));
    auto *parametersButton = new QPushButton(QStringLiteral("&Parameters..."), sqlBox);
    parametersButton->setObjectName(QStringLiteral("Button1"));
    auto *testButton = new QPushButton(QStringLiteral("&Test"), sqlBox);
    testButton->setObjectName(QStringLiteral("TestButton"));
    testButton->setToolTip(QStringLiteral("Shows the first records the query finds"));
    auto *masterLabel = new QLabel(QStringLiteral("Master:"), sqlBox);
    masterLabel->setObjectName(QStringLiteral("Label3"));
    m_master = new QComboBox(sqlBox);
    m_master->setObjectName(QStringLiteral("MasterComboBox"));
    masterLabel->setBuddy(m_master);
    auto *sqlButtons = new QHBoxLayout;
    sqlButtons->addWidget(parametersButton);
    sqlButtons->addWidget(m_expression);
    sqlButtons->addWidget(testButton);
    sqlButtons->addStretch();
    sqlButtons->addWidget(masterLabel);
    sqlButtons->addWidget(m_master, 1);
    auto *sqlLayout = new QVBoxLayout(sqlBox);
    sqlLayout->addWidget(m_sql, 1);
    sqlLayout->addLayout(sqlButtons);

    auto *filterLabel = new QLabel(QStringLiteral("&Filter"), this);
    filterLabel->setObjectName(QStringLiteral("Label4"));
    m_filter = new QLineEdit(this);
    m_filter->setObjectName(QStringLiteral("D32FilterEdit"));
    filterLabel->setBuddy(m_filter);

    QDialogButtonBox *buttons = MakeOkCancelButtons(this);

    auto *grid = new QGridLayout;
    grid->addWidget(nameLabel, 0, 0);
    grid->addWidget(m_name, 0, 1);
    grid->addWidget(wizardButton, 0, 2, 1, 2);
    grid->addWidget(databaseLabel, 1, 0);
    grid->addWidget(m_database, 1, 1, 1, 2);
    grid->addWidget(m_build, 1, 3);
    grid->setColumnStretch(1, 1);
    auto *filterRow = new QHBoxLayout;
    filterRow->addWidget(filterLabel);
    filterRow->addWidget(m_filter, 1);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid);
    layout->addWidget(sqlBox, 1);
    layout->addLayout(filterRow);
    layout->addWidget(buttons);
    resize(560, 420);
    // Runs while the input fields are still empty, so it meets captions and not the query's own
    // name, text or filter.
    applyLanguage(this, QStringLiteral("DBSetupForm3"));

    connect(wizardButton, &QPushButton::clicked, this, &TDBSetupForm3::switchToWizard);
    connect(m_build, &QPushButton::clicked, this, &TDBSetupForm3::chooseTable);
    connect(m_expression, &QPushButton::clicked, this, &TDBSetupForm3::insertExpression);
    connect(parametersButton, &QPushButton::clicked, this, &TDBSetupForm3::editParameters);
    connect(testButton, &QPushButton::clicked, this, &TDBSetupForm3::testQuery);

    // A snapshot by value: from here on the widgets and m_params can change without the query
    // noticing.
    const QueryDialogValues start = QueryDialogValuesOf(query);
    m_params = start.params;
    m_filter->setText(start.filter);
    fillDatabases();
    // For a query the report form does not own, the filter stays editable and the test stays
    // available. The controls are disabled one by one because disabling the whole group box would
    // take the Test button with it. This step and the later ones only disable, so none of them
    // undoes another.
    if (query.owner() != designer.reportForm())
        for (QWidget *w : std::initializer_list<QWidget *>{m_name, m_database, m_sql, parametersButton, m_master,
                                                           wizardButton, m_build, m_expression})
            w->setEnabled(false);
    m_name->setText(start.name);
    fillMasters();
    // Has to follow fillDatabases(): filling an empty combo box selects its first entry, which
    // would otherwise be shown as the query's database. Since the box is editable, a name or path
    // that is not in the list is shown too.
    m_database->setCurrentText(start.databaseName);
    m_sql->setPlainText(start.sqlLines.join(QLatin1Char('\n')));
    if (!queryTableChooser())
        m_build->setEnabled(false);
    if (!expressionEditor())
        m_expression->setEnabled(false);
}

// The designer's own list wins and keeps its order; the session is asked only when that list is
// empty, and its names are sorted without regard to case.
void TDBSetupForm3::fillDatabases()
{
    QStringList names = m_designer.availableDatabaseNames()->lines();
    if (names.isEmpty()) {
        names = LoaderSession(m_designer)->databaseNames();
        names.sort(Qt::CaseInsensitive);
    }
    m_database->addItems(names);
    // With a fixed database the table chooser is locked as well, since chooseTable() writes the
    // database it returns into the box.
    if (m_designer.defaultDatabaseOnly()) {
        m_database->setEnabled(false);
        m_build->setEnabled(false);
    }
}

void TDBSetupForm3::fillMasters()
{
    // This entry carries no data, so values() reads a null master from it. As the first item added
    // it is also the current one, and stays so when the query has no master or its master is not
    // listed.
    m_master->addItem(RuntimeText(m_designer.catalogue(), QStringLiteral("None"), QStringLiteral("(NONE)")));
    const QList<TDataSource *> own = m_query.dataSources();
    for (TDataSource *source : m_designer.dataSourceList()) {
        // Leaves out the sources that show this very query, so it cannot be chosen as its own
        // master.
        if (own.contains(source) || source->dataSet() == &m_query)
            continue;
        // Stored as a plain QObject pointer, the type values() asks for before casting back to a
        // data source.
        m_master->addItem(source->dataSet()->name(), QVariant::fromValue(static_cast<QObject *>(source)));
        if (source == m_query.dataSource())
            m_master->setCurrentIndex(m_master->count() - 1);
    }
}

QStringList TDBSetupForm3::memoLines() const
{
    // Splitting an empty string would give one empty line, so an empty text is turned into an
    // empty list; the callers' isEmpty() tests depend on that. A trailing line break does count:
    // "select 1" followed by a break gives two lines, the second empty.
    const QString text = m_sql->toPlainText();
    return text.isEmpty() ? QStringList() : text.split(QLatin1Char('\n'));
}

QueryDialogValues TDBSetupForm3::values() const
{
    QueryDialogValues v;
    v.name = m_name->text();
    v.databaseName = m_database->currentText();
    v.sqlLines = memoLines();
    v.master = qobject_cast<TDataSource *>(m_master->currentData().value<QObject *>());
    v.filter = m_filter->text();
    // Works on a local object, so m_params keeps the parameters whose names are not in the text at
    // the moment.
    ParameterEdit parameters;
    parameters.takeMarkers(v.sqlLines.join(QLatin1Char('\n')), m_params);
    v.params = parameters.params();
    return v;
}

void TDBSetupForm3::accept()
{
    // On false the base class is not called and the dialog stays open with its contents untouched.
    if (ApplyQueryDialog(m_designer, m_query, values(), true))
        QDialog::accept();
}

void TDBSetupForm3::switchToWizard()
{
    // Both snapshots must be taken before the host editor runs, as it changes the query in place.
    // The SQL lines are kept separately because the text shown here can differ from the query's
    // SQL.
    const QueryDialogValues before = QueryDialogValuesOf(m_query);
    const QStringList sqlBefore = m_query.sql()->lines();
    switch (EditInHostEditor(m_designer, &m_query)) {
    case HostQueryEdit::NoEditor:
        // Typed values are applied first so that the wizard starts from them; if they are refused,
        // the dialog stays open. done() is called directly because accept() would apply them a
        // second time.
        if (ApplyQueryDialog(m_designer, m_query, values(), false))
            done(SwitchKind);
        return;
    case HostQueryEdit::Cancelled:
        return;
    case HostQueryEdit::Edited:
    case HostQueryEdit::Failed:
        // The host's editor changed the query itself, whatever this dialog ends with.
        m_designer.SetModified(true);
        takeHostEdits(before, sqlBefore);
        return;
    }
}

namespace {

// The name is left out because the caller has already matched by it. Bound and null count as well
// as the value, since askParameterValues() decides by those two whether to ask.
bool sameParam(const TParam &a, const TParam &b)
{
    return a.dataType() == b.dataType() && a.paramType() == b.paramType() && a.bound() == b.bound()
           && a.isNull() == b.isNull() && a.value() == b.value();
}

} // namespace

void TDBSetupForm3::takeHostEdits(const QueryDialogValues &before, const QStringList &sqlBefore)
{
    // Only what the host changed is shown afresh: what the user typed elsewhere stays.
    const QueryDialogValues after = QueryDialogValuesOf(m_query);
    // Compares the query with its own earlier state, not with the widget. If the query was "Q1",
    // the user typed "Q2" and the host left the name alone, both snapshots say "Q1" and the typed
    // "Q2" survives.
    if (after.name != before.name)
        m_name->setText(after.name);
    if (after.databaseName != before.databaseName)
        m_database->setCurrentText(after.databaseName);
    // A typed query keeps its typed text beside the SQL; a host that set only the SQL
    // still has its text shown (and typed in again on OK).
    if (after.sqlLines != before.sqlLines)
        m_sql->setPlainText(after.sqlLines.join(QLatin1Char('\n')));
    else if (m_query.sql()->lines() != sqlBefore)
        m_sql->setPlainText(m_query.sql()->lines().join(QLatin1Char('\n')));
    // Only parameters the host added or altered are copied into m_params. If it changed "from" and
    // not "to", a value the user gave "to" in this dialog, but has not confirmed yet, is kept.
    for (int i = 0; i < after.params.count(); ++i) {
        const TParam &p = after.params.at(i);
        const TParam *old = before.params.findParam(p.name());
        if (old && sameParam(*old, p))
            continue;
        if (TParam *working = m_params.findParam(p.name()))
            *working = p;
        else
            m_params.add(p);
    }
}

void TDBSetupForm3::chooseTable()
{
    const QueryTableChooser &chooser = queryTableChooser();
    if (!chooser)
        return;
    // Goes in as the starting choice and comes back as the chosen database; when the chooser
    // returns false neither box nor text is touched.
    QString database = m_database->currentText();
    QString table;
    if (!chooser(this, m_designer, database, table))
        return;
    m_database->setCurrentText(database);
    TQRDatabaseSettings settings;
    if (m_designer.sqlSettingsObject())
        SqlSettingsForLocation(*m_designer.sqlSettingsObject(), IsServerDatabase(m_designer.sessionName(), database),
                               settings);
    QList<TWizQueryFilter> none;
    // An empty filter list asks for the plain statement on the table. value(0) takes the first
    // line and gives an empty string if there is none.
    QString statement = WizardSql::build(table, none, {}, settings).value(0);
    // Overwrites the first 13 characters without looking at them, so it relies on the builder
    // starting with exactly that phrase. Both spellings have the same length, so "SELECT * FROM
    // Orders" becomes "select * from Orders" with the table name's case kept.
    statement.replace(0, int(QStringLiteral("SELECT * FROM").size()), QStringLiteral("select * from"));
    // Replaces the whole statement, and setPlainText() also clears the undo history, so the former
    // text cannot be brought back with Undo.
    m_sql->setPlainText(statement);
}

void TDBSetupForm3::insertExpression()
{
    const ExpressionEditor &editor = expressionEditor();
    if (!editor)
        return;
    QString expression;
    // Goes in at the cursor and replaces a selection: the expression Total becomes %%Total%%,
    // which testQuery() expands before running. An empty expression would leave a bare %%%% and is
    // skipped.
    if (editor(this, &m_designer, expression) && !expression.isEmpty())
        m_sql->insertPlainText(QStringLiteral("%%") + expression + QStringLiteral("%%"));
    m_sql->setFocus();
}

bool TDBSetupForm3::textAcceptedForParameters()
{
    const QStringList lines = memoLines();
    // An empty text passes here, unlike in testQuery(), so that editParameters() can answer with
    // its message about missing parameters instead of an error.
    if (lines.isEmpty() || QueryTextCheck::check(lines) == QueryTextCheck::Verdict::Accepted)
        return true;
    m_designer.showMessage(QStringLiteral("Error activating query"));
    return false;
}

void TDBSetupForm3::editParameters()
{
    if (!textAcceptedForParameters())
        return;
    ParameterEdit parameters;
    // Starts from the text as it is now, with m_params supplying what is already known about each
    // name; the dialog edits a copy, so cancelling leaves m_params as it was.
    parameters.takeMarkers(memoLines().join(QLatin1Char('\n')), m_params);
    if (parameters.isEmpty()) {
        m_designer.showMessage(QStringLiteral("No SQL parameters"));
        return;
    }
    TDBSetupForm4 dialog(parameters, m_designer.catalogue(), this);
    if (dialog.exec() != QDialog::Accepted)
        return;
    // Kept beside the earlier values: a name taken out of the text and put back later
    // finds its value again.
    TParams merged = m_params;
    const TParams &edited = dialog.parameters().params();
    for (int i = 0; i < edited.count(); ++i) {
        if (TParam *p = merged.findParam(edited.at(i).name()))
            *p = edited.at(i);
        else
            merged.add(edited.at(i));
    }
    m_params = merged;
}

// Fills in the list it is given, which testQuery() takes from values(). The answers therefore
// serve one test run: they reach neither m_params nor the query, and the next test asks again.
// Answers stored before a false return are dropped with that list.
bool TDBSetupForm3::askParameterValues(TParams &params)
{
    const QLocale locale;
    for (int i = 0; i < params.count(); ++i) {
        TParam &p = params[i];
        // Asks only for parameters that are bound but still null; those with a value and unbound
        // ones are passed over.
        if (!p.bound() || !p.isNull())
            continue;
        const QString prompt = MessageCatalogue::format(
            RuntimeText(m_designer.catalogue(), QStringLiteral("GetQueryParamPrompt"), QStringLiteral("%s")), p.name());
        const std::optional<QString> answer = userInteraction().inputBox(windowTitle(), prompt, QString());
        // No answer means the user cancelled, which ends the test. An empty answer is not a
        // cancel: it goes on to be converted like any other text.
        if (!answer)
            return false;
        const QVariant value = ParameterEdit::readValue(p.dataType(), *answer, locale);
        if (!value.isValid()) {
            userInteraction().showError(RuntimeText(m_designer.catalogue(), QStringLiteral("Invalid value for datatype"),
                                                    QStringLiteral("Value is invalid for selected datatype!"))
                                        + QStringLiteral("\n") + p.name() + QStringLiteral(" \"") + *answer
                                        + QLatin1Char('"'));
            return false;
        }
        // Setting a converted value can still raise a database error. It is caught here because an
        // exception must not travel out of a button's slot into Qt's event loop.
        try {
            p.setValue(value);
        } catch (const EDatabaseError &e) {
            userInteraction().showError(e.message());
            return false;
        }
    }
    return true;
}

void TDBSetupForm3::testQuery()
{
    const QStringList lines = memoLines();
    const QStringList expanded = ExpandTextTemplate(lines, m_designer.report());
    // The typed text and its expanded form must both pass, because what an expression puts in can
    // turn an accepted text into one that is not. Empty text is refused here, as there is nothing
    // to run.
    if (lines.isEmpty() || QueryTextCheck::check(lines) != QueryTextCheck::Verdict::Accepted
        || QueryTextCheck::check(expanded) != QueryTextCheck::Verdict::Accepted) {
        m_designer.showMessage(QStringLiteral("Error activating query"));
        return;
    }
    QueryDialogValues v = values();
    if (!askParameterValues(v.params))
        return;
    const TDataSet *master = v.master ? v.master->dataSet() : nullptr;
    // Takes the expanded text rather than v.sqlLines, which still holds the %% placeholders. The
    // filter is not handed over, so the preview's rows are not narrowed by it.
    const QueryPreviewRun::Request request = QueryPreviewRun::requestFor(
        m_designer.sessionName(), v.databaseName, expanded.join(QLatin1Char('\n')), v.params, master,
        QueryPreviewView::kRowLimit);

    QDialog preview(this);
    preview.setObjectName(QStringLiteral("QueryPreviewForm"));
    preview.setWindowTitle(QStringLiteral("Test"));
    preview.setSizeGripEnabled(true);
    auto *view = new QueryPreviewView(&preview);
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Close, &preview);
    buttons->button(QDialogButtonBox::Close)->setObjectName(QStringLiteral("CloseButton"));
    // A Close button has the reject role, so it is the rejected signal that ends the preview.
    connect(buttons, &QDialogButtonBox::rejected, &preview, &QDialog::reject);
    auto *layout = new QVBoxLayout(&preview);
    layout->addWidget(view, 1);
    layout->addWidget(buttons);
    preview.resize(620, 360);
    applyLanguage(&preview, QStringLiteral("QueryPreviewForm"));
    view->run(request);
    preview.exec();
    // Comes after the preview is closed and before it is destroyed with its view at the end of
    // this method, so a run still going is told to stop while the view exists.
    view->cancel();
}
