#pragma once

#include "designercommand.h"

#include <QList>
#include <QMetaObject>
#include <QObject>
#include <QPointer>
#include <QString>

#include <span>

// Named references to controls of a host window, each carrying one designer command.
// The host assigns its controls by reference name; the engine attaches one handler and
// from then on every press of an assigned control runs that control's command.
// A reference forgets its control when the control is destroyed, so a deleted button
// never receives commands. Unassigned references are left alone.
class CommandBindings : public QObject
{
    Q_OBJECT

public:
    struct Binding {
        const char *name;          // the published reference name ("TextLeftAlign")
        DesignerCommand command;
    };

    int count() const { return int(m_bindings.size()); }
    QString name(int index) const;
    DesignerCommand command(int index) const;
    // Case-insensitive; -1 when there is no such reference.
    int indexOf(const QString &name) const;
    int indexOf(DesignerCommand command) const;

    QObject *reference(const QString &name) const;
    QObject *reference(DesignerCommand command) const;
    QObject *referenceAt(int index) const;
    // False, and nothing changes, for an unknown name or a control of a kind this set
    // does not accept. Null clears the reference.
    bool setReference(const QString &name, QObject *control);
    bool setReference(DesignerCommand command, QObject *control);

    // Connects every assigned control, and every control assigned later, to `handler`.
    // Attaching again replaces the handler.
    void attach(DesignerCommandHandler handler);
    void detach();
    bool isAttached() const { return bool(m_handler); }

    // State of the control that carries `command`; nothing happens when none does.
    void setCommandEnabled(DesignerCommand command, bool enabled);
    void setCommandDown(DesignerCommand command, bool down);
    bool isCommandDown(DesignerCommand command) const;

protected:
    CommandBindings(std::span<const Binding> bindings, QObject *parent);

    virtual bool accepts(const QObject *control) const = 0;
    // Called when a control is connected to the handler, for kind-specific setup.
    virtual void prepareControl(DesignerCommand command, QObject *control) { Q_UNUSED(command); Q_UNUSED(control); }

private:
    struct Entry {
        QPointer<QObject> control;
        QMetaObject::Connection pressed;
    };
    void connectEntry(int index);
    void disconnectEntry(int index);

    std::span<const Binding> m_bindings;
    QList<Entry> m_entries;
    DesignerCommandHandler m_handler;
};
