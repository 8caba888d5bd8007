#pragma once

#include <QList>

class Component;
class TDataSet;
class TDataSource;
class TQRepDesigner;

// The report's datasets as the Datasets dialog lists them, and what happens to the rest
// of the report when one goes.

// The data sources the Datasets dialog lists, in its order: those of the report form,
// then (with UseDataModules) those of every data module, restricted there to the names
// of AvailableDatasetNames when that list is not empty. A source counts when it has a
// dataset and its name does not begin with "__".
QList<TDataSource *> ListedDataSources(const TQRepDesigner &designer);

// Whether the user may change or delete the dataset here: only the report form's own.
bool OwnedByReport(const TQRepDesigner &designer, const TDataSource *source);

// Frees the data source and its dataset (with the dataset's fields) and leaves nothing
// of the report pointing at them: elements lose their dataset, tables that followed it
// as master lose the link and their master fields, queries their master source, lookup
// fields their lookup dataset, and the report its main dataset.
void RemoveDataset(TQRepDesigner &designer, TDataSource *source);
