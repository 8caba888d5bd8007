/*
 * Draws schematic report pages with QPainter, sized mostly as fractions of a paper sheet. Each
 * paint function has drawSheet fit the sheet into the area, then places bars, bands or lines by
 * the rectangle it returns. The widget keeps only a callback and runs it on every paint event, so
 * the picture follows what the callback reads at that moment. Pen and brush stay set on the shared
 * painter between helpers, so each step sets its own before drawing.
 */
#include "wizardpictures.h"

#include <QPainter>
#include <QPainterPath>

namespace {

const QColor kInk(60, 60, 70);
const QColor kFaint(170, 175, 185);
const QColor kTitleInk(30, 70, 140);

// A sheet of paper with a soft shadow, as tall as the area allows at A4 proportions;
// returns the sheet's rectangle.
QRectF drawSheet(QPainter &p, const QRectF &area, const QPointF &offset = QPointF())
{
    // The tighter limit wins, so the sheet fits both ways: an area of 150 by 190 gives min(182,
    // 142 * 1.414 = 200.8), so 182 high and about 128.7 wide. The 8 taken off leaves at least 4 on
    // each side, room for the shadow's shift of 3.
    const double height = std::min(area.height() - 8, (area.width() - 8) * 1.414);
    const double width = height / 1.414;
    QRectF sheet(area.center().x() - width / 2, area.top() + 4, width, height);
    sheet.translate(offset);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawRect(sheet.translated(3, 3));
    p.setBrush(Qt::white);
    p.setPen(QPen(kFaint, 1));
    p.drawRect(sheet);
    return sheet;
}

void textBar(QPainter &p, double x, double y, double width, double height, const QColor &color)
{
    p.setPen(Qt::NoPen);
    p.setBrush(color);
    p.drawRoundedRect(QRectF(x, y, width, height), height / 2, height / 2);
}

// Rows of label and value pairs, the labels bold, the values beside the widest label.
void formRows(QPainter &p, const QRectF &sheet, double top, int rows)
{
    // Rows are 1.6 pitches apart. With top at 0.16 of the height, the eleventh row starts at 0.16
    // + 16 / 22 = 0.89, still on the sheet. The widest label ends at 0.08 + 0.26 = 0.34, clear of
    // the values at 0.42, and i % 6 keeps longer forms inside the width table.
    const double pitch = sheet.height() / 22;
    const double labelWidths[] = {0.22, 0.16, 0.26, 0.2, 0.18, 0.24};
    for (int i = 0; i < rows; ++i) {
        const double y = top + i * pitch * 1.6;
        textBar(p, sheet.left() + sheet.width() * 0.08, y, sheet.width() * labelWidths[i % 6], pitch * 0.55, kInk);
        textBar(p, sheet.left() + sheet.width() * 0.42, y, sheet.width() * (0.3 + 0.05 * (i % 3)), pitch * 0.55,
                kFaint);
    }
}

void titleBar(QPainter &p, const QRectF &sheet, double widthShare = 0.5)
{
    textBar(p, sheet.left() + sheet.width() * 0.08, sheet.top() + sheet.height() * 0.05, sheet.width() * widthShare,
            sheet.height() * 0.045, kTitleInk);
}

} // namespace

namespace WizardPictures {

void paintReportKind(QPainter &p, const QRectF &area, WizardReportKind kind)
{
    p.setRenderHint(QPainter::Antialiasing);
    // The area gives up 16 at the right and bottom so that the sheet moved by 16 still fits. The
    // farthest sheet is drawn first, because each later one must cover it.
    if (kind == WizardReportKind::Form) {
        // A stack of pages, one per record.
        drawSheet(p, area.adjusted(0, 0, -16, -16), QPointF(16, 16));
        drawSheet(p, area.adjusted(0, 0, -16, -16), QPointF(8, 8));
    }
    const QRectF sheet = drawSheet(p, kind == WizardReportKind::Form ? area.adjusted(0, 0, -16, -16) : area);
    if (kind == WizardReportKind::Blank)
        return;
    titleBar(p, sheet);
    const double pitch = sheet.height() / 22;
    const double top = sheet.top() + sheet.height() * 0.16;
    switch (kind) {
    case WizardReportKind::List: {
        const double columns[] = {0.08, 0.3, 0.52, 0.74};
        for (double c : columns)
            textBar(p, sheet.left() + sheet.width() * c, top, sheet.width() * 0.16, pitch * 0.55, kInk);
        p.setPen(QPen(kFaint, 1));
        p.drawLine(QPointF(sheet.left() + sheet.width() * 0.06, top + pitch),
                   QPointF(sheet.right() - sheet.width() * 0.06, top + pitch));
        // The remainder varies the bar widths without random numbers, so each repaint looks the
        // same. In row 0 the columns give 0, 3, 5 and 7, hence widths of 0.10, 0.10, 0.14 and
        // 0.12.
        for (int row = 0; row < 14; ++row)
            for (double c : columns)
                textBar(p, sheet.left() + sheet.width() * c, top + pitch * (1.6 + row * 1.1),
                        sheet.width() * (0.1 + 0.02 * ((row + int(c * 10)) % 3)), pitch * 0.45, kFaint);
        break;
    }
    case WizardReportKind::Tabular:
        // Three rows end 3.75 pitches below the record's start, so the dashed line at 4.9 falls in
        // the gap before the next record at 6.2.
        for (int record = 0; record < 3; ++record) {
            formRows(p, sheet, top + record * pitch * 6.2, 3);
            p.setPen(QPen(kFaint, 1, Qt::DashLine));
            const double y = top + record * pitch * 6.2 + pitch * 4.9;
            p.drawLine(QPointF(sheet.left() + 6, y), QPointF(sheet.right() - 6, y));
        }
        break;
    case WizardReportKind::Form:
        formRows(p, sheet, top, 7);
        break;
    case WizardReportKind::SingleForm:
        formRows(p, sheet, top, 11);
        break;
    case WizardReportKind::Blank: break;
    }
}

void paintBands(QPainter &p, const QRectF &area, const BandChoice &bands)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF sheet = drawSheet(p, area);
    const double h = sheet.height() / 10;
    const double x = sheet.left() + 6;
    const double w = sheet.width() - 12;
    QFont font = p.font();
    // The floor of 8 keeps labels legible on small sheets: with h at 18.2 the share is 6.9, cut to
    // 6 and raised to 8.
    font.setPixelSize(std::max(8, int(h * 0.38)));
    p.setFont(font);
    auto band = [&](double y, double height, const QColor &color, const QString &name) {
        p.setPen(QPen(color.darker(130), 1));
        p.setBrush(color);
        p.drawRect(QRectF(x, y, w, height));
        p.setPen(color.darker(250));
        p.drawText(QRectF(x, y, w, height), Qt::AlignCenter, name);
    };
    // Page header and title push y down from the top, while footer and summary reserve their
    // height plus a gap of 3 from the bottom. Detail rows fill what is left, and only whole ones
    // are drawn. On a sheet 182 high with all bands on, y reaches 44.76 and detailBottom is 137.24
    // below the sheet's top, which holds seven rows at steps of 12.92.
    double y = sheet.top() + 6;
    if (bands.pageHeader) {
        band(y, h * 0.8, QColor(214, 228, 244), QStringLiteral("Page header"));
        y += h * 0.8 + 3;
    }
    if (bands.title) {
        band(y, h, QColor(250, 226, 200), QStringLiteral("Title"));
        y += h + 3;
    }
    const double footerHeight = bands.pageFooter ? h * 0.8 + 3 : 0;
    const double summaryHeight = bands.summary ? h + 3 : 0;
    const double detailBottom = sheet.bottom() - 6 - footerHeight - summaryHeight;
    for (double row = y; row + h * 0.6 <= detailBottom; row += h * 0.6 + 2)
        band(row, h * 0.6, QColor(222, 240, 218), QStringLiteral("Detail"));
    if (bands.summary)
        band(detailBottom + 3 - h * 0.0, h, QColor(236, 222, 244), QStringLiteral("Summary"));
    if (bands.pageFooter)
        band(sheet.bottom() - 6 - h * 0.8, h * 0.8, QColor(214, 228, 244), QStringLiteral("Page footer"));
}

void paintLines(QPainter &p, const QRectF &area, const LineChoice &lines)
{
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF sheet = drawSheet(p, area);
    const QRectF grid = sheet.adjusted(sheet.width() * 0.08, sheet.height() * 0.1, -sheet.width() * 0.08,
                                       -sheet.height() * 0.35);
    const int rows = 6;
    // Column edges as shares of the grid width, one more than the columns because shares[c + 1] is
    // read. The middle column spans 0.3 to 0.6, so its bar is 0.18 of the grid wide.
    const double shares[] = {0.0, 0.3, 0.6, 1.0};
    const double pitch = grid.height() / rows;
    for (int r = 0; r < rows; ++r)
        for (int c = 0; c < 3; ++c) {
            const double left = grid.left() + grid.width() * shares[c] + 5;
            const double width = grid.width() * (shares[c + 1] - shares[c]) * 0.6;
            textBar(p, left, grid.top() + r * pitch + pitch * 0.3, width, pitch * 0.4, r == 0 ? kInk : kFaint);
        }
    // textBar leaves a filled brush behind; without this reset the box would be painted solid over
    // the bars.
    p.setBrush(Qt::NoBrush);
    p.setPen(QPen(kInk, 1.2));
    // Only inner edges are drawn here and for the columns, so the outer frame depends on box
    // alone.
    if (lines.horizontal)
        for (int r = 1; r < rows; ++r)
            p.drawLine(QPointF(grid.left(), grid.top() + r * pitch), QPointF(grid.right(), grid.top() + r * pitch));
    if (lines.vertical)
        for (int c = 1; c < 3; ++c) {
            const double x = grid.left() + grid.width() * shares[c];
            p.drawLine(QPointF(x, grid.top()), QPointF(x, grid.bottom()));
        }
    if (lines.box)
        p.drawRect(grid);
}

} // namespace WizardPictures

WizardPictureWidget::WizardPictureWidget(Painter painter, QWidget *parent) : QWidget(parent), m_painter(std::move(painter))
{
    setMinimumSize(120, 160);
}

void WizardPictureWidget::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // Calling an empty std::function throws, so a widget made without a callback paints nothing of
    // its own.
    if (m_painter)
        m_painter(painter, QRectF(rect()));
}
