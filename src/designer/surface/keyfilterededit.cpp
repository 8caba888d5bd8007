/*
 * Filters a line edit in two places: keyPressEvent stops a refused key before QLineEdit sees it,
 * and the textEdited handler strips what came in another way. Qt does not emit textEdited for
 * setText, so the handler cannot trigger itself.
 */
#include "keyfilterededit.h"

#include <QKeyEvent>

KeyFilteredEdit::KeyFilteredEdit(Allowed allowed, QWidget *parent) : QLineEdit(parent), m_allowed(std::move(allowed))
{
    // Pasted or programmatically typed text is filtered the same way as keys.
    connect(this, &QLineEdit::textEdited, this, [this](const QString &text) {
        QString kept;
        for (QChar c : text)
            if (m_allowed(c))
                kept += c;
        if (kept != text) {
            // setText moves the cursor to the end, so its place is worked out first: pasting 1a2
            // into an empty edit gives 3 - 1 = 2.
            const int cursor = cursorPosition() - int(text.size() - kept.size());
            setText(kept);
            setCursorPosition(qMax(0, cursor));
        }
    });
}

KeyFilteredEdit::Allowed KeyFilteredEdit::digits()
{
    return [](QChar c) { return c >= u'0' && c <= u'9'; };
}

KeyFilteredEdit::Allowed KeyFilteredEdit::decimal(QChar separator)
{
    return [separator](QChar c) { return (c >= u'0' && c <= u'9') || c == separator; };
}

void KeyFilteredEdit::keyPressEvent(QKeyEvent *event)
{
    const QString text = event->text();
    const bool printable = !text.isEmpty() && text.at(0).isPrint();
    if (printable && !(event->modifiers() & (Qt::ControlModifier | Qt::AltModifier))) {
        for (QChar c : text)
            if (!m_allowed(c)) {
                // Accepting the event keeps the refused key from travelling on to the parent
                // widget.
                event->accept();
                return;
            }
    }
    QLineEdit::keyPressEvent(event);
}
