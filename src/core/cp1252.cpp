/*
 * Converts between Windows-1252 bytes and UTF-16 text, one byte for one character. Only 0x80 to
 * 0x9F needs a table; other bytes keep their value. Decoding cannot fail, while encoding reports a
 * missing character as -1, which fromUnicode turns into a question mark.
 */
#include "cp1252.h"

#include <array>

namespace Cp1252 {

namespace {
// 0x80..0x9F; the rest of the code page is identical to Latin-1.
constexpr char16_t kHigh[32] = {
    0x20AC, 0x0081, 0x201A, 0x0192, 0x201E, 0x2026, 0x2020, 0x2021,
    0x02C6, 0x2030, 0x0160, 0x2039, 0x0152, 0x008D, 0x017D, 0x008F,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x02DC, 0x2122, 0x0161, 0x203A, 0x0153, 0x009D, 0x017E, 0x0178,
};
}

char16_t byteToUnicode(unsigned char byte)
{
    // Byte 0x80 takes entry 0, U+20AC, while 0xE9 stays U+00E9.
    return (byte >= 0x80 && byte < 0xA0) ? kHigh[byte - 0x80] : char16_t(byte);
}

int unicodeToByte(char16_t ch)
{
    // U+0080 to U+009F are held back for the table search: U+0081 is found there and gives 0x81,
    // but U+0080 is not and gives -1.
    if (ch < 0x80 || (ch >= 0xA0 && ch <= 0xFF))
        return ch;
    for (int i = 0; i < 32; ++i)
        if (kHigh[i] == ch)
            return 0x80 + i;
    return -1;
}

QString toUnicode(const char *data, qsizetype size)
{
    // Left unfilled because the loop writes every position.
    QString s(size, Qt::Uninitialized);
    for (qsizetype i = 0; i < size; ++i)
        s[i] = QChar(byteToUnicode(static_cast<unsigned char>(data[i])));
    return s;
}

QString toUnicode(const QByteArray &bytes)
{
    return toUnicode(bytes.constData(), bytes.size());
}

QByteArray fromUnicode(const QString &text)
{
    QByteArray out;
    // Each UTF-16 unit yields at most one byte, so this is enough.
    out.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t c = text.at(i).unicode();
        const int b = unicodeToByte(c);
        if (b >= 0) {
            out.append(char(b));
        } else {
            out.append('?');
            // A surrogate pair is one character, so one "?".
            if (QChar::isHighSurrogate(c) && i + 1 < text.size() && text.at(i + 1).isLowSurrogate())
                ++i;
        }
    }
    return out;
}

} // namespace Cp1252
