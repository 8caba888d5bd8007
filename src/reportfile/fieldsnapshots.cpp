/*
 * Saves the display settings of a dataset's fields as plain entries, puts them back once the
 * fields are rebuilt, and finds or makes calculated fields. A snapshot has to be taken while the
 * old fields still exist; restoring walks the field definitions, so these must have been read by
 * then. Restoring and creating both set format and precision through one helper, which asks for
 * the properties by name because not all field classes have them.
 */
#include "fieldsnapshots.h"

#include "core/classregistry.h"
#include "core/propertyaccess.h"
#include "data/dataset.h"
#include "data/field.h"
#include "data/fieldconvert.h"

#include <exception>

namespace {
void setFormatAndPrecision(TField *field, const QString &displayFormat, int precision)
{
    if (HasProperty(field, QStringLiteral("DisplayFormat")))
        SetStrProperty(field, QStringLiteral("DisplayFormat"), displayFormat);
    if (HasProperty(field, QStringLiteral("Precision")))
        SetOrdProperty(field, QStringLiteral("Precision"), precision);
}
} // namespace

void SnapshotFieldProperties(const TDataSet *dataset, QList<TFieldPropClass> &list)
{
    if (!dataset)
        return;
    for (TField *field : dataset->fields()) {
        TFieldPropClass entry;
        // The entry's guarded pointer is not const, hence the cast. It turns null when the dataset
        // is destroyed, and the entry then matches no dataset in RestoreFieldProperties.
        entry.DataSet = const_cast<TDataSet *>(dataset);
        entry.FieldName = field->fieldName().left(255);
        entry.DisplayFormat = GetStrProperty(field, QStringLiteral("DisplayFormat")).left(255);
        entry.DisplayLabel = field->displayLabel().left(255);
        entry.Precision = qint16(GetOrdProperty(field, QStringLiteral("Precision")));
        entry.Visible = field->visible();
        entry.Calculated = field->isCalculated();
        list.append(entry);
    }
}

void RestoreFieldProperties(TDataSet *dataset, const QList<TFieldPropClass> &list)
{
    if (!dataset)
        return;
    Component *fieldOwner = dataset->owner() ? dataset->owner() : dataset;
    for (const TFieldDef &def : dataset->fieldDefs().list()) {
        TField *field = dataset->findField(def.name);
        if (!field) {
            // Fields are added only to a closed dataset; on an open one a definition without a
            // field is passed over.
            if (dataset->active())
                continue;
            field = createFieldFor(def.dataType, fieldOwner);
            try {
                field->setFieldName(def.name);
                if (FieldConvert::isTextType(def.dataType) || FieldConvert::isBinaryType(def.dataType))
                    field->setSize(def.size);
                field->setRequired(def.required);
                // Binding comes after the other settings, and an error in any of them drops this
                // field only.
                field->setDataSet(dataset);
            } catch (const std::exception &) {
                delete field;
                continue;
            }
        }
        for (const TFieldPropClass &entry : list) {
            // One list may hold entries of several datasets, so the name alone does not identify a
            // field.
            if (entry.DataSet != dataset || entry.FieldName != def.name)
                continue;
            field->setDisplayLabel(entry.DisplayLabel);
            field->setVisible(entry.Visible);
            setFormatAndPrecision(field, entry.DisplayFormat, entry.Precision);
            break;
        }
    }
}

TField *FindOrCreateCalculatedField(Component *owner, TDataSet *dataset, const QString &fieldName,
                                    const QMetaObject *fieldClass, int size, const QString &displayLabel,
                                    const QString &displayFormat, int precision)
{
    if (!dataset)
        return nullptr;
    // An existing field is returned untouched: the size, label, format and precision passed in are
    // not applied to it.
    if (TField *existing = dataset->findField(fieldName))
        return existing;
    if (!fieldClass)
        return nullptr;
    Component *made = ClassRegistry::instance().create(QString::fromLatin1(fieldClass->className()), owner);
    // The registry can make any kind of component, so a result that is no field is deleted again.
    auto *field = qobject_cast<TField *>(made);
    if (!field) {
        delete made;
        return nullptr;
    }
    try {
        field->setFieldName(fieldName);
        field->setSize(size);
        // The kind is set before the field is attached, so the dataset receives it as a calculated
        // field from the start.
        field->setFieldKind(Db::fkCalculated);
        field->setDataSet(dataset);
        // Dataset Table1 and field Total give the component name Table1Total.
        field->setName(dataset->name() + fieldName);
        field->setDisplayLabel(displayLabel);
        setFormatAndPrecision(field, displayFormat, precision);
    } catch (const std::exception &) {
        delete field;
        return nullptr;
    }
    return field;
}
