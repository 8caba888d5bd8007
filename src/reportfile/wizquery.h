#pragma once

#include "wizardcondition.h"

#include "core/stringlist.h"
#include "data/query.h"
#include "elements/databasesettings.h"

#include <QByteArray>
#include <QList>
#include <QString>

// A query built by the SQL wizard. It keeps the wizard's choices (one table, sort fields,
// conditions and the delimiters to write them with) and its SQL is always generated from
// them by BuildWizardSQL, so the wizard can be opened on it again.
//
// The conditions are stored through the binary property "Filters" (the block of
// WizardFilters); they are written in the current version and read in any older one.
class TWizQuery : public TDBISAMQuery
{
    Q_OBJECT
    Q_PROPERTY(QString TableName READ tableName WRITE setTableName)
    Q_PROPERTY(TStringList *OrderFields READ orderFields WRITE setOrderFields)
    Q_PROPERTY(TQRDatabaseSettings *SQLSettings READ sqlSettings WRITE setSqlSettings)

public:
    // The settings start as single quotes throughout.
    explicit TWizQuery(Component *owner = nullptr);

    QString tableName() const { return m_tableName; }
    void setTableName(const QString &name) { m_tableName = name; }
    // Field names in sort order; "-Name" sorts descending. Assigned by copy.
    TStringList *orderFields() const { return m_orderFields; }
    void setOrderFields(TStringList *fields);
    // Assigned by copy.
    TQRDatabaseSettings *sqlSettings() const { return m_settings; }
    void setSqlSettings(TQRDatabaseSettings *settings);

    // The conditions in order; each one's Query is this query.
    const QList<TWizQueryFilter> &filters() const { return m_filters; }
    QList<TWizQueryFilter> &filters() { return m_filters; }
    void addFilter(TWizQueryFilter filter);
    void clearFilters() { m_filters.clear(); }

    // "Filters" first, then what the base class defines.
    void defineProperties(Filer &filer) override;
    // The stored block: appends its conditions (those before a fault included); false
    // for a damaged block.
    bool readFilters(const QByteArray &block);
    QByteArray writeFilters() const;

private:
    QString m_tableName;
    TStringList *m_orderFields;
    TQRDatabaseSettings *m_settings;
    QList<TWizQueryFilter> m_filters;
};

// Replaces the query's SQL by the statement its table, conditions and sort fields give
// (which closes the query). Conditions compared without regard to case keep their value
// upper-cased.
void BuildWizardSQL(TWizQuery &query);

// The condition's SQL text with its query's settings (single quotes when it has no
// query), at most 255 characters.
QString ConditionSQL(TWizQueryFilter &condition, const QString &alias);
