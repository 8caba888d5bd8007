#pragma once

#include "chartdata.h"

#include "engine/page/drawitem.h"

#include <QList>
#include <QObject>

namespace Charts {
Q_NAMESPACE
// Named as report files store them; files store the ordinal, new kinds go at the end.
enum TChartKind { ckBar, ckStackedBar, ckLine, ckArea, ckPie };
Q_ENUM_NS(TChartKind)

struct ChartLook {
    QString title;
    QString categoryAxisTitle;
    QString valueAxisTitle;
    bool showLegend = true;
    bool showValues = true;
    FontSpec font;
};

// Colours of the series (of a pie's slices), one after another, so that neighbours differ
// in lightness and the chart still reads when printed in grey.
QRgb paletteColor(int index);

// The chart drawn into `box` (page points) as shapes and texts: the title on top, the
// legend at the right (series, or a pie's categories), the plot below the title. Bars and
// lines stand on a value axis from zero (or the lowest negative value) to a round number
// above the highest value, with its ticks and grid; category names under the plot; values
// printed at their bars, points or slices when asked. A pie draws the first series, slices
// clockwise from the top, leaving out what is not above zero. Without data: the title and
// the text "No data".
QList<DrawItem> layoutChart(TChartKind kind, const ChartData &data, const QRectF &box, const ChartLook &look);

// The tick step of a value axis: 1, 2 or 5 times a power of ten, about `span` / 5.
double niceStep(double span);
} // namespace Charts
