#pragma once

#include <QPointer>
#include <QRectF>
#include <QWidget>

class Component;
class ReportDocument;
class TQRCustomBand;
class TQRModelObject;

// The page of the report being designed: the paper with its margins, the bands stacked
// from the top margin in the report's order, each band's name, and the elements on them
// with their texts, at the report's zoom. A click selects the element or band under the
// mouse; with an insert tool chosen it asks for an insert on the band instead.
class ReportPageView : public QWidget
{
    Q_OBJECT

public:
    explicit ReportPageView(ReportDocument *document, QWidget *parent = nullptr);

    QSize sizeHint() const override;
    // Where a band or element sits on this widget.
    QRectF placeOf(const TQRModelObject *object) const;
    // The element or band under a point of this widget, front first; null over bare paper.
    Component *componentAt(const QPointF &point) const;
    // The band under a point; null outside the bands.
    TQRCustomBand *bandAt(const QPointF &point) const;

    // Band names and outlines hidden; the rotation of the band names (0 to 3 quarter
    // turns).
    void setBandsHidden(bool hidden);
    bool bandsHidden() const { return m_bandsHidden; }
    void setBandRotation(int quarterTurns);
    int bandRotation() const { return m_bandRotation; }

public Q_SLOTS:
    void refresh();

Q_SIGNALS:
    // A click with an insert tool: `position` in design pixels relative to the band.
    void insertRequested(TQRCustomBand *band, const QPointF &position);

protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;

private:
    double scale() const;
    QRectF pageRect() const;
    QList<QPair<TQRCustomBand *, QRectF>> bandPlaces() const;

    QPointer<ReportDocument> m_document;
    bool m_bandsHidden = false;
    int m_bandRotation = 0;
};
