#pragma once

#include "engine/page/drawitem.h"
#include "engine/reportfault.h"

#include <QDateTime>
#include <QHash>
#include <QList>
#include <QPointF>
#include <QString>
#include <QStringList>

#include <functional>

class TFont;
class TQRFrame;
class TQRPrintable;
class TQuickRep;

// What a printable sees while it prints on a band: where the band lies on the paper, how
// much the band has grown in this print (its expansion), the position conversions from
// band coordinates (design pixels) to the page (points), and where to put its draw items.
//
// A band prints in two passes over its printables. In the measuring pass a printable only
// says how far down (band coordinates) it needs to reach (`needBottom`); the fill grows the
// band to the lowest such bottom and sets the expansion. In the final pass (`finalPass`)
// the printable adds its items. Texts go through `printText`, which runs OnPrint once per
// band print however many passes ask.
struct PrintContext {
    TQuickRep *report = nullptr;
    QPointF bandOrigin;            // design pixels from the paper's top-left
    double bandWidth = 0;          // design pixels
    double bandHeight = 0;         // design pixels, with the expansion
    double expansion = 0;          // design pixels the band grew in this print
    double clipBottom = 1e12;      // design pixels: nothing is drawn below (page footer zone)
    bool finalPass = false;
    bool designMode = false;       // drawing for the designer: no data, no events
    QDateTime now;
    QList<DrawItem> *items = nullptr;
    QHash<TQRPrintable *, QString> *printedTexts = nullptr;
    // When set, the texts before OnPrint too (for the printed rows, which tell a value an
    // OnPrint handler changed from one it left alone).
    QHash<TQRPrintable *, QString> *rawTexts = nullptr;
    FaultList *faults = nullptr;   // the run's; null while measuring or drawing the design

    double neededBottom = 0;       // measuring pass result, band coordinates

    void needBottom(double bottom) { neededBottom = qMax(neededBottom, bottom); }
    void add(const DrawItem &item) const;

    // Position conversions: band coordinates (design pixels) to page points.
    double toPageX(double x) const { return PageUnits::fromDesignPixels(bandOrigin.x() + x); }
    double toPageY(double y) const { return PageUnits::fromDesignPixels(bandOrigin.y() + y); }
    QRectF toPage(const QRectF &bandRect) const;

    // The text `printable` prints: `raw()` after its OnPrint handler, computed once per band
    // print however many passes ask.
    QString printText(TQRPrintable *printable, const std::function<QString()> &raw) const;
    // Notes a fault of `printable` at the current record in the run's list (when there is one).
    void fault(const TQRPrintable *printable, FaultSeverity severity, const QString &message,
               const QString &dataSet = QString()) const;
};

// Converters from the model's value types to the page model's.
FontSpec fontSpecOf(const TFont *font);
QRgb rgbOf(qint32 color);
PenSpec framePenOf(const TQRFrame *frame);
quint8 frameSidesOf(const TQRFrame *frame);

// How each kind of printable prints. A renderer is looked up by the printable's class and
// then its base classes, so a derived element class inherits its base's printing unless it
// registers its own (which may call `rendererFor` of the base class and add to it).
using PrintableRenderer = std::function<void(TQRPrintable *printable, PrintContext &context)>;
void registerPrintableRenderer(const QMetaObject &printableClass, PrintableRenderer renderer);
PrintableRenderer rendererFor(const QMetaObject *printableClass);
// Runs the renderer of `printable`; nothing for classes without one.
void renderPrintable(TQRPrintable *printable, PrintContext &context);
