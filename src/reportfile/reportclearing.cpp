/*
 * Empties a form of its report and copies printer choices between two settings objects. Clearing
 * first cuts the links between bands, then frees bands and elements, and on request the data
 * sources with their datasets. Both deleting loops search the form's components again after each
 * deletion, so they hold no iterator into a list that deleting changes.
 */
#include "reportclearing.h"

#include "datasetcreation.h"

#include "core/component.h"
#include "core/propertyaccess.h"
#include "data/datasource.h"
#include "data/query.h"
#include "data/table.h"
#include "engine/printersettings.h"

namespace {

Component *firstBandOrElement(const Component *form)
{
    for (Component *c : form->components())
        if (HasProperty(c, QStringLiteral("BlockDelete")))
            return c;
    return nullptr;
}

// Scanning from the last component: the first data source of the report that shows a
// table or a query.
TDataSource *lastReportDataSource(const Component *form)
{
    const QList<Component *> &all = form->components();
    for (auto it = all.crbegin(); it != all.crend(); ++it) {
        auto *source = qobject_cast<TDataSource *>(*it);
        if (!source || source->name().startsWith(QStringLiteral("__")))
            continue;
        TDataSet *dataset = source->dataSet();
        // A source without a dataset fails both casts and is passed over, so it stays on the form.
        if (qobject_cast<TDBISAMTable *>(dataset) || qobject_cast<TDBISAMQuery *>(dataset))
            return source;
    }
    return nullptr;
}

} // namespace

void ClearReport(Component *form, bool withDatasets)
{
    if (!form)
        return;
    // The links are cut on all components before the first deletion, so that none still refers to
    // a band already freed.
    for (Component *c : form->components()) {
        SetObjectProperty(c, QStringLiteral("ParentBand"), nullptr);
        SetObjectProperty(c, QStringLiteral("FooterBand"), nullptr);
    }
    while (Component *c = firstBandOrElement(form))
        delete c;
    if (!withDatasets)
        return;
    while (TDataSource *source = lastReportDataSource(form)) {
        // The dataset is fetched before its source is deleted, as only the source leads to it
        // here.
        TDataSet *dataset = source->dataSet();
        delete source;
        FreeDatasetWithFields(dataset);
    }
}

// Copies value by value into the existing target; the source is left unchanged.
void CopyPrinterSettings(const TQRPrinterSettings &source, TQRPrinterSettings &target)
{
    target.setPrinterIndex(source.printerIndex());
    target.setPrinterName(source.printerName());
    target.setCopies(source.copies());
    target.setDuplex(source.duplex());
    target.setFirstPage(source.firstPage());
    target.setLastPage(source.lastPage());
    target.setOutputBin(source.outputBin());
    target.setOrientation(source.orientation());
    target.setPaperSize(source.paperSize());
    target.setTitle(source.title());
}
