#pragma once

#include <QDialog>

class QTableWidget;
class TQREnvironment;

// "Variables": edits named expressions (a name and the expression it stands for), one
// row each. The environment changes only on OK, and only when every row is sound: a
// name must be an identifier and appear once; rows left wholly empty are dropped.
class NamedExpressionsEditor : public QDialog
{
    Q_OBJECT

public:
    NamedExpressionsEditor(QWidget *parent, TQREnvironment &environment);

    void accept() override;

private:
    void addRow(const QString &name, const QString &expression);

    TQREnvironment &m_environment;
    QTableWidget *m_table = nullptr;
};

// Runs the editor; true when the user confirmed and the environment was rewritten.
bool editNamedExpressions(QWidget *parent, TQREnvironment &environment);
