/*
 * Turns a number into text by a picture string. FormatFloat splits the picture into sections and
 * picks one by the value's sign; parse turns it into tokens and placeholder counts, and render
 * walks those tokens. Rounding is done on a string of decimal digits rather than on the double, so
 * binary noise does not reach the result. A second render with the zero section follows when the
 * first one rounded to zero.
 */
#include "formatfloat.h"

#include "evresult.h"

#include <QLocale>
#include <QStringList>

#include <cmath>
#include <vector>

namespace {

struct Token
{
    enum Kind { Literal, IntDigit, Point, FracDigit, Exponent };
    explicit Token(Kind kind, QString text = QString(), bool zero = false)
        : kind(kind), text(std::move(text)), zero(zero) {}

    Kind kind;
    QString text;          // Literal
    bool zero = false;     // IntDigit, FracDigit: '0' rather than '#'
    QChar expChar;         // Exponent: 'E' or 'e'
    bool expPlus = false;  // Exponent: always show the sign
    int expDigits = 0;     // Exponent: minimum digits
};

struct Picture
{
    std::vector<Token> tokens;
    int intPlaceholders = 0;
    int intMinimum = 0;     // placeholders from the first integer '0' on
    int fracPlaceholders = 0;
    int fracMinimum = 0;    // up to the last fraction '0'
    bool thousands = false;
    bool scientific = false;
    bool hasPoint = false;
};

// Quotes stay in the sections because parse still needs them to recognise literal text. A
// semicolon inside quotes does not split, and an unclosed quote runs to the end of the picture.
// The result has at least one section, possibly empty.
QStringList splitSections(const QString &format)
{
    QStringList sections;
    QString current;
    QChar quote;
    for (QChar c : format) {
        if (!quote.isNull()) {
            if (c == quote)
                quote = QChar();
        } else if (c == u'\'' || c == u'"') {
            quote = c;
        } else if (c == u';') {
            sections << current;
            current.clear();
            continue;
        }
        current += c;
    }
    sections << current;
    return sections;
}

// For "#,##0.0#" this gives four integer placeholders with a minimum of one, two fraction
// placeholders with a minimum of one, and thousands set. The comma leaves no token, so its
// position does not matter.
Picture parse(const QString &section)
{
    Picture p;
    bool seenIntZero = false;
    auto addLiteral = [&p](const QString &text) {
        if (!p.tokens.empty() && p.tokens.back().kind == Token::Literal)
            p.tokens.back().text += text;
        else
            p.tokens.push_back(Token(Token::Literal, text));
    };
    for (int i = 0; i < section.size(); ++i) {
        const QChar c = section.at(i);
        if (c == u'\'' || c == u'"') {
            const int end = section.indexOf(c, i + 1);
            // An unclosed quote takes the rest of the section as literal text.
            const int stop = end < 0 ? int(section.size()) : end;
            addLiteral(section.mid(i + 1, stop - i - 1));
            i = stop;
        } else if ((c == u'0' || c == u'#') && !p.scientific) {
            const bool zero = c == u'0';
            if (p.hasPoint) {
                ++p.fracPlaceholders;
                if (zero)
                    p.fracMinimum = p.fracPlaceholders;
                p.tokens.push_back(Token(Token::FracDigit, QString(), zero));
            } else {
                ++p.intPlaceholders;
                if (zero)
                    seenIntZero = true;
                // Every placeholder after the first '0' counts, '#' included: "#0#" has a minimum
                // of two digits.
                if (seenIntZero)
                    ++p.intMinimum;
                p.tokens.push_back(Token(Token::IntDigit, QString(), zero));
            }
        } else if (c == u'.' && !p.scientific) {
            if (!p.hasPoint) {
                p.hasPoint = true;
                p.tokens.push_back(Token(Token::Point));
            }
        } else if (c == u',' && !p.scientific) {
            // Once an exponent has been read, commas, points and digit characters fall through to
            // literal text.
            p.thousands = true;
        } else if ((c == u'E' || c == u'e') && !p.scientific && i + 1 < section.size()
                   && (section.at(i + 1) == u'+' || section.at(i + 1) == u'-')) {
            Token t(Token::Exponent);
            t.expChar = c;
            t.expPlus = section.at(i + 1) == u'+';
            i += 2;
            while (i < section.size() && section.at(i) == u'0' && t.expDigits < 4) {
                ++t.expDigits;
                ++i;
            }
            // Steps back because the for loop advances once more; otherwise the character after
            // the exponent would be lost.
            --i;
            p.scientific = true;
            p.tokens.push_back(t);
        } else {
            addLiteral(QString(c));
        }
    }
    return p;
}

// A non-negative value as decimal digits: `digits` (no leading zeros unless the value
// is 0) with `intLength` of them before the point; may be <= 0 for small values.
struct Decimal
{
    // The value is 0.digits times ten to the power intLength: 123.45 is "12345" with 3, and 0.05
    // is "5" with -1. Trailing zeros are stripped, so zero is the empty string.
    QString digits;
    int intLength = 0;
    bool isZero() const { return digits.isEmpty(); }
};

Decimal toDecimal(double absValue)
{
    Decimal d;
    if (absValue == 0)
        return d;
    // 15 significant digits: what a double holds reliably, free of binary noise.
    const QString s = QString::number(absValue, 'e', 14);
    const int e = int(s.indexOf(u'e'));
    QString mantissa = s.left(e);
    mantissa.remove(u'.');
    d.digits = mantissa;
    // The exponent counts from the first digit, hence the 1: "1.2345e+02" has three digits before
    // the point.
    d.intLength = s.mid(e + 1).toInt() + 1;
    while (d.digits.endsWith(u'0'))
        d.digits.chop(1);
    return d;
}

// Rounds half away from zero to `decimals` fraction digits.
Decimal roundTo(Decimal d, int decimals)
{
    // Number of leading digits that survive. It is negative when even the first digit lies beyond
    // the rounding position, as for 0.05 with no decimals, and the result is then zero.
    const int keep = d.intLength + decimals;
    if (d.isZero() || keep >= d.digits.size())
        return d;
    if (keep < 0)
        return Decimal{};
    const bool up = d.digits.at(keep) >= u'5';
    d.digits.truncate(keep);
    if (up) {
        int i = keep - 1;
        while (i >= 0 && d.digits.at(i) == u'9') {
            d.digits[i] = u'0';
            --i;
        }
        // The carry ran past the first digit: 9.996 to two decimals goes from "999" to "1000" with
        // intLength 2, which is 10. This also covers keep being 0, where 0.5 rounds to 1.
        if (i < 0) {
            d.digits.prepend(u'1');
            ++d.intLength;
        } else {
            d.digits[i] = QChar(d.digits.at(i).unicode() + 1);
        }
    }
    while (d.digits.endsWith(u'0'))
        d.digits.chop(1);
    return d;
}

QString integerDigits(const Decimal &d)
{
    // A value below 1 has no integer digits, not even a zero, so "#.00" prints 0.5 as ".50"; a '0'
    // placeholder supplies the zero through intMinimum.
    if (d.intLength <= 0)
        return QString();
    QString s = d.digits.left(d.intLength);
    // Puts back zeros that were stripped: 1200 is stored as "12" with intLength 4.
    while (s.size() < d.intLength)
        s += u'0';
    return s;
}

QString fractionDigits(const Decimal &d, int count)
{
    QString s;
    // Positions before the first digit or after the last read as 0, so 0.05 with count 2 gives
    // "05".
    for (int pos = d.intLength; pos < d.intLength + count; ++pos)
        s += (pos >= 0 && pos < d.digits.size()) ? d.digits.at(pos) : QChar(u'0');
    return s;
}

QString render(const Picture &p, double absValue, bool negative, QChar decimalSeparator,
               QChar thousandSeparator, bool *roundedToZero)
{
    Decimal d = toDecimal(absValue);
    int exponent = 0;
    if (p.scientific && !d.isZero()) {
        // Moves the point so that the integer placeholders are filled exactly. 1234.5 with
        // "0.00E+00" gets exponent 3 and prints "1.23E+03"; with three integer placeholders the
        // exponent would be 1.
        exponent = d.intLength - p.intPlaceholders;
        d.intLength = p.intPlaceholders;
        d = roundTo(d, p.fracPlaceholders);
        if (d.intLength > p.intPlaceholders) {   // 9.99 rounded up to 10.0
            exponent += d.intLength - p.intPlaceholders;
            d.intLength = p.intPlaceholders;
        }
    } else {
        d = roundTo(d, p.fracPlaceholders);
    }
    *roundedToZero = d.isZero();

    QString intPart = integerDigits(d);
    while (intPart.size() < p.intMinimum)
        intPart.prepend(u'0');
    QString frac = fractionDigits(d, p.fracPlaceholders);
    // Only zeros under trailing '#' placeholders go: with "0.0#", 2.5 gives "5" and 2 gives "0".
    while (frac.size() > p.fracMinimum && frac.endsWith(u'0'))
        frac.chop(1);

    QString out;
    // The sign precedes all literal text, so -5 with "$0" prints "-$5".
    if (negative && !d.isZero())
        out += u'-';

    const int L = int(intPart.size());
    const int P = p.intPlaceholders;
    int emitted = 0;
    auto emitIntDigits = [&](int count) {
        for (int n = 0; n < count && emitted < L; ++n, ++emitted) {
            out += intPart.at(emitted);
            // Digits still to come decide the separator, so grouping counts from the right and
            // includes padding zeros: 12 with "0,000" prints "0,012".
            const int right = L - 1 - emitted;
            if (p.thousands && right > 0 && right % 3 == 0)
                out += thousandSeparator;
        }
    };
    int placeholder = 0;
    int fracIndex = 0;
    bool intFlushed = false;
    // With no integer placeholder to hang them on, the integer digits go before the point or
    // exponent, or at the end: 12.5 with ".00" prints "12.50". The flag keeps them from printing
    // twice.
    auto flushIntWithoutPlaceholders = [&] {
        if (P == 0 && !intFlushed) {
            emitIntDigits(L);
            intFlushed = true;
        }
    };
    for (const Token &t : p.tokens) {
        switch (t.kind) {
        case Token::Literal:
            out += t.text;
            break;
        case Token::IntDigit: {
            // Number of placeholders to the right of this one. The first placeholder takes all
            // surplus digits: 12345 with "#0" emits "1234" there and "5" at the second. A shorter
            // number skips placeholders until r drops below its length.
            const int r = P - 1 - placeholder;
            if (placeholder == 0)
                emitIntDigits(qMax(0, L - r));
            else if (r < L)
                emitIntDigits(1);
            ++placeholder;
            break;
        }
        case Token::Point:
            flushIntWithoutPlaceholders();
            if (!frac.isEmpty())
                out += decimalSeparator;
            break;
        case Token::FracDigit:
            if (fracIndex < frac.size())
                out += frac.at(fracIndex);
            ++fracIndex;
            break;
        case Token::Exponent: {
            flushIntWithoutPlaceholders();
            out += t.expChar;
            if (exponent < 0)
                out += u'-';
            else if (t.expPlus)
                out += u'+';
            QString e = QString::number(std::abs(exponent));
            while (e.size() < t.expDigits)
                e.prepend(u'0');
            out += e;
            break;
        }
        }
    }
    flushIntWithoutPlaceholders();
    return out;
}

QString general(double value, QChar decimalSeparator)
{
    QString s = formatGeneral(value);
    if (decimalSeparator != u'.')
        s.replace(u'.', decimalSeparator);
    return s;
}

} // namespace

QString FormatFloat(const QString &picture, double value, QChar decimalSeparator, QChar thousandSeparator)
{
    // Handled first because toDecimal needs the 'e' form of a finite number.
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");

    const QStringList sections = splitSections(picture);
    // value() returns an empty string for a section that is not there, so missing and empty
    // sections are treated alike.
    const QString positive = sections.value(0);
    const QString negativeSection = sections.value(1);
    const QString zeroSection = sections.value(2);

    QString section = positive;
    bool sectionIsNegative = false;
    if (value < 0 && !negativeSection.isEmpty()) {
        section = negativeSection;
        sectionIsNegative = true;
    }
    if (section.isEmpty())
        return general(value, decimalSeparator);

    bool roundedToZero = false;
    // The negative section gets no automatic minus; its own text has to show the sign.
    const bool minus = value < 0 && !sectionIsNegative;
    const QString text = render(parse(section), std::abs(value), minus, decimalSeparator, thousandSeparator,
                                &roundedToZero);
    // Decided after rounding: -0.001 with "0.00;(0.00);none" first renders the negative section,
    // then prints "none".
    if (roundedToZero && !zeroSection.isEmpty())
        return render(parse(zeroSection), 0.0, false, decimalSeparator, thousandSeparator, &roundedToZero);
    return text;
}

QString FormatFloat(const QString &picture, double value)
{
    const QLocale locale;
    const QString point = locale.decimalPoint();
    const QString group = locale.groupSeparator();
    // Only the first character of each locale separator is used, with '.' and ',' standing in for
    // empty ones.
    return FormatFloat(picture, value, point.isEmpty() ? QChar(u'.') : point.at(0),
                       group.isEmpty() ? QChar(u',') : group.at(0));
}
