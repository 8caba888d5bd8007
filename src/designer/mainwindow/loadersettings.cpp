/*
 * Copies the stored settings first into the loader, then into the report's printer settings and
 * last into its page. Apart from the printer name and the custom paper measures, the values are
 * set unconditionally and replace what the report had.
 */
#include "loadersettings.h"

#include "engine/printersettings.h"
#include "engine/quickrep.h"
#include "engine/reportpage.h"
#include "reportfile/loader.h"
#include "widgets/settings/designersettings.h"

#include <QPrinterInfo>

void applyLoaderSettings(const DesignerSettings &settings, TQRDLoader &loader, TQuickRep &report)
{
    loader.setSaveLoadPrinterSetup(settings.general.saveLoadPrinterSetup);
    loader.setUseDataModules(settings.general.useDataModules);

    const DesignerSettings::Printer &printer = settings.printer;
    TQRPrinterSettings *target = report.printerSettings();
    if (!printer.printerName.isEmpty()) {
        // The report takes a printer by index, so the name is looked up in the system's list,
        // ignoring case; the first match is used.
        const QStringList names = QPrinterInfo::availablePrinterNames();
        for (int i = 0; i < names.size(); ++i) {
            if (names[i].compare(printer.printerName, Qt::CaseInsensitive) == 0) {
                target->setPrinterIndex(i);
                break;
            }
        }
    }
    target->setDuplex(printer.duplex);
    target->setCopies(printer.copies);
    target->setOutputBin(printer.bin);
    TQRPage *page = report.page();
    page->setOrientation(printer.orientation);
    page->setPaperSize(printer.paperSize);
    // Stored measures count only for custom paper, and the length is used only when there is a
    // width as well.
    if (printer.paperSize == QR::Custom && printer.customPaperWidth) {
        page->setWidth(*printer.customPaperWidth);
        if (printer.customPaperLength)
            page->setLength(*printer.customPaperLength);
    }
}
