#pragma once

#include <QObject>

class QWidget;

// Where the program's dialogs and small windows open: centred over the window they
// belong to (their parent's window, else the window that was active), moved wholly onto
// that window's screen and made no larger than it, with the keyboard focus in their first
// field (the first line edit, box, list or text in the tab order) unless the dialog put
// it into a field itself. A window without a title takes the program's name.
//
// The program watches every window it shows through one DialogPlacement (an event filter
// on the application); each window is placed once, when it first shows. Main windows,
// tool windows and pop-ups are left alone, and so is a window that places itself (its
// property "quillonPlaced" set before it shows, as the preview does with its remembered
// place).
class DialogPlacement : public QObject
{
    Q_OBJECT

public:
    using QObject::QObject;

    // Places `window` over `owner` (null: over the screen) as described above.
    static void place(QWidget *window, QWidget *owner);
    // The first field of `window` in the tab order; null when it has none.
    static QWidget *firstField(QWidget *window);
    // Whether `widget` is a field the user types or chooses in.
    static bool isField(const QWidget *widget);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    static void centre(QWidget *window, QWidget *owner);
    bool m_centring = false;
};
