/*
 * Lets a host load a saved report and then preview or print it without a designer window. The
 * first load makes the report, which takes the ini values first and this component's settings and
 * handlers after them. Loads from a file, a stream or a blob field all end alike: ApplySettings
 * runs again, then afterLoad, whose result the caller gets. Preview and Print pass the report's
 * designer to DesignerPrinting and return false while there is no report.
 */
#include "reportprinterdialog.h"

#include "designerprinting.h"
#include "designerreport.h"
#include "loadersettings.h"

#include "designer/engine/qrepdesigner.h"
#include "elements/designquickreport.h"
#include "engine/printersettings.h"
#include "engine/bands.h"
#include "reportfile/loader.h"

#include "widgets/language.h"
#include "widgets/settings/designerinifile.h"

#include <QBuffer>
#include <QCoreApplication>

TReportPrinterDialog::TReportPrinterDialog(Component *owner)
    : Component(owner), m_printerSettings(new TQRPrinterSettings(this))
{
}

TReportPrinterDialog::~TReportPrinterDialog() = default;

// Copies into the existing object, so a pointer obtained from printerSettings() stays valid; null
// leaves the settings unchanged.
void TReportPrinterDialog::setPrinterSettings(TQRPrinterSettings *settings)
{
    if (settings)
        m_printerSettings->assign(settings);
}

// A second call replaces the report and destroys the previous one, so pointers from Loader() must
// be fetched again. An override has to set m_document, because the loads use it straight
// afterwards without another check.
void TReportPrinterDialog::CreateReportForm()
{
    m_printDocument = std::make_unique<DesignerReport>();
    m_document = m_printDocument.get();
    m_form = m_document;
    // The print window reads the designer ini's [General] and [Printer] as it is made;
    // the component's own settings follow and win.
    DesignerSettings settings;
    DesignerIniFile(m_programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_programFolder).read(settings);
    Language::setFileName(settings.effectiveLanguageFile());
    applyLanguageToForm(m_document, QStringLiteral("RepFormDB"), {m_document->designer()});
    applyLoaderSettings(settings, *m_document->loader(), *m_document->report());
    ApplySettings();
    AfterReportFormCreated(m_form, m_document->loader());
}

// Does nothing until a report exists. The lambdas look up this component's event when they run, so
// replacing a handler that was already passed on takes effect at once, while one set for the first
// time waits for the next call. The plain settings below are written on each call, defaults
// included.
void TReportPrinterDialog::ApplySettings()
{
    if (!m_document)
        return;
    TQRDLoader *loader = m_document->loader();
    TDesignQuickReport *report = m_document->report();
    // Handlers pass on only when set, so handlers the form already has survive.
    if (OnNeedData.handler())
        report->OnNeedData.setHandler([this](TQuickRep *sender, bool &more) { OnNeedData(sender, more); });
    if (BeforePrint.handler())
        report->BeforePrint.setHandler([this](TQuickRep *sender, bool &print) { BeforePrint(sender, print); });
    if (OnCalcFields.handler())
        loader->OnCalcFields.setHandler([this](TDataSet *d) { OnCalcFields(d); });
    if (BeforeOpenDataset.handler())
        loader->BeforeOpenDataset.setHandler([this](TDataSet *d) { BeforeOpenDataset(d); });
    if (BeforeGetQueryParams.handler())
        loader->BeforeGetQueryParams.setHandler([this](TDBISAMQuery *q, bool &cancel) { BeforeGetQueryParams(q, cancel); });
    if (OnLoadReport.handler())
        loader->OnLoadReport.setHandler([this](QIODevice *s) { OnLoadReport(s); });
    // The loader's own band event, asked after the band's print rules: the band scripts
    // run from the bands' BeforePrint, which this leaves alone.
    if (BandBeforePrint.handler())
        loader->BandBeforePrint.setHandler([this](TQRCustomBand *band, bool &print) { BandBeforePrint(band, print); });
    report->setPrintIfEmpty(m_printIfEmpty);
    loader->setUseDataModules(m_useDataModules);
    loader->setSaveLoadPrinterSetup(m_saveLoadPrinterSetup);
    m_document->setSessionName(m_sessionName);
    m_document->setDefaultDatabaseName(m_defaultDatabaseName);
    m_document->setScriptsEnabled(m_scriptsEnabled);
}

// The printer settings are assigned even after a failed load, and before AfterReportLoaded, so a
// host's handler sees them and can still change them.
bool TReportPrinterDialog::afterLoad(bool loaded)
{
    if (m_usePrinterSettings)
        m_document->report()->printerSettings()->assign(m_printerSettings);
    if (loaded)
        AfterReportLoaded(m_form, m_document->loader());
    return loaded;
}

bool TReportPrinterDialog::LoadReport(const QString &fileName)
{
    if (!m_document)
        CreateReportForm();
    const bool loaded = m_document->load(fileName);
    // The loaded report has a loader of its own: the settings go to it as well.
    ApplySettings();
    return afterLoad(loaded);
}

bool TReportPrinterDialog::LoadReportFromStream(QIODevice &stream)
{
    if (!m_document)
        CreateReportForm();
    const bool loaded = m_document->loadBytes(stream.readAll(), QString());
    ApplySettings();
    return afterLoad(loaded);
}

// A null field counts as a failed load, yet the report is still made and its settings applied.
bool TReportPrinterDialog::LoadReportFromBlob(TBlobField *field)
{
    if (!m_document)
        CreateReportForm();
    const bool loaded = field && m_document->designer()->LoadFromBlobField(field);
    ApplySettings();
    return afterLoad(loaded);
}

bool TReportPrinterDialog::Preview()
{
    return m_document && DesignerPrinting::preview(m_document->designer(), nullptr, m_useModalPreview, m_programFolder);
}

bool TReportPrinterDialog::Print(QWidget *parent)
{
    return m_document && DesignerPrinting::print(m_document->designer(), parent);
}
