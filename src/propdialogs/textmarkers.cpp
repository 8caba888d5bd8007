#include "textmarkers.h"

#include "expressions/effectfreeevaluation.h"

namespace TextMarkers {

QString expressionField(const QString &expression, const TQuickRep *report)
{
    // Trying the expression must not run what it does: only its kind matters here.
    const QString value = EvaluateWithoutEffects(expression, report).kind != resString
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
