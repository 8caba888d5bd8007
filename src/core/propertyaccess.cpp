/*
 * Reads and writes an object's properties and events when only their names are known. The typed
 * property calls look the name up through PropertyTraits, check that the property is of their
 * kind, then read it or write through one guarded helper; a failed check ends in a neutral value
 * or no write. Boolean access is a view of the ordinal calls and font access a view of the object
 * call, while events are found through Component instead of the meta-object.
 */
#include "propertyaccess.h"

#include "component.h"
#include "font.h"
#include "propertytraits.h"

#include <QMetaEnum>
#include <QMetaProperty>
#include <QVariant>

#include <climits>
#include <exception>

namespace {

QMetaProperty published(const QObject *object, const QString &name)
{
    return object ? PropertyTraits::find(object, name) : QMetaProperty();
}

// Writes are guarded: a setter that refuses a value (a bad component name, say) raises,
// and property access by name must stay silent.
void guardedWrite(QObject *object, const QMetaProperty &p, const QVariant &value)
{
    // A read-only property is dropped here, so the setters above need not test for it.
    if (!p.isValid() || !p.isWritable())
        return;
    try {
        p.write(object, value);
    } catch (const std::exception &) {
        // Every error a setter of ours raises derives from it; the layers above are not
        // known here.
    }
}

EventBase *eventOf(const QObject *object, const QString &name)
{
    // Only a Component publishes events; for any other object, such as a TFont, or for null, the
    // cast yields null and no event is found.
    const auto *component = qobject_cast<const Component *>(object);
    return component ? component->findEvent(name) : nullptr;
}

} // namespace

bool HasProperty(const QObject *object, const QString &name)
{
    return published(object, name).isValid() || eventOf(object, name) != nullptr;
}

QObject *GetObjectProperty(const QObject *object, const QString &name)
{
    const QMetaProperty p = published(object, name);
    if (!p.isValid() || !PropertyTraits::isObjectPointer(p))
        return nullptr;
    return p.read(object).value<QObject *>();
}

void SetObjectProperty(QObject *object, const QString &name, QObject *value)
{
    const QMetaProperty p = published(object, name);
    if (!p.isValid() || !PropertyTraits::isObjectPointer(p))
        return;
    // The class is checked before the variant is built, because the variant takes the raw pointer
    // under the property's type without any check of its own. A null value passes and so clears
    // the property.
    const QMetaObject *wanted = p.metaType().metaObject();
    if (value && wanted && !value->metaObject()->inherits(wanted))
        return;
    // A QVariant of the property's own pointer type; the pointer value is the same.
    QVariant v(p.metaType(), &value);
    guardedWrite(object, p, v);
}

bool GetBoolProperty(const QObject *object, const QString &name)
{
    return GetBoolProperty(object, published(object, name));
}

bool GetBoolProperty(const QObject *object, const QMetaProperty &p)
{
    if (!object || !p.isValid() || !PropertyTraits::isOrdinal(p))
        return false;
    // Exactly 1 counts, not merely non-zero: an integer property such as Tag reads true at 1 but
    // false at 2.
    return GetOrdProperty(object, p) == 1;
}

void SetBoolProperty(QObject *object, const QString &name, bool value)
{
    // Goes through the ordinal setter, so an integer property receives 1 or 0, and an enumeration
    // refuses the write if it has no such value.
    SetOrdProperty(object, name, value ? 1 : 0);
}

qint64 GetOrdProperty(const QObject *object, const QString &name)
{
    return GetOrdProperty(object, published(object, name));
}

qint64 GetOrdProperty(const QObject *object, const QMetaProperty &p)
{
    if (!object || !p.isValid() || !PropertyTraits::isOrdinal(p))
        return 0;
    const QVariant v = p.read(object);
    // A character reads as its UTF-16 code unit, so 'A' gives 65.
    if (p.metaType().id() == QMetaType::QChar)
        return v.toChar().unicode();
    if (p.isEnumType()) {
        // Enumerations and sets are read as their plain integer value.
        QVariant i = v;
        if (i.convert(QMetaType::fromType<qint64>()))
            return i.toLongLong();
        return 0;
    }
    return v.toLongLong();
}

void SetOrdProperty(QObject *object, const QString &name, qint64 value)
{
    const QMetaProperty p = published(object, name);
    if (!p.isValid() || !PropertyTraits::isOrdinal(p))
        return;
    QVariant v;
    switch (p.metaType().id()) {
    case QMetaType::Bool: v = QVariant(value != 0); break;
    case QMetaType::QChar: v = QVariant(QChar(char16_t(value))); break;
    default:
        if (p.isEnumType()) {
            // Only values the enumeration (or the set's flags) has: anything else would
            // be no value of the type at all, so it is refused like an absent property.
            const QMetaEnum e = p.enumerator();
            // The range test must come before the cast to int below, which could otherwise fold a
            // large number onto a valid key.
            if (value < INT_MIN || value > INT_MAX)
                return;
            if (e.isFlag()) {
                // Combines the bits of all declared flags, then refuses a value with any bit
                // outside them. With flags 1, 2 and 4 the mask is 7: 5 is accepted, 8 is refused,
                // and 0, the empty set, passes.
                qint64 all = 0;
                for (int i = 0; i < e.keyCount(); ++i)
                    all |= e.value(i);
                if (value & ~all)
                    return;
            } else if (!e.valueToKey(int(value))) {
                return;
            }
            // Build the enum value in the property's own type from its integer.
            const int size = p.metaType().sizeOf();
            // The variant copies as many bytes as the property's type occupies, so the source
            // integer must have that same width.
            if (size == 1) { qint8 x = qint8(value); v = QVariant(p.metaType(), &x); }
            else if (size == 2) { qint16 x = qint16(value); v = QVariant(p.metaType(), &x); }
            else if (size == 8) { qint64 x = value; v = QVariant(p.metaType(), &x); }
            else { qint32 x = qint32(value); v = QVariant(p.metaType(), &x); }
        } else {
            // Plain integers start as 64 bits and are converted to the property's own type; if
            // that conversion fails, nothing is written.
            v = QVariant(value);
            if (!v.convert(p.metaType()))
                return;
        }
    }
    guardedWrite(object, p, v);
}

double GetFloatProperty(const QObject *object, const QString &name)
{
    const QMetaProperty p = published(object, name);
    if (!p.isValid())
        return 0.0;
    const int id = p.metaType().id();
    // There is no conversion from other kinds: an integer property holding 5 reads as 0.0 here.
    if (id != QMetaType::Double && id != QMetaType::Float)
        return 0.0;
    return p.read(object).toDouble();
}

void SetFloatProperty(QObject *object, const QString &name, double value)
{
    const QMetaProperty p = published(object, name);
    if (!p.isValid())
        return;
    const int id = p.metaType().id();
    if (id != QMetaType::Double && id != QMetaType::Float)
        return;
    guardedWrite(object, p, id == QMetaType::Float ? QVariant(float(value)) : QVariant(value));
}

QString GetStrProperty(const QObject *object, const QString &name)
{
    const QMetaProperty p = published(object, name);
    if (!p.isValid() || p.metaType().id() != QMetaType::QString)
        return QString();
    return p.read(object).toString();
}

void SetStrProperty(QObject *object, const QString &name, const QString &value)
{
    const QMetaProperty p = published(object, name);
    if (!p.isValid() || p.metaType().id() != QMetaType::QString)
        return;
    guardedWrite(object, p, QVariant(value));
}

void SetMethodProperty(QObject *object, const QString &eventName, const MethodRef &method)
{
    // A null method removes the handler yet leaves its name on the event, so GetMethodProperty can
    // still return the name of a handler that was not resolved.
    if (EventBase *e = eventOf(object, eventName))
        e->assign(method);
}

MethodRef GetMethodProperty(const QObject *object, const QString &eventName)
{
    const EventBase *e = eventOf(object, eventName);
    return e ? e->method() : MethodRef{};
}

TFont *GetFontProperty(const QObject *object)
{
    // Null covers both an object without a Font property and one whose Font is not a TFont.
    return qobject_cast<TFont *>(GetObjectProperty(object, QStringLiteral("Font")));
}
