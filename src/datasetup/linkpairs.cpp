/*
 * Keeps the chosen master fields in order and derives the rest from that list: its length is the
 * index of the next detail field.
 */
#include "linkpairs.h"

LinkPairs::LinkPairs(const QStringList &detailFields, const QStringList &masterFields, const QString &link)
    : m_detail(detailFields), m_master(masterFields)
{
    // With details A, B and masters X, Y, the link "Y;Q;Y;X" gives Y, X. A dropped part leaves no
    // gap, so later parts move up to earlier detail fields.
    for (const QString &part : link.split(QLatin1Char(';'), Qt::SkipEmptyParts))
        if (canAdd() && m_master.contains(part) && !m_chosen.contains(part))
            m_chosen.append(part);
}

QStringList LinkPairs::pairTexts() const
{
    QStringList texts;
    for (int i = 0; i < m_chosen.size(); ++i)
        texts << m_detail[i] + QStringLiteral(" -> ") + m_chosen[i];
    return texts;
}

QStringList LinkPairs::offeredMasters() const
{
    QStringList offered;
    for (const QString &field : m_master)
        if (!m_chosen.contains(field))
            offered << field;
    return offered;
}

QString LinkPairs::nextDetail() const
{
    return canAdd() ? m_detail[m_chosen.size()] : QString();
}

bool LinkPairs::add(const QString &masterField)
{
    if (!canAdd() || !offeredMasters().contains(masterField))
        return false;
    m_chosen.append(masterField);
    return true;
}
