/*
 * Edits a copy of the environment's entries in a two-column table and writes them back in one go.
 * The constructor fills the rows, and adding, deleting and typing touch the table alone. On OK,
 * accept first reads and tests every row into a list; one bad row keeps the dialog open with the
 * environment as it was. Only then does it call beforeChange, clear the environment and store the
 * list. The environment is held by reference and must outlive the dialog.
 */
#include "namedexpressionseditor.h"

#include "engine/environment.h"
#include "platform/userinteraction.h"
#include "widgets/language.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QRegularExpression>
#include <QTableWidget>
#include <QVBoxLayout>

NamedExpressionsEditor::NamedExpressionsEditor(QWidget *parent, TQREnvironment &environment,
                                               std::function<void()> beforeChange)
    : QDialog(parent), m_environment(environment), m_beforeChange(std::move(beforeChange))
{
    setObjectName(QStringLiteral("NamedExpressionsForm"));
    setWindowTitle(QStringLiteral("Variables"));
    auto *layout = new QVBoxLayout(this);
    m_table = new QTableWidget(0, 2, this);
    m_table->setObjectName(QStringLiteral("VariablesTable"));
    m_table->setHorizontalHeaderLabels({QStringLiteral("Name"), QStringLiteral("Expression")});
    m_table->horizontalHeader()->setStretchLastSection(true);
    m_table->verticalHeader()->hide();
    // Tab leaves the table for the buttons instead of moving from cell to cell.
    m_table->setTabKeyNavigation(false);
    layout->addWidget(m_table, 1);

    auto *buttons = new QHBoxLayout;
    auto *add = new QPushButton(QStringLiteral("&Add"), this);
    add->setObjectName(QStringLiteral("AddButton"));
    auto *remove = new QPushButton(QStringLiteral("&Delete"), this);
    remove->setObjectName(QStringLiteral("DeleteButton"));
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);
    auto *cancel = new QPushButton(QStringLiteral("Cancel"), this);
    cancel->setObjectName(QStringLiteral("CancelButton"));
    // Without auto-default these buttons do not take over the default role when they get the
    // focus, so Enter stays with OK.
    for (QPushButton *b : {add, remove, cancel})
        b->setAutoDefault(false);
    buttons->addWidget(add);
    buttons->addWidget(remove);
    buttons->addStretch(1);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);

    for (const TQREnvironment::Entry &e : environment.entries())
        addRow(e.name, e.expression);
    applyLanguage(this, objectName());
    resize(460, 300);

    connect(add, &QPushButton::clicked, this, [this] {
        addRow(QString(), QString());
        m_table->setCurrentCell(m_table->rowCount() - 1, 0);
        // Opens the name cell for typing at once. A row that is added and then left blank does no
        // harm, as accept skips it.
        m_table->editItem(m_table->currentItem());
    });
    connect(remove, &QPushButton::clicked, this, [this] {
        // currentRow() is -1 when no cell is current, as in an empty table.
        if (m_table->currentRow() >= 0)
            m_table->removeRow(m_table->currentRow());
    });
    // accept is virtual, so this connection runs the override below with its tests.
    connect(ok, &QPushButton::clicked, this, &QDialog::accept);
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

void NamedExpressionsEditor::addRow(const QString &name, const QString &expression)
{
    const int row = m_table->rowCount();
    m_table->insertRow(row);
    m_table->setItem(row, 0, new QTableWidgetItem(name));
    m_table->setItem(row, 1, new QTableWidgetItem(expression));
}

void NamedExpressionsEditor::accept()
{
    static const QRegularExpression identifier(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    QList<TQREnvironment::Entry> entries;
    QStringList seen;
    for (int row = 0; row < m_table->rowCount(); ++row) {
        // A cell without an item reads as empty text. Blanks around a name are dropped, so " RATE
        // " becomes "RATE", but the expression is kept as typed.
        const QString name = m_table->item(row, 0) ? m_table->item(row, 0)->text().trimmed() : QString();
        const QString expression = m_table->item(row, 1) ? m_table->item(row, 1)->text() : QString();
        // Only a row with both cells blank is skipped. A name without an expression is kept with
        // its empty text, while an expression without a name goes on and fails the identifier
        // test.
        if (name.isEmpty() && expression.trimmed().isEmpty())
            continue;
        QString fault;
        if (!identifier.match(name).hasMatch())
            fault = QStringLiteral("\"%1\" cannot be a name: use letters, digits and \"_\", beginning with a letter.");
        else if (seen.contains(name, Qt::CaseInsensitive))
            fault = QStringLiteral("The name \"%1\" is used twice.");
        if (!fault.isEmpty()) {
            userInteraction().showError(fault.arg(name));
            m_table->setCurrentCell(row, 0);
            m_table->setFocus();
            // Leaves at the first fault, with the cursor on the name in question and nothing
            // written yet.
            return;
        }
        seen << name;
        entries.append({name, expression});
    }
    // Called while the environment still holds the old entries, the last moment at which they can
    // be saved.
    if (m_beforeChange)
        m_beforeChange();
    // Clearing first makes deleted rows and the old names of renamed ones disappear; setting the
    // new entries alone would leave them behind.
    m_environment.clear();
    for (const TQREnvironment::Entry &e : std::as_const(entries))
        m_environment.setExpression(e.name, e.expression);
    QDialog::accept();
}

bool editNamedExpressions(QWidget *parent, TQREnvironment &environment, std::function<void()> beforeChange)
{
    NamedExpressionsEditor editor(parent, environment, std::move(beforeChange));
    return editor.exec() == QDialog::Accepted;
}
