#pragma once

#include "querydialogvalues.h"

#include <QDialog>

class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class TDBISAMQuery;
class TQRepDesigner;

// The "Query" dialog for a query typed as SQL: name, database, the SQL text (with
// "%%expression%%" placeholders and ":name" parameters), master dataset and filter.
// Nothing reaches the query before a confirmation succeeds: OK applies everything and
// opens the query; a text that is not one SELECT keeps the dialog open as typed; Cancel
// discards everything, the parameters set meanwhile included. The one exception is the
// host's own query editor (the designer's OnEditQuery) behind "Query Wizard...": it
// changes the query itself, and the dialog then shows what it changed.
//
// Object names: NameEdit, Button4 ("Query Wizard..."), DatabaseComboBox, BuildButton
// ("..."), SQLMemo, ExpressionButton, Button1 ("&Parameters..."), TestButton,
// MasterComboBox, D32FilterEdit, OKButton, CancelButton.
class TDBSetupForm3 : public QDialog
{
    Q_OBJECT

public:
    // The dialog's results: done(SwitchKind) asks for the wizard instead.
    enum Result { Cancelled = QDialog::Rejected, Confirmed = QDialog::Accepted, SwitchKind = 2 };

    TDBSetupForm3(TQRepDesigner &designer, TDBISAMQuery &query, const QString &caption, QWidget *parent = nullptr);

    // What the dialog holds now.
    QueryDialogValues values() const;

    // OK: applies and opens; stays open when the text is refused.
    void accept() override;

private:
    void fillDatabases();
    void fillMasters();
    void chooseTable();
    void insertExpression();
    void editParameters();
    void testQuery();
    // Asks for the values of parameters that are asked for before printing; false when
    // the user cancels or a value does not fit.
    bool askParameterValues(TParams &params);
    // "Query Wizard...": the host's query editor when the designer has one (the dialog
    // stays open and shows what it changed), otherwise the switch to the wizard.
    void switchToWizard();
    void takeHostEdits(const QueryDialogValues &before, const QStringList &sqlBefore);
    QStringList memoLines() const;
    bool textAcceptedForParameters();

    TQRepDesigner &m_designer;
    TDBISAMQuery &m_query;
    TParams m_params;   // the working parameters
    QLineEdit *m_name;
    QComboBox *m_database;
    QPushButton *m_build;
    QPlainTextEdit *m_sql;
    QPushButton *m_expression;
    QComboBox *m_master;
    QLineEdit *m_filter;
};
