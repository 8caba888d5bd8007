#pragma once

#include <QMetaProperty>
#include <QString>
#include <QVariant>

#include <optional>

// What Q_PROPERTY cannot say about a published property, declared with class info:
//   Q_CLASSINFO("Default:Alignment", "0")      ordinal default; not stored when equal
//   Q_CLASSINFO("Default:Visible", "True")     Boolean default
//   Q_CLASSINFO("Color:FontColor", "")          the integer is a colour (stored by name)
// An ordinal or Boolean property without a declared default is always stored, as a
// property declared "nodefault" was. Derived classes may re-declare a default.
namespace PropertyTraits {

// Case-insensitive lookup of a published property; an invalid QMetaProperty when absent.
QMetaProperty find(const QMetaObject *meta, const QString &name);
QMetaProperty find(const QObject *object, const QString &name);

// The declared default as an integer (Booleans as 0/1); nullopt when none is declared.
std::optional<qint64> declaredDefault(const QMetaObject *meta, const QString &propertyName);

bool isColor(const QMetaObject *meta, const QString &propertyName);

// Ordinal kinds: integers, enumerations, sets, characters and Booleans.
bool isOrdinal(const QMetaProperty &property);
bool isObjectPointer(const QMetaProperty &property);

} // namespace PropertyTraits
