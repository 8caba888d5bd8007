/*
 * Previews or prints a report from a short-lived document that copyOf() fills from the design's
 * bytes. Both runs return false when the copy does not load. The preview holds its copy in a
 * nested event loop until the window is gone, while printing composes the pages first and opens
 * the print dialog only when that succeeded.
 */
#include "reportruns.h"

#include "reportdocument.h"

#include "elements/designquickreport.h"
#include "engine/page/pagemodel.h"
#include "engine/preview/previewwindow.h"
#include "engine/preview/reportprinter.h"
#include "platform/userinteraction.h"
#include "reportfile/loader.h"

#include <QEventLoop>
#include <QPrintDialog>
#include <QPrinter>
#include <QPrinterInfo>

namespace ReportRuns {

namespace {

// The three settings are made before loadBytes(), so they already hold while the copy loads. The
// bytes come from the document in memory, not from its file.
bool copyOf(const ReportDocument &document, ReportDocument &copy)
{
    copy.setSessionName(document.loader()->sessionName());
    copy.setDefaultDatabaseName(document.loader()->defaultDatabaseName());
    copy.setScriptsEnabled(document.loader()->scriptsEnabled());
    return copy.loadBytes(document.toBytes(), document.fileName());
}

} // namespace

bool printerAvailable()
{
    return !QPrinterInfo::availablePrinterNames().isEmpty();
}

QString noPrinterText()
{
    return QStringLiteral("No printer is set up on this computer. Use Preview and \"Save as PDF\" there to keep or "
                          "send the report.");
}

bool preview(const ReportDocument &document)
{
    ReportDocument copy;
    if (!copyOf(document, copy))
        return false;
    TDesignQuickReport *report = copy.report();
    return report->preview([&] {
        auto *window = new PreviewWindow;
        window->setObjectName(QStringLiteral("PreviewWindow"));
        window->setAttribute(Qt::WA_DeleteOnClose);
        window->setWindowModality(Qt::ApplicationModal);
        window->setWindowTitle(QStringLiteral("Preview - %1").arg(report->reportTitle()));
        window->resize(900, 1000);
        QEventLoop loop;
        // The window deletes itself on closing, and that ends the loop. Returning earlier would
        // destroy the local copy whose report the window was given.
        QObject::connect(window, &QObject::destroyed, &loop, &QEventLoop::quit);
        window->show();
        window->fillAndShow(report);
        loop.exec();
    });
}

bool print(const ReportDocument &document, QWidget *parent)
{
    if (!printerAvailable()) {
        userInteraction().message(UserInteraction::Kind::Information, noPrinterText());
        return false;
    }
    ReportDocument copy;
    if (!copyOf(document, copy))
        return false;
    PageModel pages;
    if (!copy.report()->printToPages(pages))
        return false;
    QPrinter printer(QPrinter::HighResolution);
    // Done before the dialog opens, so that the user's choices there come after the report's own
    // settings and are not overwritten by them.
    ReportPrinter::applySettings(printer, *copy.report()->printerSettings());
    QPrintDialog dialog(&printer, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    QString error;
    if (!ReportPrinter::print(printer, pages, &error)) {
        userInteraction().showError(error);
        return false;
    }
    return true;
}

} // namespace ReportRuns
