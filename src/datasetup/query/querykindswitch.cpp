/*
 * Replaces one query component with a new one of the other kind. Each public function creates the
 * successor without a name, gives it the old SQL and passes both to takePlace(), which moves the
 * rest across and frees the old query. The pointer passed in is dead afterwards, so callers must
 * go on with the returned one.
 */
#include "querykindswitch.h"

#include "reportfile/datasetcreation.h"
#include "reportfile/loaderinterface.h"
#include "reportfile/qrdwquery.h"
#include "reportfile/wizquery.h"

#include "core/propertyaccess.h"
#include "data/datasource.h"
#include "data/field.h"

#include <QList>
#include <QPointer>

namespace {

// Everything but the SQL text moves from `from` to `to`; `from` is freed.
void takePlace(const LoaderInterface &loader, TDBISAMQuery *from, TDBISAMQuery *to)
{
    from->close();
    to->setFilter(from->filter());
    to->setFiltered(from->filtered());
    to->setDataSource(from->dataSource());
    to->params().assignValues(from->params());

    // The field objects themselves move, so pointers to them held elsewhere stay valid. The list
    // is a copy, which the moves cannot disturb.
    const QList<TField *> fields = from->fields();
    for (TField *field : fields)
        field->setDataSet(to);

    if (Component *form = loader.reportForm())
        for (Component *c : form->components())
            if (c != from && GetObjectProperty(c, QStringLiteral("DataSet")) == from)
                SetObjectProperty(c, QStringLiteral("DataSet"), to);
    const QList<TDataSource *> sources = from->dataSources();
    for (TDataSource *source : sources)
        source->setDataSet(to);

    // Kept aside because the old query, which bears the name, is freed before the new one asks for
    // it.
    const QString name = from->name();
    delete from;
    to->trySetName(name);
}

} // namespace

TQRDWQuery *TurnIntoTypedQuery(const LoaderInterface &loader, TWizQuery *wizardQuery)
{
    TQRDWQuery *typed = CreateQueryDataset(loader, QString(), wizardQuery->databaseName());
    typed->sql()->assign(wizardQuery->sql());
    typed->originalSql()->assign(wizardQuery->sql());
    takePlace(loader, wizardQuery, typed);
    return typed;
}

TWizQuery *TurnIntoWizardQuery(const LoaderInterface &loader, TDBISAMQuery *typedQuery)
{
    TWizQuery *wizard = CreateWizardQuery(loader, QString(), typedQuery->databaseName());
    wizard->sql()->assign(typedQuery->sql());
    takePlace(loader, typedQuery, wizard);
    return wizard;
}
