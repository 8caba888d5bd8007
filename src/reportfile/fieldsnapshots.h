#pragma once

#include <QList>
#include <QPointer>
#include <QString>

class Component;
class TDataSet;
class TField;
struct QMetaObject;

// What the field editors keep of a dataset's fields while they rebuild them.
struct TFieldPropClass
{
    QPointer<TDataSet> DataSet;
    QString FieldName;
    QString DisplayFormat;   // empty for field classes without one
    QString DisplayLabel;
    qint16 Precision = 0;    // 0 for field classes without one
    bool Visible = true;
    bool Calculated = false;
};

// Appends one entry per field of the dataset, in field order. Texts are cut to 255
// characters.
void SnapshotFieldProperties(const TDataSet *dataset, QList<TFieldPropClass> &list);

// For every field definition of the dataset, in order: its field (made from the
// definition when missing and the dataset is closed) takes label, visibility, display
// format and precision from the first entry of this dataset with exactly that field
// name. Fields without a definition (calculated, lookup) are left alone.
void RestoreFieldProperties(TDataSet *dataset, const QList<TFieldPropClass> &list);

// The dataset's field of that name; otherwise, with a field class, a new calculated field
// of that class owned by `owner`, named dataset name + field name, with the given size,
// label, display format and precision (the last two where the class has them). Null when
// there is neither, or when any step fails (the half-made field is freed). The class is
// made through the class registry (registerDataClasses).
TField *FindOrCreateCalculatedField(Component *owner, TDataSet *dataset, const QString &fieldName,
                                    const QMetaObject *fieldClass, int size, const QString &displayLabel,
                                    const QString &displayFormat, int precision);
