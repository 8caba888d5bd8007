#pragma once

#include "core/persistent.h"

#include <QByteArray>
#include <QImage>

// A bitmap held by a band or the report as its design-time background. Streams store it
// as the binary property "<Prop>.Data": a 32-bit byte count followed by a BMP file. Data
// that does not decode leaves the bitmap empty.
class TDesignBitmap : public Persistent
{
    Q_OBJECT

public:
    explicit TDesignBitmap(QObject *parent = nullptr) : Persistent(parent) {}

    const QImage &image() const { return m_image; }
    void setImage(const QImage &image);
    bool isEmpty() const { return m_image.isNull(); }
    void clear() { setImage(QImage()); }

    QByteArray streamData() const;
    bool setStreamData(const QByteArray &data);

    bool assign(const Persistent *other) override;
    void defineProperties(Filer &filer) override;

private:
    QImage m_image;
};
