/*
 * Chooses which data sources the dataset list shows, and takes one out of the report. Listing
 * passes the components of the report form, then of the open data modules, through the same
 * filter. Removal works from the outside in: the form's components and the report let go first,
 * then the source is detached, and only then are the dataset and the source freed, so nothing is
 * left to follow a dead pointer.
 */
#include "reportdatasets.h"

#include "designer/engine/qrepdesigner.h"

#include "core/form.h"
#include "core/propertyaccess.h"
#include "core/stringlist.h"
#include "data/datasource.h"
#include "data/field.h"
#include "data/query.h"
#include "data/table.h"
#include "elements/designquickreport.h"
#include "reportfile/datasetcreation.h"

namespace {

// A null source is accepted, because appendSources passes on the failed casts of all other
// components.
bool counts(const TDataSource *source)
{
    return source && source->dataSet() && !source->name().startsWith(QLatin1String("__"));
}

void appendSources(const Component *container, const TStringList *allowedNames, QList<TDataSource *> &list)
{
    for (Component *c : container->components()) {
        auto *source = qobject_cast<TDataSource *>(c);
        if (!counts(source))
            continue;
        // The allowed names are compared with the dataset's name, not the source's; a null or
        // empty list lets everything through.
        if (allowedNames && !allowedNames->isEmpty() && allowedNames->indexOf(source->dataSet()->name()) < 0)
            continue;
        list.append(source);
    }
}

// Every component that refers to the dataset or its source lets go of it.
void dropReferences(Component *form, TDataSource *source, TDataSet *dataset)
{
    for (Component *c : form->components()) {
        if (c == source || c == dataset)
            continue;
        if (auto *table = qobject_cast<TDBISAMTable *>(c); table && table->masterSource() == source) {
            // The master fields go with the link, since they name fields of a master that is about
            // to disappear.
            table->setMasterSource(nullptr);
            table->setMasterFields(QString());
        } else if (auto *query = qobject_cast<TDBISAMQuery *>(c); query && query->dataSource() == source) {
            query->setDataSource(nullptr);
        } else if (auto *field = qobject_cast<TField *>(c); field && field->lookupDataSet() == dataset) {
            field->setLookupDataSet(nullptr);
        } else if (HasProperty(c, QStringLiteral("DataSet")) &&
                   GetObjectProperty(c, QStringLiteral("DataSet")) == dataset) {
            SetObjectProperty(c, QStringLiteral("DataSet"), nullptr);
        }
    }
}

} // namespace

QList<TDataSource *> ListedDataSources(const TQRepDesigner &designer)
{
    QList<TDataSource *> list;
    if (designer.owner())
        appendSources(designer.owner(), nullptr, list);
    if (designer.useDataModules())
        for (Form *module : Form::openForms(Form::Kind::DataModule))
            if (module != designer.owner())
                appendSources(module, designer.availableDatasetNames(), list);
    return list;
}

bool OwnedByReport(const TQRepDesigner &designer, const TDataSource *source)
{
    return source && designer.owner() && source->owner() == designer.owner();
}

void RemoveDataset(TQRepDesigner &designer, TDataSource *source)
{
    if (!source)
        return;
    TDataSet *dataset = source->dataSet();
    if (Component *form = designer.owner())
        dropReferences(form, source, dataset);
    if (designer.report() && dataset && designer.report()->dataSet() == dataset)
        designer.report()->setDataSet(nullptr);
    // Detached first, so the source no longer points at the dataset while that is being freed.
    source->setDataSet(nullptr);
    FreeDatasetWithFields(dataset);
    delete source;
}
