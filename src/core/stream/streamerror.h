#pragma once

#include <QString>

// A fault that ends a read: the stream is not in the published format (truncated, a bad
// type byte, a list that never closes, nesting or lengths beyond what the data can hold).
struct StreamError
{
    QString message;
    qsizetype offset = -1;   // byte offset in the stream where the fault was seen

    bool isSet() const { return offset >= 0; }
    // "byte offset 17: unknown value type 99"
    QString toString() const;
};

// A fault the reader steps over; the caller's error callback decides whether it matters.
struct StreamFault
{
    enum Kind {
        UnknownClass,          // the component and its children were skipped
        UnknownProperty,       // the value was skipped whole
        InvalidValue,          // the value does not fit the property; the property was left
        UnresolvedReference,   // an object reference names no component
        InvalidName,           // the component name was refused; the component stays unnamed
    };

    Kind kind = UnknownProperty;
    QString componentName;
    QString className;
    QString propertyName;
    QString message;
    qsizetype offset = -1;   // of the component the fault belongs to

    QString toString() const;
};
