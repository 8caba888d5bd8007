#pragma once

#include "data/dataset.h"
#include "data/datasource.h"

#include <QPointer>
#include <QString>
#include <QStringList>

#include <functional>

class TDBISAMQuery;
class TQRepDesigner;
class TWizQuery;

// The wizard's main dataset and the data source that shows it to the report, as the
// Dataset page makes them: a table, a typed query, or (with QueriesOnlyInExpert) a wizard
// query over the table, or an existing dataset of a data module named by the table box
// when no database is given. Datasets the wizard made belong to the report form and are
// freed when replaced; datasets of other containers are only ever forgotten.
class WizardDataset
{
public:
    explicit WizardDataset(TQRepDesigner &designer);

    struct Choice
    {
        bool query = false;
        QString database;
        QString tableName;
        QString sql;
    };

    TDataSet *dataset() const { return m_dataset; }
    TDataSource *dataSource() const { return m_dataSource; }
    bool ownedByForm() const;

    // A choice on the Dataset page changed: the dataset is made again on the next step.
    bool stale() const { return m_stale; }
    void setStale() { m_stale = true; }
    // The SQL text or the database changed while "Query" is chosen.
    bool queryChanged() const { return m_queryChanged; }
    void setQueryChanged(bool on) { m_queryChanged = on; }

    // Shown a new typed query that has parameters, to give their values; without one
    // the parameters stay as the SQL text gives them.
    void setParameterEditor(std::function<void(TDBISAMQuery &query)> editor) { m_parameterEditor = std::move(editor); }

    // The wizard query the SQL wizard works on: the current dataset when it is one and
    // the query has not changed since, else a new one on `database` in place of the
    // current dataset.
    TWizQuery *wizardQuery(const QString &database);

    // The host's dataset, with the data source that already shows it or a new one.
    void adoptHostDataset(TDataSet *dataset);

    // Makes the dataset for the choice (when stale), reads its field definitions and opens
    // it. False when there is none to make (creation not allowed) or it failed: the error
    // text is in `error` (empty when there was simply nothing), the failed dataset is freed
    // when the form owns it and forgotten either way.
    bool make(const Choice &choice, QString *error);

    // Frees the dataset and data source when the report form owns them; forgets both.
    void release();
    // Forgets both without freeing them (what Cancel does to the dataset it hands back).
    void forget();

    // Display labels of every field (the field name when the label is empty).
    QStringList fieldLabels() const;

    // Whether new tables and queries may be made (a designer dialog whose user settings
    // lack dataset editing forbids it); only existing datasets can be chosen otherwise.
    bool creationAllowed() const { return m_creationAllowed; }
    void setCreationAllowed(bool on) { m_creationAllowed = on; }

private:
    TDataSet *existingDataset(const QString &name) const;
    TDataSet *createQuery(const Choice &choice);
    TDataSet *createTable(const Choice &choice);
    void attachDataSource();

    TQRepDesigner &m_designer;
    QPointer<TDataSet> m_dataset;
    QPointer<TDataSource> m_dataSource;
    bool m_stale = true;
    bool m_queryChanged = false;
    bool m_creationAllowed = true;
    std::function<void(TDBISAMQuery &query)> m_parameterEditor;
};

// Keeps the two field lists in step with the dataset's fields: `available` becomes every
// field's label, and each used entry, from the last to the first, leaves the used list
// when the dataset no longer has it and otherwise leaves the available list. So the used
// list keeps its order across steps.
void SyncFieldLists(const QStringList &fieldLabels, QStringList &available, QStringList &used);
