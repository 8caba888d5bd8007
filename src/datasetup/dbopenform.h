#pragma once

#include <QDialog>
#include <QString>
#include <QStringList>

class QComboBox;
class QFileSystemModel;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QTreeView;
class TQRepDesigner;

// The "Open table" dialog: one table chosen by database name (a database of the
// designer's session), by file in a folder of the disk, or on a PostgreSQL server typed
// as its "postgresql://" URL. Callers prepare it for the designer before every showing
// and, after OK, read chosenDatabaseName() (the database name, the folder without a final
// separator, or the URL) and chosenTableName().
//
// An unusable choice (nothing selected, a mask, a file that does not exist) keeps the
// dialog open. A server that cannot be reached is reported and lists nothing. A URL that
// carries a password is refused: the password belongs in the password file or the
// environment, never in a report.
//
// Object names: Label2/Edit1 (file name), ListBox1 (tables), Label3/FilterComboBox1 (file
// type), Label6/DirectoryListBox1 (folder tree) with Label1 (current folder), Label5/
// AliasComboBox, ServerLabel/ServerEdit, Button1 (Open), Button2 (Cancel).
class TDBOpenForm : public QDialog
{
    Q_OBJECT

public:
    explicit TDBOpenForm(QWidget *parent = nullptr);

    // Fills the database list and the table list from the designer's settings; to be
    // called before every showing. The database chosen last time stays chosen.
    void PrepareForDesigner(const TQRepDesigner &designer);

    QString chosenDatabaseName() const { return m_chosenDatabaseName; }
    QString chosenTableName() const { return m_chosenTableName; }

    // The folder of folder mode.
    QString directory() const { return m_directory; }
    void setDirectory(const QString &folder);

private:
    enum class Mode { Directory, Alias, Server };

    void aliasChanged();
    void listAliasTables();
    void userChangedDirectory();
    void listDirectory();
    void listServer();
    void openChoice(bool fromList);
    void nameEntered();
    void setMode(Mode mode);
    void showTables(QStringList names);

    const TQRepDesigner *m_designer = nullptr;
    Mode m_mode = Mode::Directory;
    QString m_directory;
    QString m_server;
    QString m_chosenDatabaseName;
    QString m_chosenTableName;
    bool m_programChangesDirectory = false;

    QLineEdit *m_nameEdit;
    QListWidget *m_tables;
    QComboBox *m_filter;
    QLabel *m_directoryLabel;
    QTreeView *m_folders;
    QFileSystemModel *m_folderModel;
    QComboBox *m_aliases;
    QLineEdit *m_serverEdit;
};

// Lets the user choose a table for a dialog over `parent`: the open-table dialog of the
// Datasets dialog that `parent` belongs to (so it remembers the last choice), or a new
// one. `databaseName` and `tableName` come in with the current entries and hold the
// choice when the result is true. Fits the query dialogs' table chooser hook.
bool ChooseTable(QWidget *parent, TQRepDesigner &designer, QString &databaseName, QString &tableName);
// The same with the open-table dialog to use (a new one when null).
bool ChooseTableWith(TDBOpenForm *chooser, QWidget *parent, TQRepDesigner &designer, QString &databaseName,
                     QString &tableName);
