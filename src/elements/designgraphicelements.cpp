/*
 * Ties the graphic and rich text elements to the report loader: each constructor looks for it
 * through the owner, and each notification override passes component changes on to the link. The
 * database image also tells whether its field holds a picture or names a file, and resolves that
 * name to a path.
 */
#include "designgraphicelements.h"

#include "data/dataset.h"
#include "data/field.h"
#include "data/dataerror.h"

#include <QDir>
#include <QFileInfo>

TVARazeraRichtext::TVARazeraRichtext(Component *owner) : TQRRichText(owner)
{
    findLoader(owner);
}

void TVARazeraRichtext::notification(Component *component, Operation operation)
{
    TQRRichText::notification(component, operation);
    followLoader(component, operation);
}

TVARazeraDBRichtext::TVARazeraDBRichtext(Component *owner) : TQRDBRichText(owner)
{
    findLoader(owner);
}

void TVARazeraDBRichtext::notification(Component *component, Operation operation)
{
    TQRDBRichText::notification(component, operation);
    followLoader(component, operation);
}

TVARazeraShape::TVARazeraShape(Component *owner) : TQRShape(owner)
{
    findLoader(owner);
}

void TVARazeraShape::notification(Component *component, Operation operation)
{
    TQRShape::notification(component, operation);
    followLoader(component, operation);
}

TVARazeraImage::TVARazeraImage(Component *owner) : TQRImage(owner)
{
    findLoader(owner);
}

void TVARazeraImage::notification(Component *component, Operation operation)
{
    TQRImage::notification(component, operation);
    followLoader(component, operation);
}

TVARazeraDBImage::TVARazeraDBImage(Component *owner) : TQRDBImage(owner)
{
    findLoader(owner);
}

void TVARazeraDBImage::notification(Component *component, Operation operation)
{
    TQRDBImage::notification(component, operation);
    followLoader(component, operation);
}

void TVARazeraImage::setFilename(const QString &name)
{
    m_filename = name.left(255);
}

// False also covers a missing data set, an empty field name and an unknown field, so it does not
// by itself mean that the field holds a file name.
bool TVARazeraDBImage::fieldHoldsPicture() const
{
    if (!dataSet() || dataField().isEmpty())
        return false;
    return qobject_cast<const TBlobField *>(dataSet()->findField(dataField())) != nullptr;
}

QString TVARazeraDBImage::pictureFileName() const
{
    QString name;
    try {
        // A closed data set or an unknown field leaves the name empty, which ends in an empty
        // result below.
        if (dataSet() && dataSet()->active())
            if (const TField *field = dataSet()->findField(dataField()))
                name = field->asString().trimmed();
    } catch (const EDatabaseError &) {
        return QString();
    }
    if (name.isEmpty())
        return QString();
    QFileInfo info(QDir::current(), name);
    QString path = info.absoluteFilePath();
    // "logo" becomes "logo.BMP", while "logo.jpg" stays as it is.
    if (info.suffix().isEmpty())
        path += QLatin1String(".BMP");
    if (QFileInfo::exists(path))
        return path;
    // Picture files came from a system whose file names ignore case.
    const QFileInfo wanted(path);
    const QDir folder = wanted.absoluteDir();
    // Compares only the last part of the path, so folder names must already match. The first match
    // in the listing wins if several names differ only in case.
    for (const QString &entry : folder.entryList(QDir::Files))
        if (entry.compare(wanted.fileName(), Qt::CaseInsensitive) == 0)
            return folder.absoluteFilePath(entry);
    // No such file was found, yet the path is still returned: a non-empty result does not prove
    // that the file exists.
    return path;
}
