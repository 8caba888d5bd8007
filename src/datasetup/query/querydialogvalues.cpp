/*
 * Moves a query's settings into the query dialog's values and back. ApplyQueryDialog checks the
 * text before it touches the query, then closes it, writes the settings and, if asked, refreshes
 * the fields and opens it. False means the text was refused and nothing was changed; an error on
 * opening is only shown, and the settings stay applied.
 */
#include "querydialogvalues.h"

#include "querytextcheck.h"
#include "parameteredit.h"

#include "designer/engine/qrepdesigner.h"
#include "reportfile/datasetcreation.h"
#include "reportfile/messagecatalogue.h"
#include "reportfile/qrdwquery.h"

#include "data/dataerror.h"
#include "data/datasource.h"
#include "data/field.h"
#include "elements/expressionroutines.h"
#include "platform/userinteraction.h"

#include <exception>

QueryDialogValues QueryDialogValuesOf(const TDBISAMQuery &query)
{
    QueryDialogValues values;
    values.name = query.name();
    values.databaseName = query.databaseName();
    const auto *typed = qobject_cast<const TQRDWQuery *>(&query);
    values.sqlLines = typed ? typed->textForEditing() : query.sql()->lines();
    values.master = query.dataSource();
    values.filter = query.filter();
    values.params = query.params();
    GiveUnknownParametersStringType(values.params);
    return values;
}

namespace {

bool textAccepted(const QStringList &lines)
{
    return QueryTextCheck::check(lines) == QueryTextCheck::Verdict::Accepted;
}

} // namespace

bool ApplyQueryDialog(TQRepDesigner &designer, TDBISAMQuery &query, const QueryDialogValues &values, bool openQuery)
{
    auto *typed = qobject_cast<TQRDWQuery *>(&query);
    // Both forms are checked, since placeholders can turn an acceptable text into one that is not
    // a single SELECT.
    const QStringList expanded = typed ? ExpandTextTemplate(values.sqlLines, designer.report()) : values.sqlLines;
    if (!textAccepted(values.sqlLines) || !textAccepted(expanded)) {
        designer.showMessage(QStringLiteral("Error activating query"));
        return false;
    }

    query.close();
    query.setFilter(values.filter);
    query.setFiltered(!values.filter.isEmpty());
    designer.SetModified(true);
    // A refused name is only reported; the remaining settings are still applied.
    if (values.name != query.name() && !query.trySetName(values.name))
        designer.showMessage(QStringLiteral("RenameError"), values.name);
    query.setDataSource(values.master);
    query.setDatabaseName(values.databaseName);
    query.sql()->setLines(values.sqlLines);
    if (typed && openQuery)
        typed->adoptTypedText(designer.report());
    // Follows the new text, so that the values meet its parameters and not those of the old one.
    query.params().assignValues(values.params);
    GiveUnknownParametersStringType(query.params());
    if (!openQuery)
        return true;

    RefreshQueryFields(designer, query);
    try {
        query.open();
    } catch (const EDatabaseError &e) {
        userInteraction().showError(e.message());
    } catch (const std::exception &e) {
        userInteraction().showError(QString::fromUtf8(e.what()));
        designer.showMessage(QStringLiteral("Error activating query"));
    }
    return true;
}

void RefreshQueryFields(TQRepDesigner &designer, TDBISAMQuery &query)
{
    try {
        query.updateFieldDefs();
        // A copy of the list, so deleting fields does not disturb the walk. Only data fields
        // missing from the new definitions go; other kinds, such as calculated ones, stay.
        const QList<TField *> fields = query.fields();
        for (auto it = fields.crbegin(); it != fields.crend(); ++it)
            if ((*it)->fieldKind() == Db::fkData && query.fieldDefs().indexOf((*it)->fieldName()) < 0)
                delete *it;
        ApplyFieldDisplayLabels(query, designer.fieldDisplayLabels());
    } catch (const std::exception &) {
        // The text does not describe a result here (a missing table, a syntax error):
        // the fields are made afresh once it opens.
        const QList<TField *> fields = query.fields();
        for (TField *field : fields)
            delete field;
        ApplyFieldDisplayLabels(query, designer.fieldDisplayLabels());
    }
}
