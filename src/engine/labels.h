#pragma once

#include "printable.h"

#include "core/font.h"
#include "core/stringlist.h"
#include "core/vcl.h"
#include "data/dataset.h"

// A printable that shows text: a caption in a font, aligned, optionally sizing its width
// to the text (AutoSize), wrapping at its width (WordWrap) and growing its band to fit
// every line (AutoStretch).
class TQRCustomLabel : public TQRPrintable
{
    Q_OBJECT
    Q_PROPERTY(Vcl::TAlignment Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool AutoSize READ autoSize WRITE setAutoSize)
    Q_PROPERTY(bool AutoStretch READ autoStretch WRITE setAutoStretch)
    Q_PROPERTY(QString Caption READ caption WRITE setCaption)
    Q_PROPERTY(TFont *Font READ font WRITE setFont)
    Q_PROPERTY(bool WordWrap READ wordWrap WRITE setWordWrap)
    Q_CLASSINFO("Default:Alignment", "0")
    Q_CLASSINFO("Default:AutoSize", "True")
    Q_CLASSINFO("Default:AutoStretch", "False")
    Q_CLASSINFO("Default:WordWrap", "True")

public:
    explicit TQRCustomLabel(Component *owner = nullptr);

    Vcl::TAlignment alignment() const { return m_alignment; }
    void setAlignment(Vcl::TAlignment v);
    bool autoSize() const { return m_autoSize; }
    void setAutoSize(bool v);
    bool autoStretch() const { return m_autoStretch; }
    void setAutoStretch(bool v);
    QString caption() const { return m_caption; }
    void setCaption(const QString &v);
    TFont *font() const { return m_font; }
    void setFont(TFont *font);
    bool wordWrap() const { return m_wordWrap; }
    void setWordWrap(bool v);

private:
    Vcl::TAlignment m_alignment = Vcl::taLeftJustify;
    bool m_autoSize = true;
    bool m_autoStretch = false;
    QString m_caption;
    TFont *m_font;
    bool m_wordWrap = true;
};

// Fixed text.
class TQRLabel : public TQRCustomLabel
{
    Q_OBJECT

public:
    explicit TQRLabel(Component *owner = nullptr) : TQRCustomLabel(owner) {}
};

// The value of a field of the current record: DataField of DataSet, numbers formatted
// with Mask (FormatFloat pictures) when one is given.
class TQRDBText : public TQRCustomLabel
{
    Q_OBJECT
    Q_PROPERTY(TDataSet *DataSet READ dataSet WRITE setDataSet)
    Q_PROPERTY(QString DataField READ dataField WRITE setDataField)
    Q_PROPERTY(QString Mask READ mask WRITE setMask)

public:
    explicit TQRDBText(Component *owner = nullptr) : TQRCustomLabel(owner) {}

    TDataSet *dataSet() const { return m_dataSet; }
    void setDataSet(TDataSet *dataSet);
    QString dataField() const { return m_dataField; }
    void setDataField(const QString &v);
    QString mask() const { return m_mask; }
    void setMask(const QString &v);

    // The text the field gives for the current record; empty when the dataset or the
    // field cannot be found (lookups that fail are silent).
    QString fieldText() const;
    // Why fieldText() prints nothing because of the report rather than the data: no
    // dataset, or a field name the open dataset does not have. Empty when the field is
    // there, the dataset is closed (its own fault), or the element names no field at all.
    QString missingFieldReason() const;

protected:
    void clearReferencesTo(Component *component) override;

private:
    // The dataset's field named DataField, or null. Found by name once and kept while the
    // dataset still holds that field under that name: a list prints it for every record.
    TField *boundField() const;

    TDataSet *m_dataSet = nullptr;
    QString m_dataField;
    QString m_mask;
    mutable TField *m_boundField = nullptr;
    mutable qsizetype m_boundIndex = -1;
    mutable QString m_boundName;
};

// A value computed by the system: the time, the date, the page number, the report title,
// the detail count or number; Text is printed in front of it.
class TQRSysData : public TQRCustomLabel
{
    Q_OBJECT
    Q_PROPERTY(QR::TQRSysDataType Data READ data WRITE setData)
    Q_PROPERTY(QString Text READ text WRITE setText)
    Q_CLASSINFO("Default:Data", "0")

public:
    explicit TQRSysData(Component *owner = nullptr) : TQRCustomLabel(owner) {}

    QR::TQRSysDataType data() const { return m_data; }
    void setData(QR::TQRSysDataType v);
    QString text() const { return m_text; }
    void setText(const QString &v);

    // Text followed by the value, taken from the report's print state and `now`.
    QString valueText(const QDateTime &now) const;

private:
    QR::TQRSysDataType m_data = QR::qrsTime;
    QString m_text;
};

// Several lines of fixed text.
class TQRMemo : public TQRCustomLabel
{
    Q_OBJECT
    Q_PROPERTY(TStringList *Lines READ lines WRITE setLines)

public:
    explicit TQRMemo(Component *owner = nullptr);

    TStringList *lines() const { return m_lines; }
    void setLines(TStringList *lines);

private:
    TStringList *m_lines;
};
