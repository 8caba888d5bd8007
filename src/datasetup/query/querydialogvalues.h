#pragma once

#include "data/param.h"

#include <QPointer>
#include <QString>
#include <QStringList>

class TDataSource;
class TDBISAMQuery;
class TQRepDesigner;

// What the query dialog holds while it is open; the query itself is not touched until
// the dialog is confirmed.
struct QueryDialogValues
{
    QString name;
    QString databaseName;
    QStringList sqlLines;   // as typed, placeholders included
    QPointer<TDataSource> master;
    QString filter;
    TParams params;         // the working parameters of the parameters dialog
};

// The values the dialog opens with: the query's typed text (OriginalSQL when it has one)
// and its parameters.
QueryDialogValues QueryDialogValuesOf(const TDBISAMQuery &query);

// Confirms the dialog on the query.
//
// The text is checked as typed and, for a typed query, once its placeholders are
// expanded; when either is refused "Error activating query!" is shown, nothing changes
// and the result is false (the dialog stays open with everything as typed). Otherwise
// the report is marked modified and the query takes every value: a refused name keeps
// the old one ("Error: Can not rename to %s!"), the typed text goes to OriginalSQL and
// its expansion to SQL, parameters of unknown type become strings. With `openQuery`
// (OK, not a switch to the wizard) its fields are brought up to date and it is opened;
// an error there is shown and the result is still true.
bool ApplyQueryDialog(TQRepDesigner &designer, TDBISAMQuery &query, const QueryDialogValues &values,
                      bool openQuery);

// The fields of the query after its SQL changed: stale data fields go, labels are
// applied; on any error every field object goes. Never raises.
void RefreshQueryFields(TQRepDesigner &designer, TDBISAMQuery &query);
