#pragma once

#include <QString>
#include <QStringList>

// Files that appear at their final paths only when all of them are written: each is
// written under a temporary name beside its final path (same folder, so the rename is
// atomic), and `commit` renames them all. Without a commit (a failure, a cancel) the
// temporary files are removed and earlier files of the final names stay as they were.
class WholeFiles
{
public:
    WholeFiles() = default;
    ~WholeFiles();
    WholeFiles(const WholeFiles &) = delete;
    WholeFiles &operator=(const WholeFiles &) = delete;

    // A fresh temporary path beside `finalPath` (the file exists, empty, owned by us);
    // empty with a reason when the folder cannot take it.
    QString add(const QString &finalPath, QString *error);
    // Renames every temporary file to its final path; false with a reason when one fails
    // (those renamed before stay, the rest are removed).
    bool commit(QString *error);
    QStringList finalPaths() const;

private:
    struct Entry {
        QString temporary;
        QString final;
    };
    QList<Entry> m_entries;
};
