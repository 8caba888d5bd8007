/*
 * Cuts RTF bytes into tokens, one per call, by moving a single read position forward. next()
 * chooses by the first byte between a brace, a backslash and a run of text, and leaves what
 * follows a backslash to controlAfterBackslash(). Names and text in the tokens are views into the
 * input, so its buffer has to outlive them.
 */
#include "platform/rtf/rtftokenizer.h"

#include <algorithm>
#include <climits>

namespace Rtf {
namespace {
bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}
bool endsText(char c) { return c == '\\' || c == '{' || c == '}' || c == '\r' || c == '\n'; }
} // namespace

Token Tokenizer::next()
{
    for (;;) {
        while (m_pos < m_input.size() && (m_input[m_pos] == '\r' || m_input[m_pos] == '\n'))
            ++m_pos;
        Token t;
        t.position = m_pos;
        if (m_pos >= m_input.size())
            return t;
        const char c = m_input[m_pos];
        if (c == '{' || c == '}') {
            ++m_pos;
            t.kind = c == '{' ? Token::GroupStart : Token::GroupEnd;
            return t;
        }
        if (c == '\\') {
            ++m_pos;
            // Kind End means here that the escape gave no token. If the input really is used up,
            // the next turn of the loop returns End itself.
            t = controlAfterBackslash(t.position);
            if (t.kind != Token::End)
                return t;
            continue;   // a malformed escape: nothing to report, go on after it
        }
        const qsizetype start = m_pos;
        while (m_pos < m_input.size() && !endsText(m_input[m_pos]))
            ++m_pos;
        t.kind = Token::Text;
        t.text = m_input.sliced(start, m_pos - start);
        return t;
    }
}

Token Tokenizer::controlAfterBackslash(qsizetype start)
{
    Token t;
    t.position = start;
    if (m_pos >= m_input.size())
        return t;
    const char c = m_input[m_pos];
    if (!isLetter(c)) {
        ++m_pos;
        if (c == '\'') {
            if (m_pos + 1 >= m_input.size()) {
                m_pos = m_input.size();   // cut off inside the escape
                return t;
            }
            const int high = hexValue(m_input[m_pos]);
            const int low = hexValue(m_input[m_pos + 1]);
            // Just the \' has been passed over, so in \'4} the 4 is read as text and the brace
            // still closes its group.
            if (high < 0 || low < 0)
                return t;
            m_pos += 2;
            t.kind = Token::HexByte;
            t.byte = static_cast<unsigned char>(high * 16 + low);
            return t;
        }
        // A backslash before a line break also ends here, so that break is reported and not
        // dropped.
        t.kind = Token::ControlSymbol;
        t.symbol = c;
        return t;
    }
    const qsizetype nameStart = m_pos;
    while (m_pos < m_input.size() && isLetter(m_input[m_pos]))
        ++m_pos;
    t.kind = Token::ControlWord;
    t.text = m_input.sliced(nameStart, m_pos - nameStart);

    // A '-' without a digit after it is not a sign and stays in the text.
    const bool negative = m_pos + 1 < m_input.size() && m_input[m_pos] == '-' && isDigit(m_input[m_pos + 1]);
    if (negative)
        ++m_pos;
    if (m_pos < m_input.size() && isDigit(m_input[m_pos])) {
        // Saturate rather than overflow: a parameter of a hundred digits is just large.
        long long value = 0;
        while (m_pos < m_input.size() && isDigit(m_input[m_pos])) {
            // Growth stops above INT_MAX, so the value stays below 22 thousand million and fits a
            // long long. Further digits are still consumed, or they would turn up as text.
            if (value <= INT_MAX)
                value = value * 10 + (m_input[m_pos] - '0');
            ++m_pos;
        }
        if (negative)
            value = -value;
        t.hasParameter = true;
        t.parameter = static_cast<int>(std::clamp<long long>(value, INT_MIN, INT_MAX));
    }
    if (m_pos < m_input.size() && m_input[m_pos] == ' ')
        ++m_pos;   // the delimiter belongs to the control word

    // The delimiter has to be gone before the raw bytes are counted: after "\bin3 abcd" the next
    // token is the text "d".
    if (t.text == "bin" && t.hasParameter && t.parameter > 0)
        m_pos += qMin<qsizetype>(t.parameter, m_input.size() - m_pos);
    return t;
}

} // namespace Rtf
