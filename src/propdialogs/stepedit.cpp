/*
 * Filters what is typed or pasted into a number field and lets buttons or the Up and Down keys
 * step its value. A key press meets StepEdit's event filter first, which takes Up and Down, and
 * then NumberEdit::keyPressEvent, which deals with the rest. Keys and buttons both end in stepUp
 * or stepDown, where NumberRules::stepped works out the new text. setText skips the character
 * filter, so the caller has to pass text that suits the kind.
 */
#include "stepedit.h"

#include <QApplication>
#include <QClipboard>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QToolButton>
#include <QVBoxLayout>

NumberEdit::NumberEdit(Kind kind, QWidget *parent) : QLineEdit(parent), m_kind(kind) {}

bool NumberEdit::allowed(QChar c) const
{
    switch (m_kind) {
    // isDigit accepts decimal digits of any script, the two kinds below only ASCII ones.
    case Kind::Decimal: return c.isDigit() || c == NumberRules::decimalSeparator();
    case Kind::Digits: return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    case Kind::NonZeroDigits: return c >= QLatin1Char('1') && c <= QLatin1Char('9');
    }
    return false;
}

void NumberEdit::keyPressEvent(QKeyEvent *event)
{
    // Comes before the shortcut test below, which would hand Ctrl+V to QLineEdit and let the text
    // in unfiltered.
    if (event->matches(QKeySequence::Paste)) {
        insertFromPaste();
        return;
    }
    const QString typed = event->text();
    // Keys without text and shortcuts are editing and moving, never characters.
    if (typed.isEmpty() || !typed.at(0).isPrint() || (event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    QString accepted;
    for (QChar c : typed) {
        // Where the locale's separator is a comma, typing 1.5 enters 1,5.
        if (m_kind == Kind::Decimal && (c == QLatin1Char('.') || c == QLatin1Char(',')))
            c = NumberRules::decimalSeparator();
        if (allowed(c))
            accepted.append(c);
    }
    // insert replaces the selection, so an empty string would delete the selected text when a
    // forbidden key is pressed.
    if (!accepted.isEmpty())
        insert(accepted);
    event->accept();
}

void NumberEdit::insertFromPaste()
{
    QString accepted;
    for (QChar c : QApplication::clipboard()->text())
        if (allowed(c))
            accepted.append(c);
    insert(accepted);
}

StepEdit::StepEdit(const QString &name, NumberEdit::Kind kind, NumberRules::Step rule, QWidget *parent)
    : QWidget(parent), m_edit(new NumberEdit(kind, this)), m_rule(rule)
{
    // The bare name goes to the edit, so a search by that name finds the field and not this panel.
    setObjectName(name + QStringLiteral("Panel"));
    m_edit->setObjectName(name);
    auto *up = new QToolButton(this);
    up->setObjectName(name + QStringLiteral("Up"));
    up->setArrowType(Qt::UpArrow);
    up->setAutoRepeat(true);
    auto *down = new QToolButton(this);
    down->setObjectName(name + QStringLiteral("Down"));
    down->setArrowType(Qt::DownArrow);
    down->setAutoRepeat(true);
    // The arrow keys step as the buttons do; the buttons stay out of the Tab chain.
    up->setFocusPolicy(Qt::NoFocus);
    down->setFocusPolicy(Qt::NoFocus);
    for (QToolButton *b : {up, down})
        b->setFixedSize(18, 12);
    auto *buttons = new QVBoxLayout;
    buttons->setSpacing(0);
    buttons->addWidget(up);
    buttons->addWidget(down);
    auto *row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(1);
    row->addWidget(m_edit, 1);
    row->addLayout(buttons);
    setFocusProxy(m_edit);
    connect(up, &QToolButton::clicked, this, &StepEdit::stepUp);
    connect(down, &QToolButton::clicked, this, &StepEdit::stepDown);
    m_edit->installEventFilter(this);
}

QString StepEdit::text() const
{
    return m_edit->text();
}

void StepEdit::setText(const QString &text)
{
    m_edit->setText(text);
}

void StepEdit::stepUp()
{
    const QString next = NumberRules::stepped(m_edit->text(), m_rule, true);
    // QLineEdit::setText clears the selection and the undo history and moves the cursor, so it is
    // skipped when the step changes nothing.
    if (next != m_edit->text())
        m_edit->setText(next);
}

void StepEdit::stepDown()
{
    const QString next = NumberRules::stepped(m_edit->text(), m_rule, false);
    if (next != m_edit->text())
        m_edit->setText(next);
}

bool StepEdit::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_edit && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent *>(event)->key();
        if (key == Qt::Key_Up || key == Qt::Key_Down) {
            key == Qt::Key_Up ? stepUp() : stepDown();
            // Returning true ends the key press here, before the edit sees it.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
