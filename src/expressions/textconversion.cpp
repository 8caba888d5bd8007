/*
 * Turns the text arguments of the designer's functions into numbers and expands their format
 * templates. Each number is checked against a strict pattern before Qt converts it, and a refused
 * input gives nullopt, from which the calling function makes its own error result.
 */
#include "textconversion.h"

#include <QRegularExpression>

#include <cmath>
#include <limits>

namespace TextConversion {

std::optional<qint32> toInteger(const QString &text)
{
    int i = 0;
    while (i < text.size() && text.at(i) == u' ')
        ++i;
    bool negative = false;
    if (i < text.size() && (text.at(i) == u'+' || text.at(i) == u'-')) {
        negative = text.at(i) == u'-';
        ++i;
    }
    const QString rest = text.mid(i);
    if (rest.isEmpty())
        return std::nullopt;
    QString hex;
    if (rest.startsWith(u'$'))
        hex = rest.mid(1);
    else if (rest.startsWith(QLatin1String("0x"), Qt::CaseInsensitive))
        hex = rest.mid(2);
    // A null hex string means that no prefix was found. At least one digit must follow a prefix,
    // so a bare "$" or "0x" is refused.
    if (!hex.isNull() && hex.size() != rest.size()) {
        static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]{1,8}$"));
        if (!hexDigits.match(hex).hasMatch())
            return std::nullopt;
        const quint32 bits = hex.toUInt(nullptr, 16);
        const qint32 value = qint32(bits);
        // Negated as an unsigned pattern, which wraps instead of overflowing: "-$FFFFFFFF" gives 1
        // and "-$80000000" stays -2147483648.
        return negative ? qint32(0u - bits) : value;
    }
    static const QRegularExpression digits(QStringLiteral("^[0-9]+$"));
    if (!digits.match(rest).hasMatch())
        return std::nullopt;
    bool ok = false;
    // Read in 64 bits so that "-2147483648" can be negated before the range check; a digit run too
    // long even for that clears ok.
    const qlonglong value = rest.toLongLong(&ok);
    if (!ok)
        return std::nullopt;
    const qlonglong signedValue = negative ? -value : value;
    if (signedValue < std::numeric_limits<qint32>::min() || signedValue > std::numeric_limits<qint32>::max())
        return std::nullopt;
    return qint32(signedValue);
}

std::optional<double> toFloat(const QString &text, QChar decimalSeparator)
{
    const QString t = text.trimmed();
    // Escaped because a plain "." in the pattern would match any character.
    const QString sep = QRegularExpression::escape(QString(decimalSeparator));
    const QRegularExpression syntax(
        QStringLiteral("^[+-]?([0-9]+(%1[0-9]*)?|%1[0-9]+)([eE][+-]?[0-9]+)?$").arg(sep));
    if (!syntax.match(t).hasMatch())
        return std::nullopt;
    QString plain = t;
    plain.replace(decimalSeparator, u'.');
    bool ok = false;
    const double value = plain.toDouble(&ok);
    // "1E999" passes the syntax but is too large for a double, so it is refused here.
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<QString> formatWithOneText(const QString &format, const QString &argument)
{
    QString out;
    int next = 0;   // index of the argument the next placeholder takes
    const int n = int(format.size());
    // Reads digits at i and moves i past them: -1 means there were none, nullopt means a "*". The
    // cap of 100000 keeps a long digit run from overflowing the int.
    auto number = [&](int &i) -> std::optional<int> {
        if (i < n && format.at(i) == u'*')
            return std::nullopt;   // a number taken from the arguments: ours is a text
        int value = 0;
        bool any = false;
        while (i < n && format.at(i).isDigit()) {
            value = qMin(value * 10 + format.at(i).digitValue(), 100000);
            any = true;
            ++i;
        }
        return any ? value : -1;
    };
    for (int i = 0; i < n; ++i) {
        const QChar c = format.at(i);
        if (c != u'%') {
            out += c;
            continue;
        }
        if (++i >= n)
            return std::nullopt;
        if (format.at(i) == u'%') {
            out += u'%';
            continue;
        }
        auto first = number(i);
        if (!first)
            return std::nullopt;
        // The number just read is an index only if ":" follows; otherwise it is the width. In
        // "%0:-8s" the 0 is the index and the 8 is read later, in "%8s" the 8 is already the
        // width.
        if (i < n && format.at(i) == u':') {
            if (*first < 0)
                return std::nullopt;
            next = *first;
            ++i;
            first = -1;
        }
        bool leftAligned = false;
        if (*first < 0 && i < n && format.at(i) == u'-') {
            leftAligned = true;
            ++i;
        }
        int width = *first;
        if (width < 0) {
            const auto w = number(i);
            if (!w)
                return std::nullopt;
            width = *w;
        }
        int precision = -1;
        if (i < n && format.at(i) == u'.') {
            ++i;
            const auto p = number(i);
            if (!p)
                return std::nullopt;
            precision = qMax(*p, 0);
        }
        // Only argument 0 exists, so a second "%s" fails with next at 1, whereas "%s %0:s" sets
        // next back to 0 and uses the text twice.
        if (i >= n || format.at(i).toLower() != u's' || next != 0)
            return std::nullopt;
        ++next;
        // Cut first, then padded: "%5.2s" with "abc" gives three blanks and "ab".
        QString value = precision >= 0 ? argument.left(precision) : argument;
        if (width > value.size())
            value = leftAligned ? value.leftJustified(width) : value.rightJustified(width);
        out += value;
    }
    return out;
}

} // namespace TextConversion
