/*
 * Holds one picture as either a decoded image or bytes that did not decode and are kept verbatim.
 * setImage ends the kept state, and setStreamData enters it when decoding fails. streamData writes
 * whichever is held in the layout setStreamData reads, and defineProperties hands this pair to the
 * filer. Changes are announced through changed(), while a failed file or raw data load leaves the
 * picture alone.
 */
#include "picture.h"

#include "picturedecoding.h"

#include "core/filer.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

namespace {

// A graphic's own data is a 32-bit byte count and its file image; older data may be the
// file image alone.
QImage decodeGraphic(const QByteArray &graphicData)
{
    if (graphicData.size() >= 4) {
        const quint32 size = qFromLittleEndian<quint32>(graphicData.constData());
        // A count is believed only when it fits: 104 bytes allow at most 100. If one fits by
        // chance but the bytes after it do not decode, the whole data is still tried as a file
        // image.
        if (size > 0 && size <= quint32(graphicData.size() - 4))
            if (QImage image = PictureDecoding::decode(graphicData.mid(4, int(size))); !image.isNull())
                return image;
    }
    return PictureDecoding::decode(graphicData);
}

} // namespace

void TPicture::setImage(const QImage &image)
{
    m_image = image;
    m_kept.clear();
    m_keptClass.clear();
    Q_EMIT changed();
}

void TPicture::clear()
{
    setImage(QImage());
}

bool TPicture::loadFromFile(const QString &fileName)
{
    const QImage image = PictureDecoding::readFile(fileName);
    if (image.isNull())
        return false;
    setImage(image);
    return true;
}

bool TPicture::loadFromData(const QByteArray &data)
{
    const QImage image = PictureDecoding::decode(data);
    if (image.isNull())
        return false;
    setImage(image);
    return true;
}

QString TPicture::keptDescription() const
{
    if (m_kept.isEmpty())
        return QString();
    if (m_keptClass == QLatin1String("TMetafile"))
        return tr("Windows metafile");
    if (m_keptClass.isEmpty())
        return tr("unreadable picture data");
    return tr("picture of type %1").arg(m_keptClass);
}

QString TPicture::notShownText()
{
    return tr("Picture cannot be shown");
}

QByteArray TPicture::streamData() const
{
    // Kept bytes and an image are not held together, since setting one drops the other.
    if (!m_kept.isEmpty())
        return m_kept;
    if (m_image.isNull())
        return QByteArray();
    QByteArray bmp;
    QBuffer buffer(&bmp);
    buffer.open(QIODevice::WriteOnly);
    m_image.save(&buffer, "BMP");
    QByteArray data;
    const QByteArray cls("TBitmap");
    // The name's length takes one byte, so a 1000-byte BMP is stored as 1 + 7 + 4 + 1000 = 1012
    // bytes.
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
    // A 7-letter name needs at least 8 bytes. A zero length or a name cut short skips decoding and
    // goes straight to keeping the data.
    const bool named = nameLength > 0 && data.size() >= 1 + nameLength;
    const QByteArray cls = named ? data.mid(1, nameLength) : QByteArray();
    if (named) {
        const QImage image = decodeGraphic(data.mid(1 + nameLength));
        if (!image.isNull()) {
            setImage(image);
            return true;
        }
    }
    m_image = QImage();
    m_kept = data;
    m_keptClass = QString::fromLatin1(cls);
    Q_EMIT changed();
    return named;
}

bool TPicture::assign(const Persistent *other)
{
    const auto *o = qobject_cast<const TPicture *>(other);
    if (!o)
        return false;
    // Image and kept data are copied together, so the copy is in the same state as its source.
    m_image = o->m_image;
    m_kept = o->m_kept;
    m_keptClass = o->m_keptClass;
    Q_EMIT changed();
    return true;
}

void TPicture::defineProperties(Filer &filer)
{
    filer.defineBinaryProperty(
        QStringLiteral("Data"), [this](const QByteArray &bytes) { return setStreamData(bytes); },
        [this] { return streamData(); }, !isEmpty());
}
