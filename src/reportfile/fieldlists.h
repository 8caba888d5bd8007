#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class LoaderInterface;
class TDataSet;
class TDBISAMTable;
class TField;
class TStringList;

// What the field and index choosers of the dialogs show, without the widgets: the item
// texts, what each item stands for and which item is selected.

struct FieldListItem
{
    QString text;
    TField *field = nullptr;
};

struct FieldChoice
{
    QList<FieldListItem> items;   // in the order the list shows them
    int selected = -1;            // -1 when there are no items
    bool sorted = false;
};

// The dataset's fields offered to the user: visible, name not beginning with "__", and
// not refused by the host (showDatafield). Each item is the field's DisplayLabel; the
// items are sorted without regard to case when the designer sorts data fields. The
// item whose field name or label equals `fieldToSelect` (ignoring case) is selected,
// else the first. An error from the host stops the list where it got.
FieldChoice FieldComboContent(const LoaderInterface &designer, const TDataSet *dataset, const QString &fieldToSelect);

// The same fields appended to `list` as prefix + DisplayLabel, with the field attached
// when `withObjects` is set.
void AddFieldLabels(const LoaderInterface &designer, TStringList &list, const TDataSet *dataset,
                    const QString &prefix, bool withObjects);

// The FieldName of the first field whose DisplayLabel is exactly `label`; the label
// itself when none is.
QString FieldNameOfLabel(const TDataSet *dataset, const QString &label);
// The field's DisplayLabel; the field name when there is no such field or no label.
QString LabelOfFieldName(const TDataSet *dataset, const QString &fieldName);

struct IndexChoice
{
    QStringList items;        // display texts
    QStringList indexNames;   // the index each item stands for ("" for the primary index)
    int selected = -1;
};

// The table's indexes (read again from the database when it has a table name): each as
// the designer's label for its name, the "PRIMARY INDEX" text for the unnamed primary
// index, or its name. The first item is selected, then the item showing `currentText`
// (the table's IndexName when that is empty). A text that is an index name shown under a
// label selects that index's item. Read errors leave the lists empty.
IndexChoice IndexComboContent(const LoaderInterface &designer, const QString &currentText, TDBISAMTable *table);
