/*
 * Builds a tree of plain values from live components, then hands the finished tree to the encoder.
 * describe() recurses through the children and calls collectProperties(), which recurses through
 * nested persistents but appends to one flat list with dotted names. The root decides both how
 * references are spelled and, by default, which children are written. What a class offers is
 * worked out once per thread in planOf(), while values are read anew for each object.
 */
#include "componentwriter.h"

#include "definitioncollector.h"
#include "propertyvalues.h"
#include "streamparser.h"

#include "core/component.h"
#include "core/persistent.h"

#include <QHash>
#include <QMetaProperty>

#include <vector>

namespace {
// Persistents holding persistents are rare and shallow; the bound only stops a cycle.
constexpr int kMaxNestedPersistents = 8;
}

// The root is tested before the name, so a nameless root still becomes "Owner". With root Form1,
// its own Label1 gives "Label1", while a Label1 owned by Form2 gives "Form2.Label1"; only the
// direct owner is used, not a longer path.
QString ComponentWriter::referenceName(const Component *target, const Component *root)
{
    if (!target)
        return QString();
    if (target == root)
        return QStringLiteral("Owner");
    if (target->name().isEmpty())
        return QString();
    if (target->owner() == root)
        return target->name();
    if (target->owner() && !target->owner()->name().isEmpty())
        return target->owner()->name() + u'.' + target->name();
    return QString();
}

namespace {
// The properties a writer looks at, per class: readable and stored ones, with their names
// and kinds found once. A large report writes the same few classes many times over.
struct PropertyPlan {
    QMetaProperty property;
    QString name;
    PropertyValues::Kind kind;
};

const std::vector<PropertyPlan> &planOf(const QMetaObject *meta)
{
    thread_local QHash<const QMetaObject *, std::vector<PropertyPlan>> cache;
    auto it = cache.constFind(meta);
    if (it != cache.constEnd())
        return *it;
    std::vector<PropertyPlan> plan;
    const bool isComponent = meta->inherits(&Component::staticMetaObject);
    // Starting past QObject's own properties keeps objectName out. Indices run from base class to
    // derived class, which gives the plan its order.
    for (int i = QObject::staticMetaObject.propertyCount(); i < meta->propertyCount(); ++i) {
        const QMetaProperty p = meta->property(i);
        if (!p.isReadable() || !p.isStored())
            continue;
        const QString name = QString::fromLatin1(p.name());
        if (isComponent && name == QLatin1String("Name"))
            continue;   // the name is part of the component's header
        plan.push_back({p, name, PropertyValues::kindOf(p)});
    }
    return *cache.insert(meta, std::move(plan));
}
} // namespace

void ComponentWriter::collectProperties(QObject *object, const QString &prefix,
                                        std::vector<StreamProperty> &out, int depth) const
{
    const auto fullName = [&prefix](const QString &name) { return prefix.isEmpty() ? name : prefix + name; };
    for (const PropertyPlan &plan : planOf(object->metaObject())) {
        const QMetaProperty &p = plan.property;
        switch (plan.kind) {
        case PropertyValues::Kind::ComponentReference: {
            // A read-only reference is passed over because its pointer could not be set again on
            // reading.
            if (!p.isWritable())
                break;
            const auto *target = qobject_cast<const Component *>(p.read(object).value<QObject *>());
            const QString ident = referenceName(target, m_root);
            if (!ident.isEmpty())
                out.push_back({fullName(plan.name), StreamValue::fromIdent(ident)});
            break;
        }
        // There is no isWritable() test here: the values inside the nested object are written, not
        // the pointer, so a read-only property works too. Depth starts at 0, so eight levels below
        // the component are entered and deeper ones are left out without an error.
        case PropertyValues::Kind::NestedPersistent:
            if (depth < kMaxNestedPersistents)
                if (QObject *nested = p.read(object).value<QObject *>())
                    collectProperties(nested, fullName(plan.name) + u'.', out, depth + 1);
            break;
        default:
            if (!p.isWritable())
                break;
            if (auto value = PropertyValues::valueToWrite(object, p))
                out.push_back({fullName(plan.name), std::move(*value)});
            break;
        }
    }
    if (auto *component = qobject_cast<Component *>(object)) {
        for (const QString &eventName : component->eventNames()) {
            // The result of findEvent() is used at once, so eventNames() must list only names it
            // can find.
            const MethodRef method = component->findEvent(eventName)->method();
            if (!method.name.isEmpty())
                out.push_back({prefix + eventName, StreamValue::fromIdent(method.name)});
        }
    }
    // This runs for nested persistents as well as components, hence the prefix, which already ends
    // in a dot when it is not empty.
    for (const DefinitionCollector::Definition &d : DefinitionCollector::of(object))
        if (d.hasData && d.write)
            out.push_back({prefix + d.name, d.write()});
}

StreamComponent ComponentWriter::describe(Component *component, int depth) const
{
    StreamComponent out;
    out.className = component->className();
    out.name = component->name();
    collectProperties(component, QString(), out.properties, 0);
    // Children are bounded as the reader bounds them, so a cycle in a children hook
    // cannot run away.
    if (depth >= StreamParser::kMaxComponentDepth)
        return out;
    const QList<Component *> children = m_children ? m_children(component) : component->streamChildren(m_root);
    // Null entries and a component listing itself are skipped; longer cycles end at the depth
    // limit above.
    for (Component *child : children)
        if (child && child != component)
            out.children.push_back(describe(child, depth + 1));
    return out;
}

void ComponentWriter::writeComponent(Component *component)
{
    m_encoder.writeSignature();
    m_encoder.writeComponent(describe(component));
}

QByteArray writeComponentStream(Component *component, Component *root)
{
    ComponentWriter writer(root);
    writer.writeComponent(component);
    // bytes() refers to a buffer inside the local writer, so the return by value is what lets the
    // data outlive it.
    return writer.bytes();
}
