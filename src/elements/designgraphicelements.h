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
    Q_PROPERTY(ReportLoaderLink *VARazeraer READ loader WRITE setLoader)
    Q_PROPERTY(int GroupID READ groupId WRITE setGroupId)
    Q_PROPERTY(bool BlockDelete READ blockDelete WRITE setBlockDelete)
    Q_PROPERTY(bool BlockMove READ blockMove WRITE setBlockMove)
    Q_PROPERTY(bool BlockResize READ blockResize WRITE setBlockResize)
    Q_PROPERTY(bool BlockEdit READ blockEdit WRITE setBlockEdit)
    Q_PROPERTY(bool BlockChange READ blockChange WRITE setBlockChange)
    Q_PROPERTY(bool FixBottomPosition READ fixBottomPosition WRITE setFixBottomPosition)
    Q_PROPERTY(bool StretchHeightWithBand READ stretchHeightWithBand WRITE setStretchHeightWithBand)
    Q_CLASSINFO("Default:GroupID", "0")
    Q_CLASSINFO("Default:BlockDelete", "False")
    Q_CLASSINFO("Default:BlockMove", "False")
    Q_CLASSINFO("Default:BlockResize", "False")
    Q_CLASSINFO("Default:BlockEdit", "False")
    Q_CLASSINFO("Default:BlockChange", "False")

public:
    explicit TVARazeraRichtext(Component *owner = nullptr);

protected:
    void notification(Component *component, Operation operation) override;
};

class TVARazeraDBRichtext : public TQRDBRichText, public DesignElementState
{
    Q_OBJECT
    Q_PROPERTY(ReportLoaderLink *VARazeraer READ loader WRITE setLoader)
    Q_PROPERTY(int GroupID READ groupId WRITE setGroupId)
    Q_PROPERTY(bool BlockDelete READ blockDelete WRITE setBlockDelete)
    Q_PROPERTY(bool BlockMove READ blockMove WRITE setBlockMove)
    Q_PROPERTY(bool BlockResize READ blockResize WRITE setBlockResize)
    Q_PROPERTY(bool BlockEdit READ blockEdit WRITE setBlockEdit)
    Q_PROPERTY(bool BlockChange READ blockChange WRITE setBlockChange)
    Q_PROPERTY(bool FixBottomPosition READ fixBottomPosition WRITE setFixBottomPosition)
    Q_PROPERTY(bool StretchHeightWithBand READ stretchHeightWithBand WRITE setStretchHeightWithBand)
    Q_CLASSINFO("Default:GroupID", "0")
    Q_CLASSINFO("Default:BlockDelete", "False")
    Q_CLASSINFO("Default:BlockMove", "False")
    Q_CLASSINFO("Default:BlockResize", "False")
    Q_CLASSINFO("Default:BlockEdit", "False")
    Q_CLASSINFO("Default:BlockChange", "False")

public:
    explicit TVARazeraDBRichtext(Component *owner = nullptr);

protected:
    void notification(Component *component, Operation operation) override;
};

class TVARazeraShape : public TQRShape, public DesignElementState
{
    Q_OBJECT
    Q_PROPERTY(ReportLoaderLink *VARazeraer READ loader WRITE setLoader)
    Q_PROPERTY(int GroupID READ groupId WRITE setGroupId)
    Q_PROPERTY(bool BlockDelete READ blockDelete WRITE setBlockDelete)
    Q_PROPERTY(bool BlockMove READ blockMove WRITE setBlockMove)
    Q_PROPERTY(bool BlockResize READ blockResize WRITE setBlockResize)
    Q_PROPERTY(bool BlockEdit READ blockEdit WRITE setBlockEdit)
    Q_PROPERTY(bool BlockChange READ blockChange WRITE setBlockChange)
    Q_PROPERTY(bool FixBottomPosition READ fixBottomPosition WRITE setFixBottomPosition)
    Q_PROPERTY(bool StretchHeightWithBand READ stretchHeightWithBand WRITE setStretchHeightWithBand)
    Q_CLASSINFO("Default:GroupID", "0")
    Q_CLASSINFO("Default:BlockDelete", "False")
    Q_CLASSINFO("Default:BlockMove", "False")
    Q_CLASSINFO("Default:BlockResize", "False")
    Q_CLASSINFO("Default:BlockEdit", "False")
    Q_CLASSINFO("Default:BlockChange", "False")

public:
    explicit TVARazeraShape(Component *owner = nullptr);

protected:
    void notification(Component *component, Operation operation) override;
};

// A picture; Filename is where the image dialog last loaded it from (printing ignores it).
class TVARazeraImage : public TQRImage, public DesignElementState
{
    Q_OBJECT
    Q_PROPERTY(ReportLoaderLink *VARazeraer READ loader WRITE setLoader)
    Q_PROPERTY(int GroupID READ groupId WRITE setGroupId)
    Q_PROPERTY(bool BlockDelete READ blockDelete WRITE setBlockDelete)
    Q_PROPERTY(bool BlockMove READ blockMove WRITE setBlockMove)
    Q_PROPERTY(bool BlockResize READ blockResize WRITE setBlockResize)
    Q_PROPERTY(bool BlockEdit READ blockEdit WRITE setBlockEdit)
    Q_PROPERTY(bool BlockChange READ blockChange WRITE setBlockChange)
    Q_PROPERTY(bool FixBottomPosition READ fixBottomPosition WRITE setFixBottomPosition)
    Q_PROPERTY(bool StretchHeightWithBand READ stretchHeightWithBand WRITE setStretchHeightWithBand)
    Q_CLASSINFO("Default:GroupID", "0")
    Q_CLASSINFO("Default:BlockDelete", "False")
    Q_CLASSINFO("Default:BlockMove", "False")
    Q_CLASSINFO("Default:BlockResize", "False")
    Q_CLASSINFO("Default:BlockEdit", "False")
    Q_CLASSINFO("Default:BlockChange", "False")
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
    Q_PROPERTY(ReportLoaderLink *VARazeraer READ loader WRITE setLoader)
    Q_PROPERTY(int GroupID READ groupId WRITE setGroupId)
    Q_PROPERTY(bool BlockDelete READ blockDelete WRITE setBlockDelete)
    Q_PROPERTY(bool BlockMove READ blockMove WRITE setBlockMove)
    Q_PROPERTY(bool BlockResize READ blockResize WRITE setBlockResize)
    Q_PROPERTY(bool BlockEdit READ blockEdit WRITE setBlockEdit)
    Q_PROPERTY(bool BlockChange READ blockChange WRITE setBlockChange)
    Q_PROPERTY(bool FixBottomPosition READ fixBottomPosition WRITE setFixBottomPosition)
    Q_PROPERTY(bool StretchHeightWithBand READ stretchHeightWithBand WRITE setStretchHeightWithBand)
    Q_CLASSINFO("Default:GroupID", "0")
    Q_CLASSINFO("Default:BlockDelete", "False")
    Q_CLASSINFO("Default:BlockMove", "False")
    Q_CLASSINFO("Default:BlockResize", "False")
    Q_CLASSINFO("Default:BlockEdit", "False")
    Q_CLASSINFO("Default:BlockChange", "False")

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
