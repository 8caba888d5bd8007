#pragma once

#include <QDialog>
#include <QList>
#include <QPointer>
#include <QStringList>

#include <memory>

class QComboBox;
class QLineEdit;
class TDataSource;
class TDBISAMTable;
class TQRepDesigner;

// The table dialog: a table dataset's name, database, table, filter, index and master
// link. Everything is checked before anything changes; on OK either every change is
// made (after one undo step) or, with an error shown, none is and the dialog stays open
// with what the user typed.
//
// Object names: NameEdit, DatabaseComboBox, TableNameComboBox, SearchTableButton,
// D32FilterEdit, IndexComboBox, MasterComboBox, LinkEdit, Button1 (link fields),
// OKButton, CancelButton.
class TDBSetupForm2 : public QDialog
{
    Q_OBJECT

public:
    // `listed`: every data source of the Datasets dialog (masters are chosen among them).
    TDBSetupForm2(TQRepDesigner &designer, TDataSource *source, const QList<TDataSource *> &listed,
                  const QString &caption, QWidget *parent = nullptr);
    ~TDBSetupForm2() override;

    // Checks and applies the inputs; false (nothing changed, the error shown) when they
    // cannot be applied.
    bool apply();

    void done(int result) override;

private:
    void databaseChanged();
    void tableChanged();
    void chooseTable();
    void chooseLinkFields();
    TDBISAMTable *indexSource() const;
    QString checkInputs(QString &newName) const;

    TQRepDesigner &m_designer;
    TDBISAMTable *m_table;
    bool m_owned;
    std::unique_ptr<TDBISAMTable> m_tempTable;
    QStringList m_indexNames;

    QLineEdit *m_name;
    QComboBox *m_database;
    QComboBox *m_tableName;
    QLineEdit *m_filter;
    QComboBox *m_index;
    QComboBox *m_master;
    QLineEdit *m_link;
};

// Runs the table dialog for the source's table. True when the user confirmed and the
// changes were made.
bool EditTableDataset(QWidget *parent, TQRepDesigner &designer, TDataSource *source,
                      const QList<TDataSource *> &listed, const QString &caption);
