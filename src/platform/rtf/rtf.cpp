#include "platform/rtf/rtf.h"

#include "core/cp1252.h"
#include "platform/rtf/rtfreader.h"

#include <QStringDecoder>
#include <QTextDocument>

namespace Rtf {
namespace {
QByteArrayView withoutByteOrderMark(QByteArrayView bytes)
{
    return bytes.startsWith("\xEF\xBB\xBF") ? bytes.sliced(3) : bytes;
}

// Line breaks of any convention end paragraphs; other control characters and the
// characters QTextDocument reserves for frames and objects are dropped, as RTF text
// drops them, so that the document holds nothing the writer cannot write.
QString plainText(QByteArrayView bytes)
{
    bytes = withoutByteOrderMark(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(bytes);
    const QString text = utf8.hasError() ? Cp1252::toUnicode(bytes.data(), bytes.size()) : decoded;
    QString clean;
    clean.reserve(text.size());
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char16_t ch = text.at(i).unicode();
        if (ch == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
            continue;
        if (ch == u'\r' || ch == u'\n' || ch == QChar::ParagraphSeparator)
            clean += u'\n';
        else if (ch == u'\t' || (ch >= 0x20 && ch != 0x7F && ch != 0xFDD0 && ch != 0xFDD1 && ch != QChar::ObjectReplacementCharacter))
            clean += QChar(ch);
    }
    return clean;
}
} // namespace

bool looksLikeRtf(const QByteArray &bytes)
{
    QByteArrayView view = withoutByteOrderMark(bytes);
    qsizetype i = 0;
    while (i < view.size() && (view[i] == ' ' || view[i] == '\t' || view[i] == '\r' || view[i] == '\n'))
        ++i;
    return view.sliced(i).startsWith("{\\rtf");
}

QString tooManyParagraphs()
{
    return QStringLiteral("the text has more than %1 paragraphs").arg(kMaxParagraphs);
}

QString tooManyCharacters()
{
    return QStringLiteral("the text has more than %1 characters").arg(kMaxCharacters);
}

bool read(const QByteArray &bytes, QTextDocument &doc, QString *error)
{
    if (error)
        error->clear();
    if (!looksLikeRtf(bytes)) {
        QString text = plainText(bytes);
        // The first kMaxParagraphs lines and kMaxCharacters characters, when there are more.
        qsizetype cut = -1;
        if (text.size() > kMaxCharacters)
            cut = kMaxCharacters;
        qsizetype breaks = 0;
        for (qsizetype i = 0; i < text.size() && (cut < 0 || i < cut); ++i)
            if (text.at(i) == u'\n' && ++breaks >= kMaxParagraphs) {
                cut = i;
                break;
            }
        if (cut >= 0) {
            if (error)
                *error = text.size() > kMaxCharacters && breaks < kMaxParagraphs ? tooManyCharacters() : tooManyParagraphs();
            text.truncate(cut);
        }
        doc.setPlainText(text);
        return cut < 0;
    }
    const bool undo = doc.isUndoRedoEnabled();
    doc.setUndoRedoEnabled(false);   // also drops the old history
    doc.clear();
    Reader reader(bytes, doc);
    const bool ok = reader.run(error);
    doc.setUndoRedoEnabled(undo);
    doc.setModified(false);
    return ok;
}

} // namespace Rtf
