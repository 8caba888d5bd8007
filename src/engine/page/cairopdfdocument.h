#pragma once

#include "pageoutline.h"
#include "printedpage.h"

#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

class QIODevice;

// What a PDF tells about itself besides its pages.
struct PdfDocumentInfo {
    QString title;
    QString author;
    QString subject;
};

// A PDF written through cairo's PDF surface, page by page, into a device that is open for
// writing: fonts embedded as subsets of the files Qt shaped with, the text searchable,
// the outline as the document's bookmarks. The same pages, information and creation time
// give the same bytes.
class CairoPdfDocument
{
public:
    CairoPdfDocument(QIODevice &out, const PdfDocumentInfo &info);
    ~CairoPdfDocument();
    CairoPdfDocument(const CairoPdfDocument &) = delete;
    CairoPdfDocument &operator=(const CairoPdfDocument &) = delete;

    // False once the device refuses to be written.
    bool add(const PrintedPage &page);
    // Bookmarks for the pages added by the time of finish(); entries nest by level.
    void setOutline(const QList<OutlineEntry> &entries);
    // Writes what is left (a document without pages gets one blank sheet); false when
    // anything could not be written.
    bool finish();
    int pagesPainted() const;

    // The creation time written into documents: SOURCE_DATE_EPOCH (seconds since 1970, UTC)
    // when set, so that builds and tests can give the same bytes twice; else now.
    static QDateTime creationTime();

private:
    struct Private;
    std::unique_ptr<Private> d;
};
