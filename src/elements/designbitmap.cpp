/*
 * Converts a design-time picture to and from its stored form, a little-endian byte count followed
 * by BMP data. Every replacement of the picture goes through setImage, which signals the change.
 */
#include "designbitmap.h"

#include "core/filer.h"

#include <QBuffer>
#include <QtEndian>

void TDesignBitmap::setImage(const QImage &image)
{
    m_image = image;
    Q_EMIT changed();
}

QByteArray TDesignBitmap::streamData() const
{
    if (m_image.isNull())
        return QByteArray();
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    m_image.save(&buffer, "BMP");
    QByteArray data(4, '\0');
    qToLittleEndian(quint32(bmp.size()), data.data());
    return data + bmp;
}

bool TDesignBitmap::setStreamData(const QByteArray &data)
{
    if (data.isEmpty()) {
        clear();
        return true;
    }
    if (data.size() < 4)
        return false;
    const quint32 size = qFromLittleEndian<quint32>(data.constData());
    // Ten bytes leave six after the count, so a count of 7 is refused; with a count of 4 the two
    // trailing bytes are ignored.
    if (size > quint32(data.size() - 4))
        return false;
    QImage image;
    // Decodes into a local image, so m_image is replaced only after success. A count of 0 stores a
    // null image.
    if (size > 0 && !image.loadFromData(data.mid(4, int(size)), "BMP"))
        return false;
    setImage(image);
    return true;
}

bool TDesignBitmap::assign(const Persistent *other)
{
    const auto *o = qobject_cast<const TDesignBitmap *>(other);
    if (!o)
        return false;
    setImage(o->m_image);
    return true;
}

void TDesignBitmap::defineProperties(Filer &filer)
{
    filer.defineBinaryProperty(
        QStringLiteral("Data"), [this](const QByteArray &bytes) { return setStreamData(bytes); },
        [this] { return streamData(); }, !m_image.isNull());
}
