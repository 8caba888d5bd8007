#include "quillonprogram.h"

#include "datamodule.h"
#include "designerdialogsetup.h"
#include "designerlaunch.h"
#include "programidentity.h"
#include "recoveryonsignals.h"

#include "core/dialogplugins.h"
#include "designer/mainwindow/designerdialogs.h"
#include "designer/mainwindow/reportdesignerdialog.h"
#include "elements/databasesettings.h"
#include "engine/engineclock.h"
#include "interaction/qtuserinteraction.h"
#include "platform/osservices.h"
#include "platform/terminationsignals.h"
#include "reportfile/programclasses.h"
#include "widgets/dialogplacement.h"
#include "widgets/language.h"
#include "widgets/settings/designerinifile.h"

#include <QApplication>
#include <QCoreApplication>
#include <QStyle>
#include <QDir>

#include <memory>

namespace {

// Every hook and service the program installs, back to the state before any program.
void resetProgramServices()
{
    // The dialogs and hooks of the process's own registry, which a test may have filled.
    dialogPlugins().clear();
    setEngineClock({});
    TDataModule1::setDesignerLauncher({});
    SetConfig(nullptr);
    Language::setFileName(QString());
    Language::reset();
}

// The desktop's own style where the platform names one; without it Qt falls back to its
// plain "Windows" look, and Fusion (over the desktop's colours) is the one that looks
// current everywhere. A style the user asked for (-style, QT_STYLE_OVERRIDE) stays.
void chooseStyle(QApplication &app)
{
#ifndef Q_OS_WIN
    if (qEnvironmentVariableIsSet("QT_STYLE_OVERRIDE") || app.arguments().contains(QLatin1String("-style")))
        return;
    if (app.style()->name().compare(QLatin1String("windows"), Qt::CaseInsensitive) == 0)
        QApplication::setStyle(QStringLiteral("Fusion"));
#else
    Q_UNUSED(app);
#endif
}

} // namespace

QuillonProgram::QuillonProgram(const QuillonProgramOptions &options)
{
    resetProgramServices();
    if (options.interaction) {
        m_interaction = options.interaction;
    } else {
        m_ownInteraction = std::make_unique<QtUserInteraction>();
        m_interaction = m_ownInteraction.get();
    }
    m_previousInteraction = setUserInteraction(m_interaction);
    m_previousTitle = UserInteraction::applicationTitle();
    QCoreApplication::setApplicationName(ProgramIdentity::title());
    UserInteraction::setApplicationTitle(ProgramIdentity::title());
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance())) {
        chooseStyle(*app);
        m_dialogPlacement = std::make_unique<DialogPlacement>();
        app->installEventFilter(m_dialogPlacement.get());
    }

    SetExeFolder(QDir::toNativeSeparators(options.programFolder.isEmpty() ? QCoreApplication::applicationDirPath()
                                                                          : options.programFolder));
    m_config.LoadFromIni();
    SetConfig(&m_config);

    registerProgramClasses();
    // Every dialog and hook is reached through the program's one registry.
    m_previousPlugins = setDialogPlugins(&m_plugins);
    fillDesignerDialogs(m_dialogs);
    setDesignerDialogs(&m_dialogs);

    // Windows translate themselves as they are built: the language must be known first.
    // Calculated fields only by the administrator's grant: the program fills no value.
    m_settings.user.allowNewCalcFields = false;
    DesignerIniFile(ExeFolder()).read(m_settings);
    Language::setFileName(m_settings.effectiveLanguageFile());

    InstallDesignerLauncher(*this, options.reportFile, options.recoveryFolder);
    if (options.keepRecoveryOnTermination)
        m_terminationSignals = keepRecoveryCopiesOnTermination();
}

QuillonProgram::~QuillonProgram()
{
    setDialogPlugins(m_previousPlugins);
    resetProgramServices();
    UserInteraction::setApplicationTitle(m_previousTitle);
    setUserInteraction(m_previousInteraction);
}

QString QuillonProgram::programFolder() const
{
    return ExeFolder();
}

int QuillonProgram::run()
{
    // The data module belongs to the run: destroying it records the log-out.
    auto dataModule = std::make_unique<TDataModule1>();
    // Opens the database, logs the user in and runs the designer modally; errors are
    // shown by the module itself.
    dataModule->DataModule1Create();
    dataModule.reset();
    return 0;
}

void QuillonProgram::configure(TReportDesignerDialog &dialog, const TDataModule1 &module) const
{
    configure(static_cast<TReportPrinterDialog &>(dialog));
    dialog.setName(QStringLiteral("ReportDesignerDialog1"));
    quint32 rights = settingBit(AllowSQLEdit) | settingBit(AllowDatasetEdit) | settingBit(AllowBlockEdit)
                     | settingBit(AllowScriptEdit);
    if (m_settings.user.allowNewCalcFields)
        rights |= settingBit(AllowNewCalcFields);
    dialog.setUserSettings(rights);
    // Undo and backups are on: without them the designer has no undo and every save
    // replaces the only copy of a report.
    dialog.setEditorSettings(settingBit(UndoEnabled) | settingBit(SaveBackupFiles) | settingBit(AutoEditAfterInsert)
                             | settingBit(ShowDatafieldListbox) | settingBit(DatafieldsSorted));
    // Reports keep single-quoted names: that is what the embedded database reads, and
    // SQL generated for a server location is quoted for the server when it is made.
    dialog.sqlSettings()->setDelimiterType(TQRDatabaseSettings::delSingleQuotes);
    dialog.setDefaultFileExtension(QStringLiteral(".QR2"));
    dialog.setDefaultFileFilter(QStringLiteral("Reports|*.QR2"));
    // The folder names are used whole: a shortened path would name another folder.
    dialog.setDefaultOpenDir(module.defaultOpenDir());
    dialog.setDefaultSaveDir(module.defaultSaveDir());
    dialog.setTrustedDataLocations({m_config.DataPath});
}

void QuillonProgram::configure(TReportPrinterDialog &dialog) const
{
    dialog.setDefaultDatabaseName(ProgramIdentity::databaseName());
    dialog.setSessionName(ProgramIdentity::sessionName());
    dialog.setScriptsEnabled(true);
    dialog.setPrintIfEmpty(true);
    dialog.setUsePrinterSettings(false);
    dialog.setProgramFolder(ExeFolder());
    // The administrator's [General] choices are the component's settings, which the
    // windows apply last.
    dialog.setProperty("UseDataModules", m_settings.general.useDataModules);
    dialog.setProperty("SaveLoadPrinterSetup", m_settings.general.saveLoadPrinterSetup);
}
