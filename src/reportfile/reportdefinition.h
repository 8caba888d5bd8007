#pragma once

#include "core/stream/streamerror.h"

#include <QList>
#include <QString>

class Component;
class QIODevice;
class TDesignQuickReport;
class TQRDLoader;

// The report definition file: a format word, tagged records (title, user data, printer,
// datasets, report, script, query parameter marks, rich text contents) closed by an end
// tag, then the bands and elements as a component stream. The same bytes serve files,
// caller streams and the designer's undo snapshot (written without datasets).

// Writes the report of `form` through `loader` (its script, printer setting, user data
// and selection handles). False when the format word could not be written.
bool WriteReportDefinition(QIODevice &stream, TQRDLoader *loader, bool saveDatasets, TDesignQuickReport *report,
                           Component *form);

// What was wrong with a report definition that was read, offsets from the start of the
// file: the fault that ended the read (not set when it loaded) and the component
// stream's faults that the read stepped over (an unknown class or property, a value that
// did not fit).
struct ReportDefinitionFaults {
    StreamError fault;
    QList<StreamFault> steppedOver;
};

// Reads a report definition into `form` and `report`, replacing the current report (and,
// with datasets, the current datasets). A damaged file shows "Error in reportfile" and
// gives false; what was read before the damage stays. The report's units are the same
// afterwards as before, whatever happens. The loader keeps the read's faults.
bool ReadReportDefinition(QIODevice &stream, TQRDLoader *loader, bool loadDatasets, const QString &fileName,
                          TDesignQuickReport *report, Component *form);

// What happens to the file a save replaces.
struct ReportBackupRule {
    bool saveBackupFiles = false;
    QString extension = QStringLiteral(".BAK");
};

// Saves with datasets. The new content goes to a temporary file in the same folder, is
// flushed to disk and only then replaces the file (after the old one became the backup
// when the rule asks for one), so the file always holds either the old or the new report.
// A file whose backup name is its own name gets no backup. Temporary files that earlier,
// killed saves of the same file left behind are removed; the backup replaces the
// previous one in one step, so there is one at every moment. A symbolic link is saved
// through to its target. A report file marked read-only is refused ("Read-only report
// file"), a folder that cannot be written says so ("Read-only folder", with the folder);
// any other failure shows "Write Error" with the file name. Each leaves the old file and
// gives false.
bool SaveReportDefinitionFile(const QString &fileName, TQRDLoader *loader, const ReportBackupRule &backup = {});

// A missing file shows "Reportfile not found" and gives false; otherwise reads it with
// datasets.
bool OpenReportDefinitionFile(const QString &fileName, TQRDLoader *loader, TDesignQuickReport *report,
                              Component *form);

// The backup name of a report file: its extension replaced by `extension`.
QString ReportBackupFileName(const QString &fileName, const QString &extension);
