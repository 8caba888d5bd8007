#pragma once

#include "printable.h"

#include "core/font.h"
#include "core/vcl.h"
#include "data/dataset.h"

class QTextDocument;

// Formatted text held in a document; the report file keeps its content apart from the
// component stream. Changes of the content are announced as the property "Lines", the
// name report files give the content.
class TQRCustomRichText : public TQRPrintable
{
    Q_OBJECT
    Q_PROPERTY(Vcl::TAlignment Alignment READ alignment WRITE setAlignment)
    Q_PROPERTY(bool AutoStretch READ autoStretch WRITE setAutoStretch)
    Q_PROPERTY(TFont *Font READ font WRITE setFont)
    Q_CLASSINFO("Default:Alignment", "0")
    Q_CLASSINFO("Default:AutoStretch", "False")

public:
    explicit TQRCustomRichText(Component *owner = nullptr);
    ~TQRCustomRichText() override;

    Vcl::TAlignment alignment() const { return m_alignment; }
    void setAlignment(Vcl::TAlignment v);
    bool autoStretch() const { return m_autoStretch; }
    void setAutoStretch(bool v);
    TFont *font() const { return m_font; }
    void setFont(TFont *font);

    QTextDocument *document() const { return m_document; }
    QString plainText() const;
    void setPlainText(const QString &text);

private:
    Vcl::TAlignment m_alignment = Vcl::taLeftJustify;
    bool m_autoStretch = false;
    TFont *m_font;
    QTextDocument *m_document;
};

class TQRRichText : public TQRCustomRichText
{
    Q_OBJECT

public:
    explicit TQRRichText(Component *owner = nullptr) : TQRCustomRichText(owner) {}
};

// Formatted text from a field of the current record.
class TQRDBRichText : public TQRCustomRichText
{
    Q_OBJECT
    Q_PROPERTY(TDataSet *DataSet READ dataSet WRITE setDataSet)
    Q_PROPERTY(QString DataField READ dataField WRITE setDataField)

public:
    explicit TQRDBRichText(Component *owner = nullptr) : TQRCustomRichText(owner) {}

    TDataSet *dataSet() const { return m_dataSet; }
    void setDataSet(TDataSet *dataSet);
    QString dataField() const { return m_dataField; }
    void setDataField(const QString &v);

protected:
    void clearReferencesTo(Component *component) override;

private:
    TDataSet *m_dataSet = nullptr;
    QString m_dataField;
};
