#pragma once

#include "reportfile/reportdefinition.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QList>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <memory>

class Component;
class Form;
class TDataSet;
class TDesignQuickReport;
class TQRDLoader;
class TQRepDesigner;

// The report being edited in the designer window: its form (which owns the report, its
// bands, elements and datasets), the loader that reads and writes it, the file it came
// from, whether it changed since, and what is selected.
//
// Loading reads into a fresh form and takes it only when the whole file was read, so a
// file that fails to load leaves the report, its name and its modified state as they were.
class ReportDocument : public QObject
{
    Q_OBJECT

public:
    explicit ReportDocument(QObject *parent = nullptr);
    ~ReportDocument() override;

    Form *form() const { return m_form.get(); }
    TQRDLoader *loader() const;
    TQRepDesigner *designer() const { return m_loader; }
    TDesignQuickReport *report() const { return m_report; }

    // Settings the window hands to every loader it makes.
    void setSessionName(const QString &name);
    void setDefaultDatabaseName(const QString &name);
    void setScriptsEnabled(bool on);
    void setBackupRule(const ReportBackupRule &rule) { m_backup = rule; }
    // The database folders and servers a report file may use without asking (the
    // program's database); the report file's own folder is trusted as well.
    void setTrustedDataLocations(const QStringList &locations) { m_trusted = locations; }
    const ReportBackupRule &backupRule() const { return m_backup; }

    // The report file this report was opened from or saved to; empty for a new one.
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName);
    // The file's modification time when it was opened or last saved (invalid without).
    QDateTime fileTimeSeen() const { return m_fileTime; }
    // True when the file changed on disk since this report read or wrote it.
    bool fileChangedOnDisk() const;

    bool isModified() const { return m_modified; }
    // Every change to the report calls this before it changes anything; each call counts
    // as a modification and, with undo on, keeps the report as it is as the one level of
    // undo.
    void setModified(bool modified);
    // The same for a change already made (by a dialog): `before` is the report as it was.
    void setModifiedAfter(const QByteArray &before);
    void setUndoEnabled(bool on);
    bool canUndo() const { return !m_undo.isEmpty(); }
    // Brings back the report as it was before the last change; the report stays modified.
    bool undo();
    // Modifications since the last call of takeUnrecoveredChanges.
    bool takeUnrecoveredChanges() { return std::exchange(m_unrecovered, false); }

    // An empty report: no title, no bands, no datasets, no script; not modified.
    void clear();
    // Reads `fileName`; false (messages shown, nothing changed) when it could not be read.
    bool load(const QString &fileName);
    // Reads a report from bytes (a recovery copy); `fileName` becomes its name.
    bool loadBytes(const QByteArray &bytes, const QString &fileName);
    // Writes the report to `fileName` (atomically, with the backup rule); false (message
    // shown, old file kept) on failure. On success the name is taken and the report is
    // no longer modified.
    bool save(const QString &fileName);
    // The report as a report file's bytes.
    QByteArray toBytes() const;

    const QList<QPointer<Component>> &selection() const { return m_selection; }
    Component *selected(int index = 0) const;
    int selectionCount() const;
    void select(Component *component);   // alone; null clears
    void clearSelection() { select(nullptr); }

    // The element palette's insert tool (0: select and move) and whether it stays after
    // an insert.
    int insertTool() const { return m_insertTool; }
    void setInsertTool(int tool, bool keep);
    bool keepTool() const { return m_keepTool; }

Q_SIGNALS:
    void modifiedChanged(bool modified);
    void modification();
    void fileNameChanged(const QString &fileName);
    // The form, loader and report were replaced (new, load): views must look again.
    void reportReplaced();
    void selectionChanged(int count);

private:
    struct Parts;
    Parts makeParts() const;
    void adopt(Parts parts);
    bool read(const std::function<bool(Parts &)> &reader);
    // A dataset of a report file being loaded names a database location the program does
    // not use: asks (once per location) before it may connect there.
    void reviewDataLocation(TDataSet *dataSet, const QString &fileName, QHash<QString, bool> &answers) const;
    void rememberFileTime();

    std::unique_ptr<Form> m_form;
    TQRepDesigner *m_loader = nullptr;
    TDesignQuickReport *m_report = nullptr;
    QString m_sessionName;
    QString m_defaultDatabaseName;
    QStringList m_trusted;
    bool m_scriptsEnabled = true;
    ReportBackupRule m_backup;
    QString m_fileName;
    QDateTime m_fileTime;
    bool m_modified = false;
    bool m_unrecovered = false;
    bool m_undoEnabled = true;
    QByteArray m_undo;
    QList<QPointer<Component>> m_selection;
    int m_insertTool = 0;
    bool m_keepTool = false;
};
