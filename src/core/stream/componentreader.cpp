/*
 * Turns stored component trees into live components under a root. Bytes are parsed into trees
 * first, then each tree is walked depth first: a component is created, named, given its parent and
 * properties, and its children follow. References met on the way are queued and written after the
 * whole walk, because a name may belong to a component stored further on. Faults in single
 * components or values are recorded and reported without stopping the walk. Created components are
 * held through guarded pointers, so one freed by a setter or callback is skipped later. The
 * loaded() calls come last, or wait for finishLoading() when deferred.
 */
#include "componentreader.h"

#include "definitioncollector.h"
#include "propertyvalues.h"
#include "streamparser.h"

#include "core/classregistry.h"
#include "core/component.h"
#include "core/form.h"
#include "core/propertytraits.h"

#include <QVariant>

#include <utility>

bool ComponentReader::read(QByteArrayView data)
{
    m_error = {};
    StreamParser parser(data);
    std::vector<StreamComponent> components;
    const bool ok = parser.parseComponents(components);
    // Taken before the result is checked, so after a malformed stream bytesRead() tells how far
    // the parser got.
    m_bytesRead = parser.offset();
    if (!ok) {
        m_error = parser.error();
        return false;
    }
    create(components);
    return true;
}

void ComponentReader::create(const std::vector<StreamComponent> &components)
{
    // Repeated calls append to m_created; the index marks where this call's components begin, so
    // the state changes below leave earlier ones alone.
    const qsizetype first = m_created.size();
    m_takenNames.clear();   // the root may have changed since an earlier read
    m_nextNumber.clear();
    for (const StreamComponent &stored : components)
        createComponent(stored, m_parent);
    // Runs while the Loading and Reading states are still set, so setters of reference properties
    // see the same states as those of plain values.
    resolveReferences();
    const QList<QPointer<Component>> created = m_created.mid(first);
    // The states are cleared on the whole batch before the first loaded() runs, so no loaded()
    // sees a sibling from this batch still marked as loading.
    for (const QPointer<Component> &c : created)
        if (c) {
            c->setState(Component::Loading, false);
            c->setState(Component::Reading, false);
        }
    m_notLoaded.append(created);
    if (!m_loadedDeferred)
        finishLoading();
}

void ComponentReader::finishLoading()
{
    // The list is emptied before the calls, so a second finishLoading(), even one made from inside
    // a loaded(), does not notify the same components again.
    const QList<QPointer<Component>> pending = std::exchange(m_notLoaded, {});
    for (const QPointer<Component> &c : pending)
        if (c)
            c->loaded();
}

QList<Component *> ComponentReader::components() const
{
    QList<Component *> alive;
    for (const QPointer<Component> &c : m_created)
        if (c)
            alive << c.data();
    return alive;
}

void ComponentReader::report(StreamFault fault)
{
    // Recorded before the callback runs, so faults() holds the fault even when no handler is set.
    m_faults << fault;
    if (m_onError)
        m_onError(fault);
}

// Creates one component and recurses into its children. Adding to m_created before the recursion
// is what gives stream order: a parent comes before its children, and a child's whole subtree
// before the next sibling.
void ComponentReader::createComponent(const StreamComponent &stored, Component *parent)
{
    StreamFault where;
    where.className = stored.className;
    where.componentName = stored.name;
    where.offset = stored.offset;

    Component *component = nullptr;
    // This text stands when the registry returns null; an exception replaces it with its own
    // reason. Both cases end in the same UnknownClass fault.
    QString why = QStringLiteral("class %1 is not registered").arg(stored.className);
    try {
        component = ClassRegistry::instance().create(stored.className, m_root);
    } catch (const std::exception &e) {
        why = QString::fromStdString(e.what());
    }
    if (!component) {
        where.kind = StreamFault::UnknownClass;
        where.message = why + QStringLiteral("; skipped with its children");
        report(where);
        return;
    }
    // Set before the name, parent and properties, so the setters can tell a value being read from
    // a later change.
    component->setState(Component::Loading);
    component->setState(Component::Reading);
    m_created << component;
    giveUniqueName(component, stored);
    // Keyed by the stored name, not the one given: a stored Label1 renamed to Label11 is still
    // what a reference to Label1 finds. When a name occurs twice, the first component keeps the
    // entry.
    if (!stored.name.isEmpty() && !m_streamNames.contains(stored.name.toUpper()))
        m_streamNames.insert(stored.name.toUpper(), component);
    component->setStreamParent(parent);
    for (const StreamProperty &property : stored.properties)
        applyProperty(component, property, stored);
    if (m_fixup)
        m_fixup(component);
    for (const StreamComponent &child : stored.children)
        createComponent(child, component);
}

// With Label1 already in the root, three stored Label1 become Label11, Label12 and Label13. An
// unnamed component is left as the registry created it.
void ComponentReader::giveUniqueName(Component *component, const StreamComponent &stored)
{
    if (stored.name.isEmpty())
        return;
    // A set of the names taken keeps a stream of many equal names from costing a scan of
    // the root per candidate; the root stays the authority when the set has gone stale
    // (a fix-up renamed something).
    if (m_root && m_takenNames.isEmpty())
        for (Component *c : m_root->components())
            if (!c->name().isEmpty())
                m_takenNames.insert(c->name().toUpper());
    auto taken = [&](const QString &name) {
        return m_takenNames.contains(name.toUpper());
    };
    // The set only grows during a read, so numbers below the last one given for this
    // stem are still taken.
    QString name = stored.name;
    // A new stem starts at 0 and is raised to 1 below. The number stays at the last one given, so
    // the next equal name finds that one taken and moves on from there.
    int &next = m_nextNumber[stored.name.toUpper()];
    if (taken(name)) {
        for (next = std::max(next, 1); taken(stored.name + QString::number(next)); ++next) {
        }
        name = stored.name + QString::number(next);
    }
    QString error;
    bool named = component->trySetName(name, &error);
    // Entered when the root holds the name although the set did not. Any other refusal goes
    // straight to the fault below.
    if (!named && m_root && m_root->findComponent(name)) {
        name = stored.name;
        for (int n = 1; m_root->findComponent(name); ++n)
            name = stored.name + QString::number(n);
        named = component->trySetName(name, &error);
    }
    if (named) {
        m_takenNames.insert(name.toUpper());
        return;
    }
    // The component is kept: its properties and children are still read.
    StreamFault fault;
    fault.kind = StreamFault::InvalidName;
    fault.className = stored.className;
    fault.componentName = stored.name;
    fault.offset = stored.offset;
    fault.message = error;
    report(fault);
}

// Walks a dotted name one part at a time. For Font.Style, Font is a nested persistent, so it
// becomes the target and Style is looked up on it. A part that leads nowhere is tried as a
// definition of the target reached so far.
void ComponentReader::applyProperty(Component *component, const StreamProperty &property,
                                    const StreamComponent &stored)
{
    StreamFault fault;
    fault.className = stored.className;
    fault.componentName = component->name().isEmpty() ? stored.name : component->name();
    fault.propertyName = property.name;
    fault.offset = stored.offset;

    QObject *target = component;
    QString rest = property.name;
    for (;;) {
        const qsizetype dot = rest.indexOf(u'.');
        const QString head = dot < 0 ? rest : rest.left(dot);
        const QMetaProperty p = PropertyTraits::find(target, head);
        // Events are looked up on the component itself, not on its nested persistents. A property
        // of the same name wins over an event.
        if (dot < 0 && (p.isValid() || (target == component && component->findEvent(head)))) {
            if (!applyLeaf(component, target, head, property.value, fault))
                report(fault);
            return;
        }
        if (dot >= 0 && p.isValid() && PropertyValues::kindOf(p) == PropertyValues::Kind::NestedPersistent) {
            if (QObject *nested = p.read(target).value<QObject *>()) {
                target = nested;
                rest = rest.mid(dot + 1);
                continue;
            }
        }
        // Compared with all that is left of the name, dots included. The first match decides the
        // outcome, even when it refuses the value.
        for (const DefinitionCollector::Definition &d : DefinitionCollector::of(target)) {
            if (d.name.compare(rest, Qt::CaseInsensitive) != 0)
                continue;
            if (!d.read || !d.read(property.value)) {
                fault.kind = StreamFault::InvalidValue;
                fault.message = QStringLiteral("the %1 value was not accepted").arg(valueTypeName(property.value.type));
                report(fault);
            }
            return;
        }
        fault.kind = StreamFault::UnknownProperty;
        fault.message = QStringLiteral("unknown property; its %1 value was skipped").arg(valueTypeName(property.value.type));
        report(fault);
        return;
    }
}

bool ComponentReader::applyLeaf(Component *component, QObject *target, const QString &name,
                                const StreamValue &value, StreamFault &fault)
{
    // Preset for the failures below, which then fill in just the message; the read-only case sets
    // its own kind.
    fault.kind = StreamFault::InvalidValue;
    const QMetaProperty p = PropertyTraits::find(target, name);
    // The caller passes an invalid property only after findEvent() succeeded for this name, so the
    // event exists here.
    if (!p.isValid()) {   // an event of the component
        EventBase *event = component->findEvent(name);
        if (value.type == ValueType::Nil) {
            event->clear();
            return true;
        }
        if (value.type != ValueType::Ident) {
            fault.message = QStringLiteral("an event needs a handler name, not a %1 value").arg(valueTypeName(value.type));
            return false;
        }
        MethodRef method = m_resolveMethod ? m_resolveMethod(component, name, value.text) : MethodRef{};
        // A resolver may leave the name empty; the event then still keeps the stored handler name.
        if (method.name.isEmpty())
            method.name = value.text;
        if (!event->assign(method)) {
            fault.message = QStringLiteral("handler %1 does not fit the event").arg(value.text);
            return false;
        }
        return true;
    }
    if (!p.isWritable()) {
        fault.kind = StreamFault::UnknownProperty;
        fault.message = QStringLiteral("read-only property; its value was skipped");
        return false;
    }
    switch (PropertyValues::kindOf(p)) {
    case PropertyValues::Kind::ComponentReference:
        if (value.type == ValueType::Nil) {
            QObject *none = nullptr;
            if (!p.write(target, QVariant(p.metaType(), &none))) {
                fault.message = QStringLiteral("the property refused nil");
                return false;
            }
            return true;
        }
        if (value.type != ValueType::Ident) {
            fault.message = QStringLiteral("a reference needs a component name, not a %1 value").arg(valueTypeName(value.type));
            return false;
        }
        // Counts as applied for now. The fault is copied along so that a later failure can still
        // name the component and property.
        m_references << PendingReference{target, p, value.text, fault};
        return true;
    case PropertyValues::Kind::NestedPersistent:
        fault.message = QStringLiteral("a persistent is stored by its own properties, not as a %1 value")
                            .arg(valueTypeName(value.type));
        return false;
    default:
        return PropertyValues::assign(target, p, value, &fault.message);
    }
}

Component *ComponentReader::resolve(const QString &ident) const
{
    if (ident.compare(QLatin1String("Owner"), Qt::CaseInsensitive) == 0)
        return m_root;
    const qsizetype dot = ident.indexOf(u'.');
    if (dot >= 0) {
        const QString ownerName = ident.left(dot);
        const QString name = ident.mid(dot + 1);
        // Once the root's name matches, its answer is final, even a null one; open forms of the
        // same name are not searched.
        if (m_root && m_root->name().compare(ownerName, Qt::CaseInsensitive) == 0)
            return m_root->findComponent(name);
        for (Form *form : Form::openForms())
            if (form->name().compare(ownerName, Qt::CaseInsensitive) == 0)
                return form->findComponent(name);
        return nullptr;
    }
    // An entry whose component has been freed reads as null, and the lookup goes on to the root.
    if (const QPointer<Component> own = m_streamNames.value(ident.toUpper()))
        return own.data();
    return m_root ? m_root->findComponent(ident) : nullptr;
}

void ComponentReader::resolveReferences()
{
    const QList<PendingReference> pending = std::exchange(m_references, {});
    for (const PendingReference &ref : pending) {
        if (!ref.object)
            continue;
        Component *found = resolve(ref.ident);
        StreamFault fault = ref.where;
        fault.kind = StreamFault::UnresolvedReference;
        const QMetaObject *wanted = ref.property.metaType().metaObject();
        if (!found) {
            fault.message = QStringLiteral("no component named %1").arg(ref.ident);
            report(fault);
            continue;
        }
        // The write below passes the pointer as the property's own type without a conversion
        // check, so a wrong class has to be stopped here. The test is skipped when the property
        // type has no meta-object.
        if (wanted && !found->metaObject()->inherits(wanted)) {
            fault.message = QStringLiteral("%1 is a %2, not a %3")
                                .arg(ref.ident, found->className(), QLatin1String(wanted->className()));
            report(fault);
            continue;
        }
        QObject *value = found;
        bool written = false;
        // A setter that throws counts as a refusal, so the remaining references are still
        // resolved.
        try {
            written = ref.property.write(ref.object.data(), QVariant(ref.property.metaType(), &value));
        } catch (...) {
        }
        if (!written) {
            fault.kind = StreamFault::InvalidValue;
            fault.message = QStringLiteral("the property refused %1").arg(ref.ident);
            report(fault);
        }
    }
}
