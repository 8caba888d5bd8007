#pragma once

#include "streamvalue.h"

#include <QByteArray>

// Appends values and components to a byte buffer in the published stream format.
// Short strings (names, identifiers, set members) longer than 255 bytes are cut to 255;
// a type 6 string too long for its length byte is written as a long string (12).
class StreamEncoder
{
public:
    void writeSignature();
    // Prefix (when flagged, or when the class name's length byte would read as one), class
    // name, name, properties, children, both end markers.
    void writeComponent(const StreamComponent &component);
    void writeProperty(const StreamProperty &property);
    void writeValue(const StreamValue &value);
    void writeEndOfList() { m_bytes.append('\0'); }
    void writeShortString(const QString &text);   // Windows-1252

    const QByteArray &bytes() const { return m_bytes; }
    QByteArray takeBytes() { return std::exchange(m_bytes, {}); }

private:
    void writeType(ValueType type) { m_bytes.append(char(type)); }
    template <typename T> void writeLittleEndian(T value);
    void writeLengthAndBytes(const QByteArray &bytes);

    QByteArray m_bytes;
};
