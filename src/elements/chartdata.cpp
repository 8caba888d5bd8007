/*
 * Parses series definitions and gathers records into a grid with a row per category and a cell per
 * series. A cell keeps sum, least, greatest and counts together, so the aggregate is not chosen
 * until result(), which also turns the grid round to series first. Setting the series empties the
 * grid, so it has to come before the records.
 */
#include "chartdata.h"

#include <QCoreApplication>
#include <QRegularExpression>

namespace Charts {
bool parseSeries(const QString &line, ChartSeries *series, QString *error)
{
    // The title stops at the first equals sign and the expression runs to the last closing
    // bracket: "A=SUM(F(X=1))" gives the title A and the expression F(X=1).
    static const QRegularExpression form(
        QStringLiteral("^\\s*(?:([^=]*)=)?\\s*(SUM|COUNT|AVG|AVERAGE|MIN|MAX)\\s*(?:\\((.*)\\))?\\s*$"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch m = form.match(line);
    const QString function = m.captured(2).toUpper();
    const QString expression = m.captured(3).trimmed();
    // COUNT() passes like a bare COUNT, while SUM() is refused.
    if (!m.hasMatch() || (expression.isEmpty() && function != QLatin1String("COUNT"))) {
        *error = QCoreApplication::translate("Chart", "A series is Title=SUM(expression) (or COUNT, AVG, MIN, MAX): %1")
                     .arg(line);
        return false;
    }
    series->title = m.captured(1).trimmed();
    if (series->title.isEmpty())
        series->title = line.trimmed();
    series->expression = expression;
    if (function == QLatin1String("SUM"))
        series->aggregate = Aggregate::Sum;
    else if (function == QLatin1String("COUNT"))
        series->aggregate = Aggregate::Count;
    else if (function == QLatin1String("MIN"))
        series->aggregate = Aggregate::Min;
    else if (function == QLatin1String("MAX"))
        series->aggregate = Aggregate::Max;
    else
        series->aggregate = Aggregate::Average;
    return true;
}

ChartAccumulator::ChartAccumulator(const QList<ChartSeries> &series) : m_series(series) {}

void ChartAccumulator::setSeries(const QList<ChartSeries> &series)
{
    m_series = series;
    // Existing rows have one cell per old series, so they cannot be kept.
    clear();
}

void ChartAccumulator::clear()
{
    m_categories.clear();
    m_cells.clear();
    m_records = 0;
}

void ChartAccumulator::add(const QString &category, const QList<std::optional<double>> &values)
{
    qsizetype row = m_categories.indexOf(category);
    if (row < 0) {
        m_categories << category;
        // m_categories and m_cells grow together; a category's index is its row in both.
        m_cells << QList<Cell>(m_series.size());
        row = m_categories.size() - 1;
    }
    ++m_records;
    QList<Cell> &cells = m_cells[row];
    for (qsizetype s = 0; s < m_series.size(); ++s) {
        Cell &c = cells[s];
        // Counted before the value is looked at, as a bare COUNT needs the records without one
        // too.
        ++c.records;
        const std::optional<double> v = s < values.size() ? values.at(s) : std::nullopt;
        if (!v)
            continue;
        c.sum += *v;
        // The first value replaces the initial 0, which would otherwise stay the minimum of 5 and
        // 3. The values 5, none, 3 give sum 8, count 2, records 3 and average 4.
        c.min = c.count == 0 ? *v : qMin(c.min, *v);
        c.max = c.count == 0 ? *v : qMax(c.max, *v);
        ++c.count;
    }
}

ChartData ChartAccumulator::result() const
{
    ChartData data;
    data.categories = m_categories;
    for (const ChartSeries &s : m_series)
        data.seriesTitles << s.title;
    for (qsizetype s = 0; s < m_series.size(); ++s) {
        QList<double> column;
        for (const QList<Cell> &cells : m_cells) {
            const Cell &c = cells.at(s);
            switch (m_series.at(s).aggregate) {
            case Aggregate::Sum: column << c.sum; break;
            case Aggregate::Count: column << double(m_series.at(s).expression.isEmpty() ? c.records : c.count); break;
            case Aggregate::Average: column << (c.count ? c.sum / c.count : 0.0); break;
            case Aggregate::Min: column << c.min; break;
            case Aggregate::Max: column << c.max; break;
            }
        }
        data.values << column;
    }
    return data;
}
} // namespace Charts
