#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

// Every picture a report shows is decoded here: from its stream data, a database field or
// a file the report names. Pictures are self-contained: an SVG is read without its
// external references (an <image> or link to a file or address would pull that file into
// the page and the PDF), and a picture embedded in it as data is kept only when it is a
// plain bitmap format, so no nested SVG brings references back. Compressed SVG, which
// cannot be checked so, is not shown.
namespace PictureDecoding {

// The largest picture file a report may name.
inline constexpr qint64 kMaxFileBytes = 200LL * 1024 * 1024;

// A null image for bytes that are no picture of a known format.
QImage decode(const QByteArray &bytes);

// The file read with the limits of outside files (regular files only, kMaxFileBytes at
// most) and decoded; a null image with *problem set when it cannot be ("it is not a
// regular file", "it is no picture of a known format").
QImage readFile(const QString &fileName, QString *problem = nullptr);

// The SVG document without external references (see above); empty when it is not
// well-formed XML.
QByteArray selfContainedSvg(const QByteArray &svg);

} // namespace PictureDecoding
