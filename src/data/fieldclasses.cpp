/*
 * Decides how a field shows its value and which field class serves a column type. Each displayText
 * settles null and any display setting before it falls back on plain text, so a field without
 * settings shows what asString gives. The two functions at the end pair the same types with the
 * same classes: fieldClassFor answers with a class description and creates nothing, createFieldFor
 * builds the object. A type added to one switch has to be added to the other, or the class
 * announced and the class built differ.
 */
#include "field.h"
#include "fieldformat.h"

#include <QMetaObject>

QString TNumericField::displayText() const
{
    // Null goes out before any number is read, since formatFloat takes a double and could not show
    // a missing value.
    if (isNull())
        return asString();
    if (!m_displayFormat.isEmpty())
        return FieldFormat::formatFloat(m_displayFormat, asFloat());
    // An amount of money shows its cents (62.50, not 62.5) unless a format says otherwise.
    const auto *floating = qobject_cast<const TFloatField *>(this);
    const auto *bcd = qobject_cast<const TBCDField *>(this);
    // A cast gives a null pointer for the class this field is not, hence the test of each pointer
    // before currency() is asked.
    if ((floating && floating->currency()) || (bcd && bcd->currency()))
        return FieldFormat::formatFloat(QStringLiteral("0.00"), asFloat());
    return asString();
}

QString TBooleanField::displayText() const
{
    if (isNull())
        return QString();
    if (m_displayValues.isEmpty())
        return asString();
    // Only the first semicolon divides the texts. With "Yes;No" it stands at 3, so true shows
    // left(3), "Yes", and false shows mid(4), "No". A single word such as "Paid" shows for true
    // and leaves false empty, just like null.
    const int semicolon = int(m_displayValues.indexOf(u';'));
    if (semicolon < 0)
        return asBoolean() ? m_displayValues : QString();
    return asBoolean() ? m_displayValues.left(semicolon) : m_displayValues.mid(semicolon + 1);
}

QString TDateTimeField::displayText() const
{
    if (isNull() || m_displayFormat.isEmpty())
        return asString();
    return FieldFormat::formatDateTime(m_displayFormat, asDateTime());
}

const QMetaObject *fieldClassFor(Db::TFieldType type)
{
    switch (type) {
    case Db::ftString: case Db::ftFixedChar: return &TStringField::staticMetaObject;
    case Db::ftWideString: return &TWideStringField::staticMetaObject;
    case Db::ftSmallint: return &TSmallintField::staticMetaObject;
    case Db::ftInteger: return &TIntegerField::staticMetaObject;
    case Db::ftWord: return &TWordField::staticMetaObject;
    case Db::ftAutoInc: return &TAutoIncField::staticMetaObject;
    case Db::ftLargeint: return &TLargeintField::staticMetaObject;
    case Db::ftBoolean: return &TBooleanField::staticMetaObject;
    case Db::ftFloat: return &TFloatField::staticMetaObject;
    case Db::ftCurrency: return &TCurrencyField::staticMetaObject;
    case Db::ftBCD: return &TBCDField::staticMetaObject;
    case Db::ftDate: return &TDateField::staticMetaObject;
    case Db::ftTime: return &TTimeField::staticMetaObject;
    case Db::ftDateTime: return &TDateTimeField::staticMetaObject;
    case Db::ftBytes: return &TBytesField::staticMetaObject;
    case Db::ftVarBytes: return &TVarBytesField::staticMetaObject;
    case Db::ftBlob: case Db::ftTypedBinary: return &TBlobField::staticMetaObject;
    case Db::ftMemo: case Db::ftFmtMemo: return &TMemoField::staticMetaObject;
    case Db::ftGraphic: return &TGraphicField::staticMetaObject;
    default: return &TStringField::staticMetaObject;
    }
}

TField *createFieldFor(Db::TFieldType type, Component *owner)
{
    switch (type) {
    case Db::ftString: case Db::ftFixedChar: return new TStringField(owner);
    case Db::ftWideString: return new TWideStringField(owner);
    case Db::ftSmallint: return new TSmallintField(owner);
    case Db::ftInteger: return new TIntegerField(owner);
    case Db::ftWord: return new TWordField(owner);
    case Db::ftAutoInc: return new TAutoIncField(owner);
    case Db::ftLargeint: return new TLargeintField(owner);
    case Db::ftBoolean: return new TBooleanField(owner);
    case Db::ftFloat: return new TFloatField(owner);
    case Db::ftCurrency: return new TCurrencyField(owner);
    case Db::ftBCD: return new TBCDField(owner);
    case Db::ftDate: return new TDateField(owner);
    case Db::ftTime: return new TTimeField(owner);
    case Db::ftDateTime: return new TDateTimeField(owner);
    case Db::ftBytes: return new TBytesField(owner);
    case Db::ftVarBytes: return new TVarBytesField(owner);
    case Db::ftBlob: case Db::ftTypedBinary: return new TBlobField(owner);
    case Db::ftMemo: case Db::ftFmtMemo: return new TMemoField(owner);
    case Db::ftGraphic: return new TGraphicField(owner);
    default: {
        // Columns of a type the engine does not name read as text.
        auto *field = new TStringField(owner);
        // Size 0 means a column without a width, and FieldConvert::toType cuts text only when the
        // size is above 0.
        field->setSize(0);
        return field;
    }
    }
}
