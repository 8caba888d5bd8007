#pragma once

#include "core/component.h"
#include "core/event.h"
#include "engine/printersettings.h"

#include <QString>

#include <memory>

class QIODevice;
class QWidget;
class DesignerReport;
class TBlobField;
class TDataSet;
class TDBISAMQuery;
class TQuickRep;

// Lets a host print or preview a saved report without knowing the designer's windows:
// it holds a report (in an invisible report form), passes its settings and handlers on
// to the report and its loader, and loads a report definition.
class TReportPrinterDialog : public Component
{
    Q_OBJECT
    Q_PROPERTY(QString DefaultDatabaseName READ defaultDatabaseName WRITE setDefaultDatabaseName)
    Q_PROPERTY(bool ShowFilterBeforePrint MEMBER m_showFilterBeforePrint)
    Q_PROPERTY(bool UseDataModules MEMBER m_useDataModules)
    Q_PROPERTY(bool SaveLoadPrinterSetup MEMBER m_saveLoadPrinterSetup)
    Q_PROPERTY(bool ScriptsEnabled MEMBER m_scriptsEnabled)
    Q_PROPERTY(QString SessionName READ sessionName WRITE setSessionName)
    Q_PROPERTY(bool PrintIfEmpty MEMBER m_printIfEmpty)
    Q_PROPERTY(TQRPrinterSettings *PrinterSettings READ printerSettings WRITE setPrinterSettings)
    Q_PROPERTY(bool UsePrinterSettings MEMBER m_usePrinterSettings)
    Q_PROPERTY(bool UseModalPreview MEMBER m_useModalPreview)
    Q_PROPERTY(QString Version READ version WRITE setVersion)

public:
    explicit TReportPrinterDialog(Component *owner = nullptr);
    ~TReportPrinterDialog() override;

    Event<void(QObject *sender, bool &moreData)> OnNeedData;
    Event<void(QObject *band, bool &printBand)> BandBeforePrint;
    Event<void(QObject *form, Component *loader)> AfterReportLoaded;
    Event<void(QObject *form, Component *loader)> AfterReportFormCreated;
    Event<void(TQuickRep *report, bool &printReport)> BeforePrint;
    Event<void(QIODevice *stream)> OnLoadReport;
    Event<void(TDBISAMQuery *query, bool &cancel)> BeforeGetQueryParams;
    Event<void(TDataSet *dataSet)> BeforeOpenDataset;
    Event<void(TDataSet *dataSet)> OnCalcFields;

    QString defaultDatabaseName() const { return m_defaultDatabaseName; }
    void setDefaultDatabaseName(const QString &name) { m_defaultDatabaseName = name; }
    QString sessionName() const { return m_sessionName; }
    void setSessionName(const QString &name) { m_sessionName = name; }
    bool useDataModules() const { return m_useDataModules; }
    bool saveLoadPrinterSetup() const { return m_saveLoadPrinterSetup; }
    bool scriptsEnabled() const { return m_scriptsEnabled; }
    void setScriptsEnabled(bool on) { m_scriptsEnabled = on; }
    bool printIfEmpty() const { return m_printIfEmpty; }
    void setPrintIfEmpty(bool on) { m_printIfEmpty = on; }
    bool usePrinterSettings() const { return m_usePrinterSettings; }
    void setUsePrinterSettings(bool on) { m_usePrinterSettings = on; }
    TQRPrinterSettings *printerSettings() const { return m_printerSettings; }
    void setPrinterSettings(TQRPrinterSettings *settings);   // copies
    QString version() const { return QStringLiteral("1.22"); }
    void setVersion(const QString &) {}

    // The folder whose "VARAZERA.INI" and language file the windows read; empty: the
    // folder of the program file.
    void setProgramFolder(const QString &folder) { m_programFolder = folder; }

    // The report the last created form holds (valid while that form exists).
    DesignerReport *Loader() const { return m_document; }

    virtual void CreateReportForm();
    // Each loads into the current form (made when there is none); true when loaded.
    virtual bool LoadReport(const QString &fileName);
    virtual bool LoadReportFromStream(QIODevice &stream);
    // From a blob field holding a report definition (a report stored in a table).
    virtual bool LoadReportFromBlob(TBlobField *field);
    virtual void ApplySettings();

    // Preview and print of the loaded report.
    bool Preview();
    bool Print(QWidget *parent = nullptr);

protected:
    // Shared by the loads: printer settings, then AfterReportLoaded on success.
    bool afterLoad(bool loaded);
    DesignerReport *m_document = nullptr;
    QObject *m_form = nullptr;
    QString m_programFolder;

private:
    std::unique_ptr<DesignerReport> m_printDocument;
    QString m_defaultDatabaseName;
    QString m_sessionName;
    bool m_showFilterBeforePrint = false;
    bool m_useDataModules = false;
    bool m_saveLoadPrinterSetup = false;
    bool m_scriptsEnabled = true;
    bool m_printIfEmpty = true;
    bool m_usePrinterSettings = false;
    bool m_useModalPreview = false;
    TQRPrinterSettings *m_printerSettings;
};
