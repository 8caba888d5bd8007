/*
 * Lets the user pick one table and hands back a database name and a table name. What the list
 * holds depends on m_mode: files of m_directory, tables of the chosen alias, or tables of the
 * server in m_server. The alias, folder and server handlers set the mode and fill the list through
 * showTables, and openChoice reads the mode to decide what the pair is made of. PrepareForDesigner
 * has to run first, because it supplies the designer from which the listings take their session
 * and allowed tables.
 */
#include "dbopenform.h"

#include "dbsetupform.h"
#include "reporttext.h"
#include "servertables.h"
#include "setupbutton.h"

#include "designer/engine/qrepdesigner.h"

#include "core/stringlist.h"
#include "data/databasestore.h"
#include "data/dataerror.h"
#include "data/session.h"
#include "platform/userinteraction.h"
#include "reportfile/componentnames.h"
#include "reportfile/datasetcreation.h"
#include "reportfile/messagecatalogue.h"
#include "reportfile/tablelists.h"
#include "widgets/language.h"

#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTreeView>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString kProgramDatabase = QStringLiteral("Tavora");

// An empty result means no restriction: the folder listing and openChoice then let every file
// through.
QStringList allowedTables(const TQRepDesigner *designer)
{
    return designer ? designer->availableTableNames()->lines() : QStringList();
}

// The folder and file parts of a typed name; the folder is empty without a separator.
void splitPath(const QString &text, QString &folder, QString &file)
{
    // "/data/ORDERS.DAT" has its last slash at index 5, so the folder is "/data/", slash included,
    // and the file "ORDERS.DAT".
    const int cut = text.lastIndexOf(QLatin1Char('/'));
    folder = cut < 0 ? QString() : text.left(cut + 1);
    file = cut < 0 ? text : text.mid(cut + 1);
}

QString withoutFinalSeparator(QString folder)
{
    // A lone "/" is kept, since without it the root folder would become an empty name.
    if (folder.size() > 1 && folder.endsWith(QLatin1Char('/')))
        folder.chop(1);
    return folder;
}

QLabel *buddyLabel(const QString &caption, const QString &name, QWidget *buddy, QWidget *parent)
{
    auto *label = new QLabel(caption, parent);
    label->setObjectName(name);
    label->setBuddy(buddy);
    return label;
}

} // namespace

TDBOpenForm::TDBOpenForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("DBOpenForm"));
    setWindowTitle(QStringLiteral("Open table"));
    setWindowFlags(Qt::Dialog | Qt::WindowTitleHint);

    m_nameEdit = new QLineEdit(QStringLiteral("*.DAT"), this);
    m_nameEdit->setObjectName(QStringLiteral("Edit1"));
    LimitToReportText(m_nameEdit);
    m_tables = new QListWidget(this);
    m_tables->setObjectName(QStringLiteral("ListBox1"));
    m_filter = new QComboBox(this);
    m_filter->setObjectName(QStringLiteral("FilterComboBox1"));
    m_filter->addItems({QStringLiteral("*.DAT"), QStringLiteral("*.*")});
    m_directoryLabel = new QLabel(this);
    m_directoryLabel->setObjectName(QStringLiteral("Label1"));
    m_directoryLabel->setTextInteractionFlags(Qt::NoTextInteraction);
    m_folderModel = new QFileSystemModel(this);
    m_folderModel->setFilter(QDir::AllDirs | QDir::NoDotAndDotDot);
    m_folderModel->setRootPath(QDir::rootPath());
    m_folders = new QTreeView(this);
    m_folders->setObjectName(QStringLiteral("DirectoryListBox1"));
    m_folders->setModel(m_folderModel);
    for (int column = 1; column < m_folderModel->columnCount(); ++column)
        m_folders->hideColumn(column);
    m_folders->header()->hide();
    m_aliases = new QComboBox(this);
    m_aliases->setObjectName(QStringLiteral("AliasComboBox"));
    m_serverEdit = new QLineEdit(this);
    m_serverEdit->setObjectName(QStringLiteral("ServerEdit"));
    LimitToReportText(m_serverEdit);
    m_serverEdit->setPlaceholderText(QStringLiteral("postgresql://user@host:5432/database"));
    // Enter belongs to the name field and the list (they open or list).
    auto *openButton = SetupButton(QStringLiteral("Open"), QStringLiteral("Button1"), this);
    auto *cancelButton = SetupButton(QStringLiteral("Cancel"), QStringLiteral("Button2"), this);

    auto *grid = new QGridLayout;
    grid->addWidget(buddyLabel(QStringLiteral("File&name:"), QStringLiteral("Label2"), m_nameEdit, this), 0, 0);
    grid->addWidget(m_nameEdit, 1, 0);
    grid->addWidget(m_tables, 2, 0);
    grid->addWidget(buddyLabel(QStringLiteral("&Type:"), QStringLiteral("Label3"), m_filter, this), 3, 0);
    grid->addWidget(m_filter, 4, 0);
    grid->addWidget(buddyLabel(QStringLiteral("&Directory"), QStringLiteral("Label6"), m_folders, this), 0, 1);
    grid->addWidget(m_directoryLabel, 1, 1);
    grid->addWidget(m_folders, 2, 1);
    grid->addWidget(buddyLabel(QStringLiteral("&Alias:"), QStringLiteral("Label5"), m_aliases, this), 3, 1);
    grid->addWidget(m_aliases, 4, 1);
    grid->addWidget(buddyLabel(QStringLiteral("&Server:"), QStringLiteral("ServerLabel"), m_serverEdit, this), 5, 0);
    grid->addWidget(m_serverEdit, 5, 1);
    grid->setColumnStretch(0, 1);
    grid->setColumnStretch(1, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    buttons->addWidget(openButton);
    buttons->addWidget(cancelButton);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(grid, 1);
    layout->addLayout(buttons);
    resize(560, 420);

    connect(m_aliases, &QComboBox::activated, this, &TDBOpenForm::aliasChanged);
    connect(m_filter, &QComboBox::activated, this, &TDBOpenForm::userChangedDirectory);
    // Runs for moves by the user and by setDirectory alike. Only a user's move switches to folder
    // mode and lists again; the flag stops that for moves made by setDirectory.
    connect(m_folders->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex &index) {
        m_directory = m_folderModel->filePath(index);
        m_directoryLabel->setText(QDir::toNativeSeparators(m_directory));
        if (!m_programChangesDirectory)
            userChangedDirectory();
    });
    connect(m_tables, &QListWidget::currentItemChanged, this, [this](QListWidgetItem *item) {
        if (item)
            m_nameEdit->setText(item->text());
    });
    connect(m_tables, &QListWidget::itemActivated, this, [this] { openChoice(true); });
    connect(m_nameEdit, &QLineEdit::returnPressed, this, &TDBOpenForm::nameEntered);
    connect(m_serverEdit, &QLineEdit::returnPressed, this, &TDBOpenForm::listServer);
    connect(openButton, &QPushButton::clicked, this, [this] { openChoice(false); });
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);

    applyLanguage(this, objectName());
}

// Rebuilds the alias list, then decides what to show first: the remembered alias, overridden by
// the designer's default database when that is found among the aliases, and the current folder
// when there is neither.
void TDBOpenForm::PrepareForDesigner(const TQRepDesigner &designer)
{
    m_designer = &designer;
    // Read before clear() empties the box; index 0 is the "(NONE)" entry and counts as nothing
    // remembered.
    const QString remembered = m_aliases->currentIndex() > 0 ? m_aliases->currentText() : QString();

    QStringList names = designer.availableDatabaseNames()->lines();
    if (names.isEmpty()) {
        if (TDBISAMSession *session = LoaderSession(designer))
            names = session->databaseNames();
        const int own = names.indexOf(kProgramDatabase);
        if (own > 0)
            names.move(own, 0);
    }
    m_aliases->clear();
    m_aliases->addItem(RuntimeText(designer.catalogue(), QStringLiteral("None"), QStringLiteral("(NONE)")));
    m_aliases->addItems(names);
    m_aliases->setCurrentIndex(0);
    m_mode = Mode::Directory;

    // Index 0 is refused so that a database cannot be mistaken for "(NONE)". The search ignores
    // case. setCurrentIndex does not emit activated, so aliasChanged is called by hand.
    const auto selectAlias = [this](const QString &name) {
        const int found = name.isEmpty() ? -1 : m_aliases->findText(name, Qt::MatchFixedString);
        if (found > 0) {
            m_aliases->setCurrentIndex(found);
            aliasChanged();
        }
    };
    selectAlias(remembered);

    const QString defaultDatabase = designer.defaultDatabaseName();
    const bool fixed = !defaultDatabase.isEmpty() && designer.defaultDatabaseOnly();
    // A fixed default database locks these four inputs and leaves the table list to choose from.
    // The state is set at every preparation, so a reused dialog is unlocked again when the
    // designer does not fix the database.
    for (QWidget *input : {static_cast<QWidget *>(m_folders), static_cast<QWidget *>(m_aliases),
                           static_cast<QWidget *>(m_nameEdit), static_cast<QWidget *>(m_serverEdit)})
        input->setEnabled(!fixed);
    if (!defaultDatabase.isEmpty()) {
        selectAlias(defaultDatabase);
        // With no alias selected, the default is tried as a server address and after that as a
        // folder.
        if (m_aliases->currentIndex() == 0) {
            if (IsServerLocation(defaultDatabase)) {
                m_serverEdit->setText(defaultDatabase);
                listServer();
            } else if (QFileInfo(defaultDatabase).isDir()) {
                setDirectory(defaultDatabase);
                listDirectory();
            }
        }
    } else if (m_aliases->currentIndex() > 0) {
        aliasChanged();
    } else {
        listDirectory();
    }
}

// Moves the tree, m_directory and the label without listing anything or leaving the current mode;
// listing is up to the caller.
void TDBOpenForm::setDirectory(const QString &folder)
{
    // setCurrentIndex fires currentChanged at once. Without the flag, showing an alias's folder
    // from listAliasTables would end in userChangedDirectory, which resets the alias and replaces
    // its tables with files.
    m_programChangesDirectory = true;
    const QModelIndex index = m_folderModel->index(QDir(folder).absolutePath());
    if (index.isValid()) {
        m_folders->setCurrentIndex(index);
        m_folders->scrollTo(index);
    }
    // Set here as well, because the signal does not fire when the index is invalid or already
    // current.
    m_directory = QDir(folder).absolutePath();
    m_directoryLabel->setText(QDir::toNativeSeparators(m_directory));
    m_programChangesDirectory = false;
}

// Outside alias mode the alias box goes back to "(NONE)", so it does not name a database the list
// no longer comes from. Changing the index in code does not emit activated, so aliasChanged is not
// called from here.
void TDBOpenForm::setMode(Mode mode)
{
    m_mode = mode;
    if (mode != Mode::Alias)
        m_aliases->setCurrentIndex(0);
}

void TDBOpenForm::showTables(QStringList names)
{
    // Sorted as the user reads names, without regard to case.
    names.sort(Qt::CaseInsensitive);
    m_tables->clear();
    m_tables->addItems(names);
}

void TDBOpenForm::aliasChanged()
{
    m_tables->clear();
    if (m_aliases->currentIndex() <= 0) {
        m_mode = Mode::Directory;
        listDirectory();
        return;
    }
    m_mode = Mode::Alias;
    listAliasTables();
}

void TDBOpenForm::listAliasTables()
{
    QStringList names;
    // ListDatabaseTables fills names and returns a folder. When that folder exists the tree
    // follows it, while the mode stays Alias. Without a designer the list is just emptied.
    const QString folder = m_designer ? ListDatabaseTables(LoaderSession(*m_designer), m_aliases->currentText(),
                                                           allowedTables(m_designer), names)
                                      : QString();
    showTables(names);
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        setDirectory(folder);
}

// Also called for a new file type, so picking a type while an alias or server is listed returns to
// folder mode.
void TDBOpenForm::userChangedDirectory()
{
    setMode(Mode::Directory);
    listDirectory();
}

void TDBOpenForm::listDirectory()
{
    QStringList names;
    if (!m_directory.isEmpty()) {
        const QStringList allowed = allowedTables(m_designer);
        // QDir's name filters ignore case by default, so "*.DAT" also finds "orders.dat".
        const QStringList files = QDir(m_directory).entryList({m_filter->currentText()}, QDir::Files,
                                                              QDir::Name | QDir::IgnoreCase);
        for (const QString &file : files)
            if (allowed.isEmpty() || ContainsIgnoreCase(allowed, file))
                names.append(file);
    }
    showTables(names);
}

// The list is emptied first, and m_server and the mode change only on success. After a failure in
// alias or server mode there is therefore no item that openChoice could take.
void TDBOpenForm::listServer()
{
    const QString url = m_serverEdit->text().trimmed();
    m_tables->clear();
    if (url.isEmpty())
        return;
    if (!IsServerLocation(url)) {
        userInteraction().showError(QStringLiteral("A server is given by its address, beginning with postgresql://"));
        return;
    }
    if (locationWithoutPassword(url) != url) {
        userInteraction().showError(
            QStringLiteral("The address holds a password. Reports keep no passwords: put it in the password "
                           "file (~/.pgpass) or in PGPASSWORD and give the address without it."));
        return;
    }
    QStringList names;
    try {
        names = ServerTableNames(url, allowedTables(m_designer));
    } catch (const EDatabaseError &error) {
        userInteraction().showError(error.message());
        return;
    }
    // Kept apart from the edit field: openChoice returns the address whose tables are listed, even
    // if another one was typed since without Enter.
    m_server = url;
    setMode(Mode::Server);
    showTables(names);
}

// In alias and server mode the current list item counts and the typed name is ignored. In folder
// mode the name field counts, which is why a choice made in the list is first copied into it.
void TDBOpenForm::openChoice(bool fromList)
{
    QListWidgetItem *item = m_tables->currentItem();
    if (fromList) {
        if (!item)
            return;
        m_nameEdit->setText(item->text());
    }
    if (m_mode == Mode::Alias || m_mode == Mode::Server) {
        if (!item)
            return;
        m_chosenTableName = item->text();
        m_chosenDatabaseName = m_mode == Mode::Alias ? m_aliases->currentText() : m_server;
        accept();
        return;
    }
    const QString text = m_nameEdit->text();
    // A mask such as "*.DAT" names no single file; nameEntered is the method that lists by it.
    if (text.isEmpty() || text.contains(QLatin1Char('*')) || text.contains(QLatin1Char('?')))
        return;
    QString folder, file;
    splitPath(text, folder, file);
    if (folder.isEmpty())
        folder = m_directory;
    folder = withoutFinalSeparator(folder);
    QStringList names;
    // Table files are matched without regard to case; the choice keeps the disk's spelling.
    const QString onDisk = ListTableFiles(folder, {}, file, names);
    // The name as typed wins if such a file exists. With "orders.dat" typed and only "ORDERS.DAT"
    // on a case-sensitive disk, the match from ListTableFiles is used.
    const QString found = QFileInfo(QDir(folder).filePath(file)).isFile() ? file : onDisk;
    if (found.isEmpty() || !QFileInfo(QDir(folder).filePath(found)).isFile())
        return;
    // The search above ran without the allowed list, so a file typed by name is held against it
    // here.
    const QStringList allowed = allowedTables(m_designer);
    if (!allowed.isEmpty() && !ContainsIgnoreCase(allowed, found))
        return;
    m_chosenDatabaseName = folder;
    m_chosenTableName = found;
    accept();
}

// Handles Enter in the name field. A bare name in alias or server mode just lists again; otherwise
// the folder is shown and listed, and a name that leads to a listed file is opened at once.
void TDBOpenForm::nameEntered()
{
    QString text = m_nameEdit->text();
    QString folder, file;
    splitPath(text, folder, file);
    if (folder.isEmpty() && m_mode == Mode::Alias) {
        listAliasTables();
        return;
    }
    if (folder.isEmpty() && m_mode == Mode::Server) {
        listServer();
        return;
    }
    if (folder.isEmpty()) {
        folder = m_directory.endsWith(QLatin1Char('/')) ? m_directory : m_directory + QLatin1Char('/');
        m_nameEdit->setText(folder + file);
    }
    if (!QFileInfo(folder).isDir())
        return;
    // setDirectory keeps the mode, so setMode has to follow: a folder typed while an alias is
    // listed switches to folder mode.
    setDirectory(folder);
    m_tables->clear();
    setMode(Mode::Directory);
    QStringList names;
    const QString found = ListTableFiles(m_directory, allowedTables(m_designer),
                                         file.isEmpty() ? QStringLiteral("*.*") : file, names);
    showTables(names);
    m_nameEdit->setText(found);
    if (found.isEmpty())
        return;
    const QList<QListWidgetItem *> matches = m_tables->findItems(found, Qt::MatchExactly);
    if (matches.isEmpty())
        return;
    // Selecting the row puts its bare name into the field, and m_directory is already the folder
    // searched, so openChoice arrives at the same file.
    m_tables->setCurrentItem(matches.first());
    openChoice(false);
}

bool ChooseTable(QWidget *parent, TQRepDesigner &designer, QString &databaseName, QString &tableName)
{
    TDBOpenForm *chooser = nullptr;
    // Stops at the first Datasets dialog above parent that has a chooser. If there is none, the
    // null makes ChooseTableWith create its own.
    for (QWidget *w = parent; w && !chooser; w = w->parentWidget())
        if (auto *datasets = qobject_cast<TDBSetupForm *>(w))
            chooser = datasets->tableChooser();
    return ChooseTableWith(chooser, parent, designer, databaseName, tableName);
}

bool ChooseTableWith(TDBOpenForm *chooser, QWidget *parent, TQRepDesigner &designer, QString &databaseName,
                     QString &tableName)
{
    // Owns a dialog only when none was passed in, and frees it on return; the two names are copied
    // out before that. On Cancel they keep their incoming values.
    std::unique_ptr<TDBOpenForm> own;
    if (!chooser) {
        own = std::make_unique<TDBOpenForm>(parent);
        chooser = own.get();
    }
    chooser->PrepareForDesigner(designer);
    if (chooser->exec() != QDialog::Accepted)
        return false;
    databaseName = chooser->chosenDatabaseName();
    tableName = chooser->chosenTableName();
    return true;
}
