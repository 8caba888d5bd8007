#include "quillonprogram.h"

#include "platform/steadyheap.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char *argv[])
{
    keepHeapSteady();
    QApplication app(argc, argv);
    QuillonProgramOptions options;
    // "quillon FILE" opens that report, so that a file manager can open report files.
    const QStringList arguments = QApplication::arguments();
    if (arguments.size() > 1)
        options.reportFile = arguments.at(1);
    QuillonProgram program(options);
    // The designer runs modally inside the data module; no message loop of our own.
    return program.run();
}
