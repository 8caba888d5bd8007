#pragma once

#include <QSaveFile>
#include <QString>

#include <memory>

class QPdfWriter;

// A PDF being written. The document goes to a temporary file beside the target and takes
// the target's name only when it is whole, so a run that fails or is abandoned leaves an
// earlier file of that name as it was, and nobody ever opens half a document.
class PdfFile
{
public:
    PdfFile(const QString &fileName, const QString &title);
    ~PdfFile();
    PdfFile(const PdfFile &) = delete;
    PdfFile &operator=(const PdfFile &) = delete;

    // False with a one-line reason when the folder is missing or the file cannot be made.
    bool open(QString *error);
    // Valid after a successful open.
    QPdfWriter &writer() { return *m_writer; }
    // Call once painting has ended; false with a reason when the file could not be
    // completed. Without a commit the target stays untouched.
    bool commit(QString *error);

private:
    bool fail(QString *error) const;

    QString m_fileName;
    QString m_title;
    QSaveFile m_file;
    std::unique_ptr<QPdfWriter> m_writer;
};
