/*
 * Passes a dataset's changes on to whatever follows it. Opening, closing and record changes go
 * from the source to its links, while state changes only fire the source's event. Source and link
 * point at each other, so setDataSource and both destructors keep the two sides in step.
 */
#include "datasource.h"

#include "dataset.h"

TDataLink::~TDataLink()
{
    setDataSource(nullptr);
}

void TDataLink::setDataSource(TDataSource *source)
{
    if (source == m_source)
        return;
    if (m_source)
        m_source->m_links.removeAll(this);
    m_source = source;
    if (m_source)
        m_source->m_links.append(this);
}

TDataSet *TDataLink::dataSet() const
{
    return m_source ? m_source->dataSet() : nullptr;
}

bool TDataLink::active() const
{
    TDataSet *ds = dataSet();
    return ds && ds->active() && m_source->enabled();
}

TDataSource::TDataSource(Component *owner) : Component(owner)
{
    publishEvent("OnDataChange", OnDataChange);
    publishEvent("OnStateChange", OnStateChange);
}

TDataSource::~TDataSource()
{
    // Done while the links are still attached, so they hear that the dataset has gone.
    setDataSet(nullptr);
    const QList<TDataLink *> links = m_links;
    for (TDataLink *link : links)
        link->m_source = nullptr;
}

void TDataSource::setDataSet(TDataSet *dataSet)
{
    if (dataSet == m_dataSet)
        return;
    if (m_dataSet) {
        m_dataSet->detachDataSource(this);
        m_dataSet->removeFreeNotification(this);
    }
    m_dataSet = dataSet;
    if (m_dataSet) {
        m_dataSet->attachDataSource(this);
        m_dataSet->freeNotification(this);
    }
    notifyActiveChanged(m_dataSet && m_dataSet->active());
}

void TDataSource::notification(Component *component, Operation operation)
{
    Component::notification(component, operation);
    if (operation == Operation::Remove && component == m_dataSet) {
        m_dataSet->detachDataSource(this);
        // Cleared before the links are told, so dataSet() already returns null in their handlers.
        m_dataSet = nullptr;
        notifyActiveChanged(false);
    }
}

void TDataSource::notifyActiveChanged(bool active)
{
    // A handler may detach links, so the loop runs over a copy and skips those no longer in
    // m_links.
    const QList<TDataLink *> links = m_links;
    for (TDataLink *link : links)
        if (m_links.contains(link))
            link->activeChanged(active && m_enabled);
}

void TDataSource::notifyRecordChanged()
{
    if (!m_enabled)
        return;
    const QList<TDataLink *> links = m_links;
    for (TDataLink *link : links)
        if (m_links.contains(link))
            link->recordChanged();
    OnDataChange(this, nullptr);
}

void TDataSource::notifyStateChanged()
{
    OnStateChange(this);
}
