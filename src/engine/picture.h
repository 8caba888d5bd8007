#pragma once

#include "core/persistent.h"

#include <QByteArray>
#include <QImage>
#include <QString>

// A picture held by an image element. Streams store it as the binary property
// "<Prop>.Data": a length-prefixed graphic class name ("TBitmap") followed by that
// graphic's own data (a 32-bit byte count and the picture's file image).
//
// Data that does not decode here (a Windows metafile, class "TMetafile", which Qt cannot
// read) is kept as it was stored: it is written back byte for byte, copied with the
// picture, and drawn as a placeholder. Such a picture is not empty; `isKeptOnly` says so.
class TPicture : public Persistent
{
    Q_OBJECT

public:
    explicit TPicture(QObject *parent = nullptr) : Persistent(parent) {}

    // The picture to draw; null when empty or kept only.
    const QImage &image() const { return m_image; }
    // Replaces the picture (and any kept data) by `image`.
    void setImage(const QImage &image);
    bool isEmpty() const { return m_image.isNull() && m_kept.isEmpty(); }
    void clear();
    // Loads a picture file; false (picture unchanged) when it cannot be read.
    bool loadFromFile(const QString &fileName);
    // Loads an image from raw bytes (a BMP, PNG, JPEG ... file image); false when none.
    bool loadFromData(const QByteArray &data);

    // Stored data this program cannot show, kept to be saved unchanged.
    bool isKeptOnly() const { return !m_kept.isEmpty(); }
    // The graphic class the kept data names ("TMetafile"); empty when it names none.
    QString keptClassName() const { return m_keptClass; }
    // What the kept data is, in a few words for the user ("Windows metafile").
    QString keptDescription() const;
    // The text drawn where a kept picture would be.
    static QString notShownText();

    QByteArray streamData() const;
    // Takes stream data: a picture that decodes, or otherwise the bytes kept verbatim.
    // False when the bytes do not even hold a graphic class name; they are kept all the
    // same, so that saving loses nothing.
    bool setStreamData(const QByteArray &data);

    bool assign(const Persistent *other) override;
    void defineProperties(Filer &filer) override;

private:
    QImage m_image;
    QByteArray m_kept;
    QString m_keptClass;
};
