/*
 * Appends component trees to one byte buffer, in the layout StreamParser reads. Lists, sets and
 * property lists carry no count: a zero byte closes them, and without it a reader would take the
 * following bytes for further entries. writeComponent() works depth first and does not write the
 * signature, so the caller puts that ahead of a top-level component. Bytes go out in order and are
 * not patched later, which is why a length is worked out before its data is appended.
 */
#include "streamencoder.h"

#include "extended80.h"

#include "core/cp1252.h"

#include <QtEndian>

#include <bit>

template <typename T>
void StreamEncoder::writeLittleEndian(T value)
{
    char buffer[sizeof(T)];
    qToLittleEndian<T>(value, buffer);
    m_bytes.append(buffer, sizeof(T));
}

void StreamEncoder::writeLengthAndBytes(const QByteArray &bytes)
{
    writeLittleEndian<qint32>(qint32(bytes.size()));
    m_bytes.append(bytes);
}

void StreamEncoder::writeSignature()
{
    m_bytes.append("TPF0", 4);
}

void StreamEncoder::writeShortString(const QString &text)
{
    // Names and identifiers are nearly always plain ASCII: copied straight into the
    // stream, without a converted copy of each.
    const qsizetype size = text.size();
    const char16_t *chars = reinterpret_cast<const char16_t *>(text.constData());
    // A text over 255 characters starts as not ASCII, which skips the scan and sends it to the
    // path below that cuts.
    bool ascii = size <= 255;
    for (qsizetype i = 0; ascii && i < size; ++i)
        ascii = chars[i] < 0x80;
    if (ascii) {
        m_bytes.append(char(quint8(size)));
        const qsizetype at = m_bytes.size();
        m_bytes.resize(at + size);
        // The pointer is fetched after the resize, because growing the array can move its data.
        char *out = m_bytes.data() + at;
        for (qsizetype i = 0; i < size; ++i)
            out[i] = char(chars[i]);
        return;
    }
    // The limit counts encoded bytes, so the cut follows the conversion and the length byte
    // matches what is appended.
    QByteArray bytes = Cp1252::fromUnicode(text);
    if (bytes.size() > 255)
        bytes.truncate(255);
    m_bytes.append(char(quint8(bytes.size())));
    m_bytes.append(bytes);
}

void StreamEncoder::writeComponent(const StreamComponent &component)
{
    // A class name of 240 bytes or more starts with a length byte a reader takes for the
    // flags prefix; an explicit prefix (with no flags set) keeps such a name readable.
    // Every character is one byte in the code page (or one "?").
    const bool longClassName = component.className.size() >= 0xF0
                               && Cp1252::fromUnicode(component.className).size() >= 0xF0;
    if (component.flags || longClassName) {
        // The high nibble F tells the parser that this byte is not the length of a class name. The
        // flags fill the low nibble, so flags of 2 give 0xF2 and there is room for four bits.
        m_bytes.append(char(0xF0 | (component.flags & 0x0F)));
        if (component.flags & StreamComponent::ChildPos)
            writeValue(StreamValue::fromInteger(component.childPos));
    }
    writeShortString(component.className);
    writeShortString(component.name);
    for (const StreamProperty &property : component.properties)
        writeProperty(property);
    // Written even when there are no properties: the parser reads up to this zero before it looks
    // for children.
    writeEndOfList();
    for (const StreamComponent &child : component.children)
        writeComponent(child);
    writeEndOfList();
}

// The name must not be empty, since its zero length byte would read as the end of the property
// list.
void StreamEncoder::writeProperty(const StreamProperty &property)
{
    writeShortString(property.name);
    writeValue(property.value);
}

// Writes a type byte, then the payload. The type written can differ from value.type: integers may
// widen, and a String may become an LString.
void StreamEncoder::writeValue(const StreamValue &value)
{
    switch (value.type) {
    case ValueType::Null:
    case ValueType::False:
    case ValueType::True:
    case ValueType::Nil:
        writeType(value.type);
        return;
    case ValueType::List:
        writeType(value.type);
        for (const StreamValue &element : value.list)
            writeValue(element);
        writeEndOfList();
        return;
    case ValueType::Collection:
        writeType(value.type);
        for (const StreamItem &item : value.items) {
            // The order is written in the smallest type that holds it, whatever type the item
            // stored. The parser recognises Int8, Int16 and Int32 here.
            if (item.order)
                writeValue(StreamValue::fromInteger(item.order->integer));
            // This byte opens the item, with or without an order before it, so a zero in its place
            // can mark the end of the collection.
            writeType(ValueType::List);
            for (const StreamProperty &property : item.properties)
                writeProperty(property);
            writeEndOfList();
        }
        writeEndOfList();
        return;
    case ValueType::Int8:
    case ValueType::Int16:
    case ValueType::Int32:
    case ValueType::Int64: {
        // The type says how many bytes; a value that does not fit takes the smallest type that holds it.
        const StreamValue fitted = StreamValue::fromInteger(value.integer);
        // Compares enum numbers, so wider integer types must have higher ones. 300 marked Int8
        // goes out as Int16, while 5 marked Int32 keeps its four bytes.
        const ValueType type = quint8(fitted.type) > quint8(value.type) ? fitted.type : value.type;
        writeType(type);
        switch (type) {
        case ValueType::Int8: writeLittleEndian<qint8>(qint8(value.integer)); break;
        case ValueType::Int16: writeLittleEndian<qint16>(qint16(value.integer)); break;
        case ValueType::Int32: writeLittleEndian<qint32>(qint32(value.integer)); break;
        default: writeLittleEndian<qint64>(value.integer); break;
        }
        return;
    }
    case ValueType::Currency:
        writeType(value.type);
        writeLittleEndian<qint64>(value.integer);
        return;
    case ValueType::Extended: {
        writeType(value.type);
        const Extended80::Bytes bytes = Extended80::fromDouble(value.real);
        m_bytes.append(reinterpret_cast<const char *>(bytes.data()), qsizetype(bytes.size()));
        return;
    }
    case ValueType::Single:
        writeType(value.type);
        // Narrowing to float can round, so the value read back may differ from value.real.
        writeLittleEndian<quint32>(std::bit_cast<quint32>(float(value.real)));
        return;
    case ValueType::Date:
        writeType(value.type);
        writeLittleEndian<quint64>(std::bit_cast<quint64>(value.real));
        return;
    case ValueType::Ident:
        writeType(value.type);
        writeShortString(value.text);
        return;
    case ValueType::String:
    case ValueType::LString: {
        const QByteArray bytes = Cp1252::fromUnicode(value.text);
        // The choice rests on encoded bytes: 255 still fit a String, 256 turn it into an LString.
        // A short LString keeps its type.
        if (value.type == ValueType::String && bytes.size() <= 255) {
            writeType(ValueType::String);
            m_bytes.append(char(quint8(bytes.size())));
            m_bytes.append(bytes);
        } else {
            writeType(ValueType::LString);
            writeLengthAndBytes(bytes);
        }
        return;
    }
    case ValueType::Utf8String:
        writeType(value.type);
        writeLengthAndBytes(value.text.toUtf8());
        return;
    case ValueType::WString:
        writeType(value.type);
        // The length counts UTF-16 units, not bytes: "abc" writes 3 and then six bytes. A
        // character outside the basic plane counts as two.
        writeLittleEndian<qint32>(qint32(value.text.size()));
        for (QChar c : value.text)
            writeLittleEndian<quint16>(c.unicode());
        return;
    case ValueType::Binary:
        writeType(value.type);
        writeLengthAndBytes(value.bytes);
        return;
    case ValueType::Set:
        writeType(value.type);
        // An empty name would write a zero length byte and so end the set early, leaving the
        // remaining names to be read as something else.
        for (const QString &name : value.names)
            if (!name.isEmpty())
                writeShortString(name);
        writeEndOfList();
        return;
    }
}
