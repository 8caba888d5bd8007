#pragma once

#include <QSaveFile>
#include <QString>

#include <memory>

class QPdfWriter;
struct PrintedPage;
namespace PageExport {
class PageSequence;
}

// A PDF being written, page by page. The document goes to a temporary file beside the
// target and takes the target's name only when it is whole, so a run that fails or is
// abandoned leaves an earlier file of that name as it was, and nobody ever opens half a
// document.
class PdfFile
{
public:
    PdfFile(const QString &fileName, const QString &title);
    ~PdfFile();
    PdfFile(const PdfFile &) = delete;
    PdfFile &operator=(const PdfFile &) = delete;

    // False with a one-line reason when the folder is missing or the file cannot be made.
    bool open(QString *error);
    // Paints the next page; false once the file refuses a page (close then says why).
    bool add(const PrintedPage &page);
    // Ends the document. With `keep` the file takes its name (false with a reason when it
    // could not be written); without, the target stays untouched and the result is false.
    bool close(bool keep, QString *error);

private:
    bool fail(QString *error) const;

    QString m_fileName;
    QString m_title;
    QSaveFile m_file;
    std::unique_ptr<QPdfWriter> m_writer;
    std::unique_ptr<PageExport::PageSequence> m_sequence;
};
