#pragma once

#include <QList>
#include <QObject>
#include <QString>

class QComboBox;
class QFormLayout;
class TDataSet;
class TField;
class TQRepDesigner;

// The dataset and data field lists of the data-bound element dialogs. The field list
// keeps each field's name as its item's data, so two fields with the same display label
// stay apart. A field that the element names but the list does not hold (removed from
// the dataset, or filtered out) is kept as it was unless the user picks another one.
class DataFieldPair : public QObject
{
    Q_OBJECT

public:
    // The datasets are those the designer offers for expressions. With fewer than two
    // the dataset list is hidden (the field list takes its place); an element without
    // a dataset takes the only one at once.
    // `kind` narrows the fields offered to those that can hold what the element shows.
    enum class FieldKind { Any, Picture, Memo };
    DataFieldPair(QWidget *dialog, TQRepDesigner &designer, TDataSet *dataSet, const QString &dataField,
                  QFormLayout *form, const QString &fieldCaption, FieldKind kind = FieldKind::Any);

    QComboBox *dataSetList() const { return m_dataSets; }
    QComboBox *fieldList() const { return m_fields; }
    bool dataSetListShown() const { return m_offered.size() >= 2; }

    // The dataset to store: the chosen one (or the one taken at once); the element's own
    // otherwise.
    TDataSet *dataSet() const;
    // The field name to store: the chosen field's name, or the element's own when the
    // list never held it and the user did not choose.
    QString fieldName() const;
    // The chosen field (null when none is chosen).
    TField *field() const;
    bool fieldMatched() const { return m_matched; }

Q_SIGNALS:
    void fieldChanged();

private:
    void fillFields();

    TQRepDesigner &m_designer;
    QList<TDataSet *> m_offered;
    TDataSet *m_original;
    TDataSet *m_current;
    QString m_originalField;
    bool m_matched = false;
    bool m_userChose = false;
    QList<TField *> m_fieldObjects;
    QComboBox *m_dataSets;
    QComboBox *m_fields;
    FieldKind m_kind = FieldKind::Any;
};
