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
    if (!m_autoSize || m_picture->image().isNull())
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

void TQRDBImage::fieldPicture(TPicture &picture) const
{
    picture.clear();
    if (!m_dataSet || !m_dataSet->active())
        return;
    const TField *field = m_dataSet->findField(m_dataField);
    if (!field)
        return;
    try {
        const QByteArray bytes = field->asBytes();
        if (bytes.isEmpty() || picture.loadFromData(bytes))
            return;
        // A stored picture may carry its class name in front, as streams write it; bytes
        // that name no graphic class are no picture at all.
        if (!picture.setStreamData(bytes))
            picture.clear();
    } catch (const EDatabaseError &) {
        // A field that cannot be read shows no picture.
    }
}

QImage TQRDBImage::fieldImage() const
{
    TPicture picture;
    fieldPicture(picture);
    return picture.image();
}

void TQRDBImage::clearReferencesTo(Component *component)
{
    if (component == m_dataSet)
        setDataSet(nullptr);
}
