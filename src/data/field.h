#pragma once

#include "core/component.h"
#include "datatypes.h"

#include <QByteArray>
#include <QDateTime>
#include <QPointer>
#include <QString>
#include <QVariant>

class TDataSet;

// One column of a dataset as the rest of the program sees it: a component (persistent
// fields are owned by the report's form and stored with it; default fields are made by
// the dataset when it opens without persistent ones and freed when it closes).
//
// Values: a field reads and writes the dataset's current record. Reading a null value
// gives the empty text, 0, false or an invalid date; `isNull` tells them apart. Writing
// converts to the field's type and raises EDatabaseError when the value does not
// convert (the record is left unchanged). Writing needs the dataset in edit or insert
// state, except for calculated and lookup fields while the dataset computes them.
class TField : public Component
{
    Q_OBJECT
    Q_PROPERTY(QString DisplayLabel READ displayLabelStored WRITE setDisplayLabel)
    Q_PROPERTY(int DisplayWidth READ displayWidth WRITE setDisplayWidth)
    Q_PROPERTY(Db::TFieldKind FieldKind READ fieldKind WRITE setFieldKind)
    Q_PROPERTY(QString FieldName READ fieldName WRITE setFieldName)
    Q_PROPERTY(int Index READ index WRITE setIndex STORED false)
    Q_PROPERTY(QString KeyFields READ keyFields WRITE setKeyFields)
    Q_PROPERTY(TDataSet *LookupDataSet READ lookupDataSet WRITE setLookupDataSet)
    Q_PROPERTY(QString LookupKeyFields READ lookupKeyFields WRITE setLookupKeyFields)
    Q_PROPERTY(QString LookupResultField READ lookupResultField WRITE setLookupResultField)
    Q_PROPERTY(bool Lookup READ isLookup WRITE setLookup STORED false)
    Q_PROPERTY(bool Calculated READ isCalculated WRITE setCalculated STORED false)
    Q_PROPERTY(bool ReadOnly READ readOnly WRITE setReadOnly)
    Q_PROPERTY(bool Required READ required WRITE setRequired)
    Q_PROPERTY(bool Visible READ visible WRITE setVisible)
    Q_CLASSINFO("Default:FieldKind", "0")
    Q_CLASSINFO("Default:ReadOnly", "False")
    Q_CLASSINFO("Default:Required", "False")
    Q_CLASSINFO("Default:Visible", "True")

public:
    explicit TField(Component *owner = nullptr);
    ~TField() override;

    // The dataset whose records this field reads; setting it adds the field to that
    // dataset's field list (raises EDatabaseError when the dataset is open).
    TDataSet *dataSet() const { return m_dataSet; }
    void setDataSet(TDataSet *dataSet);

    Db::TFieldType dataType() const { return m_dataType; }
    QString fieldName() const { return m_fieldName; }
    void setFieldName(const QString &name);
    // The field name when no label was set.
    QString displayLabel() const { return m_displayLabel.isEmpty() ? m_fieldName : m_displayLabel; }
    QString displayLabelStored() const { return m_displayLabel; }
    void setDisplayLabel(const QString &label);
    QString displayName() const { return displayLabel(); }
    int displayWidth() const;
    void setDisplayWidth(int width) { m_displayWidth = width; }
    Db::TFieldKind fieldKind() const { return m_fieldKind; }
    void setFieldKind(Db::TFieldKind kind) { m_fieldKind = kind; }
    bool isCalculated() const { return m_fieldKind == Db::fkCalculated || m_fieldKind == Db::fkInternalCalc; }
    void setCalculated(bool on) { m_fieldKind = on ? Db::fkCalculated : Db::fkData; }
    bool isLookup() const { return m_fieldKind == Db::fkLookup; }
    void setLookup(bool on) { m_fieldKind = on ? Db::fkLookup : Db::fkData; }
    // Position in the dataset's field list; -1 without a dataset. Setting it moves the field.
    int index() const;
    void setIndex(int index);
    // The text width of string fields, the byte size of binary ones, scale of BCD.
    int size() const { return m_size; }
    void setSize(int size);
    bool readOnly() const { return m_readOnly; }
    void setReadOnly(bool on) { m_readOnly = on; }
    bool required() const { return m_required; }
    void setRequired(bool on) { m_required = on; }
    bool visible() const { return m_visible; }
    void setVisible(bool on) { m_visible = on; }

    QString keyFields() const { return m_keyFields; }
    void setKeyFields(const QString &fields) { m_keyFields = fields; }
    TDataSet *lookupDataSet() const { return m_lookupDataSet; }
    void setLookupDataSet(TDataSet *dataSet);
    QString lookupKeyFields() const { return m_lookupKeyFields; }
    void setLookupKeyFields(const QString &fields) { m_lookupKeyFields = fields; }
    QString lookupResultField() const { return m_lookupResultField; }
    void setLookupResultField(const QString &field) { m_lookupResultField = field; }

    // Value of the current record, typed as the field's data type; null QVariant for null.
    QVariant value() const;
    void setValue(const QVariant &value);
    bool isNull() const { return value().isNull(); }
    void clear() { setValue(QVariant()); }

    QString asString() const;
    void setAsString(const QString &text);
    qint64 asInteger() const;
    void setAsInteger(qint64 value) { setValue(value); }
    double asFloat() const;
    void setAsFloat(double value) { setValue(value); }
    QDateTime asDateTime() const;
    void setAsDateTime(const QDateTime &value) { setValue(value); }
    bool asBoolean() const;
    void setAsBoolean(bool value) { setValue(value); }
    QByteArray asBytes() const;
    void setAsBytes(const QByteArray &bytes) { setValue(bytes); }
    // The value as a report shows it (DisplayFormat applied where the class has one).
    virtual QString displayText() const { return asString(); }

    // A field read as a dataset's child in a stream belongs to that dataset.
    void setStreamParent(Component *parent) override;

    // Converts `value` to this field's type; raises EDatabaseError when it does not fit.
    QVariant convertForStorage(const QVariant &value) const;

protected:
    TField(Component *owner, Db::TFieldType type, int size = 0);
    void setDataType(Db::TFieldType type) { m_dataType = type; }
    void notification(Component *component, Operation operation) override;

private:
    friend class TDataSet;

    TDataSet *m_dataSet = nullptr;
    Db::TFieldType m_dataType = Db::ftUnknown;
    QString m_fieldName;
    QString m_displayLabel;
    int m_displayWidth = -1;   // -1: from the size and type
    Db::TFieldKind m_fieldKind = Db::fkData;
    int m_size = 0;
    bool m_readOnly = false;
    bool m_required = false;
    bool m_visible = true;
    QString m_keyFields;
    TDataSet *m_lookupDataSet = nullptr;
    QString m_lookupKeyFields;
    QString m_lookupResultField;
    int m_slot = -1;   // position in the dataset's record buffer, set when it opens
};

class TStringField : public TField
{
    Q_OBJECT
    Q_PROPERTY(int Size READ size WRITE setSize)
    Q_CLASSINFO("Default:Size", "20")
public:
    explicit TStringField(Component *owner = nullptr) : TField(owner, Db::ftString, 20) {}
protected:
    TStringField(Component *owner, Db::TFieldType type, int size) : TField(owner, type, size) {}
};

class TWideStringField : public TStringField
{
    Q_OBJECT
public:
    explicit TWideStringField(Component *owner = nullptr) : TStringField(owner, Db::ftWideString, 20) {}
};

// Numbers share the display format: the class library's format text ("#,##0.00").
class TNumericField : public TField
{
    Q_OBJECT
    Q_PROPERTY(QString DisplayFormat READ displayFormat WRITE setDisplayFormat)
    Q_PROPERTY(QString EditFormat READ editFormat WRITE setEditFormat)
public:
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &format) { m_displayFormat = format; }
    QString editFormat() const { return m_editFormat; }
    void setEditFormat(const QString &format) { m_editFormat = format; }
    QString displayText() const override;
protected:
    TNumericField(Component *owner, Db::TFieldType type, int size = 0) : TField(owner, type, size) {}
private:
    QString m_displayFormat;
    QString m_editFormat;
};

class TIntegerField : public TNumericField
{
    Q_OBJECT
public:
    explicit TIntegerField(Component *owner = nullptr) : TNumericField(owner, Db::ftInteger) {}
protected:
    TIntegerField(Component *owner, Db::TFieldType type) : TNumericField(owner, type) {}
};

class TSmallintField : public TIntegerField
{
    Q_OBJECT
public:
    explicit TSmallintField(Component *owner = nullptr) : TIntegerField(owner, Db::ftSmallint) {}
};

class TWordField : public TIntegerField
{
    Q_OBJECT
public:
    explicit TWordField(Component *owner = nullptr) : TIntegerField(owner, Db::ftWord) {}
};

class TAutoIncField : public TIntegerField
{
    Q_OBJECT
public:
    explicit TAutoIncField(Component *owner = nullptr) : TIntegerField(owner, Db::ftAutoInc) {}
};

class TLargeintField : public TNumericField
{
    Q_OBJECT
public:
    explicit TLargeintField(Component *owner = nullptr) : TNumericField(owner, Db::ftLargeint) {}
};

class TFloatField : public TNumericField
{
    Q_OBJECT
    Q_PROPERTY(bool Currency READ currency WRITE setCurrency)
    Q_PROPERTY(int Precision READ precision WRITE setPrecision)
    Q_CLASSINFO("Default:Currency", "False")
    Q_CLASSINFO("Default:Precision", "15")
public:
    explicit TFloatField(Component *owner = nullptr) : TNumericField(owner, Db::ftFloat) {}
    bool currency() const { return m_currency; }
    void setCurrency(bool on) { m_currency = on; }
    int precision() const { return m_precision; }
    void setPrecision(int precision) { m_precision = precision < 2 ? 2 : (precision > 15 ? 15 : precision); }
protected:
    TFloatField(Component *owner, Db::TFieldType type, bool currency)
        : TNumericField(owner, type), m_currency(currency) {}
private:
    bool m_currency = false;
    int m_precision = 15;
};

class TCurrencyField : public TFloatField
{
    Q_OBJECT
    Q_CLASSINFO("Default:Currency", "True")
public:
    explicit TCurrencyField(Component *owner = nullptr) : TFloatField(owner, Db::ftCurrency, true) {}
};

class TBCDField : public TNumericField
{
    Q_OBJECT
    Q_PROPERTY(bool Currency READ currency WRITE setCurrency)
    Q_PROPERTY(int Precision READ precision WRITE setPrecision)
    Q_PROPERTY(int Size READ size WRITE setSize)
    Q_CLASSINFO("Default:Currency", "False")
    Q_CLASSINFO("Default:Precision", "0")
    Q_CLASSINFO("Default:Size", "4")
public:
    explicit TBCDField(Component *owner = nullptr) : TNumericField(owner, Db::ftBCD, 4) {}
    bool currency() const { return m_currency; }
    void setCurrency(bool on) { m_currency = on; }
    int precision() const { return m_precision; }
    void setPrecision(int precision) { m_precision = precision; }
private:
    bool m_currency = false;
    int m_precision = 0;
};

class TBooleanField : public TField
{
    Q_OBJECT
    Q_PROPERTY(QString DisplayValues READ displayValues WRITE setDisplayValues)
public:
    explicit TBooleanField(Component *owner = nullptr) : TField(owner, Db::ftBoolean) {}
    // "Yes;No": the texts shown for true and false; empty gives "True" and "False".
    QString displayValues() const { return m_displayValues; }
    void setDisplayValues(const QString &values) { m_displayValues = values; }
    QString displayText() const override;
private:
    QString m_displayValues;
};

class TDateTimeField : public TField
{
    Q_OBJECT
    Q_PROPERTY(QString DisplayFormat READ displayFormat WRITE setDisplayFormat)
public:
    explicit TDateTimeField(Component *owner = nullptr) : TField(owner, Db::ftDateTime) {}
    QString displayFormat() const { return m_displayFormat; }
    void setDisplayFormat(const QString &format) { m_displayFormat = format; }
    QString displayText() const override;
protected:
    TDateTimeField(Component *owner, Db::TFieldType type) : TField(owner, type) {}
private:
    QString m_displayFormat;
};

class TDateField : public TDateTimeField
{
    Q_OBJECT
public:
    explicit TDateField(Component *owner = nullptr) : TDateTimeField(owner, Db::ftDate) {}
};

class TTimeField : public TDateTimeField
{
    Q_OBJECT
public:
    explicit TTimeField(Component *owner = nullptr) : TDateTimeField(owner, Db::ftTime) {}
};

class TBytesField : public TField
{
    Q_OBJECT
    Q_PROPERTY(int Size READ size WRITE setSize)
    Q_CLASSINFO("Default:Size", "16")
public:
    explicit TBytesField(Component *owner = nullptr) : TField(owner, Db::ftBytes, 16) {}
protected:
    TBytesField(Component *owner, Db::TFieldType type) : TField(owner, type, 16) {}
};

class TVarBytesField : public TBytesField
{
    Q_OBJECT
public:
    explicit TVarBytesField(Component *owner = nullptr) : TBytesField(owner, Db::ftVarBytes) {}
};

class TBlobField : public TField
{
    Q_OBJECT
    Q_PROPERTY(int Size READ size WRITE setSize)
    Q_CLASSINFO("Default:Size", "0")
public:
    explicit TBlobField(Component *owner = nullptr) : TField(owner, Db::ftBlob) {}
protected:
    TBlobField(Component *owner, Db::TFieldType type) : TField(owner, type) {}
};

class TMemoField : public TBlobField
{
    Q_OBJECT
public:
    explicit TMemoField(Component *owner = nullptr) : TBlobField(owner, Db::ftMemo) {}
};

class TGraphicField : public TBlobField
{
    Q_OBJECT
public:
    explicit TGraphicField(Component *owner = nullptr) : TBlobField(owner, Db::ftGraphic) {}
};

// The field class for a data type ("TIntegerField" for ftInteger); TField's meta object
// for types without a class of their own.
const QMetaObject *fieldClassFor(Db::TFieldType type);
// A new field of the class that fits `type`, owned by `owner`.
TField *createFieldFor(Db::TFieldType type, Component *owner);
