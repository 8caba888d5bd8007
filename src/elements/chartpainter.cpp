/*
 * Draws chart figures as lines, rectangles, polygons and texts in page points. layoutChart() takes
 * space from the box step by step, first the margin, then the title, then the legend, and gives
 * what is left to the pie or to the charts with axes. Items are painted in the order they are
 * appended, so grid lines come before bars and the axes come last. Colours go by index through
 * paletteColor(), which is what ties a legend entry to its bar, line or slice.
 */
#include "chartpainter.h"

#include "engine/page/referencemetrics.h"

#include <QCoreApplication>
#include <QtMath>

#include <algorithm>

namespace Charts {
namespace {
// In points: the margin inside the box, and also the gap below the title and beside the legend.
constexpr double kPadding = 4.0;
constexpr QRgb kAxisColor = 0xff404040;
constexpr QRgb kGridColor = 0xffd0d0d0;
constexpr QRgb kTextColor = 0xff000000;

const PenSpec kNoPen{0, 0, quint8(Qt::NoPen)};

PenSpec solidPen(QRgb color, double width = 0.75)
{
    return PenSpec{color, width, quint8(Qt::SolidLine)};
}

BrushSpec solidBrush(QRgb color)
{
    return BrushSpec{color, quint8(Qt::SolidPattern)};
}

QString valueText(double v)
{
    // The tolerance lets a sum such as 2.9999999999 still show as "3", while 2.5 shows as "2.50".
    if (qAbs(v - std::round(v)) < 1e-9)
        return QString::number(qint64(std::round(v)));
    return QString::number(v, 'f', 2);
}

FontSpec smaller(FontSpec f)
{
    f.pointSize = qMax(5.0, f.pointSize - 1);
    return f;
}

void addText(QList<DrawItem> &items, const QRectF &box, const QString &text, const FontSpec &font,
             TextAlign align = TextAlign::Center)
{
    if (!text.isEmpty() && box.width() > 0)
        items.append(DrawItem::makeText(box, text, font, kTextColor, align, true));
}

// The legend's entries at the right of `room`; returns the room left beside it.
QRectF addLegend(QList<DrawItem> &items, const QRectF &room, const QStringList &entries, const FontSpec &font)
{
    const double line = ReferenceMetrics::lineHeight(font);
    const double swatch = qMin(8.0, line - 2);
    double width = 0;
    for (const QString &e : entries)
        width = qMax(width, ReferenceMetrics::textWidth(font, e));
    // The legend takes at most a third of the room. A 40 point text with an 8 point swatch asks
    // for 51, but gets 40 in a room 120 wide.
    width = qMin(width + swatch + 3, room.width() / 3);
    const double left = room.right() - width;
    // Centred in height; a list taller than the room starts at the top instead.
    double y = room.top() + qMax(0.0, (room.height() - line * entries.size()) / 2);
    // Entries that would pass the bottom are left out. The 0.01 keeps rounding from dropping a
    // last entry that just fits.
    for (int i = 0; i < entries.size() && y + line <= room.bottom() + 0.01; ++i, y += line) {
        items.append(DrawItem::makeRectangle(QRectF(left, y + (line - swatch) / 2, swatch, swatch), solidPen(kAxisColor, 0.5),
                                             solidBrush(paletteColor(i))));
        addText(items, QRectF(left + swatch + 3, y, width - swatch - 3, line), entries.at(i), font, TextAlign::Left);
    }
    return QRectF(room.left(), room.top(), room.width() - width - kPadding, room.height());
}

void layoutPie(QList<DrawItem> &items, const ChartData &data, const QRectF &room, const ChartLook &look)
{
    // A pie shows the first series alone. There is one, because layoutChart() returns early when
    // the data has no series.
    const QList<double> &values = data.values.first();
    double total = 0;
    // Negative values take no share, here or in the slices below, so the drawn slices add up to
    // the full circle.
    for (double v : values)
        total += qMax(0.0, v);
    const double diameter = qMin(room.width(), room.height());
    if (total <= 0 || diameter <= 0)
        return;
    const QPointF centre = room.center();
    const double radius = diameter / 2;
    double start = 90.0;   // degrees, counter-clockwise from three o'clock; slices go clockwise
    const FontSpec valueFont = smaller(look.font);
    const double line = ReferenceMetrics::lineHeight(valueFont);
    for (int i = 0; i < values.size(); ++i) {
        if (values.at(i) <= 0)
            continue;
        const double sweep = 360.0 * values.at(i) / total;
        QPolygonF slice;
        slice << centre;
        // The rim is drawn as straight pieces of at most 3 degrees: a value of 1 in a total of 4
        // sweeps 90 degrees in 30 pieces. Small slices still get two.
        const int steps = qMax(2, int(std::ceil(sweep / 3.0)));
        for (int s = 0; s <= steps; ++s) {
            const double a = qDegreesToRadians(start - sweep * s / steps);
            // The sine is subtracted because y grows downwards on the page.
            slice << QPointF(centre.x() + radius * std::cos(a), centre.y() - radius * std::sin(a));
        }
        // The colour follows the category's index, not the count of slices drawn, so a skipped
        // category does not shift the colours away from the legend.
        items.append(DrawItem::makePolygon(slice, solidPen(0xffffffff, 0.75), solidBrush(paletteColor(i))));
        if (look.showValues) {
            const double mid = qDegreesToRadians(start - sweep / 2);
            // The value sits 0.65 of the way from the centre to the rim, on the line that halves
            // the slice.
            const QPointF at(centre.x() + radius * 0.65 * std::cos(mid), centre.y() - radius * 0.65 * std::sin(mid));
            addText(items, QRectF(at.x() - radius / 2, at.y() - line / 2, radius, line), valueText(values.at(i)),
                    valueFont);
        }
        start -= sweep;
    }
}

void layoutAxes(QList<DrawItem> &items, TChartKind kind, const ChartData &data, QRectF room, const ChartLook &look)
{
    const int categories = int(data.categories.size());
    const int series = int(data.seriesTitles.size());
    // Starting both at 0 keeps zero on the axis, which the bars and areas need as their base.
    double low = 0, high = 0;
    for (int c = 0; c < categories; ++c) {
        double up = 0, down = 0;
        for (int s = 0; s < series; ++s) {
            const double v = data.values.at(s).at(c);
            // Stacks grow both ways from zero, so the signs are summed apart: 3, -2 and 4 reach up
            // to 7 and down to -2.
            if (kind == ckStackedBar) {
                (v >= 0 ? up : down) += v;
            } else {
                up = qMax(up, v);
                down = qMin(down, v);
            }
        }
        high = qMax(high, up);
        low = qMin(low, down);
    }
    // With nothing but zeros the span would be 0 and yOf below would divide by it.
    if (high <= low)
        high = low + 1;
    const double step = niceStep(high - low);
    // The ends move outwards to whole steps: 0 to 23 has step 5 and becomes 0 to 25. The 1e-9
    // stops a rounding error from adding a step to an end that is already whole.
    high = std::ceil(high / step - 1e-9) * step;
    low = std::floor(low / step + 1e-9) * step;

    const FontSpec font = look.font;
    const FontSpec small = smaller(font);
    const double line = ReferenceMetrics::lineHeight(font);
    const double smallLine = ReferenceMetrics::lineHeight(small);
    double labelWidth = 0;
    // The widest label must be known before the plot's left edge can be set. The half step of
    // slack keeps the last label when repeated adding overshoots slightly.
    for (double v = low; v <= high + step / 2; v += step)
        labelWidth = qMax(labelWidth, ReferenceMetrics::textWidth(small, valueText(v)));
    if (!look.valueAxisTitle.isEmpty()) {
        DrawItem title = DrawItem::makeText(QRectF(room.left(), room.top(), line, room.height()), look.valueAxisTitle,
                                            font, kTextColor, TextAlign::Left, false);
        const double w = ReferenceMetrics::textWidth(font, look.valueAxisTitle);
        // The text runs upwards from its origin, so it starts half its width below the middle to
        // end up centred.
        title.origin = QPointF(room.left(), room.center().y() + w / 2);
        title.angle = 900;
        items.append(title);
        room.setLeft(room.left() + line + 2);
    }
    if (!look.categoryAxisTitle.isEmpty()) {
        addText(items, QRectF(room.left(), room.bottom() - line, room.width(), line), look.categoryAxisTitle, font);
        room.setBottom(room.bottom() - line - 2);
    }
    // Half a label line stays free above, because the topmost label is centred on its grid line.
    // Below, one line and 2 points are kept for the category names, which then end exactly at the
    // room's bottom.
    const QRectF plot(room.left() + labelWidth + 4, room.top() + smallLine / 2, room.width() - labelWidth - 4,
                      room.height() - smallLine - 2 - smallLine / 2);
    if (plot.width() <= 0 || plot.height() <= 0)
        return;
    // Maps `low` to the plot's bottom and `high` to its top: on an axis from 0 to 25, the value 10
    // lies 40 percent of the way up.
    const auto yOf = [&](double v) { return plot.bottom() - (v - low) / (high - low) * plot.height(); };
    for (double v = low; v <= high + step / 2; v += step) {
        const double y = yOf(v);
        items.append(DrawItem::makeLine(QLineF(plot.left(), y, plot.right(), y), solidPen(kGridColor, 0.5)));
        addText(items, QRectF(room.left(), y - smallLine / 2, labelWidth, smallLine), valueText(v), small,
                TextAlign::Right);
    }
    const double zero = yOf(0);
    // There is at least one category here, as layoutChart() has already turned empty data away.
    const double slot = plot.width() / categories;
    for (int c = 0; c < categories; ++c)
        addText(items, QRectF(plot.left() + c * slot, plot.bottom() + 2, slot, smallLine), data.categories.at(c), small);

    // Centres the figure on x, with its box ending one point above y.
    const auto addValue = [&](double v, double x, double y) {
        if (look.showValues)
            addText(items, QRectF(x - slot / 2, y - smallLine - 1, slot, smallLine), valueText(v), small);
    };
    switch (kind) {
    case ckBar: {
        // The series share 80 percent of the slot: in a slot of 100, two bars are 40 wide and
        // start at 10 and 50.
        const double bar = slot * 0.8 / series;
        for (int c = 0; c < categories; ++c)
            for (int s = 0; s < series; ++s) {
                const double v = data.values.at(s).at(c);
                const double x = plot.left() + c * slot + slot * 0.1 + s * bar;
                // A negative value ends below the zero line and a positive one above it;
                // normalized() gives both a positive height.
                items.append(DrawItem::makeRectangle(QRectF(QPointF(x, zero), QPointF(x + bar, yOf(v))).normalized(),
                                                     solidPen(kAxisColor, 0.5), solidBrush(paletteColor(s))));
                // The smaller y is the bar's upper edge, so a negative bar has its figure above
                // the zero line.
                addValue(v, x + bar / 2, qMin(zero, yOf(v)));
            }
        break;
    }
    case ckStackedBar:
        for (int c = 0; c < categories; ++c) {
            double up = 0, down = 0;
            const double x = plot.left() + c * slot + slot * 0.2;
            for (int s = 0; s < series; ++s) {
                const double v = data.values.at(s).at(c);
                // A reference, so that adding the value after drawing moves the base for the next
                // piece of the same sign.
                double &base = v >= 0 ? up : down;
                items.append(DrawItem::makeRectangle(QRectF(QPointF(x, yOf(base)), QPointF(x + slot * 0.6, yOf(base + v)))
                                                         .normalized(),
                                                     solidPen(kAxisColor, 0.5), solidBrush(paletteColor(s))));
                base += v;
            }
            // One figure per stack, the net sum, placed above the positive part: 3, -2 and 4 show
            // "5" at the height of 7.
            addValue(up + down, x + slot * 0.3, yOf(up));
        }
        break;
    case ckLine:
    case ckArea:
        for (int s = 0; s < series; ++s) {
            QPolygonF points;
            for (int c = 0; c < categories; ++c)
                points << QPointF(plot.left() + (c + 0.5) * slot, yOf(data.values.at(s).at(c)));
            const QRgb colour = paletteColor(s);
            if (kind == ckArea) {
                QPolygonF area = points;
                // Two corners on the zero line close the area. The fill is solid, so a later
                // series covers an earlier one where they overlap.
                area.prepend(QPointF(points.first().x(), zero));
                area.append(QPointF(points.last().x(), zero));
                items.append(DrawItem::makePolygon(area, solidPen(colour, 1.0), solidBrush(colour)));
            } else {
                for (int c = 1; c < points.size(); ++c)
                    items.append(DrawItem::makeLine(QLineF(points.at(c - 1), points.at(c)), solidPen(colour, 1.5)));
                // The markers also make a single category visible, for which there is no line to
                // draw.
                for (const QPointF &p : points)
                    items.append(DrawItem::makeRectangle(QRectF(p.x() - 2, p.y() - 2, 4, 4), solidPen(kAxisColor, 0.5),
                                                         solidBrush(colour)));
            }
            for (int c = 0; c < categories; ++c)
                addValue(data.values.at(s).at(c), points.at(c).x(), points.at(c).y());
        }
        break;
    // layoutChart() sends pies to layoutPie(), so this case has nothing to add.
    case ckPie:
        break;
    }
    // Drawn last so that bars and areas do not cover the axes. The horizontal one lies at zero,
    // which is above the plot's bottom when there are negative values.
    items.append(DrawItem::makeLine(QLineF(plot.left(), plot.top(), plot.left(), plot.bottom()), solidPen(kAxisColor)));
    items.append(DrawItem::makeLine(QLineF(plot.left(), zero, plot.right(), zero), solidPen(kAxisColor)));
}
} // namespace

QRgb paletteColor(int index)
{
    // Dark, light, middle ... lightness alternates so that neighbours stay apart in grey.
    static const QRgb kPalette[] = {0xff1f4e79, 0xfff4b183, 0xff548235, 0xffbdd7ee, 0xff7f6000, 0xffd9d9d9,
                                    0xffc00000, 0xffffe699};
    constexpr int n = int(sizeof(kPalette) / sizeof(kPalette[0]));
    // Wraps round after the last colour, so 8 gives the first again. Adding n matters for negative
    // indexes, whose remainder is negative in C++: -1 gives the last.
    return kPalette[((index % n) + n) % n];
}

double niceStep(double span)
{
    // Written as a negation so that NaN is caught as well as zero and negative spans.
    if (!(span > 0))
        return 1;
    // Aims at about five steps and rounds up to 1, 2, 5 or 10 times a power of ten: a span of 58
    // gives 11.6, which is 1.16 times 10, so the step is 20.
    const double rough = span / 5;
    const double power = std::pow(10.0, std::floor(std::log10(rough)));
    const double f = rough / power;
    return (f <= 1 ? 1 : f <= 2 ? 2 : f <= 5 ? 5 : 10) * power;
}

QList<DrawItem> layoutChart(TChartKind kind, const ChartData &data, const QRectF &box, const ChartLook &look)
{
    QList<DrawItem> items;
    QRectF room = box.adjusted(kPadding, kPadding, -kPadding, -kPadding);
    if (room.width() <= 0 || room.height() <= 0)
        return items;
    if (!look.title.isEmpty()) {
        FontSpec titleFont = look.font;
        titleFont.bold = true;
        titleFont.pointSize += 2;
        const double h = ReferenceMetrics::lineHeight(titleFont);
        addText(items, QRectF(room.left(), room.top(), room.width(), h), look.title, titleFont);
        room.setTop(room.top() + h + kPadding);
    }
    // The title stays above the message, but no legend or axes are drawn.
    if (data.isEmpty()) {
        addText(items, QRectF(room.left(), room.center().y() - 6, room.width(), 12),
                QCoreApplication::translate("Chart", "No data"), look.font);
        return items;
    }
    // A pie colours its categories, the other kinds their series, and the legend has to list the
    // same things in the same order.
    if (look.showLegend)
        room = addLegend(items, room, kind == ckPie ? data.categories : data.seriesTitles, look.font);
    if (kind == ckPie)
        layoutPie(items, data, room, look);
    else
        layoutAxes(items, kind, data, room, look);
    return items;
}
} // namespace Charts
