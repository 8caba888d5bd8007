/*
 * Fills two linked combo boxes, one of datasets and one of the current dataset's fields, and
 * answers which dataset, field name and field object a dialog should store. Construction collects
 * the datasets, settles the current one and fills the field list; picking another dataset refills
 * it. Two flags, one for a match with the element's own field and one for a pick by the user,
 * decide whether an answer comes from the list or from the original name.
 */
#include "datafieldpair.h"

#include "designer/engine/qrepdesigner.h"
#include "reportfile/fieldlists.h"

#include "data/dataset.h"
#include "data/datasource.h"
#include "data/field.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>

namespace {
// Pictures come from graphic and binary fields, rich text from memo and binary fields.
bool holds(DataFieldPair::FieldKind kind, const TField *field)
{
    // An item without a field object passes for every kind, as it has no data type to judge by.
    if (kind == DataFieldPair::FieldKind::Any || !field)
        return true;
    switch (field->dataType()) {
    case Db::ftBlob: case Db::ftTypedBinary: return true;
    case Db::ftGraphic: return kind == DataFieldPair::FieldKind::Picture;
    case Db::ftMemo: case Db::ftFmtMemo: return kind == DataFieldPair::FieldKind::Memo;
    default: return false;
    }
}
} // namespace

DataFieldPair::DataFieldPair(QWidget *dialog, TQRepDesigner &designer, TDataSet *dataSet, const QString &dataField,
                             QFormLayout *form, const QString &fieldCaption, FieldKind kind)
    : QObject(dialog), m_designer(designer), m_original(dataSet), m_current(dataSet), m_originalField(dataField),
      m_dataSets(new QComboBox(dialog)), m_fields(new QComboBox(dialog)), m_kind(kind)
{
    // Several data sources may share one dataset, which is offered once, at the place of its first
    // source.
    for (TDataSource *source : designer.dataSourceList())
        if (TDataSet *set = source->dataSet(); set && !m_offered.contains(set))
            m_offered.append(set);
    if (!m_current && m_offered.size() == 1)
        m_current = m_offered.first();
    m_dataSets->setObjectName(QStringLiteral("DataSetComboBox"));
    m_fields->setObjectName(QStringLiteral("DataFieldComboBox"));
    for (TDataSet *set : std::as_const(m_offered))
        m_dataSets->addItem(set->name());
    // indexOf gives -1 for a dataset that is null or not offered: the list then shows no selection
    // while m_current keeps the element's own dataset.
    m_dataSets->setCurrentIndex(int(m_offered.indexOf(m_current)));
    if (dataSetListShown()) {
        auto *label = new QLabel(QStringLiteral("Da&taset"), dialog);
        label->setObjectName(QStringLiteral("DataSetComboBoxLabel"));
        label->setBuddy(m_dataSets);
        form->addRow(label, m_dataSets);
    } else {
        m_dataSets->hide();
    }
    auto *label = new QLabel(fieldCaption, dialog);
    label->setObjectName(QStringLiteral("DataFieldComboBoxLabel"));
    label->setBuddy(m_fields);
    form->addRow(label, m_fields);
    fillFields();
    // The activated signal comes from the user alone, so the setCurrentIndex calls in this class
    // neither set m_userChose nor emit fieldChanged.
    connect(m_dataSets, &QComboBox::activated, this, [this](int index) {
        m_current = m_offered.value(index);
        m_userChose = true;
        fillFields();
        Q_EMIT fieldChanged();
    });
    connect(m_fields, &QComboBox::activated, this, [this] {
        m_userChose = true;
        Q_EMIT fieldChanged();
    });
}

// Rebuilds the combo box and m_fieldObjects together: entry n of one must belong to entry n of the
// other, because field() looks up the object by the combo box's index.
void DataFieldPair::fillFields()
{
    m_fields->clear();
    m_fieldObjects.clear();
    m_matched = false;
    if (!m_current)
        return;
    const FieldChoice choice = FieldComboContent(m_designer, m_current, m_originalField);
    const QString wanted = m_originalField.toUpper();
    for (const FieldListItem &item : choice.items) {
        if (!holds(m_kind, item.field))
            continue;
        m_fields->addItem(item.text, item.field ? item.field->fieldName() : item.text);
        m_fieldObjects.append(item.field);
        // Name and display text are both compared without regard to case, and the first match
        // wins.
        if (!wanted.isEmpty() && item.field
            && (item.field->fieldName().toUpper() == wanted || item.text.toUpper() == wanted) && !m_matched) {
            m_matched = true;
            m_fields->setCurrentIndex(m_fields->count() - 1);
        }
    }
    // The first entry is only shown here; m_matched stays false, so fieldName() can still keep the
    // original name.
    if (!m_matched && m_fields->count() > 0)
        m_fields->setCurrentIndex(0);
}

TDataSet *DataFieldPair::dataSet() const
{
    return m_current;
}

QString DataFieldPair::fieldName() const
{
    // If the element names "PHOTO" and the list lacks it, "PHOTO" is returned although entry 0 is
    // showing. Once the user picks a field or dataset, the list decides, unless it is empty.
    const bool keepOriginal = !m_matched && !m_userChose && !m_originalField.isEmpty() && m_current == m_original;
    if (keepOriginal || m_fields->currentIndex() < 0)
        return m_originalField;
    return m_fields->currentData().toString();
}

TField *DataFieldPair::field() const
{
    const bool keepOriginal = !m_matched && !m_userChose && !m_originalField.isEmpty() && m_current == m_original;
    if (keepOriginal)
        return nullptr;
    // With an empty list the index is -1, for which value() returns null.
    return m_fieldObjects.value(m_fields->currentIndex());
}
