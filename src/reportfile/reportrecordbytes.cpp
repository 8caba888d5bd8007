/*
 * Converts integers, extended floats and short strings to little-endian record bytes and back. The
 * writer only appends to its array, while every read passes through take, which checks the
 * remaining length and moves the position. A failure sticks, so a caller may make several reads
 * and test failed() once afterwards.
 */
#include "reportrecordbytes.h"

#include "core/cp1252.h"
#include "core/stream/extended80.h"

#include <cstring>

void ReportBytesWriter::u16(quint16 v)
{
    u8(quint8(v & 0xFF));
    u8(quint8(v >> 8));
}

void ReportBytesWriter::i32(qint32 v)
{
    // Shifting the unsigned form keeps negative values well defined: -2 becomes FE FF FF FF.
    const quint32 u = quint32(v);
    for (int shift = 0; shift < 32; shift += 8)
        u8(quint8((u >> shift) & 0xFF));
}

void ReportBytesWriter::ext80(double v)
{
    const Extended80::Bytes b = Extended80::fromDouble(v);
    m_bytes.append(reinterpret_cast<const char *>(b.data()), qsizetype(b.size()));
}

void ReportBytesWriter::shortString(const QString &text)
{
    // The cut comes after encoding, so it counts stored bytes and the length fits its single byte.
    const QByteArray bytes = Cp1252::fromUnicode(text).left(255);
    u8(quint8(bytes.size()));
    raw(bytes);
}

void ReportBytesWriter::shortStringIn(const QString &text, int size)
{
    // The size includes the length byte: "ab" in 5 bytes gives 02 61 62 00 00.
    const QByteArray bytes = Cp1252::fromUnicode(text).left(qMin(255, size - 1));
    u8(quint8(bytes.size()));
    raw(bytes);
    zeros(size - 1 - int(bytes.size()));
}

bool ReportBytesReader::take(qsizetype count, const char **at)
{
    // Comparing with what remains, not adding to the position, keeps a huge count from
    // overflowing. A count of zero succeeds even at the end, unless an earlier read failed.
    if (m_failed || count < 0 || count > remaining()) {
        m_failed = true;
        return false;
    }
    *at = m_data.data() + m_pos;
    m_pos += count;
    return true;
}

bool ReportBytesReader::u8(quint8 &v)
{
    const char *at = nullptr;
    v = 0;
    if (!take(1, &at))
        return false;
    v = quint8(*at);
    return true;
}

bool ReportBytesReader::boolean(bool &v)
{
    quint8 b = 0;
    const bool ok = u8(b);
    v = b != 0;
    return ok;
}

bool ReportBytesReader::u16(quint16 &v)
{
    const char *at = nullptr;
    v = 0;
    if (!take(2, &at))
        return false;
    // Without the quint8 casts a byte of 0x80 or more could be sign-extended and spoil the other
    // half.
    v = quint16(quint8(at[0]) | (quint8(at[1]) << 8));
    return true;
}

bool ReportBytesReader::i16(qint16 &v)
{
    quint16 u = 0;
    const bool ok = u16(u);
    v = qint16(u);
    return ok;
}

bool ReportBytesReader::i32(qint32 &v)
{
    const char *at = nullptr;
    v = 0;
    if (!take(4, &at))
        return false;
    quint32 u = 0;
    for (int i = 3; i >= 0; --i)
        u = (u << 8) | quint8(at[i]);
    v = qint32(u);
    return true;
}

bool ReportBytesReader::ext80(double &v)
{
    const char *at = nullptr;
    v = 0;
    if (!take(10, &at))
        return false;
    v = Extended80::toDouble(reinterpret_cast<const unsigned char *>(at));
    return true;
}

bool ReportBytesReader::shortString(QString &text)
{
    text.clear();
    quint8 n = 0;
    const char *at = nullptr;
    // A length of zero is a valid empty string. When the text is cut short, the length byte has
    // already been consumed.
    if (!u8(n) || !take(n, &at))
        return false;
    text = Cp1252::toUnicode(at, n);
    return true;
}

bool ReportBytesReader::shortStringIn(QString &text, int size)
{
    text.clear();
    const char *at = nullptr;
    if (size < 1 || !take(size, &at))
        return false;
    // The whole field is consumed whatever its length byte says; a length of 200 in a 5-byte field
    // yields 4 characters.
    const int n = qMin(int(quint8(at[0])), size - 1);
    text = Cp1252::toUnicode(at + 1, n);
    return true;
}

bool ReportBytesReader::bytes(qsizetype count, QByteArray &out)
{
    out.clear();
    const char *at = nullptr;
    // A negative count fails in take, so a length read with i32 can be passed on unchecked.
    if (!take(count, &at))
        return false;
    out = QByteArray(at, count);
    return true;
}

bool ReportBytesReader::skip(qsizetype count)
{
    const char *at = nullptr;
    return take(count, &at);
}
