#pragma once

#include "streamvalue.h"

#include <QMetaProperty>

#include <optional>

class QObject;

// Between a published property's value and its stream value. Object properties
// (references and nested persistents) are the component writer's and reader's business.
namespace PropertyValues {

enum class Kind {
    Unsupported,
    Boolean,       // False / True
    Integer,       // smallest integer type; colour properties as a colour name when it has one
    Enumeration,   // identifier of the key name
    Set,           // set of key names (Q_FLAG)
    Character,     // a one-character string
    Float,         // double as extended, float as single
    Text,          // string types 6, 12 or 18
    Bytes,         // binary
    ComponentReference,
    NestedPersistent,
};

Kind kindOf(const QMetaProperty &property);

// The value to write, or nullopt when the property is not written: equal to its declared
// default (ordinals, Booleans, floats; floats without one default to zero), or empty
// (texts, bytes). Ordinals without a declared default are always written.
std::optional<StreamValue> valueToWrite(const QObject *object, const QMetaProperty &property);

// Sets the property through its setter. False, with the reason in *error, when the
// value's type does not fit the property, an identifier names no key or colour, or the
// setter refuses it (raises).
bool assign(QObject *object, const QMetaProperty &property, const StreamValue &value, QString *error);

} // namespace PropertyValues
