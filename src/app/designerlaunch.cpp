/*
 * Gives the data module a callback that builds, configures and runs the designer dialog. It keeps
 * only a pointer to the program, whose destructor clears the launcher again.
 */
#include "designerlaunch.h"

#include "datamodule.h"
#include "quillonprogram.h"

#include "designer/mainwindow/reportdesignerdialog.h"

#include <QFileInfo>

void InstallDesignerLauncher(const QuillonProgram &program, const QString &reportFile, const QString &recoveryFolder)
{
    // Made absolute now, because the callback runs later, when the current folder may differ.
    const QString file = reportFile.isEmpty() ? QString() : QFileInfo(reportFile).absoluteFilePath();
    const QuillonProgram *owner = &program;
    TDataModule1::setDesignerLauncher([owner, file, recoveryFolder](TDataModule1 &module) {
        TReportDesignerDialog dialog(&module);
        owner->configure(dialog, module);
        dialog.setRecoveryFolder(recoveryFolder);
        dialog.Execute(file, file.isEmpty());
    });
}
