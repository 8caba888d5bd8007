#pragma once

#include <functional>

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
    // `beforeChange` runs on OK just before the environment is rewritten.
    NamedExpressionsEditor(QWidget *parent, TQREnvironment &environment, std::function<void()> beforeChange = {});

    void accept() override;

private:
    void addRow(const QString &name, const QString &expression);

    TQREnvironment &m_environment;
    std::function<void()> m_beforeChange;
    QTableWidget *m_table = nullptr;
};

// Runs the editor; true when the user confirmed and the environment was rewritten.
bool editNamedExpressions(QWidget *parent, TQREnvironment &environment, std::function<void()> beforeChange = {});
