/*
 * Holds the last copied component stream in one static Copy and mirrors it on the system
 * clipboard. store writes both places; read looks at the system clipboard first and goes back to
 * the static only when the marker arrives without its stream. The static therefore outlives
 * whatever other programs put on the clipboard, and canPaste answers true on it alone.
 */
#include "componentclipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

namespace ComponentClipboard {

namespace {

// Lives as long as the program, shared by every designer of the process.
Copy &processCopyStorage()
{
    static Copy copy;
    return copy;
}

QClipboard *systemClipboard()
{
    // With only a QCoreApplication, or none, there is no clipboard to ask for, so callers must
    // take null and work with the static alone.
    return qobject_cast<QGuiApplication *>(QCoreApplication::instance()) ? QGuiApplication::clipboard() : nullptr;
}

// Our type carries a flag byte (1: the copy began with a band) and the stream.
QByteArray encode(const Copy &copy)
{
    QByteArray bytes;
    bytes.reserve(copy.stream.size() + 1);
    bytes.append(copy.startedWithBand ? '\1' : '\0');
    bytes.append(copy.stream);
    return bytes;
}

} // namespace

const Copy &processCopy()
{
    return processCopyStorage();
}

bool hasProcessCopy()
{
    return !processCopyStorage().stream.isEmpty();
}

void store(const Copy &copy)
{
    processCopyStorage() = copy;
    if (QClipboard *clipboard = systemClipboard()) {
        auto *data = new QMimeData;
        data->setText(QString::fromLatin1(kMarker));
        data->setData(QString::fromLatin1(kMimeType), encode(copy));
        clipboard->setMimeData(data);
    }
}

Content read()
{
    Content content;
    QClipboard *clipboard = systemClipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    if (!data)
        return content;
    if (data->hasText() && data->text() == QLatin1String(kMarker)) {
        content.kind = Content::Components;
        const QByteArray ours = data->data(QString::fromLatin1(kMimeType));
        // encode puts the flag byte first, so our type carries at least one byte even for an empty
        // stream, and empty here means that type brought nothing. Bytes 01 41 42 give
        // startedWithBand true and the stream 41 42.
        if (!ours.isEmpty()) {
            content.copy.startedWithBand = ours.at(0) == '\1';
            content.copy.stream = ours.mid(1);
        } else {
            content.copy = processCopyStorage();
        }
        return content;
    }
    if (data->hasText()) {
        content.kind = Content::Text;
        content.text = data->text();
        return content;
    }
    if (data->hasImage()) {
        content.picture = qvariant_cast<QImage>(data->imageData());
        if (!content.picture.isNull())
            content.kind = Content::Picture;
    }
    return content;
}

bool canPaste()
{
    if (hasProcessCopy())
        return true;
    QClipboard *clipboard = systemClipboard();
    const QMimeData *data = clipboard ? clipboard->mimeData() : nullptr;
    return data && (data->hasText() || data->hasImage());
}

void clearProcessCopy()
{
    processCopyStorage() = Copy();
}

} // namespace ComponentClipboard
