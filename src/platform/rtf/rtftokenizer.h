#pragma once

#include <QByteArrayView>

namespace Rtf {

// One lexical unit of RTF.
struct Token
{
    enum Kind { End, GroupStart, GroupEnd, ControlWord, ControlSymbol, HexByte, Text };
    Kind kind = End;
    QByteArrayView text;        // ControlWord: its name; Text: the bytes of the run
    bool hasParameter = false;
    int parameter = 0;          // ControlWord: clamped to the range of int
    char symbol = 0;            // ControlSymbol: the character after the backslash
    unsigned char byte = 0;     // HexByte: the value of \'hh
    qsizetype position = 0;     // offset of the token's first byte in the input
};

// Splits RTF into tokens without ever reading past the input. Line breaks between tokens
// are dropped, as RTF says. A backslash at the very end, or \' without two hexadecimal
// digits, gives no token. \binN comes back as a control word with its N raw bytes (at
// most what is left) already passed over, so binary data never reaches the reader.
class Tokenizer
{
public:
    explicit Tokenizer(QByteArrayView input) : m_input(input) {}

    Token next();
    qsizetype position() const { return m_pos; }

private:
    Token controlAfterBackslash(qsizetype start);

    QByteArrayView m_input;
    qsizetype m_pos = 0;
};

} // namespace Rtf
