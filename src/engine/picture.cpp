#include "picture.h"

#include "core/filer.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

void TPicture::setImage(const QImage &image)
{
    m_image = image;
    Q_EMIT changed();
}

bool TPicture::loadFromFile(const QString &fileName)
{
    QImage image;
    if (!image.load(fileName))
        return false;
    setImage(image);
    return true;
}

bool TPicture::loadFromData(const QByteArray &data)
{
    QImage image;
    if (!image.loadFromData(data))
        return false;
    setImage(image);
    return true;
}

QByteArray TPicture::streamData() const
{
    if (m_image.isNull())
        return QByteArray();
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    m_image.save(&buffer, "BMP");
    QByteArray data;
    const QByteArray cls("TBitmap");
    data.append(char(cls.size()));
    data.append(cls);
    quint32 size = qToLittleEndian(quint32(bmp.size()));
    data.append(reinterpret_cast<const char *>(&size), 4);
    data.append(bmp);
    return data;
}

bool TPicture::setStreamData(const QByteArray &data)
{
    if (data.isEmpty()) {
        clear();
        return true;
    }
    const int nameLength = quint8(data.at(0));
    if (data.size() < 1 + nameLength)
        return false;
    const QByteArray cls = data.mid(1, nameLength);
    QByteArray rest = data.mid(1 + nameLength);
    // A bitmap's own data starts with its byte count; other graphics are their file image.
    if (cls == "TBitmap" && rest.size() >= 4) {
        const quint32 size = qFromLittleEndian<quint32>(rest.constData());
        if (size <= quint32(rest.size() - 4))
            rest = rest.mid(4, int(size));
    }
    QImage image;
    if (!image.loadFromData(rest))
        return false;
    setImage(image);
    return true;
}

bool TPicture::assign(const Persistent *other)
{
    const auto *o = qobject_cast<const TPicture *>(other);
    if (!o)
        return false;
    setImage(o->m_image);
    return true;
}

void TPicture::defineProperties(Filer &filer)
{
    filer.defineBinaryProperty(
        QStringLiteral("Data"), [this](const QByteArray &bytes) { return setStreamData(bytes); },
        [this] { return streamData(); }, !m_image.isNull());
}
