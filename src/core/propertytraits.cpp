/*
 * Finds published properties without regard to case and answers questions about their class info
 * and type. Names go through a per-class index that is filled on first use. Class info keys are
 * matched exactly, so `declaredDefault` and `isColor` first turn the caller's spelling into the
 * declared one.
 */
#include "propertytraits.h"

#include <QHash>
#include <QMetaObject>

namespace PropertyTraits {

namespace {
// Property indexes by lower-case name, per class; the meta objects live for the program.
const QHash<QString, int> &indexOf(const QMetaObject *meta)
{
    // Use the returned reference at once, as `find` does: adding another class to the cache may
    // move the entries.
    static QHash<const QMetaObject *, QHash<QString, int>> cache;
    auto it = cache.find(meta);
    if (it == cache.end()) {
        QHash<QString, int> names;
        // The count includes inherited properties, with those of the base classes first.
        for (int i = 0; i < meta->propertyCount(); ++i) {
            const QString key = QString::fromLatin1(meta->property(i).name()).toLower();
            names.insert(key, i);   // later (more derived) declarations win
        }
        it = cache.insert(meta, names);
    }
    return *it;
}

const char *classInfo(const QMetaObject *meta, const QString &key)
{
    // Qt searches the class itself before its bases, so a default declared again in a derived
    // class is the one found.
    const int i = meta->indexOfClassInfo(key.toLatin1().constData());
    return i < 0 ? nullptr : meta->classInfo(i).value();
}

QString canonicalName(const QMetaObject *meta, const QString &name)
{
    const QMetaProperty p = find(meta, name);
    // An unknown name is passed on as given, and the class info lookup then decides.
    return p.isValid() ? QString::fromLatin1(p.name()) : name;
}
}

QMetaProperty find(const QMetaObject *meta, const QString &name)
{
    if (!meta)
        return {};
    const int i = indexOf(meta).value(name.toLower(), -1);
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
    // Base 0 lets the prefix choose the base: "16" and "0x10" both give 16. Text that is no number
    // counts as no default.
    const qint64 n = text.toLongLong(&ok, 0);
    return ok ? std::optional<qint64>(n) : std::nullopt;
}

bool isColor(const QMetaObject *meta, const QString &propertyName)
{
    return classInfo(meta, QStringLiteral("Color:") + canonicalName(meta, propertyName)) != nullptr;
}

bool isOrdinal(const QMetaProperty &property)
{
    // Tested first because an enumeration has a type id of its own, which the list below does not
    // contain.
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
