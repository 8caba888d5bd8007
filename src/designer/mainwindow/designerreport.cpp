/*
 * Holds one open report: the form, the engine and the report object on it, together with the file
 * name and the file's last known time. Changes and selection are passed to the engine, so it alone
 * holds the modified state and the undo steps. Loading goes through readKeeping, which puts the
 * previous report back when reading fails. Only after a successful read or save is the file name
 * replaced, and setFileName then records the file's time and tells the listeners. Byte copies from
 * toBytes serve both as the blank report and as that fallback.
 */
#include "designerreport.h"

#include "datalocations.h"

#include "core/form.h"
#include "data/dbisamdataset.h"
#include "designer/engine/qrepdesigner.h"
#include "elements/designquickreport.h"
#include "engine/modelobject.h"
#include "platform/userinteraction.h"
#include "reportfile/loader.h"
#include "reportfile/messagecatalogue.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QPrinterInfo>

DesignerReport::DesignerReport(QObject *parent) : QObject(parent), m_form(std::make_unique<Form>())
{
    // The engine comes first so that the report and its elements find it.
    m_designer = new TQRepDesigner(m_form.get());
    m_designer->setName(QStringLiteral("QRepDesigner1"));
    MessageCatalogue::fillDefault(*m_designer->runtimeMessages());
    m_report = new TDesignQuickReport(m_form.get());
    m_report->setName(QStringLiteral("QuickReport"));
    m_report->setPrintIfEmpty(false);
    m_designer->setReport(m_report);
    m_designer->setUndoEnabled(true);
    m_designer->installedPrinters = [] { return QPrinterInfo::availablePrinterNames(); };
    // Taken last, so the blank report includes the names, messages and print setting made above;
    // clear starts from these bytes.
    m_blank = toBytes();
}

DesignerReport::~DesignerReport()
{
    // The selection handle must not outlive the elements it points at.
    if (m_designer)
        m_designer->SelectComponent(true, nullptr);
}

// The engine is itself the loader, so this hands out the same object under its base type.
TQRDLoader *DesignerReport::loader() const
{
    return m_designer;
}

// Kept here as well as in the engine, because reviewDataLocation gives this session to datasets
// that name none.
void DesignerReport::setSessionName(const QString &name)
{
    m_sessionName = name;
    m_designer->setSessionName(name);
}

void DesignerReport::setDefaultDatabaseName(const QString &name)
{
    m_defaultDatabaseName = name;
    m_designer->setDefaultDatabaseName(name);
}

void DesignerReport::setScriptsEnabled(bool on)
{
    m_designer->setScriptsEnabled(on);
}

// The rule is not stored here; backupRule reads it back from the engine, so the two cannot differ.
void DesignerReport::setBackupRule(const ReportBackupRule &rule)
{
    m_designer->setSaveBackupFiles(rule.saveBackupFiles);
    m_designer->setBackupFileExtension(rule.extension);
}

ReportBackupRule DesignerReport::backupRule() const
{
    ReportBackupRule rule;
    rule.saveBackupFiles = m_designer->saveBackupFiles();
    rule.extension = m_designer->backupFileExtension();
    return rule;
}

void DesignerReport::setFileName(const QString &fileName)
{
    // An unchanged name also skips the file time and the signal. Callers that have just read or
    // written the file therefore clear m_fileName first.
    if (fileName == m_fileName)
        return;
    m_fileName = fileName;
    m_designer->setFileName(fileName);
    rememberFileTime();
    Q_EMIT fileNameChanged(fileName);
}

void DesignerReport::rememberFileTime()
{
    const QFileInfo info(m_fileName);
    // An invalid time means there is nothing to compare with: no name, or no such file yet.
    m_fileTime = !m_fileName.isEmpty() && info.exists() ? info.lastModified() : QDateTime();
}

bool DesignerReport::fileChangedOnDisk() const
{
    if (m_fileName.isEmpty() || !m_fileTime.isValid())
        return false;
    const QFileInfo info(m_fileName);
    // A missing file counts as changed. Any different time does too, not just a later one, so
    // putting back an older copy is noticed.
    return !info.exists() || info.lastModified() != m_fileTime;
}

bool DesignerReport::isModified() const
{
    return m_designer->modified();
}

// Call this with true before altering the report: the engine takes its undo snapshot here, and
// afterwards it would already contain the change.
void DesignerReport::setModified(bool modified)
{
    m_designer->SetModified(modified);
}

void DesignerReport::clear(bool *showExpert, TDataSet **hostDataset)
{
    // The engine clears bands, elements, datasets and the script; the report's own
    // settings (title, page, units) come back from the report as first made.
    QByteArray blank = m_blank;
    // QBuffer needs an array it may write to, hence the local copy instead of m_blank itself.
    QBuffer buffer(&blank);
    buffer.open(QIODevice::ReadOnly);
    m_designer->LoadFromStream(buffer);
    m_designer->NewReport(showExpert, hostDataset);
    m_unknown.clear();
    setFileName(QString());
}

// Runs the reader and, if it returns false, reloads the report from the bytes taken beforehand and
// restores its modified state. The copy is made first because a failed read may leave the engine
// half filled.
bool DesignerReport::readKeeping(const std::function<bool()> &reader)
{
    const QByteArray before = toBytes();
    const bool wasModified = isModified();
    if (reader())
        return true;
    QByteArray copy = before;
    QBuffer buffer(&copy);
    buffer.open(QIODevice::ReadOnly);
    m_designer->LoadFromStream(buffer);
    // The reader may have given the engine the new file's name; m_fileName still holds the old
    // one, since callers change it only after success.
    m_designer->setFileName(m_fileName);
    if (wasModified) {
        // Still unsaved work; the report as it was is no step to undo.
        const bool undo = m_designer->undoEnabled();
        m_designer->setUndoEnabled(false);
        m_designer->SetModified(true);
        m_designer->setUndoEnabled(undo);
    }
    return false;
}

bool DesignerReport::load(const QString &fileName)
{
    const auto saved = m_designer->BeforeOpenDataset.handler();
    const bool ok = readKeeping([&] {
        // Each dataset is looked at after the loader's fix-ups and before it opens.
        QHash<QString, bool> answers;
        // The handler refers to local variables, so it must be replaced before this function ends.
        // Restoring it inside the reader also means that, after a failure, readKeeping reloads the
        // old report without questions about the new file.
        m_designer->BeforeOpenDataset.setHandler([&](TDataSet *dataSet) {
            reviewDataLocation(dataSet, fileName, answers);
            if (saved)
                saved(dataSet);
        });
        const bool read = m_designer->LoadFromFile(fileName);
        m_designer->BeforeOpenDataset.setHandler(saved);
        return read;
    });
    if (!ok)
        return false;
    m_unknown.takeFrom(loader()->lastReadFaults());
    // Without this, reopening the file already shown would make setFileName return early and keep
    // the old time, and fileChangedOnDisk would go on reporting a change.
    m_fileName.clear();
    setFileName(fileName);
    return true;
}

// Called for each dataset just before it opens, so a changed session or database name takes effect
// for that opening. Datasets that are not TDBISAMDataSet are left as they are.
void DesignerReport::reviewDataLocation(TDataSet *dataSet, const QString &fileName, QHash<QString, bool> &answers) const
{
    auto *located = qobject_cast<TDBISAMDataSet *>(dataSet);
    if (!located)
        return;
    // Datasets of a file join the designer's session, where the program's database is.
    if (located->sessionName().isEmpty() && !m_sessionName.isEmpty())
        located->setSessionName(m_sessionName);
    DataLocations::dropPassword(*located);
    QStringList trusted = m_trusted;
    // The folder of the report and that of the program are accepted without a question, in
    // addition to the locations in m_trusted.
    trusted << QFileInfo(fileName).absolutePath() << QCoreApplication::applicationDirPath();
    const QString location = located->databaseName();
    if (!DataLocations::isForeign(location, trusted))
        return;
    // The answer is remembered per location for this one load: three datasets reading from the
    // same foreign folder cause one question, and all three follow its answer.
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

// The name only labels the report, whose content comes from the bytes; if a file of that name
// exists, its time is remembered for later comparison.
bool DesignerReport::loadBytes(const QByteArray &bytes, const QString &fileName)
{
    const bool ok = readKeeping([&] {
        QByteArray copy = bytes;
        QBuffer buffer(&copy);
        buffer.open(QIODevice::ReadOnly);
        return m_designer->LoadFromStream(buffer);
    });
    if (!ok)
        return false;
    m_unknown.takeFrom(loader()->lastReadFaults());
    m_fileName.clear();
    setFileName(fileName);
    return true;
}

// False means either that the user declined at confirmSave or that writing failed; in both cases
// the old file name stays in force.
bool DesignerReport::save(const QString &fileName)
{
    if (!m_unknown.confirmSave())
        return false;
    if (!m_designer->SaveToFile(fileName)) {
        // A failed write may have left the new name in the engine, so it is set back to match
        // m_fileName.
        m_designer->setFileName(m_fileName);
        return false;
    }
    m_fileName.clear();
    setFileName(fileName);
    return true;
}

QByteArray DesignerReport::toBytes() const
{
    // Every use is a copy of the work (the blank report, the report before a load, a
    // recovery copy), never a save, so the host is not asked for its user data.
    struct Snapshot {
        TQRepDesigner *designer;
        // The flag is raised for the lifetime of this object and lowered by the destructor, so it
        // is reset on every way out, after the bytes have been written.
        explicit Snapshot(TQRepDesigner *d) : designer(d) { designer->setWritingSnapshot(true); }
        ~Snapshot() { designer->setWritingSnapshot(false); }
    } snapshot(m_designer);
    QBuffer buffer;
    buffer.open(QIODevice::WriteOnly);
    WriteReportDefinition(buffer, m_designer, true, m_report, m_form.get());
    return buffer.data();
}

Component *DesignerReport::selected(int index) const
{
    const QList<TQRModelObject *> selection = m_designer->SelectionList();
    // An empty selection or an index out of range gives null, which callers have to check.
    return index >= 0 && index < selection.size() ? selection.at(index) : nullptr;
}

int DesignerReport::selectionCount() const
{
    return int(m_designer->SelectionList().size());
}

void DesignerReport::select(Component *component)
{
    // Null, or a component that is not a TQRModelObject, arrives as null, the same call the
    // destructor uses to drop the selection.
    m_designer->SelectComponent(true, qobject_cast<TQRModelObject *>(component));
}
