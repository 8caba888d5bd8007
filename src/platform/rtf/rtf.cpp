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

QString plainText(QByteArrayView bytes)
{
    bytes = withoutByteOrderMark(bytes);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    const QString decoded = utf8.decode(bytes);
    return utf8.hasError() ? Cp1252::toUnicode(bytes.data(), bytes.size()) : decoded;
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

bool read(const QByteArray &bytes, QTextDocument &doc, QString *error)
{
    if (error)
        error->clear();
    if (!looksLikeRtf(bytes)) {
        doc.setPlainText(plainText(bytes));
        return true;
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
