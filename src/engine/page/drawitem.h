#pragma once

#include <QHashFunctions>
#include <QImage>
#include <QLineF>
#include <QList>
#include <QPolygonF>
#include <QRectF>
#include <QRgb>
#include <QString>

// Length unit of the page model: the typographic point (1/72 inch), held as a double.
// A design pixel (96 per inch at zoom 100) is exactly 0.75 pt, so report geometry maps onto
// pages without rounding; the text dump rounds to 0.01 pt.
namespace PageUnits {
constexpr double kPointsPerInch = 72.0;
constexpr double kDesignPixelsPerInch = 96.0;
constexpr double fromDesignPixels(double px) { return px * kPointsPerInch / kDesignPixelsPerInch; }
constexpr double toDesignPixels(double pt) { return pt * kDesignPixelsPerInch / kPointsPerInch; }
constexpr double fromMillimetres(double mm) { return mm * kPointsPerInch / 25.4; }
constexpr double toMillimetres(double pt) { return pt * 25.4 / kPointsPerInch; }
} // namespace PageUnits

// A font as the report asks for it. The family is kept as named ("Arial"); painters and the
// reference metrics resolve it to an installed face (see fontfaces.h).
struct FontSpec {
    QString family = QStringLiteral("Arial");
    double pointSize = 10.0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strikeOut = false;

    bool operator==(const FontSpec &) const = default;
};

inline size_t qHash(const FontSpec &f, size_t seed = 0)
{
    return qHashMulti(seed, f.family, f.pointSize, f.bold, f.italic, f.underline, f.strikeOut);
}

struct PenSpec {
    QRgb color = 0xff000000;
    double width = 0.75;        // points; 0 draws the thinnest line the device has
    quint8 style = 1;           // Qt::PenStyle; 0 (Qt::NoPen) draws nothing

    bool operator==(const PenSpec &) const = default;
};

struct BrushSpec {
    QRgb color = 0xffffffff;
    quint8 style = 0;           // Qt::BrushStyle; 0 (Qt::NoBrush) is transparent

    bool operator==(const BrushSpec &) const = default;
};

enum class DrawKind : quint8 { Text, Line, Rectangle, Ellipse, Image, RichText, Frame, Polygon };

enum class TextAlign : quint8 { Left, Right, Center };

// Sides of a frame.
enum FrameSide : quint8 { FrameTop = 1, FrameBottom = 2, FrameLeft = 4, FrameRight = 8 };

// The lines a frame of `rect` draws for `sides`: top, bottom, left, right, each drawn as a
// line of its own.
QList<QLineF> frameLines(const QRectF &rect, quint8 sides);

// One positioned thing on a page; which fields count depends on the kind:
// - Text: `rect` is the box, `text` its lines joined by '\n' (already broken by the fill with
//   the reference metrics; the painter never re-wraps), `font`, `color`, `align`, `brush` a
//   background. `angle` (tenths of a degree, counter-clockwise) rotates a single line around
//   `origin`, the top-left of its unrotated cell. `clip` true clips to `rect`.
// - Line: `line`, `pen`.
// - Rectangle, Ellipse: `rect`, `pen`, `brush`.
// - Image: `image` stretched into `rect`; `clip` true clips to `clipRect`.
// - RichText: `text` is HTML laid out `rect.width()` wide, clipped to `rect`.
// - Frame: the `sides` of `rect` drawn with `pen`.
// - Polygon: the closed `polygon` outlined with `pen`, filled with `brush` (chart areas and
//   pie slices; curves are given as enough corners).
struct DrawItem {
    DrawKind kind = DrawKind::Text;
    QRectF rect;
    QLineF line;
    QRectF clipRect;
    QPointF origin;
    QString text;
    FontSpec font;
    QRgb color = 0xff000000;
    PenSpec pen;
    BrushSpec brush;
    QImage image;
    QPolygonF polygon;
    qint16 angle = 0;
    TextAlign align = TextAlign::Left;
    quint8 sides = 0;
    bool clip = false;

    static DrawItem makeText(const QRectF &box, const QString &lines, const FontSpec &font,
                             QRgb color, TextAlign align = TextAlign::Left, bool clip = true);
    static DrawItem makeLine(const QLineF &line, const PenSpec &pen);
    static DrawItem makeRectangle(const QRectF &rect, const PenSpec &pen, const BrushSpec &brush);
    static DrawItem makeEllipse(const QRectF &rect, const PenSpec &pen, const BrushSpec &brush);
    static DrawItem makeImage(const QRectF &target, const QImage &image);
    static DrawItem makeRichText(const QRectF &box, const QString &html);
    static DrawItem makeFrame(const QRectF &rect, quint8 sides, const PenSpec &pen);
    static DrawItem makePolygon(const QPolygonF &polygon, const PenSpec &pen, const BrushSpec &brush);
};
