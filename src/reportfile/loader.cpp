/*
 * Carries out a report load and repairs each component as it comes out of the file. The load calls
 * of the base class go through two virtual hooks, which the report loader overrides to hand the
 * work to the definition reader. During a read, fixupComponent() binds fields to the dataset read
 * before them, moves tables and queries whose folder has gone, and expands typed SQL. That binding
 * depends on stream order, so resetReadState() has to come before a new read. Script events and
 * calculated fields are answered later from the same object.
 */
#include "loader.h"

#include "busycursor.h"
#include "messagecatalogue.h"
#include "reportdefinition.h"

#include "core/propertyaccess.h"
#include "core/stringlist.h"
#include "data/datasource.h"
#include "data/dbisamdataset.h"
#include "data/field.h"
#include "data/query.h"
#include "data/table.h"
#include "elements/designquickreport.h"
#include "elements/expressionroutines.h"
#include "expressions/scriptinterpreter.h"
#include "engine/runcancellation.h"
#include "platform/userinteraction.h"

#include <QBuffer>
#include <QCoreApplication>
#include <QCursor>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>

namespace {

// Data folders are matched without regard to case, as the database engine did.
bool fileExistsIn(const QString &folder, const QString &fileName)
{
    // An empty folder has to be refused here: QDir takes an empty path as the current directory,
    // which would then be searched.
    if (folder.isEmpty() || fileName.isEmpty())
        return false;
    const QDir dir(folder);
    if (dir.exists(fileName))
        return true;
    // Reached only when the exact name is missing, so "ORDERS.DAT" still matches "orders.dat" on a
    // case-sensitive file system; a folder that does not exist lists nothing.
    const QStringList entries = dir.entryList(QDir::Files);
    for (const QString &entry : entries)
        if (entry.compare(fileName, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

bool isAbsoluteFolder(const QString &databaseName)
{
    // The first test recognises "C:\Data" on platforms where Qt does not count a drive letter as
    // absolute; a registered name such as "Orders" fails both tests.
    return databaseName.contains(QLatin1String(":\\")) || QDir::isAbsolutePath(databaseName);
}

} // namespace

TCompLoader::TCompLoader(Component *owner) : ReportLoaderLink(owner), m_runtimeMessages(new TStringList(this))
{
    publishEvent("OnCalcFields", OnCalcFields);
    publishEvent("BeforeOpenDataset", BeforeOpenDataset);
    publishEvent("BeforeOpenDatasets", BeforeOpenDatasets);
    publishEvent("BeforeGetQueryParams", BeforeGetQueryParams);
    // Finds a report that was there before the loader; later ones arrive through notification().
    // reportAttached() is not called, as a virtual call from a constructor would not reach an
    // override.
    if (owner)
        for (Component *c : owner->components())
            if (auto *report = qobject_cast<TDesignQuickReport *>(c)) {
                m_report = report;
                break;
            }
}

TCompLoader::~TCompLoader()
{
    // Leave the owner while still a loader: the report and the elements compare what
    // goes with their loader, which the base destructor could no longer show them.
    if (owner())
        owner()->removeComponent(this);
}

void TCompLoader::setSessionName(const QString &name)
{
    m_sessionName = name.left(255);
}

void TCompLoader::setDefaultDatabaseName(const QString &name)
{
    m_defaultDatabaseName = name.left(255);
}

void TCompLoader::setRuntimeMessages(TStringList *lines)
{
    // The list object stays and only its lines change, so references handed out by catalogue()
    // remain valid; null empties it.
    m_runtimeMessages->setLines(lines ? lines->lines() : QStringList());
}

void TCompLoader::setReport(TDesignQuickReport *report)
{
    m_report = report;
    reportAttached();
}

void TCompLoader::showMessage(const QString &key, const QString &argument) const
{
    ShowRuntimeMessage(*m_runtimeMessages, key, argument);
}

void TCompLoader::notification(Component *component, Operation operation)
{
    ReportLoaderLink::notification(component, operation);
    if (operation == Operation::Insert && !m_report)
        if (auto *report = qobject_cast<TDesignQuickReport *>(component)) {
            m_report = report;
            reportAttached();
        }
    // A removed report may still be alive, so the QPointer alone would not let go of it. The
    // pointer is cleared first so that reportAttached() already sees no report.
    if (operation == Operation::Remove && component == m_report) {
        m_report = nullptr;
        reportAttached();
    }
}

bool TCompLoader::openDefinitionFile(const QString &)
{
    return false;
}

bool TCompLoader::readDefinition(QIODevice &)
{
    return false;
}

bool TCompLoader::LoadDefinitionFromFile(const QString &fileName)
{
    BusyCursor busy;
    const bool ok = openDefinitionFile(fileName);
    if (ok && owner())
        for (Component *c : owner()->components())
            if (auto *dataSet = qobject_cast<TDataSet *>(c))
                installCalcFieldsForwarder(dataSet);
    return ok;
}

bool TCompLoader::LoadDefinitionFromStream(QIODevice &stream)
{
    BusyCursor busy;
    const bool ok = readDefinition(stream);
    if (ok && owner())
        for (Component *c : owner()->components())
            if (auto *dataSet = qobject_cast<TDataSet *>(c))
                installCalcFieldsForwarder(dataSet);
    return ok;
}

bool TCompLoader::LoadDefinitionFromBlobField(TBlobField *field)
{
    // A null field counts as an empty blob: the result is true and the current report stays as it
    // is.
    QByteArray bytes = field ? field->asBytes() : QByteArray();
    if (bytes.isEmpty())
        return true;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    return LoadDefinitionFromStream(buffer);
}

void TCompLoader::forwardCalcFields(TDataSet *dataSet)
{
    if (OnCalcFields.handler() && !hasState(Designing))
        OnCalcFields(dataSet);
}

void TCompLoader::installCalcFieldsForwarder(TDataSet *dataSet)
{
    // Without a handler name: it is not a method of the form, so streams do not store it.
    QPointer<TCompLoader> self(this);
    // The dataset may outlive the loader; the guarded pointer then turns the handler into a no-op.
    dataSet->OnCalcFields.setHandler(
        [self](TDataSet *ds) {
            if (self)
                self->forwardCalcFields(ds);
        });
}

QList<TDataSet *> TCompLoader::additionalDataSets() const
{
    return {};
}

TQRDLoader::TQRDLoader(Component *owner) : TCompLoader(owner), m_script(new TStringList(this))
{
    publishEvent("OnLoadReport", OnLoadReport);
}

void TQRDLoader::setScript(TStringList *lines)
{
    m_script->setLines(lines ? lines->lines() : QStringList());
}

bool TQRDLoader::openDefinitionFile(const QString &fileName)
{
    return OpenReportDefinitionFile(fileName, this, report(), owner());
}

bool TQRDLoader::readDefinition(QIODevice &stream)
{
    return ReadReportDefinition(stream, this, true, QString(), report(), owner());
}

TQREvResult TQRDLoader::runScriptEvent(const QString &component, const QString &event)
{
    // Asked for every band of every record: a report without a script has nothing to set
    // up for (the result is the one an absent section gives).
    if (!m_scriptsEnabled || !m_script || m_script->lines().isEmpty())
        return {};
    ScriptInterpreter::Host host;
    // Held weakly, so an expression evaluated after the report is gone gets a null report instead
    // of a dangling pointer.
    QPointer<TDesignQuickReport> rep = report();
    host.evaluate = [rep](const QString &expression) { return EvaluateExpression(expression, rep.data()); };
    // A stop requested from the preview reaches a script that loops without end.
    host.cancelled = [] { return RunCancellation::poll(); };
    host.showError = [](const QString &message) { userInteraction().showError(message); };
    const RunCancellation::ScriptEvent timed;
    return ScriptInterpreter::run(m_script->lines(), component, event, m_scriptsEnabled, host).result;
}

void TQRDLoader::resetReadState()
{
    // Without this, a field ahead of the first dataset in the next read would be bound to the last
    // dataset of the previous one.
    m_lastDataSet = nullptr;
    m_lastDataSource = nullptr;
}

// Depends on stream order: with Table1, two fields, Query1 and a field, the first two fields go to
// Table1 and the last to Query1. A field that already has a dataset keeps it.
void TQRDLoader::fixupComponent(Component *component)
{
    if (auto *field = qobject_cast<TField *>(component)) {
        if (m_lastDataSet && !field->dataSet()) {
            // Read at the top level: the writer put it there because its dataset owned
            // it. Owned so again, it is written the same way the next time.
            if (field->name().isEmpty() && m_lastDataSet->owner() == field->owner())
                m_lastDataSet->insertComponent(field);
            field->setDataSet(m_lastDataSet);
        }
        return;
    }
    if (qobject_cast<TDataSource *>(component)) {
        m_lastDataSource = component;
        return;
    }
    auto *dataSet = qobject_cast<TDataSet *>(component);
    if (!dataSet)
        return;
    m_lastDataSet = dataSet;
    if (qobject_cast<TDBISAMTable *>(dataSet))
        fixupTable(dataSet);
    else if (qobject_cast<TDBISAMQuery *>(dataSet))
        fixupQuery(dataSet);
    installCalcFieldsForwarder(dataSet);
    // Fired last, so the handler sees the final folder and SQL and can still change them.
    BeforeOpenDataset(dataSet);
}

// A table or wizard query whose absolute folder no longer holds its file: the report's
// own folder first, then the program's.
static void relocateByFile(TDBISAMDataSet *dataSet, const QString &tableName, const QString &reportFile)
{
    const QString folder = dataSet->databaseName();
    if (!isAbsoluteFolder(folder) || fileExistsIn(folder, tableName))
        return;
    // Qt leaves absolutePath() undefined for an empty path; an empty folder makes the lookup below
    // fail and moves on to the program's folder.
    const QString reportFolder = reportFile.isEmpty() ? QString() : QFileInfo(reportFile).absolutePath();
    if (fileExistsIn(reportFolder, tableName))
        dataSet->setDatabaseName(reportFolder);
    else if (fileExistsIn(QCoreApplication::applicationDirPath(), tableName))
        dataSet->setDatabaseName(QCoreApplication::applicationDirPath());
}

void TQRDLoader::fixupTable(TDataSet *table)
{
    auto *t = static_cast<TDBISAMTable *>(table);
    relocateByFile(t, t->tableName(), m_fileName);
}

void TQRDLoader::fixupQuery(TDataSet *dataSet)
{
    auto *query = static_cast<TDBISAMQuery *>(dataSet);
    const QString original = QStringLiteral("OriginalSQL");
    if (HasProperty(query, original)) {
        // A typed query keeps the text as typed; what runs is that text expanded
        // against the report now loading.
        auto *typed = qobject_cast<TStringList *>(GetObjectProperty(query, original));
        // A query stored without typed text takes it from its SQL, which runs unexpanded this
        // time; otherwise the expansion replaces the SQL that was read.
        if (typed && typed->isEmpty()) {
            typed->setLines(query->sql()->lines());
        } else if (typed) {
            query->sql()->setLines(ExpandTextTemplate(typed->lines(), report()));
        }
    }
    // A wizard query names one table, so that file decides; it must return before the folder test
    // below, which would accept any existing folder.
    if (query->inherits("TWizQuery")) {
        relocateByFile(query, GetStrProperty(query, QStringLiteral("TableName")), m_fileName);
        return;
    }
    // Typed SQL gives no single file to look for, so only the folder's existence counts. If
    // C:\Data is gone and the report was loaded from D:\Reports, the query moves to D:\Reports.
    const QString folder = query->databaseName();
    if (!isAbsoluteFolder(folder) || QDir(folder).exists())
        return;
    const QString reportFolder = m_fileName.isEmpty() ? QString() : QFileInfo(m_fileName).absolutePath();
    if (!reportFolder.isEmpty() && QDir(reportFolder).exists())
        query->setDatabaseName(reportFolder);
    else if (QDir(QCoreApplication::applicationDirPath()).exists())
        query->setDatabaseName(QCoreApplication::applicationDirPath());
}
