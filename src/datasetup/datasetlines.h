#pragma once

#include <QString>

class LoaderInterface;
class TDataSet;

// The texts the data setup dialogs show for a dataset and its fields, without widgets.

// Where a database name points, as a list line shows it: ":Name:" for a database of the
// session (looked up there first, so a name is never mistaken for a folder by its
// characters), otherwise the folder with a separator at its end, or a server URL
// without its password.
QString DatabaseLocationText(const LoaderInterface &loader, const QString &databaseName);

// The Datasets dialog's line for a dataset: a table as its name in 20 columns, three
// blanks, the location and the table name; a query as its name in at least 20 columns
// and "   SQL Query "; " (closed)" after either when it is not open; anything else by
// its name.
QString DatasetListLine(const LoaderInterface &loader, const TDataSet *dataset);

// ";"-separated field names to the dataset's display labels and back. A part that is no
// field (or no label) stays as it is; the result has no trailing ";".
QString FieldNamesToLabels(const TDataSet *dataset, const QString &names);
QString FieldLabelsToNames(const TDataSet *dataset, const QString &labels);
