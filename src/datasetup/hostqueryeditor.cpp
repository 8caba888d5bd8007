/*
 * Runs the host's query handler under a catch and turns its outcome into one of four results; a
 * second function puts the designer's display labels back on a dataset that was changed elsewhere.
 */
#include "hostqueryeditor.h"

#include "designer/engine/qrepdesigner.h"

#include "data/dataset.h"
#include "data/field.h"
#include "data/query.h"
#include "platform/userinteraction.h"
#include "reportfile/datasetcreation.h"

#include <exception>

HostQueryEdit EditInHostEditor(TQRepDesigner &designer, TDBISAMQuery *query)
{
    if (!designer.OnEditQuery.isAssigned() || !query)
        return HostQueryEdit::NoEditor;
    bool cancelled = false;
    try {
        designer.OnEditQuery(query, cancelled);
    } catch (const std::exception &error) {
        // An error outweighs the flag: the result is Failed even if the handler had set it before
        // throwing.
        userInteraction().showError(QString::fromStdString(error.what()));
        return HostQueryEdit::Failed;
    }
    return cancelled ? HostQueryEdit::Cancelled : HostQueryEdit::Edited;
}

void ReapplyFieldDisplayLabels(const TQRepDesigner &designer, TDataSet &dataset)
{
    try {
        ApplyFieldDisplayLabels(dataset, designer.fieldDisplayLabels());
    } catch (const std::exception &) {
        // A field object no longer fits its column: they are all made afresh.
        const QList<TField *> fields = dataset.fields();
        // The loop runs over a copy of the list, so it stays valid whatever the deletions do to
        // the dataset's own.
        for (TField *field : fields)
            delete field;
        try {
            ApplyFieldDisplayLabels(dataset, designer.fieldDisplayLabels());
        } catch (const std::exception &) {
            // The fields come from the definitions when the dataset next opens.
        }
    }
}
