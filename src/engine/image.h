#pragma once

#include "picture.h"
#include "printable.h"

#include "data/dataset.h"

// A picture: drawn at its own size from the top left (or centred with Center), or
// stretched into the element with Stretch; AutoSize makes the element the picture's size.
class TQRImage : public TQRPrintable
{
    Q_OBJECT
    Q_PROPERTY(bool AutoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool Center READ center WRITE setCenter)
    Q_PROPERTY(TPicture *Picture READ picture WRITE setPicture)
    Q_PROPERTY(bool Stretch READ stretch WRITE setStretch)
    Q_CLASSINFO("Default:AutoSize", "False")
    Q_CLASSINFO("Default:Center", "False")
    Q_CLASSINFO("Default:Stretch", "False")

public:
    explicit TQRImage(Component *owner = nullptr);

    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool v);
    bool center() const { return m_center; }
    void setCenter(bool v);
    TPicture *picture() const { return m_picture; }
    void setPicture(TPicture *picture);
    bool stretch() const { return m_stretch; }
    void setStretch(bool v);

private:
    void applyAutoSize();

    bool m_autoSize = false;
    bool m_center = false;
    TPicture *m_picture;
    bool m_stretch = false;
};

// A picture from a blob field of the current record.
class TQRDBImage : public TQRPrintable
{
    Q_OBJECT
    Q_PROPERTY(bool Center READ center WRITE setCenter)
    Q_PROPERTY(QString DataField READ dataField WRITE setDataField)
    Q_PROPERTY(TDataSet *DataSet READ dataSet WRITE setDataSet)
    Q_PROPERTY(bool Stretch READ stretch WRITE setStretch)
    Q_CLASSINFO("Default:Center", "False")
    Q_CLASSINFO("Default:Stretch", "False")

public:
    explicit TQRDBImage(Component *owner = nullptr) : TQRPrintable(owner) {}

    bool center() const { return m_center; }
    void setCenter(bool v);
    QString dataField() const { return m_dataField; }
    void setDataField(const QString &v);
    TDataSet *dataSet() const { return m_dataSet; }
    void setDataSet(TDataSet *dataSet);
    bool stretch() const { return m_stretch; }
    void setStretch(bool v);

    // The picture in the field for the current record into `picture`: one that shows, one
    // kept only (a metafile), or empty when the dataset, the field or a picture is missing.
    void fieldPicture(TPicture &picture) const;
    // The picture in the field for the current record; null when there is none to show.
    QImage fieldImage() const;

protected:
    void clearReferencesTo(Component *component) override;

private:
    bool m_center = false;
    QString m_dataField;
    TDataSet *m_dataSet = nullptr;
    bool m_stretch = false;
};
