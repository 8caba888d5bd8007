/*
 * Collects the faults of a run and words them for display. FaultList::add folds a repeated fault
 * into its first occurrence through a hash of keys, and lines turns the kept ones into text by way
 * of describe and place.
 */
#include "reportfault.h"

#include <QStringList>

QString ReportFault::place() const
{
    QStringList parts;
    if (!band.isEmpty())
        parts << QStringLiteral("band %1").arg(band);
    if (!element.isEmpty())
        parts << QStringLiteral("element %1").arg(element);
    if (!dataSet.isEmpty())
        parts << QStringLiteral("dataset %1").arg(dataSet);
    // Record numbers start at 1, so 0 adds no part.
    if (record > 0)
        parts << QStringLiteral("record %1").arg(record);
    return parts.join(QStringLiteral(", "));
}

QString ReportFault::describe() const
{
    QString line = severity == FaultSeverity::Error ? QStringLiteral("error: ") : QStringLiteral("warning: ");
    if (const QString where = place(); !where.isEmpty())
        line += where + QStringLiteral(": ");
    line += message;
    if (repeats > 0)
        line += QStringLiteral(" (and %1 more times)").arg(repeats);
    return line;
}

QString ReportFault::componentName() const
{
    return !element.isEmpty() ? element : !band.isEmpty() ? band : dataSet;
}

void FaultList::add(const ReportFault &fault)
{
    // The record number is left out of the key, which is what makes the same fault at later
    // records match. The separator keeps band "ab" with element "c" apart from "a" with "bc".
    const QString key = QString::number(int(fault.severity)) + QChar(1) + fault.band + QChar(1) + fault.element
        + QChar(1) + fault.dataSet + QChar(1) + fault.message;
    if (const auto seen = m_index.constFind(key); seen != m_index.constEnd()) {
        // An incoming fault may carry repeats from another list: 2 here and 3 there give 2 + 1 + 3
        // = 6.
        m_faults[*seen].repeats += 1 + fault.repeats;
        return;
    }
    // The limit is tested after the lookup, so known faults go on being counted in a full list.
    if (m_faults.size() >= kMaxFaults) {
        ++m_dropped;
        return;
    }
    // The size before appending is the index the new fault will get.
    m_index.insert(key, int(m_faults.size()));
    m_faults << fault;
}

void FaultList::add(FaultSeverity severity, const QString &message, const QString &band, const QString &element,
                    const QString &dataSet, int record)
{
    add(ReportFault{severity, band, element, dataSet, record, message, 0});
}

void FaultList::append(const FaultList &other)
{
    for (const ReportFault &f : other.m_faults)
        add(f);
    m_dropped += other.m_dropped;
}

void FaultList::clear()
{
    m_faults.clear();
    m_index.clear();
    m_dropped = 0;
}

int FaultList::count(FaultSeverity severity) const
{
    int n = 0;
    for (const ReportFault &f : m_faults)
        n += f.severity == severity ? 1 : 0;
    return n;
}

QStringList FaultList::lines() const
{
    QStringList list;
    for (const ReportFault &f : m_faults)
        list << f.describe();
    if (m_dropped > 0)
        list << QStringLiteral("warning: %1 more faults not listed").arg(m_dropped);
    return list;
}
