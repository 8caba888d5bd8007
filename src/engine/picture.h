#pragma once

#include "core/persistent.h"

#include <QByteArray>
#include <QImage>

// A picture held by an image element. Streams store it as the binary property
// "<Prop>.Data": a length-prefixed class name ("TBitmap") followed by that graphic's own
// data (for a bitmap: a 32-bit byte count and a BMP file). Data that does not decode
// leaves the picture empty.
class TPicture : public Persistent
{
    Q_OBJECT

public:
    explicit TPicture(QObject *parent = nullptr) : Persistent(parent) {}

    const QImage &image() const { return m_image; }
    void setImage(const QImage &image);
    bool isEmpty() const { return m_image.isNull(); }
    void clear() { setImage(QImage()); }
    // Loads a picture file; false (picture unchanged) when it cannot be read.
    bool loadFromFile(const QString &fileName);
    // Loads an image from raw bytes (a BMP, PNG, JPEG ... file image); false when none.
    bool loadFromData(const QByteArray &data);

    QByteArray streamData() const;
    bool setStreamData(const QByteArray &data);

    bool assign(const Persistent *other) override;
    void defineProperties(Filer &filer) override;

private:
    QImage m_image;
};
