#pragma once

#include "elements/chartdata.h"

#include <QList>
#include <QString>
#include <QStringList>

// The series of a chart as the dialog edits them: one row per line of the element's
// Series. A line that does not parse is kept as it was written until the user edits that
// row, so opening and confirming the dialog never changes what the user typed elsewhere.
struct ChartSeriesRow {
    Charts::ChartSeries series;
    QString unparsed;   // the line as stored when it did not parse; empty otherwise

    // "Title=SUM(expression)"; a COUNT without expression is "Title=COUNT".
    QString line() const;
    // What the dialog's list shows.
    QString caption() const;
};

QList<ChartSeriesRow> chartSeriesRows(const QStringList &lines);
QStringList chartSeriesLines(const QList<ChartSeriesRow> &rows);
