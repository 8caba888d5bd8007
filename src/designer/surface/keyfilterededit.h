#pragma once

#include <QLineEdit>

#include <functional>

// A line edit that takes only the characters a predicate allows. Typing anything else
// does nothing; the editing keys (Backspace, Delete, arrows, Home, End) and shortcuts
// always work, and pasted text keeps only the allowed characters.
class KeyFilteredEdit : public QLineEdit
{
    Q_OBJECT

public:
    using Allowed = std::function<bool(QChar)>;

    explicit KeyFilteredEdit(Allowed allowed, QWidget *parent = nullptr);

    // Digits "0" to "9" only.
    static Allowed digits();
    // Digits and the locale's decimal separator.
    static Allowed decimal(QChar separator);

protected:
    void keyPressEvent(QKeyEvent *event) override;

private:
    Allowed m_allowed;
};
