#include "structureicons.h"

#include "engine/modelobject.h"
#include "widgets/icons/icons.h"

#include <QGuiApplication>
#include <QMetaProperty>
#include <QPainter>
#include <QPainterPath>
#include <QPalette>
#include <QPixmap>

QIcon structureKindIcon(const TQRModelObject *object)
{
    if (!object)
        return QIcon();
    // A band shows its type's picture (a page header and a detail band look different in
    // the tree); an element the picture of the palette entry that inserts it.
    const QMetaObject *meta = object->metaObject();
    if (const int at = meta->indexOfProperty("BandType"); at >= 0 && meta->property(at).isEnumType()) {
        const QMetaProperty type = meta->property(at);
        const QIcon band = bandTypeIcon(QString::fromLatin1(type.enumerator().valueToKey(type.read(object).toInt())));
        if (!band.isNull())
            return band;
    }
    return elementKindIcon(QString::fromLatin1(meta->className()));
}

QIcon structureLockIcon()
{
    QIcon icon;
    const QColor ink = QGuiApplication::palette().color(QPalette::Text);
    for (int side : {16, 32}) {
        QPixmap picture(side, side);
        picture.fill(Qt::transparent);
        QPainter p(&picture);
        p.setRenderHint(QPainter::Antialiasing);
        const double u = side / 16.0;
        QPen pen(ink, 1.5 * u);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        // The shackle, then the body with its key hole.
        QPainterPath shackle;
        shackle.moveTo(5 * u, 8 * u);
        shackle.lineTo(5 * u, 5.5 * u);
        shackle.arcTo(QRectF(5 * u, 2.5 * u, 6 * u, 6 * u), 180, -180);
        shackle.lineTo(11 * u, 8 * u);
        p.drawPath(shackle);
        p.setBrush(ink);
        p.drawRoundedRect(QRectF(3.5 * u, 8 * u, 9 * u, 6.5 * u), 1 * u, 1 * u);
        p.setPen(Qt::NoPen);
        p.setBrush(QGuiApplication::palette().color(QPalette::Base));
        p.drawEllipse(QPointF(8 * u, 11 * u), 1.1 * u, 1.1 * u);
        p.end();
        icon.addPixmap(picture);
    }
    return icon;
}
