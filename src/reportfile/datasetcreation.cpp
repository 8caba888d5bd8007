/*
 * Creates table and query datasets on the loader's report form, giving each its database, session
 * and name, and frees them again together with their fields. A table can be opened on the way: its
 * definitions are read, fields are made and labelled from them, and only then is it opened.
 * Queries are handed back closed, and a wizard query also takes over the loader's SQL settings.
 * When opening a table fails, the same routine that callers use for disposal cleans up.
 */
#include "datasetcreation.h"

#include "componentnames.h"
#include "loaderinterface.h"
#include "messagecatalogue.h"
#include "qrdwquery.h"
#include "wizquery.h"

#include "data/datasource.h"
#include "data/field.h"
#include "data/fieldconvert.h"
#include "data/session.h"
#include "data/table.h"

#include <exception>

namespace {

// The wanted name when it can be set; otherwise the stem with the first free number. A
// stem that is no identifier (a translated catalogue) falls back to `fallbackStem`.
void nameDataset(Component *dataset, const QString &wanted, const QString &stem, const QString &fallbackStem)
{
    // Free numbers are looked for in the dataset's own owner, so the dataset has to be constructed
    // with its form before it is named.
    Component *form = dataset->owner();
    if (!wanted.isEmpty() && dataset->trySetName(wanted))
        return;
    if (dataset->trySetName(UniqueComponentName(form, stem, false)))
        return;
    dataset->trySetName(UniqueComponentName(form, fallbackStem, false));
}

template <typename Query>
Query *createQuery(const LoaderInterface &loader, const QString &componentName, const QString &databaseName)
{
    auto *query = new Query(loader.reportForm());
    query->setDatabaseName(databaseName.isEmpty() ? loader.currentDatabaseName() : databaseName);
    // With no session name in the loader, the query keeps the session it was constructed with.
    if (!loader.sessionName().isEmpty())
        query->setSessionName(loader.sessionName());
    query->setRequestLive(false);
    nameDataset(query, componentName, QStringLiteral("Query"), QStringLiteral("Query"));
    return query;
}

} // namespace

TDataSource *FindDataSourceOf(const TDataSet *dataset)
{
    if (!dataset || !dataset->owner())
        return nullptr;
    // Only components with the same owner are searched, so a source on another form is not found;
    // the first match wins.
    for (Component *c : dataset->owner()->components())
        if (auto *source = qobject_cast<TDataSource *>(c); source && source->dataSet() == dataset)
            return source;
    return nullptr;
}

TDBISAMSession *LoaderSession(const LoaderInterface &loader)
{
    return TDBISAMSession::sessionOrDefault(loader.sessionName());
}

TDBISAMTable *CreateTableDataset(const LoaderInterface &loader, const QString &componentName,
                                 const QString &databaseName, bool open, const QString &tableName)
{
    auto *table = new TDBISAMTable(loader.reportForm());
    if (!loader.sessionName().isEmpty())
        table->setSessionName(loader.sessionName());
    table->setDatabaseName(databaseName.isEmpty() ? loader.currentDatabaseName() : databaseName);
    nameDataset(table, componentName, RuntimeText(loader.catalogue(), QStringLiteral("DefaultTableName"), QString()),
                QStringLiteral("Table"));
    table->setTableName(tableName);
    if (!open)
        return table;
    try {
        // The order matters: ApplyFieldDisplayLabels walks the definitions read here, and it makes
        // missing fields only while the table is still closed.
        table->updateFieldDefs();
        ApplyFieldDisplayLabels(*table, loader.fieldDisplayLabels());
        table->open();
    } catch (const std::exception &) {
        ShowRuntimeMessage(loader.catalogue(), QStringLiteral("Error opening database"), tableName);
        // Fields made before the failure belong to the form, so deleting the table alone could
        // leave them behind.
        FreeDatasetWithFields(table);
        return nullptr;
    }
    return table;
}

TQRDWQuery *CreateQueryDataset(const LoaderInterface &loader, const QString &componentName, const QString &databaseName)
{
    return createQuery<TQRDWQuery>(loader, componentName, databaseName);
}

TWizQuery *CreateWizardQuery(const LoaderInterface &loader, const QString &componentName, const QString &databaseName)
{
    TWizQuery *query = createQuery<TWizQuery>(loader, componentName, databaseName);
    if (const TQRDatabaseSettings *settings = loader.sqlSettings())
        query->sqlSettings()->assign(settings);
    return query;
}

void ApplyFieldDisplayLabels(TDataSet &dataset, const TStringList *labels)
{
    const auto *table = qobject_cast<const TDBISAMTable *>(&dataset);
    // The dataset itself becomes the owner when it has none; FreeDatasetWithFields tells the two
    // cases apart by this owner.
    Component *fieldOwner = dataset.owner() ? dataset.owner() : &dataset;
    for (const TFieldDef &def : dataset.fieldDefs().list()) {
        TField *field = dataset.findField(def.name);
        if (!field) {
            if (dataset.active())
                continue;
            field = createFieldFor(def.dataType, fieldOwner);
            try {
                field->setFieldName(def.name);
                // Other types keep the size their field class sets for itself.
                if (FieldConvert::isTextType(def.dataType) || FieldConvert::isBinaryType(def.dataType))
                    field->setSize(def.size);
                field->setRequired(def.required);
                // The field is bound last, once name, size and required flag are set. If any of
                // these steps raises, the field is deleted and the loop goes on with the next
                // definition.
                field->setDataSet(&dataset);
            } catch (const std::exception &) {
                delete field;
                continue;
            }
        }
        if (!labels)
            continue;
        // The bare field name is tried before the qualified one. For field Price of table bookings
        // the keys are Price, then "bookings".Price.
        QString label = labels->value(def.name);
        if (label.isEmpty() && table)
            label = labels->value(u'"' + table->tableName() + QStringLiteral("\".") + def.name);
        if (!label.isEmpty())
            field->setDisplayLabel(label);
    }
}

void FreeDatasetWithFields(TDataSet *dataset)
{
    if (!dataset)
        return;
    // A failing close is swallowed so that the fields and the dataset are still freed.
    try {
        dataset->close();
    } catch (const std::exception &) {
    }
    // The loop runs over a copy, because deleting a field may change the dataset's own list.
    // Fields owned by the dataset are skipped here and left to its deletion.
    const QList<TField *> fields = dataset->fields();
    for (TField *field : fields)
        if (field->owner() != dataset)
            delete field;
    delete dataset;
}
