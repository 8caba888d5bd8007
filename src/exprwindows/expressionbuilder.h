#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QString>

class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QStackedWidget;
class QVBoxLayout;
class TDataSet;
class TQRDLoader;

// "Expression Wizard": composes one expression from data fields, functions with their
// arguments, named expressions and operators, and tests it. One window with five panels,
// one in front at a time: the expression, a data field, a function, the function's
// arguments and a named expression. Every insertion replaces the expression's selection
// at the cursor.
//
// The window only shows and forwards: validating is validateExpression, the texts it
// builds come from ExpressionText.
class TQRDExpressionBuilder : public QDialog
{
    Q_OBJECT

public:
    // `report` offers the datasets and named expressions (may be null). A non-empty
    // heading replaces "Enter expression:".
    explicit TQRDExpressionBuilder(QWidget *parent, TQRDLoader *report, const QString &heading = QString());

    // The edit takes the expression with all of it selected.
    void setExpression(const QString &expression);
    // The edit's text with its line breaks gone (ExpressionText::joinLines).
    QString expression() const;

    // Replaces the edit's selection with `text`, puts the cursor behind it and gives the
    // edit the focus.
    void insertAtCursor(const QString &text);

    // What a click on Validate does; shows the message and marks the fault's position.
    void validate();

    // Escape on a panel returns to the expression; on the expression it cancels.
    void reject() override;

private:
    enum Panel { MainPanel, FieldPanel, FunctionPanel, ParameterPanel, VariablePanel };

    void buildMainPanel();
    void buildFieldPanel();
    void buildFunctionPanel();
    void buildParameterPanel();
    void buildVariablePanel();
    void showPanel(Panel panel, QPushButton *defaultButton);
    void backToExpression();

    void fillDatasets();
    void fillFields();
    void insertField();
    void fillFunctions();
    void showFunctionHelp();
    void continueWithFunction();
    void insertFunction();
    void editParameter(int row);
    void fillVariables();
    void showVariableValue();
    void insertVariable();
    void modifyVariables();

    QList<TDataSet *> dataSets() const;

    QPointer<TQRDLoader> m_report;
    QStackedWidget *m_panels = nullptr;

    QLabel *m_heading = nullptr;
    QPlainTextEdit *m_edit = nullptr;
    QPushButton *m_okButton = nullptr;

    QListWidget *m_datasetList = nullptr;
    QListWidget *m_fieldList = nullptr;
    QPushButton *m_fieldOk = nullptr;

    QListWidget *m_categoryList = nullptr;
    QLineEdit *m_functionFilter = nullptr;
    QListWidget *m_functionList = nullptr;
    QLabel *m_functionHeading = nullptr;
    QLabel *m_functionExplanation = nullptr;
    QPushButton *m_continueButton = nullptr;

    QLabel *m_parameterHeading = nullptr;
    QLabel *m_parameterExplanation = nullptr;
    QVBoxLayout *m_parameterRows = nullptr;
    QList<QLineEdit *> m_parameterEdits;
    QString m_parameterFunction;
    QPushButton *m_parameterOk = nullptr;

    QListWidget *m_variableList = nullptr;
    QLabel *m_variableValue = nullptr;
    QPushButton *m_variableOk = nullptr;
};
