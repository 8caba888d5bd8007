/*
 * Reads the bytes by recursive descent into a tree of components, properties and values. The
 * methods share the position m_pos and one error: the first failure fills m_error, and false then
 * travels up the call chain. Lengths are checked against the bytes left before data is copied,
 * nesting is checked against fixed depths, and charge() keeps an estimate of the memory used.
 * Lists end with a zero byte, so their loops peek at the next byte before they read an entry.
 * After a failure the output may hold part of the tree.
 */
#include "streamparser.h"

#include "extended80.h"

#include "core/cp1252.h"

#include <QtEndian>

#include <bit>
#include <cstring>

namespace {
constexpr char kSignature[4] = {'T', 'P', 'F', '0'};
}

// Keeps the first error, which is the one closest to the cause, and returns false so that callers
// can return the call itself. A negative position means the current one; callers that have read
// past the faulty bytes pass where those began.
bool StreamParser::fail(const QString &message, qsizetype at)
{
    if (!m_error.isSet()) {
        m_error.message = message;
        m_error.offset = at >= 0 ? at : m_pos;
    }
    return false;
}

// Small input can grow large in memory: a value of one byte becomes a whole StreamValue. The
// running total only grows, and its limit is a fixed allowance plus a multiple of the input size,
// so long streams may use more.
bool StreamParser::charge(qint64 bytes)
{
    m_expanded += bytes;
    const qint64 limit = kExpansionAllowance + kExpansionPerByte * qint64(m_data.size());
    if (m_expanded <= limit)
        return true;
    return fail(QStringLiteral("stream expands to more than %1 MB in memory (the limit for %2 bytes of data)")
                    .arg(limit / (1024 * 1024)).arg(m_data.size()));
}

bool StreamParser::need(qsizetype count, const char *what)
{
    // m_pos never passes the end, so the subtraction cannot go negative, whereas adding count to
    // m_pos could overflow.
    if (count <= m_data.size() - m_pos)
        return true;
    return fail(QStringLiteral("stream ends inside %1 (%2 bytes needed, %3 left)")
                    .arg(QLatin1String(what)).arg(count).arg(m_data.size() - m_pos));
}

// Leaves m_pos alone, so a caller can test for an end marker or a prefix and still let another
// method read the byte.
bool StreamParser::peekByte(quint8 &byte, const char *what)
{
    if (!need(1, what))
        return false;
    byte = quint8(m_data[m_pos]);
    return true;
}

bool StreamParser::readByte(quint8 &byte, const char *what)
{
    if (!peekByte(byte, what))
        return false;
    ++m_pos;
    return true;
}

template <typename T>
bool StreamParser::readLittleEndian(T &value)
{
    if (!need(qsizetype(sizeof(T)), "a number"))
        return false;
    value = qFromLittleEndian<T>(m_data.data() + m_pos);
    m_pos += sizeof(T);
    return true;
}

// Gives the length in bytes, computed in 64 bits so that the multiplication cannot overflow: a
// count of 3 with a unit of 2 gives 6. On success that many bytes are present, and callers read
// them without calling need(). Errors point at the length field itself.
bool StreamParser::readInt32Length(qint64 &length, int unitSize, const char *what)
{
    const qsizetype at = m_pos;
    qint32 n = 0;
    if (!readLittleEndian(n))
        return false;
    if (n < 0)
        return fail(QStringLiteral("negative length %1 of %2").arg(n).arg(QLatin1String(what)), at);
    length = qint64(n) * unitSize;
    if (length > m_data.size() - m_pos)
        return fail(QStringLiteral("length %1 of %2 points past the end (%3 bytes left)")
                        .arg(n).arg(QLatin1String(what)).arg(m_data.size() - m_pos), at);
    return true;
}

bool StreamParser::readShortString(QString &text, const char *what)
{
    quint8 length = 0;
    // A zero length succeeds with an empty text; whether that is an end marker or an error is for
    // the caller to decide.
    if (!readByte(length, what) || !need(length, what))
        return false;
    text = Cp1252::toUnicode(m_data.data() + m_pos, length);
    m_pos += length;
    return true;
}

bool StreamParser::parseComponents(std::vector<StreamComponent> &components)
{
    while (!atEnd()) {
        // A zero byte where a signature could start ends the sequence, just as the end of the data
        // does. Bytes after it stay unread.
        if (quint8(m_data[m_pos]) == 0) {
            ++m_pos;
            return true;
        }
        StreamComponent component;
        if (!parseTopLevelComponent(component))
            return false;
        components.push_back(std::move(component));
    }
    return true;
}

bool StreamParser::parseTopLevelComponent(StreamComponent &component)
{
    const qsizetype at = m_pos;
    if (!need(4, "the signature"))
        return false;
    if (std::memcmp(m_data.data() + m_pos, kSignature, 4) != 0)
        return fail(QStringLiteral("signature TPF0 expected"), at);
    m_pos += 4;
    return parseComponent(component, 0);
}

bool StreamParser::parseComponent(StreamComponent &component, int depth)
{
    if (depth > kMaxComponentDepth)
        return fail(QStringLiteral("components nested more than %1 deep").arg(kMaxComponentDepth));
    // Taken after the signature and before any prefix byte, so it is the prefix's offset when
    // there is one.
    component.offset = m_pos;
    if (!charge(qint64(sizeof(StreamComponent))))
        return false;
    quint8 first = 0;
    if (!peekByte(first, "a component"))
        return false;
    // From 0xF0 up the byte is a prefix: 0xF2 gives flags of 2. A lower byte is the length of the
    // class name and stays unread for readShortString().
    if ((first & 0xF0) == 0xF0) {
        ++m_pos;
        component.flags = first & 0x0F;
        if (component.flags & StreamComponent::ChildPos) {
            const qsizetype at = m_pos;
            StreamValue position;
            // The position is stored as a full value with its own type byte, so other types can
            // turn up here and are rejected after parsing.
            if (!parseValue(position, depth))
                return false;
            if (!position.isInteger())
                return fail(QStringLiteral("child position is not an integer"), at);
            component.childPos = position.integer;
        }
    }
    const qsizetype classAt = m_pos;
    if (!readShortString(component.className, "a class name"))
        return false;
    // The child loop takes a leading zero as its end, so an empty class name gets here after a
    // prefix or right behind the signature.
    if (component.className.isEmpty())
        return fail(QStringLiteral("empty class name"), classAt);
    if (!readShortString(component.name, "a component name"))
        return false;
    // Value depth starts again at 0 for each component; component nesting has its own counter and
    // limit.
    if (!parseProperties(component.properties, 0))
        return false;
    for (;;) {
        quint8 next = 0;
        if (!peekByte(next, "the children of a component"))
            return false;
        if (next == 0) {
            ++m_pos;
            return true;
        }
        StreamComponent child;
        // Children carry no signature, so they are read directly rather than through
        // parseTopLevelComponent().
        if (!parseComponent(child, depth + 1))
            return false;
        component.children.push_back(std::move(child));
    }
}

bool StreamParser::parseProperties(std::vector<StreamProperty> &properties, int depth)
{
    for (;;) {
        quint8 next = 0;
        if (!peekByte(next, "a property list"))
            return false;
        // This byte is also the length of the next name, so a property with an empty name cannot
        // occur.
        if (next == 0) {
            ++m_pos;
            return true;
        }
        StreamProperty property;
        // The chain runs in stream order and stops at the first failure. The name is charged at
        // two bytes per UTF-16 unit.
        if (!charge(qint64(sizeof(StreamProperty))) || !readShortString(property.name, "a property name")
            || !charge(property.name.size() * 2) || !parseValue(property.value, depth))
            return false;
        properties.push_back(std::move(property));
    }
}

bool StreamParser::parseList(StreamValue &value, int depth)
{
    for (;;) {
        quint8 next = 0;
        if (!peekByte(next, "a list"))
            return false;
        if (next == 0) {
            ++m_pos;
            return true;
        }
        StreamValue element;
        // One level deeper, so lists within lists run into the limit in parseValue() before they
        // can exhaust the stack.
        if (!parseValue(element, depth + 1))
            return false;
        value.list.push_back(std::move(element));
    }
}

bool StreamParser::parseCollection(StreamValue &value, int depth)
{
    for (;;) {
        quint8 next = 0;
        if (!peekByte(next, "a collection"))
            return false;
        if (next == 0) {
            ++m_pos;
            return true;
        }
        StreamItem item;
        if (!charge(qint64(sizeof(StreamItem))))
            return false;
        // The byte has only been peeked at, so parseValue() can read the order with its type. With
        // any other type here the item has no order, and the byte must be the list marker checked
        // below.
        if (next == quint8(ValueType::Int8) || next == quint8(ValueType::Int16)
            || next == quint8(ValueType::Int32)) {
            StreamValue order;
            if (!parseValue(order, depth + 1))
                return false;
            item.order = order;
        }
        const qsizetype at = m_pos;
        quint8 listByte = 0;
        if (!readByte(listByte, "a collection"))
            return false;
        if (listByte != quint8(ValueType::List))
            return fail(QStringLiteral("collection item must start with a list, found type %1").arg(listByte), at);
        if (!parseProperties(item.properties, depth + 1))
            return false;
        value.items.push_back(std::move(item));
    }
}

// Reads the type byte and then the payload that type calls for. Lists and collections come back
// here through parseList(), parseCollection() and parseProperties(), which hand the depth on.
bool StreamParser::parseValue(StreamValue &value, int depth)
{
    if (depth > kMaxValueDepth)
        return fail(QStringLiteral("values nested more than %1 deep").arg(kMaxValueDepth));
    const qsizetype at = m_pos;
    // Covers the struct alone; texts, binary data and set names are charged as they are read.
    if (!charge(qint64(sizeof(StreamValue))))
        return false;
    quint8 typeByte = 0;
    if (!readByte(typeByte, "a value"))
        return false;
    // Checked before the cast, so that a byte beyond the known types is reported at its own
    // offset.
    if (typeByte > kLastValueType)
        return fail(QStringLiteral("unknown value type %1").arg(typeByte), at);
    value.type = ValueType(typeByte);

    switch (value.type) {
    case ValueType::Null:
    case ValueType::False:
    case ValueType::True:
    case ValueType::Nil:
        return true;
    case ValueType::List:
        return parseList(value, depth);
    case ValueType::Collection:
        return parseCollection(value, depth);
    case ValueType::Int8: {
        qint8 v = 0;
        if (!readLittleEndian(v))
            return false;
        // The signed type extends the sign: the byte 0xFF becomes -1.
        value.integer = v;
        return true;
    }
    case ValueType::Int16: {
        qint16 v = 0;
        if (!readLittleEndian(v))
            return false;
        value.integer = v;
        return true;
    }
    case ValueType::Int32: {
        qint32 v = 0;
        if (!readLittleEndian(v))
            return false;
        value.integer = v;
        return true;
    }
    case ValueType::Int64:
    case ValueType::Currency:
        // Currency stays a raw integer in ten-thousandths, so no digits are lost to a double.
        return readLittleEndian(value.integer);
    case ValueType::Extended:
        if (!need(10, "an extended value"))
            return false;
        value.real = Extended80::toDouble(reinterpret_cast<const unsigned char *>(m_data.data() + m_pos));
        m_pos += 10;
        return true;
    case ValueType::Single: {
        quint32 bits = 0;
        if (!readLittleEndian(bits))
            return false;
        value.real = double(std::bit_cast<float>(bits));
        return true;
    }
    case ValueType::Date: {
        quint64 bits = 0;
        if (!readLittleEndian(bits))
            return false;
        value.real = std::bit_cast<double>(bits);
        return true;
    }
    case ValueType::String:
        return readShortString(value.text, "a string") && charge(value.text.size() * 2);
    case ValueType::Ident:
        return readShortString(value.text, "an identifier") && charge(value.text.size() * 2);
    case ValueType::Set:
        // Names follow one another until an empty one, whose zero length byte ends the set. The
        // loop is left only by a return.
        for (;;) {
            QString name;
            if (!readShortString(name, "a set") || !charge(qint64(sizeof(QString)) + name.size() * 2))
                return false;
            if (name.isEmpty())
                return true;
            value.names << name;
        }
    case ValueType::Binary:
    case ValueType::LString:
    case ValueType::Utf8String: {
        qint64 length = 0;
        // Charged before the copy is made. Text counts double because QString stores UTF-16: an
        // LString of 1000 bytes is charged 2000. UTF-8 never decodes to more units than it has
        // bytes, so the same sum covers it.
        if (!readInt32Length(length, 1, value.type == ValueType::Binary ? "binary data" : "a string")
            || !charge(value.type == ValueType::Binary ? length : 2 * length))
            return false;
        const char *p = m_data.data() + m_pos;
        if (value.type == ValueType::Binary)
            value.bytes = QByteArray(p, length);
        else if (value.type == ValueType::LString)
            value.text = Cp1252::toUnicode(p, length);
        else
            value.text = QString::fromUtf8(p, length);
        m_pos += length;
        return true;
    }
    case ValueType::WString: {
        qint64 length = 0;
        // The length is already in bytes of UTF-16, so it is charged as it is and halved for the
        // number of characters.
        if (!readInt32Length(length, 2, "a wide string") || !charge(length))
            return false;
        value.text.resize(length / 2);
        const char *p = m_data.data() + m_pos;
        // Converting unit by unit works at odd addresses and on big-endian machines, where a plain
        // copy would swap the bytes.
        for (qint64 i = 0; i < length / 2; ++i)
            value.text[i] = QChar(qFromLittleEndian<quint16>(p + 2 * i));
        m_pos += length;
        return true;
    }
    }
    // Catches a type within the accepted range that no case handles.
    return fail(QStringLiteral("unknown value type %1").arg(typeByte), at);
}
