#pragma once

#include <QString>

class LoaderInterface;
class TDataSet;
class TDataSource;
class TDBISAMSession;
class TDBISAMTable;
class TQRDWQuery;
class TStringList;
class TWizQuery;

// The report's datasets as the loader, the designer and the data setup dialogs create
// them: owned by the loader's report form, in the loader's session, named by the
// standard stems when no usable name is given.

// The data source among the dataset owner's components that shows this dataset; null
// when there is none (or the dataset has no owner).
TDataSource *FindDataSourceOf(const TDataSet *dataset);

// The session the loader names; the default session when the name is empty or unknown.
TDBISAMSession *LoaderSession(const LoaderInterface &loader);

// A table of `databaseName` (the loader's current database when empty). An empty or
// refused component name gives the catalogue's "DefaultTableName" text numbered
// ("Table1"). When `open` is set, fields with display labels are made and the table is
// opened; when that fails, the "Error opening database" text with the table name is
// shown, the table and its fields are freed and null is returned.
TDBISAMTable *CreateTableDataset(const LoaderInterface &loader, const QString &componentName,
                                 const QString &databaseName, bool open, const QString &tableName);

// A typed query, not opened, RequestLive off; named "Query" with the first free number
// when the name is empty or refused.
TQRDWQuery *CreateQueryDataset(const LoaderInterface &loader, const QString &componentName,
                               const QString &databaseName);

// A wizard query as CreateQueryDataset makes it; its delimiters are copied from the
// loader's SQL settings when it has them.
TWizQuery *CreateWizardQuery(const LoaderInterface &loader, const QString &componentName,
                             const QString &databaseName);

// Every field definition of the dataset gets its field (made, owned by the dataset's
// owner, when the dataset is closed and has none). With labels, a field's DisplayLabel
// becomes the value for its name, or for a table the value for "\"Table\".FieldName";
// no value or an empty one leaves the label. Works on the definitions the dataset has
// already read; never raises.
void ApplyFieldDisplayLabels(TDataSet &dataset, const TStringList *labels);

// Frees the dataset together with the persistent fields bound to it (the data layer's
// datasets leave those to their owner).
void FreeDatasetWithFields(TDataSet *dataset);
