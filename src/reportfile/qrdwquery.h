#pragma once

#include "core/stringlist.h"
#include "data/query.h"

#include <QStringList>

class TQuickRep;

// A query typed as SQL. OriginalSQL keeps the text as the user typed it, "%%expression%%"
// and "%DEL" marks included; the inherited SQL holds that text expanded against the
// report, which is what runs. The marks take their values each time the report is loaded
// or the query is confirmed.
class TQRDWQuery : public TDBISAMQuery
{
    Q_OBJECT
    Q_PROPERTY(TStringList *OriginalSQL READ originalSql WRITE setOriginalSql)

public:
    explicit TQRDWQuery(Component *owner = nullptr);

    TStringList *originalSql() const { return m_originalSql; }
    // Assigned by copy.
    void setOriginalSql(TStringList *lines);

    // What the query dialog shows for editing: OriginalSQL when it has a line, else SQL.
    QStringList textForEditing() const;
    // The query dialog confirmed: SQL holds the typed text. It is kept in OriginalSQL and
    // SQL gets the expanded text.
    void adoptTypedText(const TQuickRep *report);
    // After a report file is read: an empty OriginalSQL is filled from SQL (SQL stays as
    // stored); otherwise SQL is made again from OriginalSQL and expanded.
    void settleAfterLoading(const TQuickRep *report);

private:
    TStringList *m_originalSql;
};
