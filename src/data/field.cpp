/*
 * Gives a dataset column its behaviour: joining and leaving a dataset, its lookup link, and typed
 * reading and writing of the current record. Reads start in value(), which fetches the stored
 * value from the dataset and converts it to the field's type; the as... readers then reshape that
 * result. Writes pass through setValue(), which converts first and only then hands the value to
 * the dataset. Field name, size and owning dataset are locked while the dataset is active.
 */
#include "field.h"

#include "dataerror.h"
#include "dataset.h"
#include "fieldconvert.h"

TField::TField(Component *owner) : Component(owner) {}

TField::TField(Component *owner, Db::TFieldType type, int size)
    : Component(owner), m_dataType(type), m_size(size)
{
}

TField::~TField()
{
    // Leaves both datasets, so neither keeps a pointer to a destroyed field.
    if (m_dataSet)
        m_dataSet->removeField(this);
    setLookupDataSet(nullptr);
}

void TField::setDataSet(TDataSet *dataSet)
{
    if (dataSet == m_dataSet)
        return;
    // Both the old and the new dataset must be closed. Checking before any change means a refusal
    // leaves the field where it was.
    if ((m_dataSet && m_dataSet->active()) || (dataSet && dataSet->active()))
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
    if (m_dataSet)
        m_dataSet->removeField(this);
    if (dataSet)
        dataSet->addField(this);   // sets m_dataSet
}

void TField::setStreamParent(Component *parent)
{
    // A parent that is not a dataset leaves the field unattached.
    if (auto *dataSet = qobject_cast<TDataSet *>(parent))
        setDataSet(dataSet);
}

void TField::setFieldName(const QString &name)
{
    if (m_dataSet && m_dataSet->active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
    m_fieldName = name;
}

void TField::setDisplayLabel(const QString &label)
{
    // A label equal to the field name is not a label of its own: it is not stored.
    m_displayLabel = label == m_fieldName ? QString() : label;
}

int TField::displayWidth() const
{
    // Zero counts as a set width; only a negative value falls through to the defaults by type.
    if (m_displayWidth >= 0)
        return m_displayWidth;
    switch (m_dataType) {
    case Db::ftString: case Db::ftWideString: case Db::ftFixedChar:
        // A string field of size 30 is 30 wide; size 0 gives 20.
        return m_size > 0 ? m_size : 20;
    case Db::ftSmallint: case Db::ftWord: return 6;
    case Db::ftInteger: case Db::ftAutoInc: return 11;
    case Db::ftLargeint: return 15;
    case Db::ftBoolean: return 5;
    case Db::ftDate: return 10;
    case Db::ftTime: return 8;
    case Db::ftDateTime: return 18;
    case Db::ftFloat: case Db::ftCurrency: case Db::ftBCD: return 10;
    default: return 10;
    }
}

int TField::index() const
{
    return m_dataSet ? int(m_dataSet->fields().indexOf(const_cast<TField *>(this))) : -1;
}

void TField::setIndex(int index)
{
    if (m_dataSet)
        m_dataSet->moveField(this, index);
}

void TField::setSize(int size)
{
    if (m_dataSet && m_dataSet->active())
        throw EDatabaseError(QStringLiteral("Cannot perform this operation on an open dataset"));
    m_size = size;
}

void TField::setLookupDataSet(TDataSet *dataSet)
{
    if (dataSet == m_lookupDataSet)
        return;
    // The old dataset must drop its registration before the pointer is replaced, since it is
    // reached through that pointer.
    if (m_lookupDataSet)
        m_lookupDataSet->removeFreeNotification(this);
    m_lookupDataSet = dataSet;
    if (dataSet)
        dataSet->freeNotification(this);
}

void TField::notification(Component *component, Operation operation)
{
    Component::notification(component, operation);
    // Clears the link when the lookup dataset goes away, so it cannot dangle.
    if (operation == Operation::Remove && component == m_lookupDataSet)
        m_lookupDataSet = nullptr;
}

QVariant TField::value() const
{
    if (!m_dataSet)
        return QVariant();
    return FieldConvert::fromStorage(m_dataType, m_dataSet->fieldValue(this));
}

void TField::setValue(const QVariant &value)
{
    if (!m_dataSet)
        throw EDatabaseError(QStringLiteral("Field '%1' has no dataset").arg(m_fieldName));
    // Conversion runs first, so a value that does not fit raises before the dataset is touched.
    m_dataSet->setFieldValue(this, convertForStorage(value));
}

QVariant TField::convertForStorage(const QVariant &value) const
{
    try {
        return FieldConvert::toType(m_dataType, value, m_size);
    } catch (const EDatabaseError &e) {
        // Raises the error again with the field name added, as the converter is given only type,
        // value and size.
        throw EDatabaseError(QStringLiteral("%1 (field '%2')").arg(e.message(), m_fieldName));
    }
}

QString TField::asString() const
{
    return FieldConvert::toText(m_dataType, value());
}

void TField::setAsString(const QString &text)
{
    setValue(text);
}

qint64 TField::asInteger() const
{
    // Fractions round to the nearest whole number, so 2.5 gives 3. Text that is not a whole number
    // gives 0.
    const QVariant v = value();
    if (v.typeId() == QMetaType::Double)
        return qRound64(v.toDouble());
    if (v.typeId() == QMetaType::QString)
        return v.toString().trimmed().toLongLong();
    return v.toLongLong();
}

double TField::asFloat() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QDateTime || v.typeId() == QMetaType::QDate) {
        // Day numbers as the class library counts them: days since 1899-12-30.
        const QDateTime dt = v.toDateTime();
        const QDateTime epoch(QDate(1899, 12, 30), QTime(0, 0));
        // Milliseconds divided by those in a day: noon on 1900-01-01 gives 2.5.
        return double(epoch.msecsTo(QDateTime(dt.date(), dt.time()))) / 86400000.0;
    }
    return v.toDouble();
}

QDateTime TField::asDateTime() const
{
    const QVariant v = value();
    switch (v.typeId()) {
    case QMetaType::QDateTime: return v.toDateTime();
    case QMetaType::QDate: return QDateTime(v.toDate(), QTime(0, 0));
    // A bare time is placed on day zero of the count used in asFloat().
    case QMetaType::QTime: return QDateTime(QDate(1899, 12, 30), v.toTime());
    default: break;
    }
    if (v.isNull())
        return QDateTime();
    return FieldConvert::fromStorage(Db::ftDateTime, v).toDateTime();
}

bool TField::asBoolean() const
{
    const QVariant v = value();
    if (v.isNull())
        return false;
    return FieldConvert::fromStorage(Db::ftBoolean, v).toBool();
}

QByteArray TField::asBytes() const
{
    const QVariant v = value();
    if (v.typeId() == QMetaType::QString)
        return v.toString().toUtf8();
    return v.toByteArray();
}
