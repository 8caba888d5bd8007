#include "data/database.h"
#include "data/dataerror.h"
#include "data/demodatabase.h"
#include "data/field.h"
#include "data/table.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QTest>

#include <functional>

// A table opened again reuses the connection its last open left idle, with what that
// read of the table's layout: never once the file is not what it was. What another
// program or the program itself changes shows at the next open.
class tst_TableFileReuse : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void changesShowAtTheNextOpen_data();
    void changesShowAtTheNextOpen();
    void tableMadeByTheProgramOpensAtOnce();
    void writtenRecordsAreInTheFileItself();

private:
    QStringList fieldNamesOfTopics();
    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<TDBISAMDatabase> m_database;
};

namespace {

using Change = std::function<void(const QString &folder)>;

// Runs `sql` on the table file as another program does, on a connection of its own.
void asAnotherProgram(const QString &file, const QStringList &sql)
{
    const QString name = QStringLiteral("another-program");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(file);
        QVERIFY(db.open());
        QSqlQuery q(db);
        for (const QString &statement : sql)
            QVERIFY2(q.exec(statement), qPrintable(statement));
    }
    QSqlDatabase::removeDatabase(name);
}

} // namespace

void tst_TableFileReuse::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    DemoDatabaseOptions small;
    small.bookings = 5;
    small.archived = 1;
    small.recurring = 1;
    DemoDatabase::create(m_dir->path(), small);
    m_database = std::make_unique<TDBISAMDatabase>();
    m_database->setDatabaseName(QStringLiteral("Reused"));
    m_database->setDirectory(m_dir->path());
    m_database->open();
}

void tst_TableFileReuse::cleanup()
{
    m_database.reset();
    m_dir.reset();
}

// The field names of Topics.DAT at a fresh open, its connection handed back after.
QStringList tst_TableFileReuse::fieldNamesOfTopics()
{
    TDBISAMTable table;
    table.setDatabaseName(QStringLiteral("Reused"));
    table.setTableName(QStringLiteral("Topics.DAT"));
    table.open();
    QStringList names = table.fieldNames();
    table.close();
    return names;
}

void tst_TableFileReuse::changesShowAtTheNextOpen_data()
{
    QTest::addColumn<Change>("change");
    QTest::addColumn<QString>("field");   // a field of Topics.DAT after the change
    QTest::addColumn<bool>("kept");       // whether the fields before are still there
    QTest::newRow("a column added by another program") << Change([](const QString &folder) {
        asAnotherProgram(folder + QStringLiteral("/Topics.DAT"),
                         {QStringLiteral("ALTER TABLE \"Topics.DAT\" ADD COLUMN \"Colour\" INTEGER")});
    }) << "Colour" << true;
    QTest::newRow("the file replaced by another with a table of that name") << Change([](const QString &folder) {
        const QString file = folder + QStringLiteral("/Topics.DAT");
        QVERIFY(QFile::remove(file));
        asAnotherProgram(file, {QStringLiteral("CREATE TABLE \"Topics.DAT\" (\"Subject\" TEXT)")});
    }) << "Subject" << false;
    QTest::newRow("the file copied over with another of that layout") << Change([](const QString &folder) {
        const QString other = folder + QStringLiteral("/other.bin");
        asAnotherProgram(other, {QStringLiteral("CREATE TABLE \"Topics.DAT\" (\"Heading\" TEXT)")});
        QFile from(other);
        QVERIFY(from.open(QIODevice::ReadOnly));
        const QByteArray bytes = from.readAll();
        for (const QString &aside : {QStringLiteral("-wal"), QStringLiteral("-shm")})
            QFile::remove(folder + QStringLiteral("/Topics.DAT") + aside);
        QFile into(folder + QStringLiteral("/Topics.DAT"));   // the same file, written anew
        QVERIFY(into.open(QIODevice::ReadWrite | QIODevice::Truncate));
        QCOMPARE(into.write(bytes), bytes.size());
    }) << "Heading" << false;
}

// Expect: after another program changed the table's layout, put another file in its
// place or copied another file over it, the next open shows the table as it is now.
void tst_TableFileReuse::changesShowAtTheNextOpen()
{
    QFETCH(Change, change);
    QFETCH(QString, field);
    QFETCH(bool, kept);
    const QStringList before = fieldNamesOfTopics();
    QVERIFY(!before.contains(field));
    QCOMPARE(fieldNamesOfTopics(), before);   // the idle connection, as it was
    change(m_dir->path());
    const QStringList after = fieldNamesOfTopics();
    QVERIFY2(after.contains(field), qPrintable(after.join(u',')));
    QCOMPARE(after.contains(before.first()), kept);
}

// Expect: a table the program makes after the folder's tables were read opens at once
// with its fields, and one it makes again after removing the file has the new fields.
void tst_TableFileReuse::tableMadeByTheProgramOpensAtOnce()
{
    fieldNamesOfTopics();
    for (const QString &field : {QStringLiteral("Label"), QStringLiteral("Caption")}) {
        TDBISAMTable made;
        made.setDatabaseName(QStringLiteral("Reused"));
        made.setTableName(QStringLiteral("Notes.DAT"));
        TFieldDefs fields;
        TFieldDef def;
        def.name = field;
        def.dataType = Db::ftString;
        def.size = 20;
        fields.add(def);
        made.createTable(fields, TIndexDefs());
        made.open();
        QCOMPARE(made.fieldNames(), QStringList{field});
        made.close();
        QVERIFY(QFile::remove(m_dir->filePath(QStringLiteral("Notes.DAT"))));
    }
}

// Expect: a record written through a table is in the table file itself once the table
// closes, though reading connections on the file stay open: a copy of the file alone has
// it.
void tst_TableFileReuse::writtenRecordsAreInTheFileItself()
{
    {
        // Two connections on the file, idle after: the writer takes one.
        TDBISAMTable first, second;
        for (TDBISAMTable *reader : {&first, &second}) {
            reader->setDatabaseName(QStringLiteral("Reused"));
            reader->setTableName(QStringLiteral("Topics.DAT"));
            reader->open();
        }
    }
    {
        TDBISAMTable topics;
        topics.setDatabaseName(QStringLiteral("Reused"));
        topics.setTableName(QStringLiteral("Topics.DAT"));
        topics.open();
        topics.append();
        topics.fieldByName(topics.fieldNames().at(1))->setValue(QStringLiteral("Written"));
        topics.post();
        topics.close();
    }
    const QString copy = m_dir->filePath(QStringLiteral("copy.bin"));
    QVERIFY(QFile::copy(m_dir->filePath(QStringLiteral("Topics.DAT")), copy));
    const QString name = QStringLiteral("the-copy");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), name);
        db.setDatabaseName(copy);
        QVERIFY(db.open());
        QSqlQuery q(db);
        QVERIFY(q.exec(QStringLiteral("SELECT COUNT(*) FROM \"Topics.DAT\" WHERE \"%1\" = 'Written'")
                           .arg(fieldNamesOfTopics().at(1))));
        QVERIFY(q.next());
        QCOMPARE(q.value(0).toInt(), 1);
    }
    QSqlDatabase::removeDatabase(name);
}

QTEST_MAIN(tst_TableFileReuse)
#include "tst_tablefilereuse.moc"
