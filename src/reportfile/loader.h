#pragma once

#include "loaderinterface.h"
#include "reportdefinition.h"

#include "elements/designquickreport.h"
#include "elements/reportloaderlink.h"

#include "core/event.h"
#include "core/stringlist.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class QIODevice;
class TBlobField;
class TDataSet;
class TDBISAMQuery;
class TField;

// The base of the report loader: settings, the message catalogue, the loads from a file,
// a stream and a blob field, the dataset hooks and the query parameters of a print run.
class TCompLoader : public ReportLoaderLink, public LoaderInterface
{
    Q_OBJECT
    Q_PROPERTY(QString SessionName READ sessionName WRITE setSessionName)
    Q_PROPERTY(QString DefaultDatabaseName READ defaultDatabaseName WRITE setDefaultDatabaseName)
    Q_PROPERTY(bool UseDataModules READ useDataModules WRITE setUseDataModules)
    Q_PROPERTY(bool SaveLoadPrinterSetup READ saveLoadPrinterSetup WRITE setSaveLoadPrinterSetup)
    Q_PROPERTY(TStringList *RuntimeMessages READ runtimeMessages WRITE setRuntimeMessages)
    Q_PROPERTY(QString Version READ version WRITE setVersion)
    Q_CLASSINFO("Default:UseDataModules", "False")
    Q_CLASSINFO("Default:SaveLoadPrinterSetup", "False")

public:
    explicit TCompLoader(Component *owner = nullptr);
    ~TCompLoader() override;

    // Computes calculated fields of every loaded dataset.
    Event<void(TDataSet *)> OnCalcFields;
    // Every dataset read from a report file, after its fix-ups.
    Event<void(TDataSet *)> BeforeOpenDataset;
    // Once the dataset section is read, before its datasets open.
    Event<void(TCompLoader *)> BeforeOpenDatasets;
    // Each query before its parameters are asked for; setting cancel stops the print.
    Event<void(TDBISAMQuery *, bool &cancel)> BeforeGetQueryParams;

    QString sessionName() const override { return m_sessionName; }
    void setSessionName(const QString &name);
    QString defaultDatabaseName() const override { return m_defaultDatabaseName; }
    void setDefaultDatabaseName(const QString &name);
    bool useDataModules() const { return m_useDataModules; }
    void setUseDataModules(bool on) { m_useDataModules = on; }
    bool saveLoadPrinterSetup() const { return m_saveLoadPrinterSetup; }
    void setSaveLoadPrinterSetup(bool on) { m_saveLoadPrinterSetup = on; }
    // The names of the installed printers in PrinterIndex order, told by the layer that
    // knows the printers; a loader without it keeps a stored printer's name only.
    std::function<QStringList()> installedPrinters;
    TStringList *runtimeMessages() const { return m_runtimeMessages; }
    void setRuntimeMessages(TStringList *lines);   // copies
    QString version() const { return QStringLiteral("1.22"); }
    void setVersion(const QString &) {}

    // What the loader services ask of a loader.
    Component *reportForm() const override { return owner(); }
    const TStringList &catalogue() const override { return *m_runtimeMessages; }

    TDesignQuickReport *report() const { return m_report; }
    void setReport(TDesignQuickReport *report);
    // The report this loader works on was set or went (report() tells which).
    virtual void reportAttached() {}

    // Shows the catalogue's message for key (with the argument in its "%s").
    void showMessage(const QString &key, const QString &argument = QString()) const;

    virtual bool LoadDefinitionFromFile(const QString &fileName);
    virtual bool LoadDefinitionFromStream(QIODevice &stream);
    // An empty blob loads nothing and succeeds.
    virtual bool LoadDefinitionFromBlobField(TBlobField *field);

    // Before a print run: asks for bound parameters without a value, query by query;
    // false (everything put back) when a prompt or BeforeGetQueryParams cancels.
    bool PrepareQueryParameters();
    // Puts back the values recorded by PrepareQueryParameters and forgets them.
    void RestoreQueryParameters();
    const QStringList &parameterSnapshot() const { return m_snapshot; }

    // Installed as OnCalcFields of every loaded dataset: forwards to OnCalcFields.
    void forwardCalcFields(TDataSet *dataSet);
    void installCalcFieldsForwarder(TDataSet *dataSet);

    bool prepareDataSets() override { return PrepareQueryParameters(); }
    void cleanUpDataSets() override { RestoreQueryParameters(); }
    QList<TDataSet *> additionalDataSets() const override;

protected:
    void notification(Component *component, Operation operation) override;
    // The loading itself; the report loader adds the reader's callbacks.
    virtual bool openDefinitionFile(const QString &fileName);
    virtual bool readDefinition(QIODevice &stream);

private:
    bool askParameter(TDBISAMQuery *query, int index);

    QString m_sessionName;
    QString m_defaultDatabaseName;
    bool m_useDataModules = false;
    bool m_saveLoadPrinterSetup = false;
    TStringList *m_runtimeMessages;
    QPointer<TDesignQuickReport> m_report;
    QStringList m_snapshot;
};

// The report loader: the report it serves, its script and band event routing, and the
// fix-ups of components read from a report file.
class TQRDLoader : public TCompLoader
{
    Q_OBJECT
    Q_PROPERTY(TDesignQuickReport *QReport READ report WRITE setReport)
    Q_PROPERTY(TStringList *Script READ script WRITE setScript)
    Q_PROPERTY(bool ScriptsEnabled READ scriptsEnabledProperty WRITE setScriptsEnabled)
    Q_CLASSINFO("Default:ScriptsEnabled", "True")

public:
    explicit TQRDLoader(Component *owner = nullptr);

    // The user data block of a report file while it loads.
    Event<void(QIODevice *)> OnLoadReport;

    TStringList *script() const { return m_script; }
    void setScript(TStringList *lines);   // copies
    bool scriptsEnabledProperty() const { return m_scriptsEnabled; }
    void setScriptsEnabled(bool on) { m_scriptsEnabled = on; }

    // The file being loaded (tables whose folder has gone are looked for beside it).
    QString fileName() const { return m_fileName; }
    void setFileName(const QString &name) { m_fileName = name.left(255); }

    virtual bool LoadFromFile(const QString &fileName) { return LoadDefinitionFromFile(fileName); }
    virtual bool LoadFromStream(QIODevice &stream) { return LoadDefinitionFromStream(stream); }
    virtual bool LoadFromBlobField(TBlobField *field) { return LoadDefinitionFromBlobField(field); }

    // What was wrong with the report definition read last (see ReadReportDefinition).
    const ReportDefinitionFaults &lastReadFaults() const { return m_lastReadFaults; }
    void setLastReadFaults(const ReportDefinitionFaults &faults) { m_lastReadFaults = faults; }

    // Called for every component a report file creates, in stream order.
    void fixupComponent(Component *component);
    // The dataset and data source read last (fields and the fix-ups follow them).
    void resetReadState();

    // What the writer asks of the one who saves: a user data block (none here); the
    // designer detaches its selection handles around the component section.
    virtual QByteArray userDataToSave() { return {}; }
    // Windows that cannot know the designer call this just before they change the report,
    // so that a designer takes its undo step and marks the report modified; a loader that
    // only prints has nothing to do.
    virtual void reportAboutToChange() {}
    virtual void detachSelectionHandles() {}
    virtual void reattachSelectionHandles() {}

    bool scriptsEnabled() const override { return m_scriptsEnabled; }
    TQREvResult runScriptEvent(const QString &component, const QString &event) override;

protected:
    bool openDefinitionFile(const QString &fileName) override;
    bool readDefinition(QIODevice &stream) override;

private:
    void fixupTable(TDataSet *table);
    void fixupQuery(TDataSet *query);

    TStringList *m_script;
    bool m_scriptsEnabled = true;
    QString m_fileName;
    QPointer<TDataSet> m_lastDataSet;
    QPointer<Component> m_lastDataSource;
    ReportDefinitionFaults m_lastReadFaults;
};
