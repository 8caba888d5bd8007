#pragma once

#include "fieldeditforms.h"

#include <QList>

class TDataSet;
class TDataSource;

// "Lookup field": a field of the edited dataset whose value is looked up in another
// dataset of the report (key fields here, lookup keys and result field there). The
// definition is checked against the datasets' columns before anything changes; a
// refused one is reported, the dialog stays open with what was typed, and a new field
// is not made.
//
// Object names: NameEdit, LabelEdit, TypeCombo, SizeEdit, FormatEdit, PrecisionEdit,
// WidthEdit, KeyFieldCombo, DatasetCombo, LookupKeyCombo, ResultFieldCombo, btOK,
// CancelButton.
class TLookupFieldEditForm : public TFieldEditForm
{
    Q_OBJECT

public:
    // A new field when `field` is null. `listed`: the Datasets dialog's data sources.
    TLookupFieldEditForm(TDataSet *dataset, TField *field, const QList<TDataSource *> &listed,
                         QWidget *parent = nullptr);

    // The field made or changed on OK; null before.
    TField *result() const { return m_field; }

    void done(int result) override;

private:
    void datasetChosen();
    QString checkDefinition() const;
    bool apply();

    TDataSet *m_dataset;
    TField *m_field;
    QLineEdit *m_name;
    QComboBox *m_type;
    QLineEdit *m_size;
    QComboBox *m_keyFields;
    QComboBox *m_lookupDatasets;
    QComboBox *m_lookupKeys;
    QComboBox *m_resultField;
};
