#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QString>

// Recovery copies of reports being edited, kept in a folder of the user's data so that a
// crash, a power cut or a killed program loses at most the work since the last copy.
// Each copy is two files written atomically: "<id>.QR2" with the report and "<id>.origin"
// with the report file's full path (empty for a report never saved). The id follows from
// the path, so one report has at most one copy.
class RecoveryCopies
{
public:
    struct Copy {
        QString copyFile;     // the recovery copy itself
        QString reportFile;   // the report it belongs to; empty for an unsaved report
        QDateTime savedAt;
    };

    explicit RecoveryCopies(const QString &folder = defaultFolder());
    // "<user data folder>/recovery".
    static QString defaultFolder();
    QString folder() const { return m_folder; }

    // The id of the copy of `reportFile`; for an unsaved report, `untitledKey` (unique to
    // one window) stands in for the path.
    static QString idFor(const QString &reportFile, const QString &untitledKey);

    // Writes the copy atomically; false with a reason when it could not be written (the
    // previous copy then stays).
    bool write(const QString &id, const QString &reportFile, const QByteArray &content, QString *error = nullptr);
    void remove(const QString &id);

    // Copies worth offering: newer than their report, or of a report that is missing or
    // was never saved. Oldest first.
    QList<Copy> pending() const;
    // Forgets a copy the user has dealt with.
    void discard(const Copy &copy);
    static QByteArray read(const Copy &copy, bool *ok = nullptr);

private:
    QString m_folder;
};
