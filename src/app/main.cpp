#include "config.h"
#include "designerdialogsetup.h"
#include "designerlaunch.h"
#include "interaction/qtuserinteraction.h"
#include "startup.h"

#include "designer/mainwindow/designersetup.h"
#include "platform/steadyheap.h"

#include <QApplication>
#include <QStringList>

int main(int argc, char *argv[])
{
    keepHeapSteady();
    QApplication app(argc, argv);
    QtUserInteraction interaction;
    setUserInteraction(&interaction);
    SetUpDesignerClasses();
    installDesignerDialogs();
    // "quillon FILE" opens that report, so that a file manager can open report files.
    const QStringList arguments = QApplication::arguments();
    InstallDesignerLauncher(arguments.size() > 1 ? arguments.at(1) : QString());
    return RunQuillon(app);
}
