/*
 * Maps a fixed table of named commands to host controls and routes their presses to one handler.
 * The binding table and the entry list run in parallel, so one index finds the name and command as
 * well as the control with its live connection. Lookups by name or command are reduced to such an
 * index, and the -1 of a failed search passes harmlessly into the bounds-checked getters.
 * Assigning controls and attaching the handler may happen in either order, because both end in
 * connectEntry(), which waits until the two are present.
 */
#include "commandbindings.h"

#include <QAbstractButton>
#include <QAction>

// The span does not own the table, so the array behind it must outlive this object. One empty
// entry is made per binding, which keeps both lists indexable by the same number.
CommandBindings::CommandBindings(std::span<const Binding> bindings, QObject *parent)
    : QObject(parent), m_bindings(bindings), m_entries(qsizetype(bindings.size()))
{
}

QString CommandBindings::name(int index) const
{
    if (index < 0 || index >= count())
        return {};
    return QString::fromLatin1(m_bindings[size_t(index)].name);
}

DesignerCommand CommandBindings::command(int index) const
{
    if (index < 0 || index >= count())
        return DesignerCommand::None;
    return m_bindings[size_t(index)].command;
}

int CommandBindings::indexOf(const QString &name) const
{
    for (int i = 0; i < count(); ++i) {
        if (name.compare(QLatin1String(m_bindings[size_t(i)].name), Qt::CaseInsensitive) == 0)
            return i;
    }
    return -1;
}

int CommandBindings::indexOf(DesignerCommand command) const
{
    // None says that a binding has no command, so it cannot serve as a search key; such an entry
    // is reached by its name or index.
    if (command == DesignerCommand::None)
        return -1;
    for (int i = 0; i < count(); ++i) {
        if (m_bindings[size_t(i)].command == command)
            return i;
    }
    return -1;
}

QObject *CommandBindings::referenceAt(int index) const
{
    if (index < 0 || index >= count())
        return nullptr;
    return m_entries[index].control.data();
}

QObject *CommandBindings::reference(const QString &name) const
{
    return referenceAt(indexOf(name));
}

QObject *CommandBindings::reference(DesignerCommand command) const
{
    return referenceAt(indexOf(command));
}

bool CommandBindings::setReference(const QString &name, QObject *control)
{
    const int index = indexOf(name);
    if (index < 0 || (control && !accepts(control)))
        return false;
    // Assigning the same control again keeps its connection and does not run prepareControl() a
    // second time.
    if (m_entries[index].control == control)
        return true;
    // The old connection has to go before the control is replaced, or the former control would
    // still run this command.
    disconnectEntry(index);
    m_entries[index].control = control;
    connectEntry(index);
    return true;
}

bool CommandBindings::setReference(DesignerCommand command, QObject *control)
{
    // Going through the name lets both overloads share one set of checks and one reconnecting
    // path.
    return setReference(name(indexOf(command)), control);
}

void CommandBindings::attach(DesignerCommandHandler handler)
{
    // Old connections are dropped first; otherwise a second attach() would leave two per control
    // and one press would run the handler twice.
    detach();
    m_handler = std::move(handler);
    for (int i = 0; i < count(); ++i)
        connectEntry(i);
}

void CommandBindings::detach()
{
    for (int i = 0; i < count(); ++i)
        disconnectEntry(i);
    m_handler = nullptr;
}

void CommandBindings::connectEntry(int index)
{
    QObject *control = m_entries[index].control.data();
    const DesignerCommand command = m_bindings[size_t(index)].command;
    // A control assigned before attach() stops here and is connected later by the loop in
    // attach().
    if (!control || !m_handler || command == DesignerCommand::None)
        return;
    prepareControl(command, control);
    // The handler is looked up at the press, so a later attach() needs no reconnecting.
    auto run = [this, command](bool checked) {
        if (m_handler)
            m_handler(command, checked);
    };
    // With `this` as context object, the connection ends when either the control or this object is
    // destroyed. For a control that is not checkable, `checked` arrives as false.
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        m_entries[index].pressed = connect(button, &QAbstractButton::clicked, this, run);
    else if (auto *action = qobject_cast<QAction *>(control))
        m_entries[index].pressed = connect(action, &QAction::triggered, this, run);
}

void CommandBindings::disconnectEntry(int index)
{
    if (m_entries[index].pressed)
        disconnect(m_entries[index].pressed);
    m_entries[index].pressed = {};
}

void CommandBindings::setCommandEnabled(DesignerCommand command, bool enabled)
{
    QObject *control = reference(command);
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        button->setEnabled(enabled);
    else if (auto *action = qobject_cast<QAction *>(control))
        action->setEnabled(enabled);
}

void CommandBindings::setCommandDown(DesignerCommand command, bool down)
{
    // A button shown down stays down until told otherwise, so it must be checkable.
    QObject *control = reference(command);
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        if (down && !button->isCheckable())
            button->setCheckable(true);
        // setChecked() does not emit clicked() or, for an action, triggered(), so showing a state
        // from code does not run the command.
        button->setChecked(down);
    } else if (auto *action = qobject_cast<QAction *>(control)) {
        if (down && !action->isCheckable())
            action->setCheckable(true);
        action->setChecked(down);
    }
}

bool CommandBindings::isCommandDown(DesignerCommand command) const
{
    QObject *control = reference(command);
    if (auto *button = qobject_cast<QAbstractButton *>(control))
        return button->isChecked();
    if (auto *action = qobject_cast<QAction *>(control))
        return action->isChecked();
    return false;
}
