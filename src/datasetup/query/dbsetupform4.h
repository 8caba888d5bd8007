#pragma once

#include "parameteredit.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QRadioButton;
class TStringList;

// The "Parameters" dialog: one parameter at a time, its data type and where its value
// comes from (a value typed here, asked for before printing, or the master dataset's
// field of the same name). It edits a copy; the query dialog takes the copy on OK and
// the query only gets it when the query dialog is confirmed.
//
// Object names: ListBox1, ComboBox1 (data type), ValueRadioButton, AskRadioButton,
// AssignRadioButton, Edit1 (the value), Button2 (OK).
class TDBSetupForm4 : public QDialog
{
    Q_OBJECT

public:
    // `catalogue` gives the message texts.
    TDBSetupForm4(const ParameterEdit &parameters, const TStringList &catalogue, QWidget *parent = nullptr);

    const ParameterEdit &parameters() const { return m_edit; }

    // OK: stores the value being typed; a value that does not convert keeps the dialog
    // open with its message.
    void accept() override;

private:
    void showParameter(int index);
    // Stores Edit1's text; unless forced, only when it differs from the text last stored
    // or refused (a refusal is said once).
    bool storeValue(bool force = false);
    void sourceChosen(ParameterEdit::Source source);
    void typeChosen(int item);

    ParameterEdit m_edit;
    const TStringList &m_catalogue;
    int m_current = -1;
    QString m_lastText;   // Edit1's text as last stored or refused
    bool m_lastStored = true;
    bool m_showing = false;
    QListWidget *m_list;
    QComboBox *m_type;
    QRadioButton *m_value;
    QRadioButton *m_ask;
    QRadioButton *m_assign;
    QLineEdit *m_valueEdit;
};
