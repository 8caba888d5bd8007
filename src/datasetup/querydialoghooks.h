#pragma once

#include <QString>

#include <functional>

class QWidget;
class TDataSource;
class TDBOpenForm;
class TQRepDesigner;

// What the Datasets dialog hands to a query dialog. The data source's DataSet is the
// query (a typed query or a wizard query, already created and owned by the report form
// for a new one). The dialog may replace that dataset by one of the other kind; it then
// points `source` at the replacement (keeping the component name), and the Datasets
// dialog reads the dataset from the source again afterwards.
struct QueryDialogRequest
{
    QWidget *parent = nullptr;              // the Datasets dialog
    TQRepDesigner *designer = nullptr;
    TDataSource *source = nullptr;
    QString caption;                        // the window title ("Query", a list line, or empty)
    TDBOpenForm *tableChooser = nullptr;    // the Datasets dialog's open-table dialog, for "..."
};

// The query dialogs, as the Datasets dialog opens them. Each returns true when the user
// confirmed. For a new query that was not confirmed the Datasets dialog frees the query
// and its data source itself. An unset hook means the query dialogs are not available:
// the buttons stay and say so.
struct QueryDialogHooks
{
    std::function<bool(const QueryDialogRequest &request)> newTypedQuery;
    std::function<bool(const QueryDialogRequest &request)> editTypedQuery;
    std::function<bool(const QueryDialogRequest &request)> newWizardQuery;
    std::function<bool(const QueryDialogRequest &request)> editWizardQuery;
};

// The program's one set of hooks: the query dialogs' library installs its functions at
// start-up (and a test may install its own); the Datasets dialog reads them when a
// button is pressed.
QueryDialogHooks &queryDialogHooks();
