#include "component.h"

Component::Component(Component *owner)
{
    // The derived constructor has not run yet, so whoever is notified of this insertion sees only
    // the base part. The name is still empty, so no clash can arise here.
    if (owner)
        owner->insertComponent(this);
}

Component::~Component()
{
    // Set before anything else, so that code called during the teardown can test for it.
    setState(Destroying);
    // Those that asked to be told learn of the end first, while this is still whole.
    const QList<Component *> watchers = m_freeNotifies;
    // The loop walks a copy, because a watcher's notification may change these lists.
    m_freeNotifies.clear();
    for (Component *w : watchers) {
        // Links are kept on both sides; without this the watcher would later call a component that
        // is gone.
        w->m_freeNotifies.removeAll(this);
        w->notification(this, Operation::Remove);
    }
    destroyOwnedComponents();
    if (m_owner)
        m_owner->removeComponent(this);
}

void Component::destroyOwnedComponents()
{
    // Last created goes first, as the class library did, so that later components may
    // still refer to earlier ones while they are torn down.
    while (!m_components.isEmpty()) {
        // The last entry is fetched afresh each round, since a destructor may delete further
        // siblings.
        Component *c = m_components.last();
        delete c;   // its destructor removes it from m_components
    }
}

int Component::componentIndex() const
{
    // Without an owner the index is -1. The cast is needed only because the list holds non-const
    // pointers.
    return m_owner ? int(m_owner->m_components.indexOf(const_cast<Component *>(this))) : -1;
}

bool Component::isValidIdent(const QString &name)
{
    if (name.isEmpty())
        return false;
    auto isLetter = [](QChar c) { return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z') || c == u'_'; };
    if (!isLetter(name.at(0)))
        return false;
    // Only ASCII counts: "Band_1" passes, "1Band" and "Bänd" do not.
    for (QChar c : name)
        if (!isLetter(c) && !(c >= u'0' && c <= u'9'))
            return false;
    return true;
}

void Component::validateRename(const QString &name) const
{
    // An empty name is allowed and never indexed, so an owner can hold many unnamed components.
    if (!name.isEmpty() && !isValidIdent(name))
        throw ComponentError(ComponentError::InvalidName, name,
                             QStringLiteral("'%1' is not a valid component name").arg(name));
    if (!name.isEmpty() && m_owner) {
        Component *other = m_owner->findComponent(name);
        // Finding itself is no clash, which lets "title" be renamed to "Title".
        if (other && other != this)
            throw ComponentError(ComponentError::DuplicateName, name,
                                 QStringLiteral("A component named %1 already exists").arg(name));
    }
}

void Component::setName(const QString &name)
{
    if (name == m_name)
        return;
    // Checked before any change, so a refused name leaves the old name and the index intact.
    validateRename(name);
    if (m_owner) {
        // The old key goes first. When only the case changes both keys are equal, and removing
        // afterwards would delete the new entry.
        if (!m_name.isEmpty())
            m_owner->m_byName.remove(m_name.toUpper());
        if (!name.isEmpty())
            m_owner->m_byName.insert(name.toUpper(), this);
    }
    m_name = name;
    setObjectName(name);
}

bool Component::trySetName(const QString &name, QString *error)
{
    try {
        setName(name);
        return true;
    } catch (const ComponentError &e) {
        if (error)
            *error = QString::fromStdString(e.what());
        return false;
    }
}

Component *Component::findComponent(const QString &name) const
{
    if (name.isEmpty())
        return nullptr;
    return m_byName.value(name.toUpper(), nullptr);
}

void Component::insertComponent(Component *component)
{
    if (!component || component->m_owner == this)
        return;
    // A name taken in the new owner is refused, as when renaming; the component then
    // stays where it was.
    if (!component->m_name.isEmpty() && findComponent(component->m_name))
        throw ComponentError(ComponentError::DuplicateName, component->m_name,
                             QStringLiteral("A component named %1 already exists").arg(component->m_name));
    // The former owner announces a removal before the new owner announces the insertion, so a move
    // looks like both to those listening.
    if (component->m_owner)
        component->m_owner->removeComponent(component);
    m_components.append(component);
    if (!component->m_name.isEmpty())
        m_byName.insert(component->m_name.toUpper(), component);
    component->m_owner = this;
    notification(component, Operation::Insert);
}

void Component::removeComponent(Component *component)
{
    if (!component || component->m_owner != this)
        return;
    notification(component, Operation::Remove);
    // Owned once; searched from the end, where the last created (and first destroyed) is.
    if (const qsizetype at = m_components.lastIndexOf(component); at >= 0)
        m_components.removeAt(at);
    if (!component->m_name.isEmpty() && m_byName.value(component->m_name.toUpper()) == component)
        m_byName.remove(component->m_name.toUpper());
    component->m_owner = nullptr;
}

bool Component::announcedOnInsert(const Component *component)
{
    return component->metaObject()->indexOfClassInfo("AnnouncedOnInsert") >= 0;
}

void Component::notification(Component *component, Operation operation)
{
    // The owner passes the news on to everything it owns, so siblings can drop references.
    // Siblings look out only for the few classes that announce their arrival: telling all
    // of them of every arrival made loading quadratic in the number of elements.
    if (operation == Operation::Remove)
        m_freeNotifies.removeAll(component);
    else if (!announcedOnInsert(component))
        return;
    const QList<Component *> owned = m_components;
    for (Component *c : owned)
        if (c != component)
            c->notification(component, operation);
}

void Component::freeNotification(Component *other)
{
    if (!other || other == this)
        return;
    // Both sides are recorded, so whichever is destroyed first takes itself off the other's list.
    // It also means that each is told of the other's end. The checks keep repeated calls from
    // adding duplicates.
    if (!other->m_freeNotifies.contains(this))
        other->m_freeNotifies.append(this);
    if (!m_freeNotifies.contains(other))
        m_freeNotifies.append(other);
}

void Component::removeFreeNotification(Component *other)
{
    if (!other)
        return;
    other->m_freeNotifies.removeAll(this);
    m_freeNotifies.removeAll(other);
}

void Component::publishEvent(const char *name, EventBase &event)
{
    // Only the address is kept, so the event must live as long as the component.
    m_events.emplace_back(QString::fromLatin1(name), &event);
}

void Component::republishEvent(const char *name, EventBase &event)
{
    const QString key = QString::fromLatin1(name);
    for (auto &entry : m_events)
        if (entry.first.compare(key, Qt::CaseInsensitive) == 0) {
            // Replaced in place: findEvent returns the first match, so an appended entry would
            // stay hidden behind the base's event.
            entry.second = &event;
            return;
        }
    m_events.emplace_back(key, &event);
}

EventBase *Component::findEvent(const QString &name) const
{
    for (const auto &[n, e] : m_events)
        if (n.compare(name, Qt::CaseInsensitive) == 0)
            return e;
    return nullptr;
}

QStringList Component::eventNames() const
{
    QStringList names;
    for (const auto &entry : m_events)
        names << entry.first;
    return names;
}

void Component::defineProperties(Filer &) {}
