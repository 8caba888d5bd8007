/*
 * Gives a report designer dialog the program's fixed settings and supplies the data module with a
 * launcher for it. Each launch builds a fresh dialog on the stack, configures it from the module's
 * folders and the current configuration, and then executes it. The launcher has to be installed
 * before the data module starts the designer, which is why main calls it ahead of RunQuillon.
 */
#include "designerlaunch.h"

#include "config.h"
#include "datamodule.h"

#include "designer/mainwindow/reportdesignerdialog.h"
#include "elements/databasesettings.h"
#include "engine/printersettings.h"

#include <QFileInfo>

void ConfigureReportDesignerDialog(TReportDesignerDialog &dialog, const TDataModule1 &module)
{
    dialog.setName(QStringLiteral("ReportDesignerDialog1"));
    dialog.setDefaultDatabaseName(QStringLiteral("Tavora"));
    dialog.setSessionName(QStringLiteral("TavoraRepSession"));
    dialog.setScriptsEnabled(true);
    dialog.setPrintIfEmpty(true);
    dialog.setUsePrinterSettings(false);
    dialog.setUserSettings(settingBit(AllowSQLEdit) | settingBit(AllowDatasetEdit) | settingBit(AllowBlockEdit)
                           | settingBit(AllowScriptEdit));
    // Undo and backups are on: without them the designer has no undo and every save
    // replaces the only copy of a report.
    dialog.setEditorSettings(settingBit(UndoEnabled) | settingBit(SaveBackupFiles) | settingBit(AutoEditAfterInsert)
                             | settingBit(ShowDatafieldListbox) | settingBit(DatafieldsSorted));
    dialog.sqlSettings()->setDelimiterType(TQRDatabaseSettings::delSingleQuotes);
    dialog.setDefaultFileExtension(QStringLiteral(".QR2"));
    dialog.setDefaultFileFilter(QStringLiteral("Reports|*.QR2"));
    // The folder names are used whole: a shortened path would name another folder.
    dialog.setDefaultOpenDir(module.defaultOpenDir());
    dialog.setDefaultSaveDir(module.defaultSaveDir());
    dialog.setProgramFolder(ExeFolder());
    // Config() can be null, as it is once RunQuillon has cleared it; the dialog then keeps the
    // locations it already has.
    if (Config())
        dialog.setTrustedDataLocations({Config()->DataPath});
}

void InstallDesignerLauncher(const QString &reportFile, const QString &recoveryFolder)
{
    // Resolved now, so a later change of the working directory cannot make a relative name mean
    // another file. An empty name stays empty, because the launcher tests for that.
    const QString file = reportFile.isEmpty() ? QString() : QFileInfo(reportFile).absoluteFilePath();
    TDataModule1::setDesignerLauncher([file, recoveryFolder](TDataModule1 &module) {
        TReportDesignerDialog dialog(&module);
        ConfigureReportDesignerDialog(dialog, module);
        dialog.setRecoveryFolder(recoveryFolder);
        dialog.Execute(file, file.isEmpty());
    });
}
