#pragma once

#include <QImage>
#include <QString>

// Reads a picture file for an image element, refusing what would hurt: a file that is
// not a picture Qt reads (BMP, ICO, PNG, JPEG, GIF), a Windows metafile (by its name or
// its first bytes), a truncated one, or one so large that decoding it would take the
// memory of the whole program.
namespace PictureFile {

inline constexpr qint64 kMaxBytes = 200LL * 1024 * 1024;
inline constexpr int kMaxSide = 20000;

struct Result
{
    QImage image;
    QString error;   // empty on success; otherwise a sentence naming the file
    bool metafile = false;   // refused as a Windows metafile, which Qt cannot read
    bool ok() const { return error.isEmpty(); }
};

Result read(const QString &fileName);

// The open dialog's filter.
QString filter();

} // namespace PictureFile
