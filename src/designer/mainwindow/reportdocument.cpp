/*
 * Keeps one report alive as a form, a loader and a report component that are always replaced
 * together. Clearing, loading a file and reading bytes each build a fresh set with makeParts and
 * hand it to adopt, which swaps it in and signals the views. The session name, default database
 * and script switch are kept here as well as in the loader, because each new loader has to be
 * given them again. Undo is one serialized copy of the report, written by toBytes and read back
 * through loadBytes.
 */
#include "reportdocument.h"

#include "datalocations.h"

#include "core/form.h"
#include "data/dbisamdataset.h"
#include "designer/engine/qrepdesigner.h"
#include "elements/designquickreport.h"
#include "reportfile/loader.h"
#include "reportfile/messagecatalogue.h"
#include "platform/userinteraction.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

#include <functional>

// The two raw pointers refer to objects created with the form as owner, so they stay valid only as
// long as `form` does.
struct ReportDocument::Parts {
    std::unique_ptr<Form> form;
    TQRepDesigner *loader = nullptr;
    TDesignQuickReport *report = nullptr;
};

ReportDocument::ReportDocument(QObject *parent) : QObject(parent)
{
    adopt(makeParts());
}

ReportDocument::~ReportDocument()
{
    m_selection.clear();
}

TQRDLoader *ReportDocument::loader() const
{
    return m_loader;
}

ReportDocument::Parts ReportDocument::makeParts() const
{
    Parts parts;
    parts.form = std::make_unique<Form>();
    // The loader comes first so that the report and its elements find it.
    parts.loader = new TQRepDesigner(parts.form.get());
    parts.loader->setName(QStringLiteral("QRepDesigner1"));
    MessageCatalogue::fillDefault(*parts.loader->runtimeMessages());
    parts.loader->setSessionName(m_sessionName);
    parts.loader->setDefaultDatabaseName(m_defaultDatabaseName);
    parts.loader->setScriptsEnabled(m_scriptsEnabled);
    parts.report = new TDesignQuickReport(parts.form.get());
    parts.report->setName(QStringLiteral("QuickReport"));
    parts.report->setPrintIfEmpty(false);
    parts.loader->setReport(parts.report);
    return parts;
}

void ReportDocument::adopt(Parts parts)
{
    // Cleared before the next line destroys the old form together with the selected elements.
    m_selection.clear();
    m_form = std::move(parts.form);
    m_loader = parts.loader;
    m_report = parts.report;
    // Emitted once all three members point to the new set, so a slot that looks again finds a
    // matching form, loader and report.
    Q_EMIT reportReplaced();
    Q_EMIT selectionChanged(0);
}

void ReportDocument::setSessionName(const QString &name)
{
    m_sessionName = name;
    m_loader->setSessionName(name);
}

void ReportDocument::setDefaultDatabaseName(const QString &name)
{
    m_defaultDatabaseName = name;
    m_loader->setDefaultDatabaseName(name);
}

void ReportDocument::setScriptsEnabled(bool on)
{
    m_scriptsEnabled = on;
    m_loader->setScriptsEnabled(on);
}

void ReportDocument::setFileName(const QString &fileName)
{
    if (fileName == m_fileName)
        return;
    m_fileName = fileName;
    m_loader->setFileName(fileName);
    rememberFileTime();
    Q_EMIT fileNameChanged(fileName);
}

void ReportDocument::rememberFileTime()
{
    const QFileInfo info(m_fileName);
    m_fileTime = !m_fileName.isEmpty() && info.exists() ? info.lastModified() : QDateTime();
}

bool ReportDocument::fileChangedOnDisk() const
{
    // Without a recorded time there is nothing to compare with, so the answer is false. Otherwise
    // a deleted file counts as changed, and so does one with an older time, since the test is for
    // inequality.
    if (m_fileName.isEmpty() || !m_fileTime.isValid())
        return false;
    const QFileInfo info(m_fileName);
    return !info.exists() || info.lastModified() != m_fileTime;
}

void ReportDocument::setModified(bool modified)
{
    if (modified) {
        if (m_undoEnabled)
            m_undo = toBytes();
        m_unrecovered = true;
    }
    if (modified != m_modified) {
        m_modified = modified;
        Q_EMIT modifiedChanged(modified);
    }
    if (modified)
        Q_EMIT modification();
}

void ReportDocument::setModifiedAfter(const QByteArray &before)
{
    // Undo is switched off for this call because setModified would otherwise snapshot the report
    // as it is after the change.
    const bool undoOn = std::exchange(m_undoEnabled, false);
    setModified(true);
    m_undoEnabled = undoOn;
    if (undoOn && !before.isEmpty())
        m_undo = before;
}

void ReportDocument::setUndoEnabled(bool on)
{
    // Switching undo back on takes no snapshot, so canUndo stays false until the next change.
    m_undoEnabled = on;
    if (!on)
        m_undo.clear();
}

bool ReportDocument::undo()
{
    const QByteArray snapshot = std::exchange(m_undo, QByteArray());
    if (snapshot.isEmpty() || !loadBytes(snapshot, m_fileName))
        return false;
    // The empty argument leaves no snapshot behind, so a second undo returns false.
    setModifiedAfter(QByteArray());
    return true;
}

void ReportDocument::clear()
{
    adopt(makeParts());
    m_undo.clear();
    m_unrecovered = false;
    setFileName(QString());
    setModified(false);
}

bool ReportDocument::read(const std::function<bool(Parts &)> &reader)
{
    Parts parts = makeParts();
    if (!reader(parts))
        return false;   // the fresh form goes with `parts`; the current report stays
    adopt(std::move(parts));
    return true;
}

bool ReportDocument::load(const QString &fileName)
{
    const bool ok = read([&](Parts &p) {
        p.loader->setFileName(fileName);
        // Each dataset is looked at after the loader's fix-ups and before it opens.
        QHash<QString, bool> answers;
        // The handler refers to the local `answers`, so it is removed before this function
        // returns. The loader outlives the call once adopted.
        p.loader->BeforeOpenDataset.setHandler(
            [this, &answers, fileName](TDataSet *dataSet) { reviewDataLocation(dataSet, fileName, answers); });
        const bool read = OpenReportDefinitionFile(fileName, p.loader, p.report, p.form.get());
        p.loader->BeforeOpenDataset.setHandler(nullptr);
        return read;
    });
    if (!ok)
        return false;
    m_undo.clear();
    m_unrecovered = false;
    // Emptied so that setFileName doesn't return early when the same file is opened again; the
    // file time must be read anew.
    m_fileName.clear();
    setFileName(fileName);
    setModified(false);
    return true;
}

void ReportDocument::reviewDataLocation(TDataSet *dataSet, const QString &fileName, QHash<QString, bool> &answers) const
{
    auto *located = qobject_cast<TDBISAMDataSet *>(dataSet);
    if (!located)
        return;
    // Datasets of a file join the designer's session, where the program's database is.
    if (located->sessionName().isEmpty() && !m_sessionName.isEmpty())
        located->setSessionName(m_sessionName);
    DataLocations::dropPassword(*located);
    QStringList trusted = m_trusted;
    trusted << QFileInfo(fileName).absolutePath() << QCoreApplication::applicationDirPath();
    const QString location = located->databaseName();
    if (!DataLocations::isForeign(location, trusted))
        return;
    // Two datasets naming the same location lead to one question, and the answer to it applies to
    // both.
    if (!answers.contains(location)) {
        const QString text = QStringLiteral("The report %1 reads data from %2, which is not the program's database. "
                                            "Connect there?\n\nNo reads the program's database instead.")
                                 .arg(QDir::toNativeSeparators(fileName), QDir::toNativeSeparators(location));
        answers.insert(location, userInteraction().message(UserInteraction::Kind::Confirmation, text,
                                                           UserInteraction::Buttons::YesNo)
                                     == UserInteraction::Answer::Yes);
    }
    if (!answers.value(location))
        located->setDatabaseName(m_defaultDatabaseName);
}

bool ReportDocument::loadBytes(const QByteArray &bytes, const QString &fileName)
{
    const bool ok = read([&](Parts &p) {
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        p.loader->setFileName(fileName);
        return ReadReportDefinition(buffer, p.loader, true, fileName, p.report, p.form.get());
    });
    if (!ok)
        return false;
    // During undo the name is unchanged and this returns early, which keeps the recorded file
    // time, so a change on disk since then is still noticed.
    setFileName(fileName);
    return true;
}

bool ReportDocument::save(const QString &fileName)
{
    // The loader carries the new name while writing and gets the old one back on failure.
    m_loader->setFileName(fileName);
    if (!SaveReportDefinitionFile(fileName, m_loader, m_backup)) {
        m_loader->setFileName(m_fileName);
        return false;
    }
    // Saving under the same name must still record the new file time, or the report's own write
    // would look like a change from outside.
    m_fileName.clear();
    setFileName(fileName);
    m_unrecovered = false;
    setModified(false);
    return true;
}

QByteArray ReportDocument::toBytes() const
{
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteReportDefinition(buffer, m_loader, true, m_report, m_form.get());
    return buffer.data();
}

Component *ReportDocument::selected(int index) const
{
    // Gives null for an index out of range and for an element deleted since it was selected.
    return m_selection.value(index).data();
}

int ReportDocument::selectionCount() const
{
    int n = 0;
    // Deleted elements leave null entries in the list: with three selected and one deleted the
    // count is 2, yet the last one is still at index 2.
    for (const auto &c : m_selection)
        n += c ? 1 : 0;
    return n;
}

void ReportDocument::select(Component *component)
{
    m_selection.clear();
    if (component)
        m_selection.append(component);
    Q_EMIT selectionChanged(selectionCount());
}

void ReportDocument::setInsertTool(int tool, bool keep)
{
    m_insertTool = tool;
    m_keepTool = keep;
}
