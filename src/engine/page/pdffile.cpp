/*
 * Writes a PDF page by page into a save file that replaces the target only on commit. The page
 * sequence paints through the writer, and the writer outputs to the save file, so open() builds
 * them in that order and close() takes them down in reverse.
 */
#include "pdffile.h"

#include "pageexport.h"

#include <QDir>
#include <QPdfWriter>

PdfFile::PdfFile(const QString &fileName, const QString &title) : m_fileName(fileName), m_title(title), m_file(fileName)
{
    // A file the user may write in a folder where no temporary can be made is still
    // written, in place, as before.
    m_file.setDirectWriteFallback(true);
}

PdfFile::~PdfFile() = default;

bool PdfFile::open(QString *error)
{
    if (!PageExport::checkFolder(m_fileName, error))
        return false;
    if (!m_file.open(QIODevice::WriteOnly))
        return fail(error);
    m_writer = std::make_unique<QPdfWriter>(&m_file);
    PageExport::setUpPdfWriter(*m_writer, m_title);
    m_sequence = std::make_unique<PageExport::PageSequence>(*m_writer);
    return true;
}

bool PdfFile::add(const PrintedPage &page)
{
    // The sequence is null until open() succeeds and again after close(), so a page added then is
    // refused.
    return m_sequence && m_sequence->add(page);
}

bool PdfFile::close(bool keep, QString *error)
{
    const bool painted = m_sequence && m_sequence->end();
    m_sequence.reset();
    m_writer.reset();
    // Checked before `keep`, so a failed write is reported as such even when the run was
    // abandoned.
    if (!painted)
        return fail(error);
    if (!keep) {
        if (error)
            *error = QStringLiteral("the output was abandoned");
        return false;
    }
    return m_file.commit() || fail(error);
}

bool PdfFile::fail(QString *error) const
{
    if (error)
        *error = QStringLiteral("cannot write '%1'").arg(QDir::toNativeSeparators(m_fileName));
    return false;
}
