/*
 * Maps class names to a meta-object and a factory in one table shared by the process. Names are
 * upper-cased both when stored and when looked up, while the entry keeps the original spelling for
 * listing.
 */
#include "classregistry.h"

#include "component.h"

ClassRegistry &ClassRegistry::instance()
{
    // Built on first use, so registration does not depend on static initialisation order.
    static ClassRegistry registry;
    return registry;
}

void ClassRegistry::registerClass(const QString &className, const QMetaObject *meta, Factory factory)
{
    // Registering a name again, in whatever case, replaces the earlier entry.
    m_entries.insert(className.toUpper(), Entry{className, meta, std::move(factory)});
}

bool ClassRegistry::contains(const QString &className) const
{
    return m_entries.contains(className.toUpper());
}

const QMetaObject *ClassRegistry::metaObject(const QString &className) const
{
    auto it = m_entries.constFind(className.toUpper());
    return it == m_entries.cend() ? nullptr : it->meta;
}

Component *ClassRegistry::create(const QString &className, Component *owner) const
{
    auto it = m_entries.constFind(className.toUpper());
    if (it == m_entries.cend() || !it->factory)
        return nullptr;
    return it->factory(owner);
}

QStringList ClassRegistry::classNames() const
{
    QStringList names;
    for (const Entry &e : m_entries)
        names << e.name;
    // The hash has no fixed order; sorting makes the list repeatable.
    names.sort(Qt::CaseInsensitive);
    return names;
}
