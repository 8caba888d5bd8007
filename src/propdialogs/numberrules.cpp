/*
 * Converts between numbers and edit text in the default locale, and steps such text up or down.
 * Failed parsing gives nullopt, and stepped() then returns its text unchanged.
 */
#include "numberrules.h"

#include <QLocale>

#include <cmath>

namespace NumberRules {

namespace {

QLocale numberLocale()
{
    QLocale locale;
    // Grouping is neither written nor accepted, so output can be parsed again.
    locale.setNumberOptions(QLocale::OmitGroupSeparator | QLocale::RejectGroupSeparator);
    return locale;
}

} // namespace

QChar decimalSeparator()
{
    const QString point = QLocale().decimalPoint();
    return point.isEmpty() ? QLatin1Char('.') : point.at(0);
}

std::optional<double> parseNumber(const QString &text)
{
    QString normal = text.trimmed();
    if (normal.isEmpty())
        return std::nullopt;
    const QChar separator = decimalSeparator();
    // Point and comma both count as the decimal separator: "1,5" is 1.5 anywhere, but "1,234.5"
    // gets two separators and fails.
    for (QChar &c : normal)
        if (c == QLatin1Char('.') || c == QLatin1Char(','))
            c = separator;
    bool ok = false;
    const double value = numberLocale().toDouble(normal, &ok);
    if (!ok || !std::isfinite(value))
        return std::nullopt;
    return value;
}

std::optional<int> parseWhole(const QString &text)
{
    bool ok = false;
    const int value = numberLocale().toInt(text.trimmed(), &ok);
    if (!ok)
        return std::nullopt;
    return value;
}

QString shortestText(double value)
{
    if (value == 0)
        value = 0;   // no "-0"
    return numberLocale().toString(value, 'g', QLocale::FloatingPointShortest);
}

QString hundredthsText(double value)
{
    // -0.004 rounds to negative zero, which shortestText turns into "0".
    return shortestText(std::round(value * 100.0) / 100.0);
}

QString stepped(const QString &text, Step rule, bool up)
{
    if (rule == Step::Measurement) {
        const auto value = parseNumber(text);
        if (!value)
            return text;
        const double next = up ? *value + 1 : *value - 1;
        // A step below zero is refused, not clamped: 0.5 stays 0.5.
        if (next < 0)
            return text;
        return shortestText(next);
    }
    const auto value = parseWhole(text);
    if (!value)
        return text;
    // Rotation may go down to 0, other whole numbers to 1.
    const int floor = rule == Step::Rotation ? 0 : 1;
    if (up)
        return *value < 9999 ? shortestText(*value + 1) : text;
    return *value > floor ? shortestText(*value - 1) : text;
}

} // namespace NumberRules
