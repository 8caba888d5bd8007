#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The figures a chart draws: one value per series and category, categories in the order
// their first record came, and how each series was gathered.
namespace Charts {
enum class Aggregate { Sum, Count, Average, Min, Max };

// One line of a chart's Series: "Title=FUNCTION(expression)" with FUNCTION one of SUM,
// COUNT, AVG (or AVERAGE), MIN, MAX, matched without regard to case; COUNT may stand alone
// and counts records; without "Title=" the line itself is the title. False with a message
// for anything else.
struct ChartSeries {
    QString title;
    Aggregate aggregate = Aggregate::Sum;
    QString expression;   // empty for a bare COUNT
};
bool parseSeries(const QString &line, ChartSeries *series, QString *error);

struct ChartData {
    QStringList categories;
    QStringList seriesTitles;
    QList<QList<double>> values;   // [series][category]
    bool isEmpty() const { return categories.isEmpty() || seriesTitles.isEmpty(); }
};

// Gathers records: one category and one value per series each (no value: a null field or
// an error, left out of every aggregate but a bare COUNT's).
class ChartAccumulator
{
public:
    explicit ChartAccumulator(const QList<ChartSeries> &series = {});
    void setSeries(const QList<ChartSeries> &series);
    void clear();
    void add(const QString &category, const QList<std::optional<double>> &values);
    // An average or minimum over no values is 0.
    ChartData result() const;
    int records() const { return m_records; }

private:
    struct Cell {
        double sum = 0, min = 0, max = 0;
        int count = 0, records = 0;
    };
    QList<ChartSeries> m_series;
    QStringList m_categories;
    QList<QList<Cell>> m_cells;   // [category][series]
    int m_records = 0;
};
} // namespace Charts
