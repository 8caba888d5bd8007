#include "fieldtypes.h"

#include "data/field.h"

#include <QMetaObject>

namespace {
struct FieldType {
    const char *name;
    const QMetaObject *fieldClass;
};
// Order matters twice: it is the list's order, and a field is shown as the first class
// it belongs to (a currency field is also a float field; a small integer an integer).
const FieldType kFieldTypes[kFieldTypeCount] = {
    {"StringField", &TStringField::staticMetaObject},   {"SmallintField", &TSmallintField::staticMetaObject},
    {"IntegerField", &TIntegerField::staticMetaObject}, {"WordField", &TWordField::staticMetaObject},
    {"BooleanField", &TBooleanField::staticMetaObject}, {"FloatField", &TFloatField::staticMetaObject},
    {"CurrencyField", &TCurrencyField::staticMetaObject}, {"DateField", &TDateField::staticMetaObject},
    {"TimeField", &TTimeField::staticMetaObject},       {"BlobField", &TBlobField::staticMetaObject},
};
} // namespace

QString FieldTypeName(int index)
{
    return index >= 0 && index < kFieldTypeCount ? QString::fromLatin1(kFieldTypes[index].name) : QString();
}

const QMetaObject *FieldTypeClass(int index)
{
    return index >= 0 && index < kFieldTypeCount ? kFieldTypes[index].fieldClass : nullptr;
}

int FieldTypeIndexOf(const TField *field)
{
    if (!field)
        return -1;
    for (int i = 0; i < kFieldTypeCount; ++i)
        if (field->metaObject()->inherits(kFieldTypes[i].fieldClass))
            return i;
    return -1;
}
