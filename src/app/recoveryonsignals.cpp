/*
 * Makes the handler object that, on a termination signal, goes through the top-level widgets and
 * has the designer windows among them write recovery copies. The caller owns it.
 */
#include "recoveryonsignals.h"

#include "designer/mainwindow/reportdesignerform.h"
#include "platform/terminationsignals.h"

#include <QApplication>

std::unique_ptr<TerminationSignals> keepRecoveryCopiesOnTermination()
{
    auto handlers = std::make_unique<TerminationSignals>([](int) {
        for (QWidget *window : QApplication::topLevelWidgets())
            if (auto *designer = qobject_cast<TReportDesignerForm *>(window))
                designer->writeRecoveryCopy();
    });
    if (!handlers->installed())
        return nullptr;
    return handlers;
}
