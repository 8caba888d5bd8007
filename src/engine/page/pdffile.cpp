/*
 * Runs one PDF through open, add for each page, and close, with one of two writers painting into
 * the same QSaveFile. Which writer is in use shows in the pointers open fills: m_cairo, or
 * m_qtWriter with its m_sequence. Both must be finished and released before the file is committed.
 */
#include "pdffile.h"

#include "cairopdfdocument.h"
#include "pageexport.h"
#include "pdfbookmarks.h"

#include <QDir>
#include <QPdfWriter>

PdfFile::Writer PdfFile::chosenWriter()
{
    // An unset variable reads as empty text and so selects cairo.
    return qEnvironmentVariable("QUILLON_PDF_WRITER").compare(QLatin1String("qt"), Qt::CaseInsensitive) == 0
               ? Writer::Qt
               : Writer::Cairo;
}

PdfFile::PdfFile(const QString &fileName, const QString &title)
    : m_fileName(fileName), m_title(title), m_writer(chosenWriter()), m_file(fileName)
{
    // A file the user may write in a folder where no temporary can be made is still
    // written, in place, as before.
    m_file.setDirectWriteFallback(true);
}

// Defined here, where the classes behind the unique_ptr members are complete.
PdfFile::~PdfFile() = default;

bool PdfFile::open(QString *error)
{
    if (!PageExport::checkFolder(m_fileName, error))
        return false;
    if (!m_file.open(QIODevice::WriteOnly))
        return fail(error);
    if (m_writer == Writer::Cairo) {
        m_cairo = std::make_unique<CairoPdfDocument>(m_file, PdfDocumentInfo{m_title, {}, {}});
        return true;
    }
    m_qtWriter = std::make_unique<QPdfWriter>(&m_file);
    PageExport::setUpPdfWriter(*m_qtWriter, m_title);
    m_sequence = std::make_unique<PageExport::PageSequence>(*m_qtWriter);
    return true;
}

bool PdfFile::add(const PrintedPage &page)
{
    if (m_cairo)
        return m_cairo->add(page);
    if (!m_sequence)
        return false;
    // Kept only for the bookmarks, which need each page's height.
    m_pageSizes << page.size;
    return m_sequence->add(page);
}

void PdfFile::setOutline(const QList<OutlineEntry> &entries)
{
    m_outline = entries;
}

bool PdfFile::close(bool keep, QString *error)
{
    bool painted = false;
    if (m_cairo) {
        m_cairo->setOutline(m_outline);
        painted = m_cairo->finish();
        m_cairo.reset();
    } else {
        // Without a successful open there is no sequence, and this counts as a failure. The
        // sequence was built on the writer, so it goes first.
        painted = m_sequence && m_sequence->end();
        m_sequence.reset();
        m_qtWriter.reset();
    }
    if (!painted)
        return fail(error);
    // Without a commit, QSaveFile does not put its temporary file in the target's place.
    if (!keep) {
        if (error)
            *error = QStringLiteral("the output was abandoned");
        return false;
    }
    if (!m_file.commit())
        return fail(error);
    // The bookmarks are added to the file by name, so it must already be committed. A failure here
    // is only noted: the document itself is whole and close still succeeds.
    if (m_writer == Writer::Qt && !m_outline.isEmpty()) {
        QString why;
        if (!PdfBookmarks::add(m_fileName, m_outline, m_pageSizes, &why))
            m_bookmarkProblem = why;
    }
    return true;
}

bool PdfFile::fail(QString *error) const
{
    if (error)
        *error = QStringLiteral("cannot write '%1'").arg(QDir::toNativeSeparators(m_fileName));
    return false;
}
