#include "dialogplacement.h"

#include "platform/userinteraction.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLayout>
#include <QLineEdit>
#include <QMainWindow>
#include <QPlainTextEdit>
#include <QRadioButton>
#include <QScreen>
#include <QTextEdit>

#include <algorithm>

namespace {
const char *const kPlaced = "quillonPlaced";
const char *const kSettling = "quillonSettling";   // placed, not yet painted

bool watched(const QWidget *window)
{
    if (!window->isWindow() || qobject_cast<const QMainWindow *>(window) || window->property(kPlaced).toBool())
        return false;
    const Qt::WindowType type = window->windowType();
    return type == Qt::Dialog || type == Qt::Window || type == Qt::Sheet;
}
// The window a dialog belongs to: its parent's, else the active one, else the program's
// main window that is showing (a question asked with no window named).
QWidget *ownerOf(QWidget *window)
{
    if (QWidget *parent = window->parentWidget())
        return parent->window();
    if (QWidget *active = QApplication::activeWindow(); active && active != window)
        return active;
    const QWidgetList windows = QApplication::topLevelWidgets();
    for (auto it = windows.crbegin(); it != windows.crend(); ++it)
        if (qobject_cast<QMainWindow *>(*it) && (*it)->isVisible())
            return *it;
    return nullptr;
}

} // namespace

bool DialogPlacement::isField(const QWidget *widget)
{
    if (!widget || !widget->isEnabled() || !widget->isVisibleTo(widget->window()) || !(widget->focusPolicy() & Qt::TabFocus))
        return false;
    if (auto *edit = qobject_cast<const QLineEdit *>(widget))
        return !edit->isReadOnly();
    // A choice among check boxes or option buttons is a field too (a wizard's first page).
    return qobject_cast<const QCheckBox *>(widget) || qobject_cast<const QRadioButton *>(widget)
        || qobject_cast<const QAbstractSpinBox *>(widget) || qobject_cast<const QComboBox *>(widget)
        || qobject_cast<const QTextEdit *>(widget) || qobject_cast<const QPlainTextEdit *>(widget)
        || qobject_cast<const QAbstractItemView *>(widget);
}

QWidget *DialogPlacement::firstField(QWidget *window)
{
    if (!window)
        return nullptr;
    // The tab order runs through every widget of the window once.
    for (QWidget *w = window->nextInFocusChain(); w && w != window; w = w->nextInFocusChain())
        if (w->window() == window && isField(w))
            return w;
    return nullptr;
}

void DialogPlacement::place(QWidget *window, QWidget *owner)
{
    if (!window)
        return;
    window->setProperty(kPlaced, true);
    if (window->windowTitle().isEmpty())
        window->setWindowTitle(UserInteraction::applicationTitle());
    // The size it will show in: a layout not yet done would change it after the move.
    if (QLayout *layout = window->layout())
        layout->activate();
    centre(window, owner);
    if (!isField(window->focusWidget()))
        if (QWidget *field = firstField(window))
            field->setFocus(Qt::TabFocusReason);
}

void DialogPlacement::centre(QWidget *window, QWidget *owner)
{
    const QWidget *over = owner ? owner->window() : nullptr;
    if (over == window)
        over = nullptr;
    const QScreen *screen = over && over->screen() ? over->screen()
                            : window->screen()    ? window->screen()
                                                  : QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QRect room = screen->availableGeometry();
    // The frame around the window as the desktop draws it (none yet before its first
    // show: the window's own size then).
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    const QSize size = window->size().boundedTo(room.size() - frame);
    if (size != window->size())
        window->resize(size);
    QRect place(QPoint(), size + frame);
    place.moveCenter(over && over->isVisible() ? over->frameGeometry().center() : room.center());
    place.moveLeft(std::clamp(place.left(), room.left(), std::max(room.left(), room.right() - place.width() + 1)));
    place.moveTop(std::clamp(place.top(), room.top(), std::max(room.top(), room.bottom() - place.height() + 1)));
    window->move(place.topLeft());
}

bool DialogPlacement::eventFilter(QObject *object, QEvent *event)
{
    if (!object->isWidgetType())
        return QObject::eventFilter(object, event);
    auto *window = static_cast<QWidget *>(object);
    switch (event->type()) {
    case QEvent::Show:
        if (watched(window)) {
            window->setProperty(kSettling, true);
            place(window, ownerOf(window));
        }
        break;
    case QEvent::Resize:
        // A window that sizes itself in its own show handling (a message box fits its
        // text then) is centred again at its final size, before it is first painted.
        if (window->isWindow() && window->property(kSettling).toBool() && !m_centring) {
            m_centring = true;
            centre(window, ownerOf(window));
            m_centring = false;
        }
        break;
    case QEvent::Paint:
    case QEvent::Hide:
        if (window->isWindow() && window->property(kSettling).toBool())
            window->setProperty(kSettling, false);
        break;
    default:
        break;
    }
    return QObject::eventFilter(object, event);
}
