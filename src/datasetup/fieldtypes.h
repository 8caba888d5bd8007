#pragma once

#include <QString>

class TField;
struct QMetaObject;

// The field types offered for new calculated and lookup fields, in list order:
// "StringField" ... "BlobField".
constexpr int kFieldTypeCount = 10;
QString FieldTypeName(int index);
const QMetaObject *FieldTypeClass(int index);
// The first of the ten classes the field belongs to; -1 for none.
int FieldTypeIndexOf(const TField *field);
