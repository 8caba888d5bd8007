/*
 * Converts between property values and stream values, with kindOf() choosing the rules for both
 * directions. On the way out, valueToWrite() reads the property, drops it when it equals its
 * default, and otherwise picks a stream type. On the way in, assign() checks type and range first
 * and calls the setter last, so a refused value never reaches the object. Class defaults are
 * looked up once per thread and kept in writeTraits(), which only the writing side uses.
 */
#include "propertyvalues.h"

#include "core/colors.h"
#include "core/component.h"
#include "core/persistent.h"
#include "core/propertytraits.h"

#include <QHash>
#include <QMetaEnum>
#include <QPair>
#include <QVariant>

#include <cmath>
#include <limits>

namespace PropertyValues {

namespace {

// Brings the ordinal kinds to one integer type, so that a single comparison with the declared
// default serves them all.
qint64 ordinalOf(const QMetaProperty &p, const QVariant &v)
{
    if (p.metaType().id() == QMetaType::QChar)
        return v.toChar().unicode();
    if (p.metaType().id() == QMetaType::Bool)
        return v.toBool() ? 1 : 0;
    if (p.isEnumType()) {
        // convert() works in place, so it needs a copy of the const argument. A value that cannot
        // be converted counts as 0.
        QVariant i = v;
        return i.convert(QMetaType::fromType<qint64>()) ? i.toLongLong() : 0;
    }
    return v.toLongLong();
}

// An enumeration or set value in the property's own type, from its integer.
QVariant enumVariant(const QMetaProperty &p, qint64 value)
{
    // QVariant copies as many bytes as the type is wide from the given address, so the local
    // variable must have exactly the property's size. An enumeration stored in one byte therefore
    // needs a qint8, not the qint64 passed in.
    switch (p.metaType().sizeOf()) {
    case 1: { qint8 x = qint8(value); return QVariant(p.metaType(), &x); }
    case 2: { qint16 x = qint16(value); return QVariant(p.metaType(), &x); }
    case 8: { qint64 x = value; return QVariant(p.metaType(), &x); }
    default: { qint32 x = qint32(value); return QVariant(p.metaType(), &x); }
    }
}

std::optional<double> declaredFloatDefault(const QMetaObject *meta, const QMetaProperty &p)
{
    // For a property named Width the key is "Default:Width". The lookup also searches base
    // classes, starting with the most derived, so a subclass can redeclare the default. Text that
    // is not a number counts as no default.
    const QByteArray key = QByteArrayLiteral("Default:") + p.name();
    const int i = meta->indexOfClassInfo(key.constData());
    if (i < 0)
        return std::nullopt;
    bool ok = false;
    const double d = QByteArray(meta->classInfo(i).value()).toDouble(&ok);
    return ok ? std::optional<double>(d) : std::nullopt;
}

bool inheritsFrom(const QMetaProperty &p, const QMetaObject &base)
{
    const QMetaObject *meta = p.metaType().metaObject();
    return meta && meta->inherits(&base);
}

// Matching ignores case, and the first matching key in declaration order wins. The output is left
// untouched when nothing matches.
bool enumKey(const QMetaEnum &e, const QString &name, qint64 &value)
{
    for (int i = 0; i < e.keyCount(); ++i)
        if (name.compare(QLatin1String(e.key(i)), Qt::CaseInsensitive) == 0) {
            value = e.value(i);
            return true;
        }
    return false;
}

bool write(QObject *object, const QMetaProperty &p, const QVariant &v, QString *error)
{
    // Setters may throw to refuse a value. Catching everything here turns that into an error text
    // and a false result, so callers see one kind of failure.
    try {
        if (p.write(object, v))
            return true;
        *error = QStringLiteral("the property refused the value");
    } catch (const std::exception &e) {
        *error = QString::fromStdString(e.what());
    } catch (...) {
        *error = QStringLiteral("the property refused the value");
    }
    return false;
}

// The result is false in every case, so callers can report and leave in one return statement.
bool mismatch(const StreamValue &value, QString *error)
{
    *error = QStringLiteral("a value of type %1 does not fit the property").arg(valueTypeName(value.type));
    return false;
}

// The check is made on the full 64-bit number, before it is narrowed to the property's type. For
// example, 40000 fits UShort (0 to 65535) but not Short (at most 32767). The unsigned 64-bit types
// need only the sign test, since a qint64 cannot exceed their upper limit.
bool fitsMetaType(const QMetaProperty &p, qint64 v)
{
    switch (p.metaType().id()) {
    case QMetaType::Int: return v >= std::numeric_limits<qint32>::min() && v <= std::numeric_limits<qint32>::max();
    case QMetaType::UInt: return v >= 0 && v <= std::numeric_limits<quint32>::max();
    case QMetaType::Short: return v >= std::numeric_limits<qint16>::min() && v <= std::numeric_limits<qint16>::max();
    case QMetaType::UShort: return v >= 0 && v <= std::numeric_limits<quint16>::max();
    case QMetaType::SChar:
    case QMetaType::Char: return v >= std::numeric_limits<qint8>::min() && v <= std::numeric_limits<qint8>::max();
    case QMetaType::UChar: return v >= 0 && v <= std::numeric_limits<quint8>::max();
    case QMetaType::ULongLong:
    case QMetaType::ULong: return v >= 0;
    default: return true;
    }
}

// What writing a property needs to know of its class, found once per class and property:
// the class information is searched by text, which a writer of a large report would
// otherwise do for every property of every element.
struct WriteTraits {
    Kind kind;
    // Empty means that no default is declared, and then the value is written even when it is 0.
    std::optional<qint64> ordinalDefault;
    double floatDefault = 0.0;
    bool color = false;
};

const WriteTraits &writeTraits(const QMetaObject *meta, const QMetaProperty &p)
{
    thread_local QHash<QPair<const QMetaObject *, int>, WriteTraits> cache;
    // The class is part of the key because a subclass can declare another default for an inherited
    // property, whose index stays the same.
    const QPair<const QMetaObject *, int> key(meta, p.propertyIndex());
    auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;
    WriteTraits traits{kindOf(p), std::nullopt};
    const QString name = QString::fromLatin1(p.name());
    switch (traits.kind) {
    case Kind::Boolean:
    case Kind::Integer:
    case Kind::Enumeration:
    case Kind::Set:
    case Kind::Character:
        traits.ordinalDefault = PropertyTraits::declaredDefault(meta, name);
        traits.color = traits.kind == Kind::Integer && PropertyTraits::isColor(meta, name);
        break;
    case Kind::Float:
        // Unlike ordinals, a float without a declared default is treated as having the default
        // 0.0.
        traits.floatDefault = declaredFloatDefault(meta, p).value_or(0.0);
        break;
    default:
        break;
    }
    return *cache.insert(key, traits);
}

} // namespace

Kind kindOf(const QMetaProperty &p)
{
    // Pointers are sorted by the declared type of the property, not by the object it currently
    // holds, so the kind is fixed per class and can be cached.
    if (PropertyTraits::isObjectPointer(p)) {
        if (inheritsFrom(p, Component::staticMetaObject))
            return Kind::ComponentReference;
        if (inheritsFrom(p, Persistent::staticMetaObject))
            return Kind::NestedPersistent;
        return Kind::Unsupported;
    }
    // This must come before the switch: an enumeration has a meta-type id of its own, which none
    // of the cases below would match.
    if (p.isEnumType())
        return p.isFlagType() ? Kind::Set : Kind::Enumeration;
    switch (p.metaType().id()) {
    case QMetaType::Bool: return Kind::Boolean;
    case QMetaType::QChar: return Kind::Character;
    case QMetaType::Double:
    case QMetaType::Float: return Kind::Float;
    case QMetaType::QString: return Kind::Text;
    case QMetaType::QByteArray: return Kind::Bytes;
    default: return PropertyTraits::isOrdinal(p) ? Kind::Integer : Kind::Unsupported;
    }
}

// An empty result tells the writer to leave the property out, either because it has its default or
// because its kind is not handled here.
std::optional<StreamValue> valueToWrite(const QObject *object, const QMetaProperty &p)
{
    const WriteTraits &traits = writeTraits(object->metaObject(), p);
    const Kind kind = traits.kind;
    if (kind == Kind::ComponentReference || kind == Kind::NestedPersistent || kind == Kind::Unsupported)
        return std::nullopt;
    const QVariant v = p.read(object);

    switch (kind) {
    case Kind::Boolean:
    case Kind::Integer:
    case Kind::Enumeration:
    case Kind::Set:
    case Kind::Character: {
        const qint64 ordinal = ordinalOf(p, v);
        if (traits.ordinalDefault && *traits.ordinalDefault == ordinal)
            return std::nullopt;
        if (kind == Kind::Boolean)
            return StreamValue::fromBool(ordinal != 0);
        if (kind == Kind::Character)
            return StreamValue::fromText(QString(QChar(char16_t(ordinal))));
        if (kind == Kind::Enumeration) {
            // A value without a key is written as a plain number.
            const char *key = p.enumerator().valueToKey(int(ordinal));
            return key ? StreamValue::fromIdent(QString::fromLatin1(key)) : StreamValue::fromInteger(ordinal);
        }
        if (kind == Kind::Set) {
            const QMetaEnum e = p.enumerator();
            QStringList names;
            for (int i = 0; i < e.keyCount(); ++i) {
                const qint64 bit = e.value(i);
                // Only keys with exactly one bit are listed: 4 & 3 is 0, so 4 is kept, while 6 & 5
                // is 4, so a combined key of 6 is skipped. With keys 1, 2 and 4, the ordinal 5
                // gives the first and third names.
                if (bit != 0 && (bit & (bit - 1)) == 0 && (ordinal & bit))
                    names << QString::fromLatin1(e.key(i));
            }
            // The list may be empty: a set cleared from a non-empty default must still be stored,
            // or reading would bring the default back.
            return StreamValue::fromSet(names);
        }
        if (traits.color) {
            // A colour without a name falls through to the plain integer below.
            const QString ident = Colors::colorToIdent(TColor(ordinal));
            if (!ident.isEmpty())
                return StreamValue::fromIdent(ident);
        }
        return StreamValue::fromInteger(ordinal);
    }
    case Kind::Float: {
        const double d = v.toDouble();
        // The comparison is exact, without a tolerance. NaN equals nothing, so it is written.
        if (d == traits.floatDefault)
            return std::nullopt;
        // A float keeps its single-precision type in the stream; widening it to double for the
        // real field loses nothing. A double goes out as an extended, which holds every double
        // exactly.
        if (p.metaType().id() == QMetaType::Float) {
            StreamValue s;
            s.type = ValueType::Single;
            s.real = d;
            return s;
        }
        return StreamValue::fromExtended(d);
    }
    case Kind::Text: {
        const QString text = v.toString();
        if (text.isEmpty())
            return std::nullopt;
        return StreamValue::fromText(text);
    }
    case Kind::Bytes: {
        const QByteArray bytes = v.toByteArray();
        if (bytes.isEmpty())
            return std::nullopt;
        return StreamValue::fromBinary(bytes);
    }
    // These kinds have already returned above; listing them keeps the switch complete.
    case Kind::ComponentReference:
    case Kind::NestedPersistent:
    case Kind::Unsupported:
        return std::nullopt;
    }
    return std::nullopt;
}

// False means that error holds the reason, so the pointer must not be null. The setter is the last
// step of each case, and its own refusal is reported the same way.
bool assign(QObject *object, const QMetaProperty &p, const StreamValue &value, QString *error)
{
    const QString name = QString::fromLatin1(p.name());
    switch (kindOf(p)) {
    case Kind::Boolean:
        // Integers are not accepted for a boolean, not even 0 or 1.
        if (value.type != ValueType::False && value.type != ValueType::True)
            return mismatch(value, error);
        return write(object, p, QVariant(value.type == ValueType::True), error);
    case Kind::Integer: {
        qint64 v = 0;
        // A number is taken for any integer property, but an identifier only when the property is
        // declared as a colour.
        if (value.isInteger()) {
            v = value.integer;
        } else if (value.type == ValueType::Ident && PropertyTraits::isColor(object->metaObject(), name)) {
            TColor color = 0;
            if (!Colors::identToColor(value.text, color)) {
                *error = QStringLiteral("unknown colour %1").arg(value.text);
                return false;
            }
            v = color;
        } else {
            return mismatch(value, error);
        }
        if (!fitsMetaType(p, v)) {
            *error = QStringLiteral("%1 is out of the property's range").arg(v);
            return false;
        }
        // The variant is brought to the property's exact type before the range-checked number is
        // passed to the setter.
        QVariant variant(v);
        if (!variant.convert(p.metaType()))
            return mismatch(value, error);
        return write(object, p, variant, error);
    }
    case Kind::Enumeration: {
        qint64 v = 0;
        if (value.type == ValueType::Ident) {
            if (!enumKey(p.enumerator(), value.text, v)) {
                *error = QStringLiteral("%1 is no value of %2").arg(value.text, QLatin1String(p.enumerator().name()));
                return false;
            }
        } else if (value.isInteger()) {
            // Only the enumeration's own values: anything else is no value of its type.
            if (v = value.integer; v < std::numeric_limits<int>::min() || v > std::numeric_limits<int>::max()
                                   || !p.enumerator().valueToKey(int(v))) {
                *error = QStringLiteral("%1 is no value of %2").arg(v).arg(QLatin1String(p.enumerator().name()));
                return false;
            }
        } else {
            return mismatch(value, error);
        }
        // The integer is repacked at the enumeration's own width, so the setter gets a value of
        // its declared type.
        return write(object, p, enumVariant(p, v), error);
    }
    case Kind::Set: {
        if (value.type != ValueType::Set)
            return mismatch(value, error);
        // Members are combined with OR, so order and repeats do not matter: 1, 4 and 4 again give
        // 5. One unknown name refuses the whole set, and an empty set gives 0.
        qint64 mask = 0;
        for (const QString &member : value.names) {
            qint64 bit = 0;
            if (!enumKey(p.enumerator(), member, bit)) {
                *error = QStringLiteral("%1 is no member of %2").arg(member, QLatin1String(p.enumerator().name()));
                return false;
            }
            mask |= bit;
        }
        return write(object, p, enumVariant(p, mask), error);
    }
    case Kind::Character:
        // Text must be exactly one UTF-16 unit, so an empty string or a surrogate pair ends in a
        // mismatch. An integer is taken as a code unit: 65 gives "A".
        if (value.isText() && value.text.size() == 1)
            return write(object, p, QVariant(value.text.at(0)), error);
        if (value.isInteger() && value.integer >= 0 && value.integer <= 0xFFFF)
            return write(object, p, QVariant(QChar(char16_t(value.integer))), error);
        return mismatch(value, error);
    case Kind::Float: {
        if (!value.isNumber())
            return mismatch(value, error);
        const double d = value.toDouble();
        // Integers are accepted as well as reals if isNumber() says so; a float property gets the
        // value narrowed to single precision.
        return write(object, p, p.metaType().id() == QMetaType::Float ? QVariant(float(d)) : QVariant(d), error);
    }
    case Kind::Text:
        if (!value.isText())
            return mismatch(value, error);
        return write(object, p, QVariant(value.text), error);
    case Kind::Bytes:
        if (value.type != ValueType::Binary)
            return mismatch(value, error);
        return write(object, p, QVariant(value.bytes), error);
    // Object pointers cannot be set from a stream value alone, so these kinds share the error
    // below.
    case Kind::ComponentReference:
    case Kind::NestedPersistent:
    case Kind::Unsupported:
        break;
    }
    *error = QStringLiteral("the property cannot be read from a stream");
    return false;
}

} // namespace PropertyValues
