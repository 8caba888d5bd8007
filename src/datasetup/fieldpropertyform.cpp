/*
 * Shows a dataset's fields as a list of names and edits the field objects behind it. A line holds
 * just the field name, so the methods find the field again by that name and must keep list and
 * dataset in step. Adding, hiding, deleting and editing change the dataset at once; the order
 * waits for OK, when applyOrder carries it over from the lines. Steps that create field objects
 * close the dataset first and reopen it afterwards if it was open.
 */
#include "fieldpropertyform.h"

#include "fieldeditforms.h"
#include "fieldobjects.h"
#include "fieldtypes.h"

#include "designer/engine/qrepdesigner.h"

#include "data/dataset.h"
#include "data/field.h"
#include "platform/userinteraction.h"
#include "reportfile/fieldsnapshots.h"
#include "reportfile/messagecatalogue.h"
#include "widgets/enhancedlistbox.h"
#include "widgets/language.h"

#include <QGridLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

QPushButton *button(const QString &caption, const QString &name, QWidget *parent)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(name);
    // Push buttons in a dialog are auto-default unless told otherwise, and Enter would then click
    // the focused one instead of OK.
    b->setAutoDefault(false);
    return b;
}

// The definitions are checked as well as the kind: a field whose column has gone does not count,
// so deleteSelected frees it instead of hiding it.
bool isDataField(const TDataSet *dataset, const TField *field)
{
    return !field->isCalculated() && !field->isLookup() && dataset->fieldDefs().indexOf(field->fieldName()) >= 0;
}

} // namespace

TFieldPropertyForm::TFieldPropertyForm(TQRepDesigner &designer, TDataSet *dataset, const QList<TDataSource *> &listed,
                                       bool editable, QWidget *parent)
    : QDialog(parent), m_designer(designer), m_dataset(dataset), m_listed(listed), m_editable(editable)
{
    setObjectName(QStringLiteral("FieldPropertyForm"));
    setWindowTitle(dataset->name());

    m_list = new TEnhancedListbox(this);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_list->setDragDropMode(QAbstractItemView::InternalMove);
    auto *up = button(QStringLiteral("&Up"), QStringLiteral("UpButton"), this);
    auto *down = button(QStringLiteral("Do&wn"), QStringLiteral("DownButton"), this);
    m_edit = button(QStringLiteral("&Edit"), QStringLiteral("EditButton"), this);
    m_add = button(QStringLiteral("&Add"), QStringLiteral("AddButton"), this);
    m_delete = button(QStringLiteral("&Delete"), QStringLiteral("DeleteButton"), this);
    m_addCalc = button(QStringLiteral("Add &Calculated"), QStringLiteral("AddCalcButton"), this);
    m_addLookup = button(QStringLiteral("Add &Lookup"), QStringLiteral("AddLookupButton"), this);
    auto *ok = new QPushButton(QStringLiteral("OK"), this);
    ok->setObjectName(QStringLiteral("OKButton"));
    ok->setDefault(true);

    auto *side = new QVBoxLayout;
    for (QPushButton *b : {m_edit, m_add, m_delete, m_addCalc, m_addLookup})
        side->addWidget(b);
    side->addStretch(1);
    side->addWidget(ok);
    auto *moves = new QVBoxLayout;
    moves->addStretch(1);
    moves->addWidget(up);
    moves->addWidget(down);
    moves->addStretch(1);
    auto *layout = new QHBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(moves);
    layout->addLayout(side);
    resize(440, 340);

    connect(up, &QPushButton::clicked, m_list, &TEnhancedListbox::moveSelectedUp);
    connect(down, &QPushButton::clicked, m_list, &TEnhancedListbox::moveSelectedDown);
    connect(m_edit, &QPushButton::clicked, this, &TFieldPropertyForm::editSelected);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &TFieldPropertyForm::editSelected);
    connect(m_add, &QPushButton::clicked, this, &TFieldPropertyForm::addFields);
    connect(m_delete, &QPushButton::clicked, this, &TFieldPropertyForm::deleteSelected);
    connect(m_addCalc, &QPushButton::clicked, this, &TFieldPropertyForm::addCalculatedField);
    // The order is taken over only here; closing the dialog another way skips applyOrder but keeps
    // the changes already made to the fields.
    connect(ok, &QPushButton::clicked, this, [this] {
        applyOrder();
        accept();
    });

    applyLanguage(this, objectName());
    m_addCalc->setVisible(designer.allowNewCalcFields());
    // The lookup field dialog is not part of this window yet.
    m_addLookup->setEnabled(false);
    fillList();
}

void TFieldPropertyForm::fillList()
{
    // Columns that have no field object yet get one, hidden, so "Add" offers them.
    if (m_editable) {
        const bool wasOpen = m_dataset->active();
        bool missing = false;
        for (const TFieldDef &def : m_dataset->fieldDefs().list())
            missing = missing || !m_dataset->findField(def.name);
        if (missing) {
            m_dataset->close();
            // Remembers the fields that existed, so that only the newly created ones are hidden
            // and the visibility of the others stays.
            const QList<TField *> before = m_dataset->fields();
            m_dataset->createFieldsFromDefs(m_dataset->owner() ? m_dataset->owner() : m_dataset);
            for (TField *field : m_dataset->fields())
                if (!before.contains(field))
                    field->setVisible(false);
            if (wasOpen)
                TryOpen(*m_dataset);
        }
    }
    m_list->clear();
    for (TField *field : m_dataset->fields()) {
        bool show = field->visible();
        m_designer.showDatafield(field, show);
        if (show)
            m_list->addItem(field->fieldName());
    }
    updateButtons();
}

// Compares the lines with all field objects, hidden ones included: 5 lines for 8 fields enable
// Add, 8 for 8 disable it. It has to run after lines are added or removed, as the states come from
// their count.
void TFieldPropertyForm::updateButtons()
{
    m_add->setEnabled(m_editable && m_list->count() < m_dataset->fieldCount());
    m_delete->setEnabled(m_editable && m_list->count() > 0);
    m_edit->setEnabled(m_editable);
    m_addCalc->setEnabled(m_editable);
}

TField *TFieldPropertyForm::selectedField() const
{
    const QListWidgetItem *item = m_list->currentItem();
    return item ? m_dataset->findField(item->text()) : nullptr;
}

void TFieldPropertyForm::addFields()
{
    if (!m_editable)
        return;
    QStringList hidden;
    for (const TField *field : m_dataset->fields())
        if (!field->visible())
            hidden << field->fieldName();
    TFieldSelectForm select(hidden, this);
    if (select.exec() != QDialog::Accepted)
        return;
    const QStringList chosen = select.chosen();
    // Goes through the dataset's fields again, so the new lines come in dataset order and are
    // appended after the existing ones, where they can be moved.
    for (TField *field : m_dataset->fields())
        if (!field->visible() && chosen.contains(field->fieldName(), Qt::CaseInsensitive)) {
            field->setVisible(true);
            m_list->addItem(field->fieldName());
        }
    updateButtons();
}

void TFieldPropertyForm::deleteSelected()
{
    const int row = m_list->currentRow();
    TField *field = selectedField();
    if (!m_editable || row < 0 || !field)
        return;
    if (isDataField(m_dataset, field))
        field->setVisible(false);
    else
        delete field;
    delete m_list->takeItem(row);
    updateButtons();
    // Selects the line that moved up, or the new last one: deleting row 4 of rows 0 to 4 leaves
    // four lines, and min(4, 3) selects row 3.
    if (m_list->count() > 0)
        m_list->setCurrentRow(qMin(row, m_list->count() - 1));
}

void TFieldPropertyForm::editSelected()
{
    TField *field = selectedField();
    if (!m_editable || !field || field->isLookup())
        return;
    // Calculated fields get the larger form, in which the name is fixed, so the text of the line
    // still finds the field after an edit.
    if (field->isCalculated()) {
        TCalcFieldEditForm dialog(field, this);
        if (dialog.exec() == QDialog::Accepted)
            dialog.apply(field);
        return;
    }
    TFieldEditForm dialog(field, this);
    if (dialog.exec() == QDialog::Accepted)
        dialog.apply(field);
}

void TFieldPropertyForm::addCalculatedField()
{
    if (!m_editable)
        return;
    TCalcFieldEditForm dialog(nullptr, this);
    for (;;) {
        if (dialog.exec() != QDialog::Accepted)
            return;
        // A name that is already a field would silently change that field: refused, and
        // the dialog comes back with what was typed.
        const QString name = dialog.fieldName();
        if (!name.isEmpty() && !m_dataset->findField(name))
            break;
        ShowRuntimeMessage(m_designer.catalogue(), QStringLiteral("Error creating calcfield"), name);
    }
    const bool wasOpen = m_dataset->active();
    m_dataset->close();
    // Taken before the new field exists and written back after it has been created, while the
    // dataset is still closed, so the settings of the existing fields outlast the creation.
    QList<TFieldPropClass> saved;
    SnapshotFieldProperties(m_dataset, saved);
    Component *owner = m_dataset->owner() ? m_dataset->owner() : m_dataset;
    TField *field = FindOrCreateCalculatedField(owner, m_dataset, dialog.fieldName(),
                                                FieldTypeClass(dialog.typeIndex()), dialog.size(), dialog.label(),
                                                dialog.format(), dialog.precision());
    if (field) {
        // The create call has no parameter for the display width; apply() writes it, along with
        // the other settings whose inputs are enabled.
        dialog.apply(field);
        m_list->addItem(field->fieldName());
    } else {
        ShowRuntimeMessage(m_designer.catalogue(), QStringLiteral("Error creating calcfield"), dialog.fieldName());
    }
    RestoreFieldProperties(m_dataset, saved);
    if (wasOpen)
        TryOpen(*m_dataset);
    updateButtons();
}

void TFieldPropertyForm::applyOrder()
{
    // Works from the last line up: with lines C, A, B, field B is moved to index 2, then A to 1,
    // then C to 0. Lines without a matching field are skipped.
    for (int row = m_list->count() - 1; row >= 0; --row)
        if (TField *field = m_dataset->findField(m_list->item(row)->text()))
            m_dataset->moveField(field, row);
    if (!m_dataset->active()) {
        // A failed open is shown to the user but does not keep the dialog open, since the OK
        // handler accepts right after this.
        const QString error = TryOpen(*m_dataset);
        if (!error.isEmpty())
            userInteraction().showError(error);
    }
}

// The null check has to come first, as the form's constructor reads the dataset's name. The result
// of exec is not needed, since the changes are made on the dataset itself.
void EditDatasetFields(QWidget *parent, TQRepDesigner &designer, TDataSet *dataset,
                       const QList<TDataSource *> &listed, bool editable)
{
    if (!dataset)
        return;
    TFieldPropertyForm dialog(designer, dataset, listed, editable, parent);
    dialog.exec();
}
