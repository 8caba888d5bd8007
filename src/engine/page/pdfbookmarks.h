#pragma once

#include "pageoutline.h"

#include <QList>
#include <QSizeF>
#include <QString>

// Writes an outline into a PDF file as its bookmarks, after the PDF writer (which has no
// outline of its own) has finished it: an incremental update appended to the file, so
// what the writer wrote stays byte for byte. Entries nest by level (a level deeper than
// the one before hangs below it); each opens its page at its height. `pageSizes` are the
// pages' sizes in points (for the height, counted from the bottom in PDF).
//
// Reads classic cross-reference tables with a flat page list, as Qt's writer makes them;
// a file it cannot follow is left as it was, with the reason in *error (false).
namespace PdfBookmarks {
bool add(const QString &fileName, const QList<OutlineEntry> &entries, const QList<QSizeF> &pageSizes,
         QString *error = nullptr);
}
