/*
 * Edits a lookup field of a dataset or makes a new one. The constructor fills the widgets,
 * checkDefinition tests the typed names against the columns of both datasets, and apply writes the
 * result; done calls apply on OK and keeps the dialog open when it fails. A null m_field means
 * that a field is still to be made, and it is set only once that has worked. Because apply closes
 * the dataset, it takes a snapshot of the field properties first and writes it back after the
 * change.
 */
#include "lookupfieldform.h"

#include "setupbutton.h"
#include "reporttext.h"
#include "fieldobjects.h"
#include "fieldtypes.h"

#include "core/classregistry.h"
#include "data/dataset.h"
#include "data/datasource.h"
#include "data/field.h"
#include "platform/userinteraction.h"
#include "reportfile/fieldsnapshots.h"
#include "widgets/language.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// Loads the definitions first when there are none yet. A null dataset or a failed update gives an
// empty list, so the combos stay empty and any name typed counts as unknown.
QStringList columnNames(TDataSet *dataset)
{
    if (!dataset)
        return {};
    if (dataset->fieldDefs().count() == 0) {
        try {
            dataset->updateFieldDefs();
        } catch (const std::exception &) {
            return {};
        }
    }
    QStringList names;
    for (const TFieldDef &def : dataset->fieldDefs().list())
        names << def.name;
    return names;
}

// Only an editable combo takes typed text, so only that kind gets the text limit.
QComboBox *combo(const QString &name, bool editable, QWidget *parent)
{
    auto *c = new QComboBox(parent);
    c->setObjectName(name);
    c->setEditable(editable);
    if (editable)
        LimitToReportText(c);
    return c;
}

// The ";"-separated names that are not columns of `columns`.
QStringList unknownParts(const QString &text, const QStringList &columns)
{
    // Names are compared trimmed and without regard to case: against the columns ID and Name, "id;
    // Town" gives just Town. Empty text gives no unknown names, so callers must test for it
    // separately.
    QStringList unknown;
    for (const QString &part : text.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (!columns.contains(part.trimmed(), Qt::CaseInsensitive))
            unknown << part.trimmed();
    return unknown;
}

} // namespace

TLookupFieldEditForm::TLookupFieldEditForm(TDataSet *dataset, TField *field, const QList<TDataSource *> &listed,
                                           QWidget *parent)
    : TFieldEditForm(parent, QStringLiteral("LookupFieldEditForm"), QStringLiteral("Lookup field")),
      m_dataset(dataset), m_field(nullptr)
{
    m_name = new QLineEdit(this);
    m_name->setObjectName(QStringLiteral("NameEdit"));
    LimitToReportText(m_name);
    m_type = combo(QStringLiteral("TypeCombo"), false, this);
    for (int i = 0; i < kFieldTypeCount; ++i)
        m_type->addItem(FieldTypeName(i));
    m_size = new QLineEdit(this);
    m_size->setObjectName(QStringLiteral("SizeEdit"));
    m_keyFields = combo(QStringLiteral("KeyFieldCombo"), true, this);
    m_lookupDatasets = combo(QStringLiteral("DatasetCombo"), false, this);
    m_lookupKeys = combo(QStringLiteral("LookupKeyCombo"), true, this);
    m_resultField = combo(QStringLiteral("ResultFieldCombo"), true, this);

    auto *form = new QFormLayout;
    // The label's object name is built from the input's, as in NameEditLabel, so the input must
    // have its name before this is called.
    const auto row = [&](const QString &caption, QWidget *input) {
        auto *label = new QLabel(caption, this);
        label->setObjectName(input->objectName() + QStringLiteral("Label"));
        label->setBuddy(input);
        form->addRow(label, input);
    };
    row(QStringLiteral("&Name:"), m_name);
    row(QStringLiteral("&Label:"), m_label);
    row(QStringLiteral("Field &type:"), m_type);
    row(QStringLiteral("&Size:"), m_size);
    row(QStringLiteral("&Format:"), m_format);
    row(QStringLiteral("&Precision:"), m_precision);
    row(QStringLiteral("&Width:"), m_width);
    row(QStringLiteral("&Key Field:"), m_keyFields);
    row(QStringLiteral("&Dataset:"), m_lookupDatasets);
    row(QStringLiteral("Lookup K&ey:"), m_lookupKeys);
    row(QStringLiteral("&Result field:"), m_resultField);
    auto *buttons = OkCancelButtons(this, QStringLiteral("btOK"));
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(buttons);
    // The activated signal comes only from a choice by the user, not from setCurrentIndex, which
    // is why the constructor calls datasetChosen itself for an existing field.
    connect(m_lookupDatasets, &QComboBox::activated, this, &TLookupFieldEditForm::datasetChosen);
    applyLanguage(this, objectName());

    m_keyFields->addItems(columnNames(dataset));
    // The edited dataset is not offered as its own lookup dataset. Each item carries its dataset
    // as a QObject pointer, which the other methods cast back.
    for (TDataSource *source : listed)
        if (source->dataSet() && source->dataSet() != dataset)
            m_lookupDatasets->addItem(source->dataSet()->name(), QVariant::fromValue<QObject *>(source->dataSet()));
    // The first item added to an empty combo becomes current, so that choice is taken back;
    // checkDefinition refuses the dialog until a dataset is picked.
    m_lookupDatasets->setCurrentIndex(-1);

    if (!field) {
        m_type->setCurrentIndex(0);
        m_keyFields->setEditText(QString());
        m_name->setFocus();
        return;
    }
    m_field = field;
    m_name->setText(field->fieldName());
    // The disabled box also tells checkDefinition to skip the duplicate test, where an existing
    // field would find itself.
    m_name->setEnabled(false);
    m_type->setCurrentIndex(FieldTypeIndexOf(field));
    m_type->setEnabled(false);
    m_size->setText(QString::number(field->size()));
    fillFrom(field);
    m_keyFields->setEditText(field->keyFields());
    m_lookupDatasets->setCurrentIndex(m_lookupDatasets->findData(QVariant::fromValue<QObject *>(field->lookupDataSet())));
    // This blanks both lookup combos while filling them, so it must run before their texts are
    // set.
    datasetChosen();
    m_lookupKeys->setEditText(field->lookupKeyFields());
    m_resultField->setEditText(field->lookupResultField());
    m_label->setFocus();
}

// Without a chosen dataset the cast gives null and both lists end up empty. The text is blanked
// after filling because the first name added would otherwise stand there as if chosen.
void TLookupFieldEditForm::datasetChosen()
{
    auto *lookup = qobject_cast<TDataSet *>(m_lookupDatasets->currentData().value<QObject *>());
    const QStringList names = columnNames(lookup);
    for (QComboBox *c : {m_lookupKeys, m_resultField}) {
        c->clear();
        c->addItems(names);
        c->setEditText(QString());
    }
}

// Returns the first problem as a message; an empty string means that the definition can be
// applied.
QString TLookupFieldEditForm::checkDefinition() const
{
    const QString name = m_name->text().trimmed();
    if (name.isEmpty())
        return QStringLiteral("Invalid name");
    auto *lookup = qobject_cast<TDataSet *>(m_lookupDatasets->currentData().value<QObject *>());
    if (!lookup)
        return QStringLiteral("Invalid dataset");
    if (m_name->isEnabled() && m_dataset->findField(name))
        return QStringLiteral("The dataset has a field named %1 already.").arg(name);
    const QStringList keys = m_keyFields->currentText().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QStringList lookupKeys = m_lookupKeys->currentText().split(QLatin1Char(';'), Qt::SkipEmptyParts);
    const QStringList ownColumns = columnNames(m_dataset);
    const QStringList lookupColumns = columnNames(lookup);
    QStringList unknown = unknownParts(m_keyFields->currentText(), ownColumns);
    if (!unknown.isEmpty())
        return QStringLiteral("%1 has no field %2.").arg(m_dataset->name(), unknown.join(QStringLiteral(", ")));
    // Lookup keys and result field belong to the same dataset, so they are tested as one list: ID
    // and Name become "ID;Name".
    unknown = unknownParts(m_lookupKeys->currentText() + QLatin1Char(';') + m_resultField->currentText(),
                           lookupColumns);
    if (!unknown.isEmpty())
        return QStringLiteral("%1 has no field %2.").arg(lookup->name(), unknown.join(QStringLiteral(", ")));
    // Keys pair up by position, so "A;B" against the single lookup key "ID" is refused. Empty
    // texts get this far because unknownParts skips them.
    if (keys.isEmpty() || keys.size() != lookupKeys.size() || m_resultField->currentText().trimmed().isEmpty())
        return QStringLiteral("A lookup needs as many lookup keys as key fields, and a result field.");
    return QString();
}

bool TLookupFieldEditForm::apply()
{
    const QString problem = checkDefinition();
    if (!problem.isEmpty()) {
        userInteraction().showError(problem);
        return false;
    }
    // The open state and the properties have to be recorded before the close, as both are needed
    // to put things back.
    const bool wasOpen = m_dataset->active();
    QList<TFieldPropClass> saved;
    SnapshotFieldProperties(m_dataset, saved);
    m_dataset->close();
    TField *field = m_field;
    if (!field) {
        // A new field gets the dataset's owner, or the dataset itself when that has none.
        Component *owner = m_dataset->owner() ? m_dataset->owner() : m_dataset;
        const QMetaObject *fieldClass = FieldTypeClass(m_type->currentIndex());
        field = qobject_cast<TField *>(
            ClassRegistry::instance().create(QString::fromLatin1(fieldClass->className()), owner));
        if (!field) {
            userInteraction().showError(QStringLiteral("Invalid name"));
            return false;
        }
        field->setFieldName(m_name->text().trimmed());
        bool ok = false;
        // The size counts only for string fields and is held to 1 to 255: 300 becomes 255 and 0
        // becomes 1. Text that is no number leaves the size as the new field has it.
        if (const int size = m_size->text().toInt(&ok); ok && qobject_cast<TStringField *>(field))
            field->setSize(qBound(1, size, 255));
    }
    TFieldEditForm::apply(field);
    field->setLookup(true);
    field->setLookupDataSet(qobject_cast<TDataSet *>(m_lookupDatasets->currentData().value<QObject *>()));
    field->setKeyFields(m_keyFields->currentText().trimmed());
    field->setLookupKeyFields(m_lookupKeys->currentText().trimmed());
    field->setLookupResultField(m_resultField->currentText().trimmed());
    if (!m_field) {
        field->setDataSet(m_dataset);
        QString error;
        // The component name is made of both names, so City in Orders becomes OrdersCity. If it is
        // refused, the new field is deleted before the snapshot is restored, and m_field stays
        // null so that the next OK makes another.
        if (!field->trySetName(m_dataset->name() + field->fieldName(), &error)) {
            delete field;
            RestoreFieldProperties(m_dataset, saved);
            if (wasOpen)
                TryOpen(*m_dataset);
            userInteraction().showError(error);
            return false;
        }
    }
    RestoreFieldProperties(m_dataset, saved);
    // Set after the restore, so the field ends up visible whatever the snapshot held for it.
    field->setVisible(true);
    if (wasOpen)
        TryOpen(*m_dataset);
    // From here on result() returns the field, and a further apply would change it instead of
    // making one.
    m_field = field;
    return true;
}

// Both accept and reject end in this method. Only an accepted result applies the input, and
// returning without the base call keeps the dialog open.
void TLookupFieldEditForm::done(int result)
{
    if (result == QDialog::Accepted && !apply())
        return;
    QDialog::done(result);
}
