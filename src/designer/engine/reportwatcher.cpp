/*
 * Passes a report's change lists on to changed(), holding back those that arrive while keepInStep
 * is altering the report or while something in them is still being read.
 */
#include "reportwatcher.h"

#include "engine/quickrep.h"

void ReportWatcher::watch(TQuickRep *report)
{
    if (report == m_report)
        return;
    disconnect(m_connection);
    m_report = report;
    if (report)
        m_connection = connect(report, &TQuickRep::modelChanged, this, &ReportWatcher::deliver);
}

bool ReportWatcher::beingRead(const QObject *object)
{
    auto *c = qobject_cast<const Component *>(object);
    return c && (c->hasState(Component::Reading) || c->hasState(Component::Loading));
}

void ReportWatcher::keepInStep(const std::function<void(TQuickRep *)> &change)
{
    if (!m_report || m_busy || m_report->hasState(Component::Destroying))
        return;
    // Stays set until the batch below has closed, so announcements sent at its end are still
    // ignored by deliver().
    m_busy = true;
    {
        ModelUpdateBatch batch(m_report);
        change(m_report);
    }
    m_busy = false;
}

void ReportWatcher::deliver(const ModelChanges &changes)
{
    if (m_busy || !m_report || beingRead(m_report))
        return;
    // One object still being read holds back the whole list.
    for (const ModelChange &change : changes)
        if (beingRead(change.object) || beingRead(change.child))
            return;
    changed(changes);
}
