#pragma once

#include <QString>

class Component;
class TField;
class TQRDatabaseSettings;
class TStringList;

// What the loader services ask of a loader: the form whose datasets they create, the
// message catalogue and the session. The designer answers more: the settings the
// services consult only for it. A plain loader keeps the defaults (no labels, no
// filter, nothing sorted).
class LoaderInterface
{
public:
    virtual ~LoaderInterface() = default;

    // The report's form: it owns every dataset, data source and field the services make.
    virtual Component *reportForm() const = 0;
    // The runtime messages (lines "Key=Text").
    virtual const TStringList &catalogue() const = 0;
    // The session the datasets run in; empty for the default session.
    virtual QString sessionName() const = 0;
    virtual QString defaultDatabaseName() const { return QString(); }

    // The database new datasets get when none is given.
    virtual QString currentDatabaseName() const { return QString(); }
    // "FieldName=Label" and "\"Table\".FieldName=Label" lines; null for none.
    virtual const TStringList *fieldDisplayLabels() const { return nullptr; }
    // "IndexName=Label" lines; null for none.
    virtual const TStringList *indexDisplayLabels() const { return nullptr; }
    virtual bool datafieldsSorted() const { return false; }
    // The host's say on whether a field is offered in field lists (OnShowDatafield);
    // it may clear `show`.
    virtual void showDatafield(TField *field, bool &show) const
    {
        Q_UNUSED(field);
        Q_UNUSED(show);
    }
    // The delimiters new wizard queries start with; null keeps the query's own.
    virtual const TQRDatabaseSettings *sqlSettings() const { return nullptr; }
};
