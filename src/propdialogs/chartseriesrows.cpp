/*
 * Converts a chart's stored series lines to editable rows and back, keeping their order. Blank
 * lines are dropped on reading, and a parsed line is written anew from its parts, so its spacing
 * may change.
 */
#include "chartseriesrows.h"

namespace {

const char *functionName(Charts::Aggregate aggregate)
{
    switch (aggregate) {
    case Charts::Aggregate::Sum: return "SUM";
    case Charts::Aggregate::Count: return "COUNT";
    case Charts::Aggregate::Average: return "AVG";
    case Charts::Aggregate::Min: return "MIN";
    case Charts::Aggregate::Max: return "MAX";
    }
    // Reached only by a value outside the enum.
    return "SUM";
}

} // namespace

QString ChartSeriesRow::line() const
{
    if (!unparsed.isEmpty())
        return unparsed;
    // Title "Sales", Sum and the expression " Qty " give "Sales=SUM(Qty)"; a blank expression
    // leaves out the brackets.
    QString text = series.title + QLatin1Char('=') + QLatin1String(functionName(series.aggregate));
    if (!series.expression.trimmed().isEmpty())
        text += QLatin1Char('(') + series.expression.trimmed() + QLatin1Char(')');
    return text;
}

QString ChartSeriesRow::caption() const
{
    return unparsed.isEmpty() ? line() : unparsed;
}

QList<ChartSeriesRow> chartSeriesRows(const QStringList &lines)
{
    QList<ChartSeriesRow> rows;
    for (const QString &line : lines) {
        if (line.trimmed().isEmpty())
            continue;
        ChartSeriesRow row;
        QString error;
        // The failed line is kept whole, and line() then returns it in place of the series.
        if (!Charts::parseSeries(line, &row.series, &error))
            row.unparsed = line;
        rows.append(row);
    }
    return rows;
}

QStringList chartSeriesLines(const QList<ChartSeriesRow> &rows)
{
    QStringList lines;
    for (const ChartSeriesRow &row : rows)
        lines.append(row.line());
    return lines;
}
