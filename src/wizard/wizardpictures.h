#pragma once

#include "reportwizardchoices.h"

#include <QWidget>

#include <functional>

class QPainter;

// The small drawn pictures beside the wizard's choices: a sketch of a page that shows
// what the current choice gives. Each is painted afresh from the choice, never a stored
// picture.
namespace WizardPictures {

void paintReportKind(QPainter &painter, const QRectF &area, WizardReportKind kind);

struct BandChoice
{
    bool pageHeader, title, summary, pageFooter;
};
void paintBands(QPainter &painter, const QRectF &area, const BandChoice &bands);

struct LineChoice
{
    bool horizontal, vertical, box;
};
void paintLines(QPainter &painter, const QRectF &area, const LineChoice &lines);

} // namespace WizardPictures

// A widget that paints one of the pictures through the function it is given; update()
// after the choice changed repaints it.
class WizardPictureWidget : public QWidget
{
    Q_OBJECT

public:
    using Painter = std::function<void(QPainter &, const QRectF &)>;
    WizardPictureWidget(Painter painter, QWidget *parent = nullptr);
    QSize sizeHint() const override { return {150, 190}; }

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    Painter m_painter;
};
