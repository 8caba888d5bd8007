/*
 * Ties each kind of designer dialog to the function that shows it. The two installers run first,
 * then one handler per kind goes into the registry; a handler unpacks the request, calls its
 * function and turns the returned bool into an outcome. Handlers hold no state, so whatever a
 * dialog needs travels in the request, whose designer must not be null.
 */
#include "designerdialogsetup.h"

#include "designerdialogregistry.h"

#include "datasetup/dbsetupform.h"
#include "datasetup/query/installquerydialogs.h"
#include "designer/engine/qrepdesigner.h"
#include "designer/mainwindow/reportdesignerform.h"
#include "data/dataset.h"
#include "exprwindows/expressionwindows.h"
#include "propdialogs/propertydialogs.h"
#include "wizard/reportwizard.h"

namespace {

using Dialog = DesignerDialogs::Dialog;
using Outcome = DesignerDialogs::Outcome;
using Request = DesignerDialogs::Request;

Outcome outcomeOf(bool confirmed)
{
    return confirmed ? Outcome::Confirmed : Outcome::Cancelled;
}

} // namespace

void fillDesignerDialogs(DesignerDialogRegistry &registry)
{
    installExpressionBuilder();
    installQueryDialogs();
    registry.add(Dialog::ElementProperties, [](const Request &r) {
        return outcomeOf(editElementProperties(r.parent, *r.designer, r.subject));
    });
    registry.add(Dialog::ReportOptions, [](const Request &r) {
        return outcomeOf(editReportOptions(r.parent, *r.designer));
    });
    registry.add(Dialog::Frame, [](const Request &r) {
        return outcomeOf(editFrame(r.parent, *r.designer, r.subject));
    });
    registry.add(Dialog::Datasets, [](const Request &r) {
        return outcomeOf(editDatasets(r.parent, *r.designer));
    });
    registry.add(Dialog::ReportWizard, [](const Request &r) {
        // From File ▸ New: the host's dataset comes as the subject, and the window knows
        // whether the host lets the user edit datasets.
        const auto *window = qobject_cast<const TReportDesignerForm *>(r.parent);
        // A subject that is null or no TDataSet arrives as null. A parent that is not the designer
        // window leaves datasets allowed; with one, datasetsAllowed() decides.
        return outcomeOf(runNewReportWizard(r.parent, *r.designer, qobject_cast<TDataSet *>(r.subject),
                                            !window || window->datasetsAllowed()));
    });
    registry.add(Dialog::ScriptEditor, [](const Request &r) {
        TQRepDesigner *designer = r.designer;
        // The callback captures the designer pointer, not the request, so it doesn't depend on the
        // request's lifetime.
        return outcomeOf(editScript(r.parent, *designer, r.subject, [designer] { designer->SetModified(true); }));
    });
}
