/*
 * Gives a host's settings and event handlers to a report designer window and runs that window
 * modally. PrepareDesignerForm makes the window through CreateDesignerForm, which calls
 * ApplySettings once the document exists, then opens a file or arranges for a new report; Execute
 * adds the showing, the waiting and the clean-up. The document belongs to the window, so
 * m_document and m_form must not be used after the window is deleted. With no window yet, the
 * values simply wait in the members until one is made.
 */
#include "reportdesignerdialog.h"

#include "reportdesignerform.h"
#include "designerreport.h"

#include "designer/engine/qrepdesigner.h"

#include "elements/databasesettings.h"
#include "elements/designquickreport.h"
#include "engine/printersettings.h"
#include "reportfile/loader.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QEventLoop>

// The bits set here are what a host starts with: user settings 1 + 2 + 32 + 64 = 99 and editor
// settings 4 + 8 + 16 = 28. UndoEnabled and SaveBackupFiles are not among them, so ApplySettings
// turns both off unless the host sets their bits.
TReportDesignerDialog::TReportDesignerDialog(Component *owner)
    : TReportPrinterDialog(owner),
      m_userSettings(settingBit(AllowSQLEdit) | settingBit(AllowDatasetEdit) | settingBit(AllowBlockEdit)
                     | settingBit(AllowScriptEdit)),
      m_editorSettings(settingBit(AutoEditAfterInsert) | settingBit(ShowDatafieldListbox) | settingBit(DatafieldsSorted)),
      m_sqlSettings(new TQRDatabaseSettings(this))
{
    m_sqlSettings->setDelimiterType(TQRDatabaseSettings::delSingleQuotes);
}

TReportDesignerDialog::~TReportDesignerDialog()
{
    // The handlers that ApplySettings installs capture this dialog, so the window goes while the
    // members they use still exist. After Execute the QPointer is already null and the delete does
    // nothing.
    delete m_designerForm;
}

void TReportDesignerDialog::setSqlSettings(TQRDatabaseSettings *settings)
{
    if (settings)
        m_sqlSettings->assign(settings);
}

void TReportDesignerDialog::CreateDesignerForm(QWidget *parent)
{
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const QString folder = m_programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_programFolder;
    delete m_designerForm;
    m_designerForm = new TReportDesignerForm(folder, m_recoveryFolder, parent);
    // Closing only hides the window; Execute or the destructor deletes it, so Form() stays usable
    // until then.
    m_designerForm->setAttribute(Qt::WA_DeleteOnClose, false);
    m_document = m_designerForm->document();
    m_form = m_designerForm;
    if (!m_defaultFileExtension.isEmpty()) {
        QString extension = m_defaultFileExtension;
        // Both spellings end up with one leading dot: "*.QR2" loses its star and "QR2" gains a
        // dot, each giving ".QR2". The cut to 11 leaves at most ten characters after the dot.
        if (extension.startsWith(u'*'))
            extension = extension.mid(1, 10);
        if (!extension.startsWith(u'.'))
            extension.prepend(u'.');
        m_designerForm->setFileExtension(extension.left(11));
        if (!m_defaultFileFilter.isEmpty())
            m_designerForm->setFileFilter(m_defaultFileFilter);
    }
    ApplySettings();
    QApplication::restoreOverrideCursor();
    AfterReportFormCreated(m_form, m_document->loader());
    m_designerForm->setDatasetsAllowed(hasUserSetting(AllowDatasetEdit));
}

void TReportDesignerDialog::ApplySettings()
{
    TReportPrinterDialog::ApplySettings();
    if (!m_designerForm)
        return;
    const QString programFolder = m_programFolder.isEmpty() ? QCoreApplication::applicationDirPath() : m_programFolder;
    // The host's settings go to the engine after the window read its ini file, so they win.
    TQRepDesigner *engine = m_document->designer();
    // The host's handlers pass on only when set, so the engine's own survive.
    if (OnNewReport.handler())
        engine->OnNewReport.setHandler([this](Component *form, TQRepDesigner *designer, bool &showExpert,
                                              TDataSet *&dataset) { OnNewReport(form, designer, showExpert, dataset); });
    if (AfterReportComponentCreated.handler())
        engine->AfterReportComponentCreated.setHandler([this](Component *created) { AfterReportComponentCreated(created); });
    if (OnSaveReport.handler())
        engine->OnSaveReport.setHandler([this](QIODevice *stream) { OnSaveReport(stream); });
    if (OnEditQuery.handler())
        engine->OnEditQuery.setHandler([this](TDBISAMQuery *query, bool &cancel) { OnEditQuery(query, cancel); });
    if (OnShowDatafield.handler())
        engine->OnShowDatafield.setHandler([this](TField *field, bool &show) { OnShowDatafield(field, show); });
    engine->setAllowSQLEdit(hasUserSetting(AllowSQLEdit));
    engine->setQueriesOnlyInExpert(hasUserSetting(QueriesOnlyInExpert));
    engine->setQueriesOnlyInDBSetup(hasUserSetting(QueriesOnlyInDBSetup));
    engine->setAllowNewCalcFields(hasUserSetting(AllowNewCalcFields));
    engine->setAllowBlockEdit(hasUserSetting(AllowBlockEdit));
    engine->setScriptEditByUser(hasUserSetting(AllowScriptEdit));
    engine->setAutoEditAfterInsert(hasEditorSetting(AutoEditAfterInsert));
    engine->setDatafieldsSorted(hasEditorSetting(DatafieldsSorted));
    engine->setSQLSettings(m_sqlSettings);
    engine->setDefaultDatabaseOnly(m_defaultDatabaseOnly);
    engine->SetFieldDisplayLabels(&m_fieldDisplayLabels);
    engine->SetIndexDisplayLabels(&m_indexDisplayLabels);
    engine->SetAvailableDatasetNames(&m_availableDatasetNames);
    engine->SetAvailableDatabaseNames(&m_availableDatabaseNames);
    engine->SetAvailableTableNames(&m_availableTableNames);
    m_document->setTrustedDataLocations(m_trustedDataLocations);
    if (!m_helpFile.isEmpty())
        m_designerForm->setHelpFile(m_helpFile);
    m_designerForm->setUndoEnabled(hasEditorSetting(UndoEnabled));
    m_designerForm->setSaveFolder(m_defaultSaveDir.isEmpty() ? programFolder : m_defaultSaveDir);
    m_designerForm->setOpenFolder(m_defaultOpenDir.isEmpty() ? programFolder : m_defaultOpenDir);
    m_designerForm->setShowDatafieldListbox(hasEditorSetting(ShowDatafieldListbox));
    // Read, changed and set back as a whole, so that the backup extension taken from the ini file
    // survives and only the on/off switch comes from the host.
    ReportBackupRule backup = m_document->backupRule();
    backup.saveBackupFiles = hasEditorSetting(SaveBackupFiles);
    m_document->setBackupRule(backup);
}

void TReportDesignerDialog::PrepareDesignerForm(const QString &fileName, bool startWithNewReport)
{
    CreateDesignerForm();
    if (!fileName.isEmpty() && m_designerForm->openReportFile(fileName))
        startWithNewReport = false;
    // Done after the file is opened, so that loading cannot replace the host's printer settings.
    if (usePrinterSettings())
        m_document->report()->printerSettings()->assign(printerSettings());
    // With the flag set, the window makes the new report itself when it is first shown. Otherwise
    // the host's OnNewReport is raised here, also after a file was opened. A file that does not
    // open leaves the caller's choice in force.
    if (startWithNewReport)
        m_designerForm->setStartWithNewReport(true);
    else
        DoNewReport();
}

void TReportDesignerDialog::DoNewReport()
{
    bool showExpert = false;
    TDataSet *dataset = nullptr;
    OnNewReport(m_form, m_document->loader(), showExpert, dataset);
}

bool TReportDesignerDialog::Execute(const QString &fileName, bool startWithNewReport)
{
    PrepareDesignerForm(fileName, startWithNewReport);
    QEventLoop loop;
    // The window emits closed only for a close it accepted, so a close the user cancels leaves
    // this loop running.
    QObject::connect(m_designerForm, &TReportDesignerForm::closed, &loop, &QEventLoop::quit);
    m_designerForm->setWindowModality(Qt::ApplicationModal);
    m_designerForm->showMaximized();
    loop.exec();
    delete m_designerForm;
    // The document was a child of the window just deleted, so both pointers would dangle.
    m_document = nullptr;
    m_form = nullptr;
    return true;
}
