/*
 * Keeps the typed text in one list and expands its marks in the other. Each copy comes before the
 * expansion, because ExpandTextTemplate works on the SQL list itself.
 */
#include "qrdwquery.h"

#include "elements/expressionroutines.h"

TQRDWQuery::TQRDWQuery(Component *owner) : TDBISAMQuery(owner), m_originalSql(new TStringList(this))
{
}

void TQRDWQuery::setOriginalSql(TStringList *lines)
{
    // Null leaves the typed text as it was, and assigning the list to itself is skipped.
    if (lines && lines != m_originalSql)
        m_originalSql->assign(lines);
}

QStringList TQRDWQuery::textForEditing() const
{
    return m_originalSql->isEmpty() ? sql()->lines() : m_originalSql->lines();
}

void TQRDWQuery::adoptTypedText(const TQuickRep *report)
{
    m_originalSql->assign(sql());
    ExpandTextTemplate(sql(), report);
}

void TQRDWQuery::settleAfterLoading(const TQuickRep *report)
{
    if (m_originalSql->isEmpty()) {
        m_originalSql->assign(sql());
        return;
    }
    sql()->assign(m_originalSql);
    ExpandTextTemplate(sql(), report);
}
