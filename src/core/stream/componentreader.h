#pragma once

#include "streamerror.h"
#include "streamvalue.h"

#include "core/event.h"

#include <QByteArrayView>
#include <QHash>
#include <QList>
#include <QMetaProperty>
#include <QPointer>
#include <QSet>

#include <functional>

class Component;
class QObject;

// Reads a component stream into components of the root (the owner container).
//
// The whole stream is parsed first; a malformed stream (StreamError, with its byte offset)
// creates nothing. Then each component is created through the class registry with the
// root as owner, named (a name taken in the root gets the smallest free number from 1
// appended: "Label1" -> "Label11"), told its parent (Component::setStreamParent: the
// chosen parent for top-level components, else the component it is nested in), given its
// properties through their setters, handed to the fix-up callback, and then its children
// are read. When everything is read, references are resolved and every created
// component's loaded() runs, in stream order.
//
// Recoverable faults go to the error callback and the read goes on: an unknown class
// (the component is skipped with its children), an unknown property (its value is
// skipped whole), a value that does not fit its property, an unresolvable reference, a
// refused name.
//
// References are identifiers: "Owner" is the root; "<Form>.<Name>" a component of
// another open form; a plain name is first looked up among the components of this
// stream by the name they had in it (so references between pasted copies stay among the
// copies even when they were renamed), then among the root's components.
//
// Events are identifiers holding a handler name; without a method resolver the event
// gets a method of that name and no code.
class ComponentReader
{
public:
    // Called for every created component in stream order, after its own properties are
    // set and before its children are read (references are not resolved yet). It must not
    // free the component.
    using Fixup = std::function<void(Component *)>;
    using ErrorHandler = std::function<void(const StreamFault &)>;
    using MethodResolver =
        std::function<MethodRef(Component *component, const QString &eventName, const QString &methodName)>;

    ComponentReader(Component *root, Component *parent) : m_root(root), m_parent(parent) {}

    void setFixup(Fixup fixup) { m_fixup = std::move(fixup); }
    void setErrorHandler(ErrorHandler handler) { m_onError = std::move(handler); }
    void setMethodResolver(MethodResolver resolver) { m_resolveMethod = std::move(resolver); }
    // When deferred, loaded() waits for finishLoading(): a caller may look at everything
    // read (and free some of it) before datasets stored as open open.
    void setLoadedDeferred(bool deferred) { m_loadedDeferred = deferred; }
    void finishLoading();

    // Top-level components, each with its signature, until the end-of-list byte or the
    // end of the data. False with error() set when the stream is malformed.
    bool read(QByteArrayView data);
    // Creates components from already parsed trees.
    void create(const std::vector<StreamComponent> &components);

    const StreamError &error() const { return m_error; }
    // Bytes the last read consumed (the end-of-list byte included).
    qsizetype bytesRead() const { return m_bytesRead; }
    // Every component created by this reader and still alive, in stream order.
    QList<Component *> components() const;
    QList<StreamFault> faults() const { return m_faults; }

private:
    struct PendingReference
    {
        QPointer<QObject> object;
        QMetaProperty property;
        QString ident;
        StreamFault where;
    };

    void createComponent(const StreamComponent &stored, Component *parent);
    void giveUniqueName(Component *component, const StreamComponent &stored);
    void applyProperty(Component *component, const StreamProperty &property, const StreamComponent &stored);
    bool applyLeaf(Component *component, QObject *target, const QString &name, const StreamValue &value,
                   StreamFault &fault);
    void resolveReferences();
    Component *resolve(const QString &ident) const;
    void report(StreamFault fault);

    Component *m_root;
    Component *m_parent;
    Fixup m_fixup;
    ErrorHandler m_onError;
    MethodResolver m_resolveMethod;
    StreamError m_error;
    qsizetype m_bytesRead = 0;
    QList<QPointer<Component>> m_created;
    QHash<QString, QPointer<Component>> m_streamNames;   // upper-case stored name
    QSet<QString> m_takenNames;                          // upper-case names in the root
    QHash<QString, int> m_nextNumber;                    // upper-case stem -> first number to try
    QList<PendingReference> m_references;
    QList<StreamFault> m_faults;
    QList<QPointer<Component>> m_notLoaded;
    bool m_loadedDeferred = false;
};
