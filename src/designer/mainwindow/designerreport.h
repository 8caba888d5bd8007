#pragma once

#include "unknownelements.h"

#include "reportfile/reportdefinition.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QObject>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>

class Component;
class Form;
class TDataSet;
class TDesignQuickReport;
class TQRDLoader;
class TQRepDesigner;

// The report being designed in a designer window: its form (which owns the report, its
// bands, elements and datasets), the designer engine that edits it, and the file it came
// from. The engine keeps the selection, the modified flag and the undo history; this
// holds what the engine does not know: the whole path of the file (never cut), when the
// file was last seen on disk, and the data locations a report file may use unasked.
//
// A file that fails to load leaves the report, its name and its modified state as they
// were, so that the next Save cannot overwrite the file that failed with something else.
class DesignerReport : public QObject
{
    Q_OBJECT

public:
    explicit DesignerReport(QObject *parent = nullptr);
    ~DesignerReport() override;

    Form *form() const { return m_form.get(); }
    TQRepDesigner *designer() const { return m_designer; }
    TQRDLoader *loader() const;
    TDesignQuickReport *report() const { return m_report; }

    void setSessionName(const QString &name);
    void setDefaultDatabaseName(const QString &name);
    void setScriptsEnabled(bool on);
    void setBackupRule(const ReportBackupRule &rule);
    ReportBackupRule backupRule() const;
    // The database folders and servers a report file may use without asking (the
    // program's database); the report file's own folder is trusted as well.
    void setTrustedDataLocations(const QStringList &locations) { m_trusted = locations; }

    // The report file this report was opened from or saved to; empty for a new one.
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &fileName);
    // True when the file changed on disk since this report read or wrote it.
    bool fileChangedOnDisk() const;

    bool isModified() const;
    // Every change calls this before it changes anything (the engine records the undo
    // step then).
    void setModified(bool modified);

    // An empty report, not modified, with a fresh undo history. `showExpert` says
    // whether the host wants the report wizard offered.
    // `hostDataset` receives the dataset the host names for the wizard (may be null).
    void clear(bool *showExpert = nullptr, TDataSet **hostDataset = nullptr);
    // Reads `fileName`; false (messages shown, nothing changed) when it could not be read.
    bool load(const QString &fileName);
    // Reads a report from bytes (a recovery copy); `fileName` becomes its name.
    bool loadBytes(const QByteArray &bytes, const QString &fileName);
    // Writes the report to `fileName` (atomically, with the backup rule); false (message
    // shown, old file kept) on failure, or when the report holds elements of unknown
    // classes and the user would rather not lose them. On success the name is taken and the report is
    // no longer modified.
    bool save(const QString &fileName);
    // The report as a report file's bytes.
    QByteArray toBytes() const;

    // The selection, as the engine keeps it.
    Component *selected(int index = 0) const;
    int selectionCount() const;
    // Selects `component` alone (a band or an element); null clears.
    void select(Component *component);

Q_SIGNALS:
    void fileNameChanged(const QString &fileName);

private:
    // Reads through `reader`; on failure puts back the report as it was.
    bool readKeeping(const std::function<bool()> &reader);
    // A dataset of a report file being loaded names a database location the program does
    // not use: asks (once per location) before it may connect there.
    void reviewDataLocation(TDataSet *dataSet, const QString &fileName, QHash<QString, bool> &answers) const;
    void rememberFileTime();

    std::unique_ptr<Form> m_form;
    TQRepDesigner *m_designer = nullptr;
    TDesignQuickReport *m_report = nullptr;
    QString m_sessionName;
    QString m_defaultDatabaseName;
    QStringList m_trusted;
    QString m_fileName;
    QDateTime m_fileTime;
    QByteArray m_blank;   // the report as first made
    UnknownElements m_unknown;
};
