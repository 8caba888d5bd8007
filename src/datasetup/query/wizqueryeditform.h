#pragma once

#include "wizardchoices.h"

#include <QDialog>
#include <QHash>
#include <QPointer>

#include <array>

class QButtonGroup;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;
class QueryPreviewView;
class TDBISAMTable;
class TQRepDesigner;
class TWizQuery;

// The "SQL Wizard": one table, up to three sort fields and up to ten conditions, the
// statement they make and a look at its first records. The window only shows and
// collects; WizardChoices and StoreWizardChoices decide, BuildWizardSQL writes the
// statement, so a value typed here is always a value in the SQL.
//
// Object names: PageControl1 with TablePage, SortPage, FilterPage, SQLPage, PreviewPage;
// NameEdit, DatabaseComboBox, TableNameComboBox, TableSearchButton; SortFieldComboBox1-3,
// AscendingRadioButton1-3, DescendingRadioButton1-3; FieldComboBox1-10, CompComboBox1-10,
// ValueEdit1-10, BoolOpComboBox1-9 (in front of rows 2-10); SQLMemo, SQLEditButton;
// DBGrid1; OKButton, CancelButton.
class TWizQueryEditForm : public QDialog
{
    Q_OBJECT

public:
    // done(SwitchKind): the "Edit" button, the query is to be typed as SQL.
    enum Result { Cancelled = QDialog::Rejected, Confirmed = QDialog::Accepted, SwitchKind = 2 };

    TWizQueryEditForm(TQRepDesigner &designer, TWizQuery &query, const WizardPages &pages, bool showEditButton,
                      QWidget *parent = nullptr);
    ~TWizQueryEditForm() override;

    // What the pages hold now.
    WizardChoices choices() const;
    bool modified() const { return m_modified; }
    // Writes the pages into `query` and builds its SQL.
    void storeInto(TWizQuery &query) const;

    // The page list's index of a page; -1 when it is not shown.
    int pageIndex(QWidget *page) const;

private:
    struct ConditionWidgets {
        QComboBox *join = nullptr;   // none for row 1
        QComboBox *field = nullptr;
        QComboBox *comparison = nullptr;
        QLineEdit *value = nullptr;
    };
    struct SortWidgets {
        QComboBox *field = nullptr;
        QRadioButton *ascending = nullptr;
        QRadioButton *descending = nullptr;
    };

    QWidget *buildTablePage();
    QWidget *buildSortPage();
    QWidget *buildFilterPage();
    QWidget *buildSqlPage();
    QWidget *buildPreviewPage();

    void loadQuery();
    void showChoices(const WizardChoices &choices);
    // Reads the current table's fields into the field lists; false when it cannot be
    // opened (its message was shown).
    bool loadTable();
    void refreshRows();
    void databaseChanged();
    void searchTable();
    void pageChanged(int index);
    void changed();
    static void selectData(QComboBox *box, const QString &fieldName);

    TQRepDesigner &m_designer;
    TWizQuery &m_query;
    WizardPages m_pages;
    QString m_rememberedTable;
    QString m_rememberedDatabase;
    bool m_modified = false;
    bool m_tableChanged = true;
    bool m_loading = false;
    int m_lastPage = 0;
    QPointer<TDBISAMTable> m_fieldTable;
    QHash<QString, quint8> m_fieldTypes;   // field name (lower case) -> type code

    QTabWidget *m_notebook;
    QWidget *m_tablePage;
    QWidget *m_sortPage;
    QWidget *m_filterPage;
    QWidget *m_sqlPage;
    QWidget *m_previewPage;
    QLineEdit *m_name;
    QComboBox *m_database;
    QComboBox *m_table;
    QPushButton *m_search;
    std::array<SortWidgets, WizardChoices::kSortRows> m_sort;
    std::array<ConditionWidgets, WizardChoices::kConditionRows> m_rows;
    QPlainTextEdit *m_sqlMemo;
    QPushButton *m_sqlEdit;
    QueryPreviewView *m_preview;
};

// Runs the wizard on the query. On OK, and on "Edit", the choices are stored, the SQL
// rebuilt and the report marked modified; on OK the query is then opened (an error is
// shown). Cancel leaves the query as it was. Returns the dialog's result.
int RunSQLWizard(QWidget *parent, TWizQuery &query, TQRepDesigner &designer, const WizardPages &pages,
                 bool showEditButton);
