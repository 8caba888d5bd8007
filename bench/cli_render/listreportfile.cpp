/*
 * Builds the list report in memory from the designer's element classes and writes it out through
 * the loader. A local form owns the components: the loader gets the report, the shared list code
 * adds dataset and bands, and names are filled in before saving.
 */
#include "listreportfile.h"

#include "../fill_render/listreport.h"

#include "core/form.h"
#include "data/datasource.h"
#include "elements/designbands.h"
#include "elements/designquickreport.h"
#include "elements/designtextelements.h"
#include "reportfile/componentnames.h"
#include "reportfile/loader.h"
#include "reportfile/messagecatalogue.h"
#include "reportfile/reportdefinition.h"

namespace ListReportFile {
bool save(const QString &fileName, bool query)
{
    Form form;
    auto *loader = new TQRDLoader(&form);
    loader->setName(QStringLiteral("QRDLoader"));
    MessageCatalogue::fillDefault(*loader->runtimeMessages());
    auto *report = new TDesignQuickReport(&form);
    report->setName(QStringLiteral("QuickReport"));
    loader->setReport(report);
    TDataSet *bookings = BenchList::bookings(&form, QStringLiteral("Tavora"), query);
    auto *source = new TDataSource(&form);
    source->setName(QStringLiteral("bookingsSource"));
    source->setDataSet(bookings);
    // The shared list code creates its elements through these makers, so the saved file holds the
    // designer's classes.
    const BenchList::Makers designed{[](Component *o) { return new TVARazeraBand(o); },
                                     [](Component *o) { return new TVARazeraLabel(o); },
                                     [](Component *o) { return new TVARazeraDBText(o); },
                                     [](Component *o) { return new TVARazeraSysdata(o); }};
    // Has to precede the naming loop, so that the new elements get names too: an unnamed
    // TVARazeraLabel starts from VARazeraLabel.
    BenchList::addBands(&form, report, bookings, designed);
        // References between components are stored by name.
    for (Component *c : form.components())
        if (c->name().isEmpty())
            c->setName(UniqueComponentName(&form, c->className().mid(1), false));
    return SaveReportDefinitionFile(fileName, loader);
}
} // namespace ListReportFile
