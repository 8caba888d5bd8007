#pragma once

#include "streamencoder.h"
#include "streamvalue.h"

#include <QByteArray>
#include <QList>

#include <functional>

class Component;
class QObject;

// Writes components in the class library's binary component format.
//
// Per component: its class and name, then its published properties in declaration order
// (base class first) as far as they are written (see PropertyValues::valueToWrite),
// references to other components as identifiers, nested persistents (font, pen, frame,
// string lists) with dotted names, the names of assigned event handlers as identifiers,
// then what the class defines through defineProperties; then its children.
//
// References name the component ("Label1") when it belongs to the root, "Owner" for the
// root itself, and "<Owner>.<Name>" for a component of another container; a component
// without a name cannot be referred to and the reference is left out.
class ComponentWriter
{
public:
    // Which components are written as children of a component. The default asks the
    // component itself (Component::streamChildren).
    using ChildrenProvider = std::function<QList<Component *>(Component *)>;

    explicit ComponentWriter(Component *root) : m_root(root) {}

    void setChildrenProvider(ChildrenProvider provider) { m_children = std::move(provider); }

    // The signature and the component with its children.
    void writeComponent(Component *component);
    // The end-of-list byte that closes a sequence of top-level components.
    void writeEndOfList() { m_encoder.writeEndOfList(); }

    const QByteArray &bytes() const { return m_encoder.bytes(); }

    // What would be written for the component, as a tree.
    StreamComponent describe(Component *component, int depth = 0) const;

    // The identifier that refers to `target` from a stream whose root is `root`; empty
    // when it cannot be named.
    static QString referenceName(const Component *target, const Component *root);

private:
    void collectProperties(QObject *object, const QString &prefix, std::vector<StreamProperty> &out,
                           int depth) const;

    Component *m_root;
    ChildrenProvider m_children;
    StreamEncoder m_encoder;
};

// One component with its children as a single top-level stream (signature, component).
QByteArray writeComponentStream(Component *component, Component *root);
