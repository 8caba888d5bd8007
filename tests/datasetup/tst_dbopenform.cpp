#include "datasetupfixture.h"

#include "datasetup/dbopenform.h"
#include "datasetup/dbsetupform.h"

#include "scriptedboxes.h"
#include "testlocation.h"

#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace {

// A folder with two table files and a text file.
struct TwoTableFolder {
    QTemporaryDir dir;
    TwoTableFolder()
    {
        for (const char *name : {"bookings.DAT", "People.DAT", "notes.txt"}) {
            QFile file(dir.filePath(name));
            file.open(QIODevice::WriteOnly);
        }
    }
    QString path() const { return dir.path(); }
};

struct Chooser {
    DatasetupFixture f;
    TDBOpenForm dialog;
    QListWidget *list = dialog.findChild<QListWidget *>("ListBox1");
    QLineEdit *name = dialog.findChild<QLineEdit *>("Edit1");
    QComboBox *aliases = dialog.findChild<QComboBox *>("AliasComboBox");

    void open()
    {
        dialog.PrepareForDesigner(*f.designer);
        dialog.show();
    }
    void clickOpen() { dialog.findChild<QPushButton *>("Button1")->click(); }
    bool chosen() const { return !dialog.isVisible() && dialog.result() == QDialog::Accepted; }
};

} // namespace

class tst_DbOpenForm : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerProgramClasses(); }
    void defaultDatabaseByName_data();
    void defaultDatabaseByName();
    void defaultFolderOnly();
    void availableTablesOnly();
    void typedPathOpens();
    void remembersTheLastDatabase();
    void unusableChoicesKeepItOpen_data();
    void unusableChoicesKeepItOpen();
    void serverRefused_data();
    void serverRefused();
    void serverTableChosenAddedAndPreviewed();
};

void tst_DbOpenForm::defaultDatabaseByName_data()
{
    QTest::addColumn<QString>("defaultName");
    QTest::newRow("as listed") << "Tavora";
    QTest::newRow("in another case") << "tavora";
}

// Expect: a default database that is a database of the session opens the dialog on it,
// listing its tables, whatever the case of the name.
void tst_DbOpenForm::defaultDatabaseByName()
{
    QFETCH(QString, defaultName);
    Chooser c;
    c.f.designer->setDefaultDatabaseName(defaultName);
    c.open();
    QCOMPARE(c.aliases->itemText(0), QStringLiteral("(NONE)"));
    QCOMPARE(c.aliases->currentText(), QStringLiteral("Tavora"));
    QVERIFY(lines(c.list).contains("bookings.DAT"));
    c.list->setCurrentRow(lines(c.list).indexOf("People.DAT"));
    c.clickOpen();
    QVERIFY(c.chosen());
    QCOMPARE(c.dialog.chosenDatabaseName(), QStringLiteral("Tavora"));
    QCOMPARE(c.dialog.chosenTableName(), QStringLiteral("People.DAT"));
}

// Expect: a default folder with DefaultDatabaseOnly fixes the folder: only its listed
// files can be chosen.
void tst_DbOpenForm::defaultFolderOnly()
{
    TwoTableFolder folder;
    Chooser c;
    c.f.designer->setDefaultDatabaseName(folder.path());
    c.f.designer->setDefaultDatabaseOnly(true);
    c.open();
    QCOMPARE(c.aliases->currentIndex(), 0);
    QCOMPARE(lines(c.list), (QStringList{"bookings.DAT", "People.DAT"}));
    for (const char *name : {"DirectoryListBox1", "AliasComboBox", "Edit1", "ServerEdit"})
        QVERIFY2(!c.dialog.findChild<QWidget *>(name)->isEnabled(), name);
    QVERIFY(c.list->isEnabled());
    c.list->setCurrentRow(1);
    c.clickOpen();
    QVERIFY(c.chosen());
    QCOMPARE(c.dialog.chosenDatabaseName(), folder.path());
    QCOMPARE(c.dialog.chosenTableName(), QStringLiteral("People.DAT"));
}

// Expect: AvailableTableNames limits the list whatever the file type box says.
void tst_DbOpenForm::availableTablesOnly()
{
    TwoTableFolder folder;
    Chooser c;
    TStringList allowed;
    allowed.add("BOOKINGS.dat");
    c.f.designer->SetAvailableTableNames(&allowed);
    c.f.designer->setDefaultDatabaseName(folder.path());
    c.open();
    QCOMPARE(lines(c.list), QStringList{"bookings.DAT"});
    auto *filter = c.dialog.findChild<QComboBox *>("FilterComboBox1");
    filter->setCurrentIndex(1);
    QMetaObject::invokeMethod(filter, "activated", Q_ARG(int, 1));
    QCOMPARE(lines(c.list), QStringList{"bookings.DAT"});
    c.name->setText(folder.path() + "/People.DAT");
    c.clickOpen();
    QVERIFY(!c.chosen());
}

// Expect: a typed path with Enter moves to its folder, takes the file's own spelling and
// opens.
void tst_DbOpenForm::typedPathOpens()
{
    TwoTableFolder folder;
    Chooser c;
    c.open();
    c.name->setText(folder.path() + "/people.dat");
    QTest::keyClick(c.name, Qt::Key_Return);
    QVERIFY(c.chosen());
    QCOMPARE(c.dialog.directory(), folder.path());
    QCOMPARE(c.name->text(), QStringLiteral("People.DAT"));
    QCOMPARE(c.dialog.chosenDatabaseName(), folder.path());
    QCOMPARE(c.dialog.chosenTableName(), QStringLiteral("People.DAT"));
}

// Expect: the dialog, reused, starts with the database chosen the time before.
void tst_DbOpenForm::remembersTheLastDatabase()
{
    Chooser c;
    // A host without a default database: the program's would be preselected each time.
    c.f.designer->setDefaultDatabaseName(QString());
    TDBISAMDatabase archive;
    archive.setSessionName(ProgramIdentity::sessionName());
    archive.setDatabaseName("Archive");
    archive.setDirectory(DemoFolder::path());
    c.open();
    QCOMPARE(c.aliases->currentIndex(), 0);
    c.aliases->setCurrentIndex(c.aliases->findText("Archive"));
    QMetaObject::invokeMethod(c.aliases, "activated", Q_ARG(int, c.aliases->currentIndex()));
    QVERIFY(lines(c.list).contains("Topics.DAT"));
    c.list->setCurrentRow(lines(c.list).indexOf("Topics.DAT"));
    c.clickOpen();
    QVERIFY(c.chosen());
    c.open();
    QCOMPARE(c.aliases->currentText(), QStringLiteral("Archive"));
    QVERIFY(lines(c.list).contains("Topics.DAT"));
}

void tst_DbOpenForm::unusableChoicesKeepItOpen_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("action");   // open, enter, listenter
    QTest::addColumn<QString>("nameAfter");

    QTest::newRow("a mask is not a table") << "*.DAT" << "open" << "*.DAT";
    QTest::newRow("enter on *.* lists and empties") << "*.*" << "enter" << "";
    QTest::newRow("a file that is not there") << "missing.DAT" << "open" << "missing.DAT";
    QTest::newRow("enter in an empty list") << "" << "listenter" << "";
}

// Expect: an unusable choice keeps the dialog open and chooses nothing.
void tst_DbOpenForm::unusableChoicesKeepItOpen()
{
    QFETCH(QString, typed);
    QFETCH(QString, action);
    QFETCH(QString, nameAfter);
    TwoTableFolder folder;
    Chooser c;
    c.f.designer->setDefaultDatabaseName(action == QLatin1String("listenter") ? QDir::tempPath() + "/nowhere"
                                                                              : folder.path());
    c.open();
    c.name->setText(typed);
    if (action == QLatin1String("open"))
        c.clickOpen();
    else if (action == QLatin1String("enter"))
        QTest::keyClick(c.name, Qt::Key_Return);
    else
        QTest::keyClick(c.list, Qt::Key_Return);
    QVERIFY(c.dialog.isVisible());
    QCOMPARE(c.name->text(), nameAfter);
    if (action == QLatin1String("enter"))
        QCOMPARE(lines(c.list), (QStringList{"bookings.DAT", "People.DAT"}));
}

void tst_DbOpenForm::serverRefused_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("messagePart");

    QTest::newRow("password in the address") << "postgresql://ann:secret@127.0.0.1:1/tavora" << "password";
    QTest::newRow("server that is down") << "postgresql://ann@127.0.0.1:1/tavora?connect_timeout=2" << "";
    QTest::newRow("not a server address") << "mysql://127.0.0.1/tavora" << "postgresql://";
}

// Expect: an unusable server is reported, lists nothing and never shows a password.
void tst_DbOpenForm::serverRefused()
{
    QFETCH(QString, url);
    QFETCH(QString, messagePart);
    Chooser c;
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    c.open();
    auto *server = c.dialog.findChild<QLineEdit *>("ServerEdit");
    server->setText(url);
    QTest::keyClick(server, Qt::Key_Return);
    QCOMPARE(ui->messageTexts().size(), 1);
    QVERIFY(ui->messageTexts().first().contains(messagePart));
    QVERIFY(!ui->messageTexts().first().contains("secret"));
    QCOMPARE(c.list->count(), 0);
    QVERIFY(c.dialog.isVisible());
}

// Expect: a table of a PostgreSQL server is chosen by its URL, added by the Datasets
// dialog and previewed.
void tst_DbOpenForm::serverTableChosenAddedAndPreviewed()
{
    TestLocation location("postgres");
    REQUIRE_LOCATION(location);
    DemoDatabase::create(location.location(), smallDemo());

    DatasetupFixture f;
    TDBSetupForm datasets(*f.designer);
    whenModal([&](QDialog *chooser) {
        auto *server = chooser->findChild<QLineEdit *>("ServerEdit");
        server->setText(location.location());
        QTest::keyClick(server, Qt::Key_Return);
        auto *list = chooser->findChild<QListWidget *>("ListBox1");
        const QList<QListWidgetItem *> found = list->findItems("People.DAT", Qt::MatchFixedString);
        if (!found.isEmpty())
            list->setCurrentItem(found.first());
        chooser->findChild<QPushButton *>("Button1")->click();
    });
    own<QPushButton>(&datasets, "NewTableButton")->click();
    QCOMPARE(datasets.dataSources().size(), 1);
    TDataSet *table = datasets.dataSources().first()->dataSet();
    QVERIFY(table->active());
    QCOMPARE(qobject_cast<TDBISAMTable *>(table)->databaseName(), location.location());

    int rows = 0;
    whenModal([&](QDialog *preview) {
        rows = preview->findChild<QAbstractItemView *>("DataGrid")->model()->rowCount();
        preview->accept();
    });
    own<QPushButton>(&datasets, "PreviewButton")->click();
    QCOMPARE(rows, table->recordCount());
    QVERIFY(rows > 0);
}

QTEST_MAIN(tst_DbOpenForm)
#include "tst_dbopenform.moc"
