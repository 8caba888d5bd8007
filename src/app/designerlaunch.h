#pragma once

#include <QString>

class TDataModule1;
class TReportDesignerDialog;

// The data module's designer dialog as the program stores it: the database "Tavora" in
// the session "TavoraRepSession", scripts on, the user's rights, undo and backups on,
// and the "Reports" folder for opening and saving.
void ConfigureReportDesignerDialog(TReportDesignerDialog &dialog, const TDataModule1 &module);

// Makes the data module run the designer: on `reportFile` when one is given (the
// program's argument, so that a file manager can open report files), else on a new
// report. `recoveryFolder` empty: the user's data folder.
void InstallDesignerLauncher(const QString &reportFile, const QString &recoveryFolder = QString());
