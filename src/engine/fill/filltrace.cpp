/*
 * Keeps the decisions noted during a fill in the order they come, counting them under upper-case
 * band names so that the limits hold whatever case a caller uses, and later lists them as text.
 */
#include "filltrace.h"

#include <QStringList>

bool FillTrace::wants(const QString &band) const
{
    return m_onlyBand.isEmpty() || band.compare(m_onlyBand, Qt::CaseInsensitive) == 0;
}

void FillTrace::note(const TraceDecision &decision)
{
    if (!wants(decision.band))
        return;
    const QString key = decision.band.toUpper();
    int &kept = m_kept[key];
    // The two counters live in separate hashes, so creating this entry cannot invalidate the
    // reference taken above.
    int &onPage = m_keptOnPage[key + QLatin1Char('/') + QString::number(decision.page)];
    // The 101st decision of a band on one page is dropped even when the band's total is far below
    // kMaxPerBand; both limits feed the same count.
    if (kept >= kMaxPerBand || onPage >= kMaxPerPage) {
        ++m_dropped[key];
        return;
    }
    ++kept;
    ++onPage;
    m_decisions << decision;
}

QList<TraceDecision> FillTrace::decisionsFor(const QString &band) const
{
    QList<TraceDecision> list;
    for (const TraceDecision &d : m_decisions)
        if (d.band.compare(band, Qt::CaseInsensitive) == 0)
            list << d;
    return list;
}

QStringList FillTrace::lines() const
{
    QStringList out;
    for (const TraceDecision &d : m_decisions) {
        QString line = QStringLiteral("page %1").arg(d.page);
        if (d.record > 0)
            line += QStringLiteral(", record %1").arg(d.record);
        line += QStringLiteral(": band %1").arg(d.band);
        if (!d.element.isEmpty())
            line += QStringLiteral(", element %1").arg(d.element);
        out << line + QStringLiteral(": ") + d.text;
    }
    for (auto it = m_dropped.cbegin(); it != m_dropped.cend(); ++it)
        out << QStringLiteral("%1 more decisions of band %2 not kept").arg(it.value()).arg(it.key());
    return out;
}
