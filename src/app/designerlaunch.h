#pragma once

#include <QString>

class QuillonProgram;

// Makes the data module run the designer dialog as `program` configures it: on
// `reportFile` when one is given (the program's argument, so that a file manager can open
// report files), else on a new report. `recoveryFolder` empty: the user's data folder.
void InstallDesignerLauncher(const QuillonProgram &program, const QString &reportFile,
                             const QString &recoveryFolder = QString());
