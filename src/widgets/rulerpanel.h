#pragma once

#include "engine/qrenums.h"

#include <QColor>
#include <QFrame>
#include <QPen>

// The horizontal ruler above the design surface: a scale in the report's units at the
// surface's zoom (the marks of rulerMarks()). Colours left unset are the palette's text
// colour, so the ruler follows the desktop's colours; it is crisp on high-density
// screens (marks are whole logical pixels wide).
class TRulerPanel : public QFrame
{
    Q_OBJECT
    Q_PROPERTY(int Zoom READ zoom WRITE setZoom)
    Q_PROPERTY(QColor MajorColor READ majorColor WRITE setMajorColor)
    Q_PROPERTY(QColor MinorColor READ minorColor WRITE setMinorColor)
    Q_PROPERTY(Qt::PenStyle MajorStyle READ majorStyle WRITE setMajorStyle)
    Q_PROPERTY(Qt::PenStyle MinorStyle READ minorStyle WRITE setMinorStyle)

public:
    static constexpr int kHeight = 15;
    // The colour of the character scale's dotted marks.
    static inline const QColor kCharacterColor = QColor(192, 192, 192);

    explicit TRulerPanel(QWidget *parent = nullptr);

    QR::TQRUnit units() const { return m_units; }
    void setUnits(QR::TQRUnit units);
    // Percent; values below 1 are taken as 1.
    int zoom() const { return m_zoom; }
    void setZoom(int zoom);
    // An invalid colour means the palette's text colour.
    QColor majorColor() const { return m_majorColor; }
    void setMajorColor(const QColor &color);
    QColor minorColor() const { return m_minorColor; }
    void setMinorColor(const QColor &color);
    Qt::PenStyle majorStyle() const { return m_majorStyle; }
    void setMajorStyle(Qt::PenStyle style);
    Qt::PenStyle minorStyle() const { return m_minorStyle; }
    void setMinorStyle(Qt::PenStyle style);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    // The pen of a mark of that RulerMark::Kind, from the ruler's colours and styles.
    QPen markPen(int kind) const;

private:
    QR::TQRUnit m_units = QR::MM;
    int m_zoom = 100;
    QColor m_majorColor;
    QColor m_minorColor;
    Qt::PenStyle m_majorStyle = Qt::SolidLine;
    Qt::PenStyle m_minorStyle = Qt::SolidLine;
};
