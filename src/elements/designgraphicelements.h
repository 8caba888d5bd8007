#pragma once

#include "designelement.h"

#include "engine/image.h"
#include "engine/richtext.h"
#include "engine/shape.h"

// The design-time graphic and rich text elements (see designtextelements.h).

// Rich text in which "%%expression%%" prints the value and "%DEL" marks disappear.
class TVARazeraRichtext : public TQRRichText, public DesignElementState
{
    Q_OBJECT
    QUILLON_DESIGN_ELEMENT_PROPERTIES

public:
    explicit TVARazeraRichtext(Component *owner = nullptr);

protected:
    void notification(Component *component, Operation operation) override;
};

class TVARazeraDBRichtext : public TQRDBRichText, public DesignElementState
{
    Q_OBJECT
    QUILLON_DESIGN_ELEMENT_PROPERTIES

public:
    explicit TVARazeraDBRichtext(Component *owner = nullptr);

protected:
    void notification(Component *component, Operation operation) override;
};

class TVARazeraShape : public TQRShape, public DesignElementState
{
    Q_OBJECT
    QUILLON_DESIGN_ELEMENT_PROPERTIES

public:
    explicit TVARazeraShape(Component *owner = nullptr);

protected:
    void notification(Component *component, Operation operation) override;
};

// A picture; Filename is where the image dialog last loaded it from (printing ignores it).
class TVARazeraImage : public TQRImage, public DesignElementState
{
    Q_OBJECT
    QUILLON_DESIGN_ELEMENT_PROPERTIES
    Q_PROPERTY(QString Filename READ filename WRITE setFilename)

public:
    explicit TVARazeraImage(Component *owner = nullptr);

    QString filename() const { return m_filename; }
    // Cut to 255 characters.
    void setFilename(const QString &name);

protected:
    void notification(Component *component, Operation operation) override;

private:
    QString m_filename;
};

// A picture from the current record: a blob field holds the picture itself, any other
// field the name of a picture file (".BMP" when it has no extension, relative to the
// current folder).
class TVARazeraDBImage : public TQRDBImage, public DesignElementState
{
    Q_OBJECT
    QUILLON_DESIGN_ELEMENT_PROPERTIES

public:
    explicit TVARazeraDBImage(Component *owner = nullptr);

    // Whether the field is a blob field (the engine prints the picture in it).
    bool fieldHoldsPicture() const;
    // The picture file the current record names: the field's text made absolute against
    // the current folder, ".BMP" appended when it has no extension; the name is matched
    // without regard to case when no file has it exactly. Empty when the field cannot be
    // read or names nothing.
    QString pictureFileName() const;

protected:
    void notification(Component *component, Operation operation) override;
};
