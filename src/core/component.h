#pragma once

#include "event.h"

#include <QHash>
#include <QList>
#include <QObject>
#include <QString>

#include <stdexcept>
#include <utility>
#include <vector>

class Filer;

enum class Operation { Insert, Remove };

// Raised by the class library's name checks; callers turn it into their own message
// ("Invalid componentname", "RenameError").
class ComponentError : public std::runtime_error
{
public:
    enum Kind { InvalidName, DuplicateName };
    ComponentError(Kind kind, const QString &name, const QString &message)
        : std::runtime_error(message.toStdString()), m_kind(kind), m_name(name) {}
    Kind kind() const { return m_kind; }
    QString name() const { return m_name; }

private:
    Kind m_kind;
    QString m_name;
};

// The base of every report object, dataset and window part: an owner that frees what it
// owns, a name unique among the owner's components, and notification of siblings when a
// component comes or goes (so references to it can be cleared).
//
// Ownership is kept apart from QObject parenthood on purpose: the owned list holds only
// components, in creation order, and it is what streams, lookups and "the window's
// component list" walk.
class Component : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString Name READ name WRITE setName)
    Q_PROPERTY(int Tag READ tag WRITE setTag)
    Q_CLASSINFO("Default:Tag", "0")

public:
    enum State { Loading = 1, Reading = 2, Writing = 4, Destroying = 8, Designing = 16 };

    explicit Component(Component *owner = nullptr);
    ~Component() override;

    Component *owner() const { return m_owner; }
    QString name() const { return m_name; }
    // Raises ComponentError for a name that is not an identifier or is taken.
    void setName(const QString &name);
    // The same check without raising; the error text goes to *error when given.
    bool trySetName(const QString &name, QString *error = nullptr);
    int tag() const { return m_tag; }
    void setTag(int tag) { m_tag = tag; }
    QString className() const { return QString::fromLatin1(metaObject()->className()); }

    const QList<Component *> &components() const { return m_components; }
    int componentCount() const { return int(m_components.size()); }
    Component *component(int index) const { return m_components.value(index); }
    int componentIndex() const;
    // Case-insensitive; nullptr when nothing of that name is owned.
    Component *findComponent(const QString &name) const;

    void insertComponent(Component *component);
    void removeComponent(Component *component);

    // Asks to be told when `other` goes away although it is not a sibling.
    void freeNotification(Component *other);
    void removeFreeNotification(Component *other);

    int componentState() const { return m_state; }
    bool hasState(State s) const { return m_state & s; }
    void setState(State s, bool on = true) { m_state = on ? (m_state | s) : (m_state & ~s); }

    // Event properties published by this class, found by name without regard to case.
    EventBase *findEvent(const QString &name) const;
    QStringList eventNames() const;

    // Extra stream properties of a class ("Filters", picture data ...).
    virtual void defineProperties(Filer &filer);
    // Called after a stream has set every property (references resolved).
    virtual void loaded() {}

    // The components a stream with the given root writes as children of this one (the
    // class library's GetChildren: a band lists its elements, a dataset its fields owned
    // by the root). None by default.
    virtual QList<Component *> streamChildren(Component *root) const
    {
        Q_UNUSED(root);
        return {};
    }
    // A stream reader tells a component, before setting its properties, which component
    // it was read under: the reader's chosen parent for a top-level component, else the
    // component it was nested in. Nothing happens by default; visual classes take it as
    // their parent.
    virtual void setStreamParent(Component *parent) { Q_UNUSED(parent); }

    static bool isValidIdent(const QString &name);
    // Whether the siblings of `component` hear of its insertion: its class declares
    // Q_CLASSINFO("AnnouncedOnInsert", ...). The owner itself always does.
    static bool announcedOnInsert(const Component *component);

protected:
    virtual void notification(Component *component, Operation operation);
    void publishEvent(const char *name, EventBase &event);
    // A derived class re-declares an event of its base: the name now finds `event`.
    void republishEvent(const char *name, EventBase &event);
    void destroyOwnedComponents();

private:
    void validateRename(const QString &name) const;

    Component *m_owner = nullptr;
    QString m_name;
    int m_tag = 0;
    int m_state = 0;
    QList<Component *> m_components;
    QHash<QString, Component *> m_byName;   // owned components by upper-case name
    QList<Component *> m_freeNotifies;
    std::vector<std::pair<QString, EventBase *>> m_events;

};
