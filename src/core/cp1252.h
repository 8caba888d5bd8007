#pragma once

#include <QByteArray>
#include <QString>

// Windows-1252, the code page of texts in report and language files. The five bytes the
// code page leaves unassigned (0x81, 0x8D, 0x8F, 0x90, 0x9D) map to the C1 control
// characters of the same value, as Windows does, so every byte survives a round trip.
// A character the code page cannot hold is written as "?".
namespace Cp1252 {
QString toUnicode(const QByteArray &bytes);
QString toUnicode(const char *data, qsizetype size);
QByteArray fromUnicode(const QString &text);
char16_t byteToUnicode(unsigned char byte);
// -1 when the character has no byte.
int unicodeToByte(char16_t ch);
}

// Short texts of the class library hold at most 255 characters.
constexpr int kShortTextMax = 255;
inline QString ShortText(const QString &text)
{
    return text.size() > kShortTextMax ? text.left(kShortTextMax) : text;
}
