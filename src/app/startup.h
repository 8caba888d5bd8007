#pragma once

class QCoreApplication;

// The start-up sequence: the program folder, "Orvex.Ini", the application title, the data
// module (which runs the designer), then shut-down. Returns the exit code.
int RunQuillon(QCoreApplication &app);
