#pragma once

#include "linkpairs.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QListWidget;
class QPushButton;

// The master/detail link dialog: pairs the fields of the detail table's index with
// fields of the master dataset, by display label.
//
// Object names: DetailFieldEdit, MasterFieldComboBox, AddButton, JoinedFieldsListBox,
// ClearButton, OKButton, CancelButton.
class TDBSetupFieldlistForm : public QDialog
{
    Q_OBJECT

public:
    TDBSetupFieldlistForm(const QString &caption, const QStringList &detailFields, const QStringList &masterFields,
                          const QString &link, QWidget *parent = nullptr);

    // The chosen master fields joined with ";".
    QString result() const { return m_pairs.result(); }

private:
    void refresh();

    LinkPairs m_pairs;
    QLineEdit *m_detail;
    QComboBox *m_master;
    QPushButton *m_add;
    QListWidget *m_joined;
    QPushButton *m_clear;
};
