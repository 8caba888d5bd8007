#pragma once

#include <QDialog>
#include <QDialogButtonBox>
#include <QPushButton>

// A button of the data setup windows: named for tests and the language file, and never
// taking Enter from the list or field that has the focus.
inline QPushButton *SetupButton(const QString &caption, const QString &name, QWidget *parent)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(name);
    button->setAutoDefault(false);
    return button;
}

// The OK and Cancel buttons of a data setup dialog, wired to accept and reject.
inline QDialogButtonBox *OkCancelButtons(QDialog *dialog, const QString &okName = QStringLiteral("OKButton"))
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(okName);
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}
