#pragma once

#include <QStringList>

// The pairing of the master/detail link dialog, without widgets: detail field k is
// linked to chosen master field k. A master field is chosen once at most and there are
// never more pairs than detail fields.
class LinkPairs
{
public:
    // `link`: the current link text (";"-separated master fields); parts that are no
    // master field, or beyond the number of detail fields, are dropped.
    LinkPairs(const QStringList &detailFields, const QStringList &masterFields, const QString &link);

    QStringList pairTexts() const;        // "detail -> master"
    QStringList offeredMasters() const;   // the master fields not chosen yet
    QString nextDetail() const;           // the next unpaired detail field, empty when none
    bool canAdd() const { return m_chosen.size() < m_detail.size(); }
    bool canClear() const { return !m_chosen.isEmpty(); }

    // False (nothing changes) when no pair can be added or the field is not offered.
    bool add(const QString &masterField);
    void clear() { m_chosen.clear(); }
    QString result() const { return m_chosen.join(QLatin1Char(';')); }

private:
    QStringList m_detail;
    QStringList m_master;
    QStringList m_chosen;
};
