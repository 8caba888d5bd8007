/*
 * Builds, compares and prints the value that evaluation hands around. Each factory sets the kind
 * and the field that belongs to it and leaves the rest at their defaults, so the kind must be read
 * before a value is taken. Printing runs in layers: the "kind:value" form joins the kind name to
 * the value text, and floating values go through the general formatter, which works on decimal
 * digits and an exponent.
 */
#include "evresult.h"

#include <cmath>
#include <limits>

TQREvResult TQREvResult::integer(qint32 value)
{
    TQREvResult r;
    r.kind = resInt;
    r.intResult = value;
    return r;
}

// 2147483647 stays an integer, 2147483648 becomes floating. The range is tested before the
// narrowing cast, which would otherwise change the value.
TQREvResult TQREvResult::wholeNumber(qint64 value)
{
    if (value >= std::numeric_limits<qint32>::min() && value <= std::numeric_limits<qint32>::max())
        return integer(qint32(value));
    return floating(double(value));
}

TQREvResult TQREvResult::floating(double value)
{
    TQREvResult r;
    r.kind = resDouble;
    r.dblResult = value;
    return r;
}

TQREvResult TQREvResult::text(const QString &value)
{
    TQREvResult r;
    r.kind = resString;
    r.strResult = value.left(kMaxText);
    return r;
}

TQREvResult TQREvResult::boolean(bool value)
{
    TQREvResult r;
    r.kind = resBool;
    r.booResult = value;
    return r;
}

TQREvResult TQREvResult::error(const QString &message)
{
    TQREvResult r;
    r.kind = resError;
    r.strResult = message;
    return r;
}

double TQREvResult::asDouble() const
{
    if (kind == resInt)
        return intResult;
    if (kind == resDouble)
        return dblResult;
    return 0.0;
}

// Kinds must match first, so integer 1 and floating 1.0 differ. Floating values compare exactly,
// and a NaN is unequal even to itself.
bool TQREvResult::operator==(const TQREvResult &o) const
{
    if (kind != o.kind)
        return false;
    switch (kind) {
    case resInt: return intResult == o.intResult;
    case resDouble: return dblResult == o.dblResult;
    case resString:
    case resError: return strResult == o.strResult;
    case resBool: return booResult == o.booResult;
    }
    return false;
}

QString resultKindName(TQREvResultType kind)
{
    switch (kind) {
    case resInt: return QStringLiteral("integer");
    case resDouble: return QStringLiteral("float");
    case resString: return QStringLiteral("text");
    case resBool: return QStringLiteral("boolean");
    case resError: return QStringLiteral("error");
    }
    return QStringLiteral("error");
}

QString resultValueText(const TQREvResult &result)
{
    switch (result.kind) {
    case resInt: return QString::number(result.intResult);
    case resDouble: return formatGeneral(result.dblResult);
    case resBool: return result.booResult ? QStringLiteral("True") : QStringLiteral("False");
    case resString:
    case resError: return result.strResult;
    }
    return QString();
}

QString resultToKindValue(const TQREvResult &result)
{
    return resultKindName(result.kind) + QLatin1Char(':') + resultValueText(result);
}

QString formatGeneral(double value)
{
    if (std::isnan(value))
        return QStringLiteral("NAN");
    if (std::isinf(value))
        return value > 0 ? QStringLiteral("INF") : QStringLiteral("-INF");
    // Catches negative zero too, so "-0" does not appear. The loop below would also strip every
    // digit of a zero.
    if (value == 0)
        return QStringLiteral("0");
    const double a = std::abs(value);
    // Rounds to 15 significant digits before the exponent is read: 999999999999999.9 becomes
    // 1.00000000000000e+15 and prints as "1E15".
    const QString s = QString::number(a, 'e', 14);
    const int e = int(s.indexOf(u'e'));
    QString digits = s.left(e);
    digits.remove(u'.');
    while (digits.endsWith(u'0'))
        digits.chop(1);
    const int exponent = s.mid(e + 1).toInt();
    const QString sign = value < 0 ? QStringLiteral("-") : QString();

    if (exponent < -4 || exponent >= 15) {
        QString m = digits.left(1);
        if (digits.size() > 1)
            m += u'.' + digits.mid(1);
        return sign + m + u'E' + QString::number(exponent);
    }
    // Digits before the point. 0.0001234 has digits 1234 and exponent -4, so intLength is -3 and
    // three zeros follow "0."; 1500 has digits 15 and intLength 4, so two zeros are appended; 12.5
    // splits 125 after two digits.
    const int intLength = exponent + 1;
    QString out;
    if (intLength <= 0) {
        out = QStringLiteral("0.") + QString(-intLength, u'0') + digits;
    } else if (digits.size() <= intLength) {
        out = digits + QString(intLength - digits.size(), u'0');
    } else {
        out = digits.left(intLength) + u'.' + digits.mid(intLength);
    }
    return sign + out;
}
