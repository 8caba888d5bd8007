/*
 * Keeps a rich text element's font, document and settings and turns changes to them into property
 * announcements. Font and document are created with the element and stay the same objects; the
 * document's contentsChanged signal, whoever edits it, becomes a change of Lines. The alignment,
 * stretch and field setters skip unchanged values.
 */
#include "richtext.h"

#include "data/dataset.h"

#include <QTextDocument>

TQRCustomRichText::TQRCustomRichText(Component *owner)
    : TQRPrintable(owner), m_font(new TFont(this)), m_document(new QTextDocument(this))
{
    m_font->setName(QStringLiteral("Arial"));
    m_font->setSize(10);
    m_font->setColor(Colors::clBlack);
    watchPersistent(m_font, "Font");
    connect(m_document, &QTextDocument::contentsChanged, this, [this] { announceProperty(QStringLiteral("Lines")); });
}

// The document is a child object, deleted by the QObject base only after this class's own part is
// gone.
TQRCustomRichText::~TQRCustomRichText()
{
    // The document's last signals must not reach a half-destroyed element.
    m_document->disconnect(this);
}

void TQRCustomRichText::setAlignment(Vcl::TAlignment v)
{
    if (v < Vcl::taLeftJustify || v > Vcl::taCenter || v == m_alignment) return;
    m_alignment = v;
    announceProperty(QStringLiteral("Alignment"));
}

void TQRCustomRichText::setAutoStretch(bool v)
{
    if (v == m_autoStretch) return;
    m_autoStretch = v;
    announceProperty(QStringLiteral("AutoStretch"));
}

void TQRCustomRichText::setFont(TFont *font)
{
    // Copies the values into the element's own font, which stays the object watched since
    // construction.
    if (font)
        m_font->assign(font);
}

QString TQRCustomRichText::plainText() const
{
    return m_document->toPlainText();
}

void TQRCustomRichText::setPlainText(const QString &text)
{
    m_document->setPlainText(text);
}

void TQRDBRichText::setDataSet(TDataSet *dataSet)
{
    setReference(m_dataSet, dataSet, "DataSet");
}

void TQRDBRichText::setDataField(const QString &v)
{
    if (v == m_dataField) return;
    m_dataField = v;
    announceProperty(QStringLiteral("DataField"));
}

void TQRDBRichText::clearReferencesTo(Component *component)
{
    if (component == m_dataSet)
        setDataSet(nullptr);
}
