/*
 * Answers the loader services from a TCompLoader, falling back to null or empty values when there
 * is no loader.
 */
#include "plainloaderservices.h"

#include "loader.h"

#include "core/stringlist.h"

PlainLoaderServices::PlainLoaderServices(TCompLoader *loader) : m_loader(loader)
{
}

Component *PlainLoaderServices::reportForm() const
{
    return m_loader ? m_loader->owner() : nullptr;
}

const TStringList &PlainLoaderServices::catalogue() const
{
    // Static because the function returns a reference, which must outlive the call.
    static const TStringList empty;
    return m_loader ? *m_loader->runtimeMessages() : empty;
}

QString PlainLoaderServices::sessionName() const
{
    return m_loader ? m_loader->sessionName() : QString();
}

QString PlainLoaderServices::defaultDatabaseName() const
{
    return m_loader ? m_loader->defaultDatabaseName() : QString();
}
