/*
 * Writes the marks kept inside a memo's text: %% around an expression, and a prefix switched on or
 * off per line.
 */
#include "textmarkers.h"

#include "elements/expressionroutines.h"

namespace TextMarkers {

QString expressionField(const QString &expression, const TQuickRep *report)
{
    // Price, if not text, becomes %%STR(Price)%%; a text expression goes in unconverted.
    const QString value = ExpressionIsNotText(expression, report)
                              ? QStringLiteral("STR(") + expression + QLatin1Char(')')
                              : expression;
    return QStringLiteral("%%") + value + QStringLiteral("%%");
}

QString toggledDeleteMark(const QString &line)
{
    const QString mark = QString::fromUtf16(kDeleteMark);
    return line.startsWith(mark) ? line.mid(mark.size()) : mark + line;
}

} // namespace TextMarkers
