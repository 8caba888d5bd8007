#pragma once

#include "pageoutline.h"

#include <QList>
#include <QSaveFile>
#include <QSizeF>
#include <QString>

#include <memory>

class CairoPdfDocument;
class QPdfWriter;
struct PrintedPage;
namespace PageExport {
class PageSequence;
}

// A PDF being written, page by page. The document goes to a temporary file beside the
// target and takes the target's name only when it is whole, so a run that fails or is
// abandoned leaves an earlier file of that name as it was, and nobody ever opens half a
// document.
//
// Pages are written through cairo's PDF surface (CairoPdfDocument), or through Qt's
// QPdfWriter when QUILLON_PDF_WRITER=qt is set: the printer and the preview paint with Qt,
// and comparing the two writers' files shows that both print the same.
class PdfFile
{
public:
    enum class Writer { Cairo, Qt };
    static Writer chosenWriter();

    PdfFile(const QString &fileName, const QString &title);
    ~PdfFile();
    PdfFile(const PdfFile &) = delete;
    PdfFile &operator=(const PdfFile &) = delete;

    // False with a one-line reason when the folder is missing or the file cannot be made.
    bool open(QString *error);
    // Paints the next page; false once the file refuses a page (close then says why).
    bool add(const PrintedPage &page);
    // The document's bookmarks, written when it is closed.
    void setOutline(const QList<OutlineEntry> &entries);
    // Ends the document. With `keep` the file takes its name (false with a reason when it
    // could not be written); without, the target stays untouched and the result is false.
    bool close(bool keep, QString *error);
    // Why a document that was written has no bookmarks (Qt's writer has none of its own:
    // they are added afterwards, and a file they cannot go into stays as it was); empty
    // when it has them or needs none.
    QString bookmarkProblem() const { return m_bookmarkProblem; }

private:
    bool fail(QString *error) const;

    QString m_fileName;
    QString m_title;
    Writer m_writer = Writer::Cairo;
    QSaveFile m_file;
    std::unique_ptr<CairoPdfDocument> m_cairo;
    std::unique_ptr<QPdfWriter> m_qtWriter;
    std::unique_ptr<PageExport::PageSequence> m_sequence;
    QList<OutlineEntry> m_outline;
    QList<QSizeF> m_pageSizes;
    QString m_bookmarkProblem;
};
