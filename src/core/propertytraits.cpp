/*
 * Finds published properties by name and answers questions about their type and the extra facts
 * declared as class info. Lookups run through an index built once per class and kept in a static
 * cache. The class info queries first turn the given name into its declared spelling through the
 * same lookup, because class info keys match by exact case.
 */
#include "propertytraits.h"

#include <QHash>
#include <QMetaObject>

namespace PropertyTraits {

namespace {
// Property indexes per class, by lower-case name and by the found property's own spelling
// (which files nearly always use: looked up first, it spares lowering the name); the meta
// objects live for the program.
struct PropertyIndex
{
    QHash<QString, int> byLowerCase;
    QHash<QString, int> bySpelling;
};

const PropertyIndex &indexOf(const QMetaObject *meta)
{
    static QHash<const QMetaObject *, PropertyIndex> cache;
    auto it = cache.find(meta);
    if (it == cache.end()) {
        PropertyIndex index;
        // The count includes inherited properties, base class first, which is what lets a later
        // insert replace a base's entry.
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QString key = QString::fromLatin1(meta->property(i).name()).toLower();
            index.byLowerCase.insert(key, i);   // later (more derived) declarations win
        }
        // Built from the winners only, so a base spelling that a derived class replaced misses
        // here and reaches the derived property through the lower-case table.
        for (auto found = index.byLowerCase.cbegin(); found != index.byLowerCase.cend(); ++found)
            index.bySpelling.insert(QString::fromLatin1(meta->property(found.value()).name()), found.value());
        it = cache.insert(meta, index);
    }
    // The reference points into the cache and may not survive the indexing of another class, so
    // use it at once.
    return *it;
}

const char *classInfo(const QMetaObject *meta, const QString &key)
{
    const int i = meta->indexOfClassInfo(key.toLatin1().constData());
    return i < 0 ? nullptr : meta->classInfo(i).value();
}

QString canonicalName(const QMetaObject *meta, const QString &name)
{
    // For example "tag" becomes "Tag", which makes the key "Default:Tag"; an unknown name is
    // passed on unchanged.
    const QMetaProperty p = find(meta, name);
    return p.isValid() ? QString::fromLatin1(p.name()) : name;
}
}

QMetaProperty find(const QMetaObject *meta, const QString &name)
{
    if (!meta)
        return {};
    const PropertyIndex &index = indexOf(meta);
    int i = index.bySpelling.value(name, -1);
    if (i < 0)
        i = index.byLowerCase.value(name.toLower(), -1);
    return i < 0 ? QMetaProperty() : meta->property(i);
}

QMetaProperty find(const QObject *object, const QString &name)
{
    return object ? find(object->metaObject(), name) : QMetaProperty();
}

std::optional<qint64> declaredDefault(const QMetaObject *meta, const QString &propertyName)
{
    const char *v = classInfo(meta, QStringLiteral("Default:") + canonicalName(meta, propertyName));
    if (!v)
        return std::nullopt;
    const QString text = QString::fromLatin1(v);
    if (text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return 1;
    if (text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return 0;
    bool ok = false;
    // Base 0 lets the prefix choose the radix, so "0x10" gives 16. Text that is no number counts
    // as no default.
    const qint64 n = text.toLongLong(&ok, 0);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

bool isColor(const QMetaObject *meta, const QString &propertyName)
{
    return classInfo(meta, QStringLiteral("Color:") + canonicalName(meta, propertyName)) != nullptr;
}

bool isOrdinal(const QMetaProperty &property)
{
    // Enumerations have type ids of their own, which the switch below would not recognise.
    if (property.isEnumType())
        return true;
    switch (property.metaType().id()) {
    case QMetaType::Bool:
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::Short:
    case QMetaType::UShort:
    case QMetaType::Char:
    case QMetaType::SChar:
    case QMetaType::UChar:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
    case QMetaType::Long:
    case QMetaType::ULong:
    case QMetaType::QChar:
        return true;
    default:
        return false;
    }
}

bool isObjectPointer(const QMetaProperty &property)
{
    return property.metaType().flags().testFlag(QMetaType::PointerToQObject);
}

} // namespace PropertyTraits
