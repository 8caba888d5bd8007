/*
 * Turns the choice on the Dataset page into an open dataset with a data source, and frees or lets
 * go of the previous pair. make() drives the rest: it releases what is held, finds or creates a
 * dataset, reads its fields, links a data source and opens it. The report form's ownership decides
 * what release() may delete. Both members are QPointers, so they become null when their object is
 * destroyed elsewhere. The stale flag makes repeated make() calls cheap until a choice changes.
 */
#include "wizarddataset.h"

#include "designer/engine/qrepdesigner.h"

#include "reportfile/componentnames.h"
#include "reportfile/datasetcreation.h"
#include "reportfile/qrdwquery.h"
#include "reportfile/wizquery.h"

#include "data/dataerror.h"
#include "data/dataset.h"
#include "data/datasource.h"
#include "data/field.h"
#include "data/table.h"

WizardDataset::WizardDataset(TQRepDesigner &designer) : m_designer(designer) {}

bool WizardDataset::ownedByForm() const
{
    return m_dataset && m_dataset->owner() == m_designer.owner();
}

void WizardDataset::adoptHostDataset(TDataSet *dataset)
{
    m_dataset = dataset;
    m_dataSource = FindDataSourceOf(dataset);
    // A host dataset outside the form that has no data source stays without one; a new source is
    // made just for a dataset the form owns.
    if (!m_dataSource && ownedByForm())
        attachDataSource();
}

void WizardDataset::release()
{
    // The data source goes before the dataset it shows. Both owner tests need the members still
    // set, so forget() comes last and also drops what the form does not own.
    if (m_dataSource && m_dataSource->owner() == m_designer.owner())
        delete m_dataSource.data();
    if (ownedByForm())
        FreeDatasetWithFields(m_dataset);
    forget();
}

void WizardDataset::forget()
{
    m_dataset = nullptr;
    m_dataSource = nullptr;
}

TDataSet *WizardDataset::existingDataset(const QString &name) const
{
    for (TDataSource *source : m_designer.dataSourceList()) {
        TDataSet *dataset = source->dataSet();
        // Form-owned datasets are skipped, so a typed table name can match just a dataset of
        // another container, in any letter case.
        if (dataset && dataset->owner() != m_designer.owner() && dataset->name().compare(name, Qt::CaseInsensitive) == 0)
            return dataset;
    }
    return nullptr;
}

TDataSet *WizardDataset::createQuery(const Choice &choice)
{
    TQRDWQuery *query = CreateQueryDataset(m_designer, QString(), choice.database);
    query->setSqlText(choice.sql);
    TParams &params = query->params();
    // Parameters without a type become strings before the editor sees the query, so none reaches
    // it as ftUnknown.
    for (int i = 0; i < params.count(); ++i)
        if (params[i].dataType() == Db::ftUnknown)
            params[i].setDataType(Db::ftString);
    if (!params.isEmpty() && m_parameterEditor)
        m_parameterEditor(*query);
    return query;
}

TWizQuery *WizardDataset::wizardQuery(const QString &database)
{
    if (auto *query = qobject_cast<TWizQuery *>(m_dataset.data()); query && !m_queryChanged)
        return query;
    // Release before storing the new query: release() acts on the held dataset, so the other order
    // would free the new query and leave the old one behind.
    release();
    TWizQuery *query = CreateWizardQuery(m_designer, QString(), database);
    m_dataset = query;
    return query;
}

TDataSet *WizardDataset::createTable(const Choice &choice)
{
    if (m_designer.queriesOnlyInExpert()) {
        TWizQuery *query = CreateWizardQuery(m_designer, QString(), choice.database);
        query->setTableName(choice.tableName);
        BuildWizardSQL(*query);
        return query;
    }
    const QString name = DefaultDatasetName(m_designer.catalogue(), m_designer.owner(), choice.tableName);
    return CreateTableDataset(m_designer, name, choice.database, false, choice.tableName);
}

void WizardDataset::attachDataSource()
{
    if (!m_dataSource) {
        m_dataSource = new TDataSource(m_designer.owner());
        m_dataSource->trySetName(UniqueComponentName(m_designer.owner(), QStringLiteral("DataSource"), false));
    }
    m_dataSource->setDataSet(m_dataset);
}

bool WizardDataset::make(const Choice &choice, QString *error)
{
    if (error)
        error->clear();
    if (!m_stale)
        return !m_dataset.isNull();
    if (choice.query) {
        // An unchanged wizard query is kept and merely reopened below; replacing it would lose the
        // work done on it in the SQL wizard.
        if (m_creationAllowed && (!qobject_cast<TWizQuery *>(m_dataset.data()) || m_queryChanged)) {
            release();
            m_dataset = createQuery(choice);
        }
    } else {
        release();
        if (choice.database.isEmpty())
            m_dataset = existingDataset(choice.tableName);
        if (!m_dataset && m_creationAllowed)
            m_dataset = createTable(choice);
    }
    if (!m_dataset)
        return false;
    try {
        m_dataset->updateFieldDefs();
        // Cleared before the later steps, then set again in the catch block, so a failed attempt
        // is repeated on the next call.
        m_stale = false;
        if (ownedByForm()) {
            attachDataSource();
            ApplyFieldDisplayLabels(*m_dataset, m_designer.fieldDisplayLabelList());
        } else {
            m_dataSource = FindDataSourceOf(m_dataset);
        }
        m_dataset->open();
    } catch (const EDatabaseError &e) {
        if (error)
            *error = e.message();
        m_stale = true;
        release();
        return false;
    }
    return true;
}

QStringList WizardDataset::fieldLabels() const
{
    QStringList labels;
    if (m_dataset)
        for (TField *field : m_dataset->fields())
            labels << field->displayLabel();
    return labels;
}

void SyncFieldLists(const QStringList &fieldLabels, QStringList &available, QStringList &used)
{
    available = fieldLabels;
    // Walking backwards keeps the unvisited indexes valid after removeAt(). With labels A, B, C
    // and used C, X, A, the result is available B and used C, A. Of duplicate used entries beyond
    // the labels' count, the later ones stay.
    for (qsizetype i = used.size() - 1; i >= 0; --i) {
        const qsizetype at = available.indexOf(used[i]);
        if (at < 0)
            used.removeAt(i);
        else
            available.removeAt(at);
    }
}
