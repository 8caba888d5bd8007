/*
 * Syncs field objects with the definitions of a closed dataset, and turns an exception on opening
 * into a message the caller can test.
 */
#include "fieldobjects.h"

#include "designer/engine/qrepdesigner.h"

#include "data/dataset.h"
#include "data/field.h"
#include "reportfile/datasetcreation.h"

#include <stdexcept>

void RefreshFieldObjects(const TQRepDesigner &designer, TDataSet &dataset)
{
    // An open dataset keeps its fields untouched.
    if (dataset.active())
        return;
    try {
        dataset.updateFieldDefs();
    } catch (const std::exception &) {
        return;
    }
    // Loops over its own list, so freeing a field cannot disturb the iteration.
    const QList<TField *> fields = dataset.fields();
    for (TField *field : fields)
        if (field->fieldKind() == Db::fkData && dataset.fieldDefs().indexOf(field->fieldName()) < 0)
            delete field;
    ApplyFieldDisplayLabels(dataset, designer.fieldDisplayLabels());
}

QString TryOpen(TDataSet &dataset)
{
    try {
        dataset.open();
    } catch (const std::exception &error) {
        return QString::fromStdString(error.what());
    }
    return QString();
}
