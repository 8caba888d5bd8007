#include "installquerydialogs.h"

#include "editquerydataset.h"
#include "tablechooserhook.h"

#include "datasetup/dbopenform.h"
#include "datasetup/querydialoghooks.h"

#include <QPointer>


namespace {

// The Datasets dialog's own open-table dialog while one of its requests runs, so the
// database chosen last time stays chosen; otherwise a fresh one.
QPointer<TDBOpenForm> &requestChooser()
{
    static QPointer<TDBOpenForm> chooser;
    return chooser;
}

bool chooseTable(QWidget *parent, TQRepDesigner &designer, QString &databaseName, QString &tableName)
{
    return ChooseTableWith(requestChooser(), parent, designer, databaseName, tableName);
}

bool runRequest(const QueryDialogRequest &request)
{
    if (!request.designer || !request.source)
        return false;
    requestChooser() = request.tableChooser;
    const bool confirmed = EditQueryDataset(request.parent, request.caption, *request.designer, request.source);
    requestChooser() = nullptr;
    return confirmed;
}

} // namespace

void installQueryDialogs()
{
    QueryDialogHooks &hooks = queryDialogHooks();
    hooks.newTypedQuery = runRequest;
    hooks.editTypedQuery = runRequest;
    hooks.newWizardQuery = runRequest;
    hooks.editWizardQuery = runRequest;
    setQueryTableChooser(chooseTable);
}
