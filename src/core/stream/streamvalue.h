#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// The value type byte that precedes every value of a component stream.
enum class ValueType : quint8 {
    Null = 0,         // end of a list
    List = 1,
    Int8 = 2,
    Int16 = 3,
    Int32 = 4,
    Extended = 5,     // 80-bit x87 float
    String = 6,       // length byte + Windows-1252 bytes
    Ident = 7,        // length byte + bytes
    False = 8,
    True = 9,
    Binary = 10,      // int32 length + bytes
    Set = 11,         // identifiers as short strings, closed by an empty one
    LString = 12,     // int32 length + Windows-1252 bytes
    Nil = 13,
    Collection = 14,
    Single = 15,
    Currency = 16,    // int64 = value x 10000
    Date = 17,        // double
    WString = 18,     // int32 count + UTF-16LE
    Int64 = 19,
    Utf8String = 20,  // int32 length + UTF-8
};
constexpr quint8 kLastValueType = 20;

// The name the text dump uses for a value type ("int8", "ident" ...).
QString valueTypeName(ValueType type);

struct StreamItem;

// One typed value exactly as a stream holds it, so that a value read can be written
// back with the same type byte. Which member is meaningful depends on `type`:
//   integer  Int8, Int16, Int32, Int64, and Currency (the stored int64, value x 10000)
//   real     Extended, Single, Date
//   text     String, LString, WString, Utf8String, Ident
//   bytes    Binary
//   names    Set
//   list     List
//   items    Collection
// False, True, Nil carry nothing.
struct StreamValue
{
    ValueType type = ValueType::Nil;
    qint64 integer = 0;
    double real = 0.0;
    QString text;
    QByteArray bytes;
    QStringList names;
    std::vector<StreamValue> list;
    std::vector<StreamItem> items;

    // The smallest of int8, int16, int32 that holds the value; int64 beyond that.
    static StreamValue fromInteger(qint64 value);
    static StreamValue fromBool(bool value);
    static StreamValue fromIdent(const QString &ident);
    // Type 6 when the text is all Windows-1252 and at most 255 bytes, type 12 when it is
    // all Windows-1252 and longer, and a wide string (18) when it holds any character the
    // code page lacks: that keeps the text whole and older readers know type 18.
    static StreamValue fromText(const QString &text);
    static StreamValue fromExtended(double value);
    static StreamValue fromBinary(const QByteArray &bytes);
    static StreamValue fromSet(const QStringList &names);
    static StreamValue fromStrings(const QStringList &lines);   // a list of strings

    bool isInteger() const;
    bool isText() const;       // the four string types (not identifiers)
    bool isNumber() const;     // integers, floats, currency, date
    // Integers as they are; floats and currency as double.
    double toDouble() const;
};

struct StreamProperty
{
    QString name;   // dotted for nested persistents: "Font.Name"
    StreamValue value;
};

// One item of a collection: its properties, and the order value some writers put before it.
struct StreamItem
{
    std::optional<StreamValue> order;
    std::vector<StreamProperty> properties;
};

// One component of a stream, as parsed, before anything is created from it.
struct StreamComponent
{
    enum Flag : quint8 { Inherited = 1, ChildPos = 2, Inline = 4 };

    quint8 flags = 0;
    qint64 childPos = 0;          // meaningful with ChildPos
    QString className;
    QString name;
    qsizetype offset = 0;         // of the component's first byte, for messages
    std::vector<StreamProperty> properties;
    std::vector<StreamComponent> children;
};
