#include "image.h"

#include "units.h"

#include "data/dataset.h"
#include "data/field.h"
#include "data/dataerror.h"

TQRImage::TQRImage(Component *owner) : TQRPrintable(owner), m_picture(new TPicture(this))
{
    watchPersistent(m_picture, "Picture");
    connect(m_picture, &Persistent::changed, this, [this] { applyAutoSize(); });
}

void TQRImage::setAutoSize(bool v)
{
    if (v == m_autoSize) return;
    m_autoSize = v;
    announceProperty(QStringLiteral("AutoSize"));
    applyAutoSize();
}

void TQRImage::setCenter(bool v)
{
    if (v == m_center) return;
    m_center = v;
    announceProperty(QStringLiteral("Center"));
}

void TQRImage::setPicture(TPicture *picture)
{
    if (picture)
        m_picture->assign(picture);
}

void TQRImage::setStretch(bool v)
{
    if (v == m_stretch) return;
    m_stretch = v;
    announceProperty(QStringLiteral("Stretch"));
}

// The picture's pixels are design pixels: an image of 96 dpi prints at its own size.
void TQRImage::applyAutoSize()
{
    if (!m_autoSize || m_picture->isEmpty())
        return;
    QRectF r = designRect();
    r.setSize(m_picture->image().size());
    setDesignRect(r);
}

void TQRDBImage::setCenter(bool v)
{
    if (v == m_center) return;
    m_center = v;
    announceProperty(QStringLiteral("Center"));
}

void TQRDBImage::setDataField(const QString &v)
{
    if (v == m_dataField) return;
    m_dataField = v;
    announceProperty(QStringLiteral("DataField"));
}

void TQRDBImage::setDataSet(TDataSet *dataSet)
{
    setReference(m_dataSet, dataSet, "DataSet");
}

void TQRDBImage::setStretch(bool v)
{
    if (v == m_stretch) return;
    m_stretch = v;
    announceProperty(QStringLiteral("Stretch"));
}

QImage TQRDBImage::fieldImage() const
{
    if (!m_dataSet || !m_dataSet->active())
        return QImage();
    const TField *field = m_dataSet->findField(m_dataField);
    if (!field)
        return QImage();
    try {
        const QByteArray bytes = field->asBytes();
        QImage image;
        if (image.loadFromData(bytes))
            return image;
        // A stored picture may carry its class name in front, as streams write it.
        TPicture picture;
        if (picture.setStreamData(bytes))
            return picture.image();
    } catch (const EDatabaseError &) {
        // A field that cannot be read shows no picture.
    }
    return QImage();
}

void TQRDBImage::clearReferencesTo(Component *component)
{
    if (component == m_dataSet)
        setDataSet(nullptr);
}
