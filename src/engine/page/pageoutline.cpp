/*
 * Keeps the outline entries behind one mutex, so the fill can append while other threads read;
 * entries() returns a copy that later appends leave unchanged.
 */
#include "pageoutline.h"

void PageOutline::append(const OutlineEntry &entry)
{
    const QMutexLocker lock(&m_lock);
    m_entries << entry;
}

QList<OutlineEntry> PageOutline::entries() const
{
    const QMutexLocker lock(&m_lock);
    return m_entries;
}

int PageOutline::size() const
{
    const QMutexLocker lock(&m_lock);
    return int(m_entries.size());
}

void PageOutline::clear()
{
    const QMutexLocker lock(&m_lock);
    m_entries.clear();
}
