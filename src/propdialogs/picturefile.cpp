#include "picturefile.h"

#include <QDir>
#include <QFileInfo>
#include <QImageReader>

namespace PictureFile {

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
    const QString suffix = info.suffix().toLower();
    if (suffix == QLatin1String("wmf") || suffix == QLatin1String("emf")) {
        result.error = QStringLiteral("The picture file %1 is a Windows metafile, which this program cannot show. "
                                      "Please save the picture as PNG or BMP and choose that file.")
                           .arg(shown);
        return result;
    }
    QImageReader reader(fileName);
    reader.setDecideFormatFromContent(true);
    // The size comes from the header alone, before anything is decoded.
    const QSize size = reader.size();
    if (size.isValid() && (size.width() > kMaxSide || size.height() > kMaxSide)) {
        result.error = QStringLiteral("The picture %1 is too large (%2 x %3 pixels; at most %4 x %4).")
                           .arg(shown).arg(size.width()).arg(size.height()).arg(kMaxSide);
        return result;
    }
    if (!reader.canRead()) {
        result.error = QStringLiteral("The file %1 is not a picture this program can read.").arg(shown);
        return result;
    }
    QImage image = reader.read();
    if (image.isNull()) {
        result.error = QStringLiteral("The picture file %1 cannot be read: %2.").arg(shown, reader.errorString());
        return result;
    }
    result.image = image;
    return result;
}

QString filter()
{
    return QStringLiteral("All pictures (*.bmp *.ico *.png *.jpg *.jpeg *.gif);;Bitmaps (*.bmp);;Icons (*.ico);;"
                          "PNG pictures (*.png);;JPEG pictures (*.jpg *.jpeg);;GIF pictures (*.gif)");
}

} // namespace PictureFile
