/*
 * Brings the user's printer choice and the preview window together with ReportRun, which does the
 * actual run. Printing passes one QPrinter through choosePrinter, where the report's settings and
 * then the dialog fill it, and on to the run. The preview needs no printer and can hold its caller
 * in a local event loop.
 */
#include "designerprinting.h"

#include "previewplace.h"

#include "designer/engine/qrepdesigner.h"
#include "designer/surface/reportrun.h"
#include "elements/designquickreport.h"
#include "engine/preview/previewwindow.h"
#include "engine/preview/reportprinter.h"
#include "engine/printersettings.h"
#include "platform/userinteraction.h"

#include <QEventLoop>
#include <QPointer>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace DesignerPrinting {

bool choosePrinter(QPrinter &printer, const TQRPrinterSettings &settings, QWidget *parent, bool setupOnly)
{
    if (QPrinterInfo::availablePrinterNames().isEmpty()) {
        userInteraction().message(UserInteraction::Kind::Information,
                                  QStringLiteral("No printer is set up on this computer. Open the preview and use "
                                                 "\"Save as PDF\" there to keep or send the report."));
        return false;
    }
    // Must precede the dialog, which opens with the printer's current state and writes the
    // accepted choice back into the same object.
    ReportPrinter::applySettings(printer, settings);
    QPrintDialog dialog(&printer, parent);
    if (setupOnly)
        dialog.setOption(QAbstractPrintDialog::PrintToFile, false);
    return dialog.exec() == QDialog::Accepted;
}

bool preview(TQRepDesigner *designer, QWidget *parent, bool modal, const QString &programFolder)
{
    const auto place = [parent, programFolder](QWidget *window) {
        PreviewPlace::restoreAndKeep(window, parent, programFolder);
    };
    // The QPointer turns null if the window is deleted, so the checks below never use a dangling
    // pointer.
    QPointer<PreviewWindow> window = designer ? ReportRun::preview(designer, parent, place) : nullptr;
    if (!window)
        return false;
    if (modal && window) {
        QEventLoop loop;
        // The loop waits for the window's destruction, not for its closing; a window that was
        // merely hidden would keep the caller waiting.
        QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        loop.exec();
    }
    return true;
}

bool print(TQRepDesigner *designer, QWidget *parent)
{
    if (!designer || !designer->report())
        return false;
    QPrinter printer;
    if (!choosePrinter(printer, *designer->report()->printerSettings(), parent, false))
        return false;
    return ReportRun::print(designer, printer);
}

} // namespace DesignerPrinting
