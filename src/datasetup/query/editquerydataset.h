#pragma once

#include <QString>

class QWidget;
class TDataSet;
class TDataSource;
class TQRepDesigner;
class TWizQuery;

// How the Datasets dialog edits a report query. The user may switch between the query
// dialog (typed SQL) and the SQL wizard any number of times (the wizard's "Edit" button,
// the query dialog's "Query Wizard..."); each switch replaces the dataset component and
// keeps its name, data source, master, filter, parameters, fields and every reference.
// True when the last window was confirmed with OK.

// The query shown by `source` (a typed or a wizard query). False at once for anything
// else.
bool EditQueryDataset(QWidget *parent, const QString &caption, TQRepDesigner &designer, TDataSource *source);

// The same for a query without a data source of its own; `query` follows the switches
// (it then names the new component; for editWizardQuery null when the query ended up
// typed as SQL).
bool editTypedQuery(QWidget *parent, TQRepDesigner &designer, TDataSet *&query,
                    const QString &caption = QString());
bool editWizardQuery(QWidget *parent, TQRepDesigner &designer, TWizQuery *&query);
