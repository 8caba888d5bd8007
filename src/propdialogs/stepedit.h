#pragma once

#include "numberrules.h"

#include <QLineEdit>
#include <QWidget>

#include <functional>

class QToolButton;

// A line edit that takes only the characters its kind allows. Typing "." or "," in a
// decimal edit enters the locale's decimal separator. Editing keys (Backspace, Delete,
// arrows, Home, End) and shortcuts always work, so a typing mistake can be mended;
// pasted text keeps only the allowed characters.
class NumberEdit : public QLineEdit
{
    Q_OBJECT

public:
    enum class Kind {
        Decimal,        // digits and the decimal separator
        Digits,         // 0 to 9
        NonZeroDigits,  // 1 to 9 (a number of columns)
    };

    explicit NumberEdit(Kind kind, QWidget *parent = nullptr);

    bool allowed(QChar c) const;

protected:
    void keyPressEvent(QKeyEvent *event) override;
    void insertFromPaste();

private:
    Kind m_kind;
};

// A number edit with an up and a down button beside it; the buttons apply a step rule
// (NumberRules::stepped). The edit, the up button and the down button are named
// `<name>`, `<name>Up` and `<name>Down`.
class StepEdit : public QWidget
{
    Q_OBJECT

public:
    StepEdit(const QString &name, NumberEdit::Kind kind, NumberRules::Step rule, QWidget *parent = nullptr);

    NumberEdit *edit() const { return m_edit; }
    QString text() const;
    void setText(const QString &text);

    void stepUp();
    void stepDown();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    NumberEdit *m_edit;
    NumberRules::Step m_rule;
};
