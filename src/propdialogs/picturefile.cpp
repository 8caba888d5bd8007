/*
 * Turns a picture file into an image or into one sentence saying why it was refused. The checks
 * run from cheap to costly: existence, file size, metafile signs, pixel size from the header,
 * readable format, and decoding last. The first check that fails fills in the error and ends the
 * read, so an image is set only when all have passed.
 */
#include "picturefile.h"

#include "engine/picturedecoding.h"
#include "widgets/language.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QImageReader>

namespace PictureFile {

namespace {

// A Windows metafile starts with the placeable header's key, or with a plain metafile
// header (type 1 or 2, header size 9 words, version 1 or 3); an enhanced one with its
// header record (type 1) and " EMF" at byte 40.
bool startsLikeMetafile(const QString &fileName)
{
    // A file that cannot be opened counts as no metafile; read() then goes on and reports the
    // failure from its later checks.
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // 44 bytes reach just past the four-byte mark at offset 40. A shorter file gives a shorter
    // array, hence the size tests before at() and mid().
    const QByteArray head = file.read(44);
    if (head.startsWith(QByteArray("\xD7\xCD\xC6\x9A", 4)))
        return true;
    // The explicit length 4 matters because the patterns contain zero bytes: without it the text
    // would end at the first zero and far too many files would match.
    if (head.size() >= 6 && (head.startsWith(QByteArray("\x01\x00\x09\x00", 4)) || head.startsWith(QByteArray("\x02\x00\x09\x00", 4)))
        && head.at(4) == 0x00 && (head.at(5) == 0x01 || head.at(5) == 0x03))
        return true;
    return head.size() >= 44 && head.startsWith(QByteArray("\x01\x00\x00\x00", 4)) && head.mid(40, 4) == " EMF";
}

} // namespace

Result read(const QString &fileName)
{
    Result result;
    const QFileInfo info(fileName);
    const QString shown = QDir::toNativeSeparators(fileName);
    if (!info.isFile()) {
        result.error = QStringLiteral("The picture file %1 does not exist.").arg(shown);
        return result;
    }
    if (info.size() > kMaxBytes) {
        result.error = QStringLiteral("The picture file %1 is too large (more than 200 MB).").arg(shown);
        return result;
    }
    // The name alone is enough to refuse a file; the look at its first bytes catches a metafile
    // under another suffix. Both come before the image reader so that the user gets the advice to
    // convert the picture.
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("wmf") || suffix == QLatin1String("emf") || startsLikeMetafile(fileName)) {
        result.metafile = true;
        result.error = Language::text(QStringLiteral("ImagePropertyForm"), QStringLiteral("MetafileNotRead"),
                                      QStringLiteral("The picture file %1 is a Windows metafile. This version of the "
                                                     "program cannot read metafiles: please save the picture as PNG "
                                                     "or BMP and choose that file."))
                           .arg(shown);
        return result;
    }
    QImageReader reader(fileName);
    // A PNG named .jpg is still read, because the format is taken from the bytes and not from the
    // suffix.
    reader.setDecideFormatFromContent(true);
    // The size comes from the header alone, before anything is decoded.
    const QSize size = reader.size();
    // Each side is tested by itself: 20001 x 10 is refused, 20000 x 20000 is let through.
    if (size.isValid() && (size.width() > kMaxSide || size.height() > kMaxSide)) {
        result.error = QStringLiteral("The picture %1 is too large (%2 x %3 pixels; at most %4 x %4).")
                           .arg(shown).arg(size.width()).arg(size.height()).arg(kMaxSide);
        return result;
    }
    if (!reader.canRead()) {
        result.error = QStringLiteral("The file %1 is not a picture this program can read.").arg(shown);
        return result;
    }
    // An SVG is read without what it refers to outside itself.
    QImage image = reader.format().startsWith("svg") ? PictureDecoding::readFile(fileName) : reader.read();
    // A file cut off after its header can pass canRead() and fail only here, while decoding.
    if (image.isNull()) {
        result.error = QStringLiteral("The picture file %1 cannot be read: %2.").arg(shown, reader.errorString());
        return result;
    }
    result.image = image;
    return result;
}

// This only guides the choice in the open dialog; read() makes its own checks whatever was picked.
QString filter()
{
    return QStringLiteral("All pictures (*.bmp *.ico *.png *.jpg *.jpeg *.gif);;Bitmaps (*.bmp);;Icons (*.ico);;"
                          "PNG pictures (*.png);;JPEG pictures (*.jpg *.jpeg);;GIF pictures (*.gif)");
}

} // namespace PictureFile
