#pragma once

#include "pageoutline.h"

#include <QList>
#include <QString>

#include <memory>

class PageModel;

// Writes the pages of a page model into a PDF on a thread of its own while they are still
// being appended: the fill keeps the thread that owns the report's data and scripts, and the
// pages it finishes are plain data that this thread paints. The file is the one
// PageExport::writePdf writes from the finished model, and like it takes its name only
// when whole.
//
// The thread starts at once and writes every page as it appears; it ends when the model is
// finished (PageModel::finish) and its last page written. Whoever appends must finish the
// model, also on failure, before waiting here.
class PdfOutputThread
{
public:
    PdfOutputThread(const PageModel &pages, const QString &fileName, const QString &title = QString());
    // Waits for the thread (see above: the model must be finished).
    ~PdfOutputThread();
    PdfOutputThread(const PdfOutputThread &) = delete;
    PdfOutputThread &operator=(const PdfOutputThread &) = delete;

    // Waits until every page is written; false with a one-line reason when the file could
    // not be written.
    bool wait(QString *error);
    // The run failed: the pages still go by, but the file is not completed and an
    // earlier file of that name stays. Call before the model is finished.
    void discard();
    int pagesWritten() const;
    // The document's bookmarks; call before the model is finished.
    void setOutline(const QList<OutlineEntry> &entries);
    // See PdfFile::bookmarkProblem; valid after wait().
    QString bookmarkProblem() const;

private:
    struct Private;
    std::unique_ptr<Private> d;
};
