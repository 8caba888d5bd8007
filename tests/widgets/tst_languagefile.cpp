/*
 * Exercises the reading of language files and their application to a window, from raw bytes up to
 * translated widgets. The first tests feed bytes or files to TSpeedyIniFile and look keys up by
 * section. The next ones run TLanguageIniFile over a small dialog and compare the widget texts
 * with those it was built with. The last ones go through Language and applyLanguage, which share
 * one file name and one cached reader across windows, so that state is reset before each test.
 * Message boxes are answered and recorded by ScriptedBoxes.
 */
#include "widgets/language.h"
#include "widgets/languageinifile.h"
#include "widgets/speedyinifile.h"

#include "catalogueholder.h"
#include "core/stringlist.h"
#include "scriptedboxes.h"

#include <QAction>
#include <QComboBox>
#include <QDialog>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QVBoxLayout>

#include <sys/stat.h>

namespace {
// Passed to readString as the default, so that a key which is not found can be told from one found
// with an empty value.
constexpr char kAbsent[] = "<absent>";

// Returns the full path of the new file. A name may contain a subfolder, but that folder has to
// exist already, because opening a file for writing does not create it.
QString writeFile(const QTemporaryDir &dir, const QString &name, const QByteArray &bytes)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    // A short write counts as a failure too. qFatal ends the whole run, since a test on a
    // half-written fixture would say nothing. The QFile closes and flushes on return, so callers
    // can read the file at once.
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        qFatal("cannot write the fixture");
    return path;
}

// The open table dialog in small: one part of every kind the language file reaches.
struct TestWindow {
    QDialog window;
    // These pointers are borrowed: the widgets hang below window through Qt parents, directly or
    // by way of the tab widget, the group box and the menu bar, and are deleted with it.
    QLabel *label;
    QComboBox *combo;
    QTabWidget *tabs;
    QPlainTextEdit *memo;
    QAction *action;
    QMenu *menu;
    QGroupBox *radios;
    QPushButton *unnamed;
    CatalogueHolder catalogue;

    // The object names set here are the left half of the keys in the fixtures, as in
    // MyLabel.Caption, and the English texts are the state the tests compare against. Changing
    // either means changing the expectations further down.
    TestWindow()
    {
        // The window's object name serves twice: as the section looked up in the file and as the
        // part name in DBOpenForm.Caption.
        window.setObjectName("DBOpenForm");
        window.setWindowTitle("Open table");
        auto *layout = new QVBoxLayout(&window);
        label = new QLabel("Table:", &window);
        label->setObjectName("MyLabel");
        combo = new QComboBox(&window);
        combo->setObjectName("KindCombo");
        combo->addItems({"One", "Two", "Three"});
        tabs = new QTabWidget(&window);
        tabs->setObjectName("PageControl");
        auto *page = new QWidget;
        page->setObjectName("FieldsPage");
        tabs->addTab(page, "Fields");
        // This page gets no object name, so its tab text can be reached just by number, as
        // PageControl.Item2. The page before it is reached by its own name.
        tabs->addTab(new QWidget, "Indexes");
        memo = new QPlainTextEdit("first\nsecond", &window);
        memo->setObjectName("HelpMemo");
        radios = new QGroupBox("Sort", &window);
        radios->setObjectName("SortRadioGroup");
        auto *inner = new QVBoxLayout(radios);
        // The buttons stay unnamed and are addressed through the group box: SortRadioGroup.Item2
        // is the second one created.
        for (const char *text : {"Ascending", "Descending"})
            inner->addWidget(new QRadioButton(text, radios));
        auto *bar = new QMenuBar(&window);
        menu = bar->addMenu("File");
        menu->setObjectName("FileMenu");
        action = menu->addAction("Open");
        action->setObjectName("OpenMI");
        // Left without an object name on purpose of the fixture: no key can name it, so its text
        // has to survive a translation.
        unnamed = new QPushButton("OK", &window);
        // The casts give the braced list one element type; with mixed pointer types the loop would
        // not compile.
        for (QWidget *w : {static_cast<QWidget *>(label), static_cast<QWidget *>(combo), static_cast<QWidget *>(tabs),
                           static_cast<QWidget *>(memo), static_cast<QWidget *>(radios), static_cast<QWidget *>(unnamed)})
            layout->addWidget(w);
        catalogue.setObjectName("QRepDesigner1");
        // Each line holds the source text, an equals sign and the shown text. The second line is
        // there to prove that translating the first leaves its neighbour alone.
        catalogue.runtimeMessages()->setLines({"Calcfield needs database=Calculated fields need a database", "Other=Text"});
    }
};
} // namespace

// Qt Test finds the private slots through the meta-object and runs them in the order declared. A
// slot ending in _data fills the table for the slot of the same name, which then runs once for
// each row.
class tst_LanguageFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void format_data();
    void format();
    void badFilesLoseNothing_data();
    void badFilesLoseNothing();
    void missingFileKeepsTheLastOne();
    void translatesEveryKindOfPart();
    void translationNeverEmptiesOrResizes();
    void missingLanguageFileIsReportedOnce();
    void windowWithoutSectionNameIsRefused();
    void newLanguageFileIsReadAfterRenaming();
    void shippedFilesAreTheLanguagesFolder();
};

void tst_LanguageFile::init()
{
    // Qt Test calls init before every test function and every data row. The file name in Language
    // is shared, and some tests leave it pointing into a temporary folder that is gone by the next
    // test.
    Language::reset();
}

// Expect: the file is read as written, with its odd rules: the first of everything wins,
// values lose their first and last character whatever they are, nothing is trimmed.
void tst_LanguageFile::format_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("expected");

    QTest::newRow("quoted value") << QByteArray("[DBOpenForm]\r\nMyLabel.Caption=\"Name:\"\r\n") << "DBOpenForm" << "MyLabel.Caption" << "Name:";
    QTest::newRow("case of section and key") << QByteArray("[dbopenform]\nmylabel.caption=\"Name:\"\n") << "DBOpenForm" << "MyLabel.Caption" << "Name:";
    // Name: has five characters; dropping the N and the colon leaves ame. The reader does not
    // check that the ends are quotes.
    QTest::newRow("value without quotes loses its ends") << QByteArray("[S]\nCaption=Name:\n") << "S" << "Caption" << "ame";
    QTest::newRow("two quotes are empty") << QByteArray("[S]\nK=\"\"\n") << "S" << "K" << "";
    // The single x is first and last character at once, so the result is empty, yet the key still
    // counts as found.
    QTest::newRow("one character is empty") << QByteArray("[S]\nK=x\n") << "S" << "K" << "";
    QTest::newRow("nothing after the equals sign") << QByteArray("[S]\nK=\n") << "S" << "K" << "";
    QTest::newRow("first key wins") << QByteArray("[S]\nK=\"first\"\nk=\"second\"\n") << "S" << "K" << "first";
    // [s] equals [S] without regard to case, so it is a repeated header and its A does not replace
    // the first one.
    QTest::newRow("first header wins") << QByteArray("[S]\nA=\"1\"\n[T]\n[s]\nA=\"2\"\nB=\"3\"\n") << "S" << "A" << "1";
    QTest::newRow("keys under a repeated header are lost") << QByteArray("[S]\nA=\"1\"\n[S]\nB=\"3\"\n") << "S" << "B" << kAbsent;
    QTest::newRow("key before any header") << QByteArray("K=\"x\"\n[S]\n") << "S" << "K" << kAbsent;
    QTest::newRow("line without equals sign") << QByteArray("[S]\nKey\"x\"\n") << "S" << "Key\"x\"" << kAbsent;
    // The line is split at the first equals sign; later ones belong to the value.
    QTest::newRow("equals sign in the value") << QByteArray("[S]\nK=\"a=b\"\n") << "S" << "K" << "a=b";
    // The key is K with a trailing blank. The value begins with a blank, which is the character
    // lost at the front, so the opening quote stays while the closing one goes.
    QTest::newRow("blanks are kept") << QByteArray("[S]\nK = \" x \"\n") << "S" << "K " << "\" x ";
    QTest::newRow("blank key does not match") << QByteArray("[S]\nK = \"x\"\n") << "S" << "K" << kAbsent;
    // The last character of a header line is dropped whether or not it is a bracket: [Sect gives
    // Sec, which SEC then matches.
    QTest::newRow("header without bracket") << QByteArray("[Sect\nK=\"x\"\n") << "SEC" << "K" << "x";
    QTest::newRow("old Mac line ends") << QByteArray("[S]\rA=\"1\"\rB=\"2\"\r") << "S" << "B" << "2";
    QTest::newRow("last line without line end") << QByteArray("[S]\r\nA=\"1\"") << "S" << "A" << "1";
    // 0x80 is the euro sign in Windows-1252 but a control character in Latin-1, so this row tells
    // the two decodings apart.
    QTest::newRow("Windows-1252 text") << QByteArray("[S]\nK=\"\xC4nderung \x80\"\n") << "S" << "K" << QString::fromUtf8("Änderung €");
    QTest::newRow("long line cut to 255 characters")
        << (QByteArray("[S]\nK=\"") + QByteArray(300, 'x') + "\"\n") << "S" << "K" << QString(251, u'x');   // 255 less K=, the quote and the last x
    QTest::newRow("missing section") << QByteArray("[S]\nK=\"x\"\n") << "T" << "K" << kAbsent;
}

void tst_LanguageFile::format()
{
    QFETCH(QByteArray, file);
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, expected);
    TSpeedyIniFile reader;
    reader.loadBytes(file);
    QCOMPARE(reader.readString(section, key, kAbsent), expected);
}

// Expect: files that are no language files load without harm; whatever keys they hold
// at the start are found.
void tst_LanguageFile::badFilesLoseNothing_data()
{
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<int>("result");
    QTest::addColumn<QString>("expectedA");

    QByteArray binary;
    // 7919 is odd, so each run of 256 steps yields every byte value once, including line ends,
    // brackets and equals signs. The data is the same on each run, and the product stays far below
    // the int limit.
    for (int i = 0; i < 70000; ++i)
        binary.append(char((i * 7919) % 256));
    QByteArray enormous = "[S]\nA=\"1\"\n";
    // The filler alone is as long as the read limit, so the [T] section after it lies beyond what
    // is read, while [S] at the front is kept.
    enormous.append(QByteArray(TSpeedyIniFile::kMaxFileBytes, 'y'));
    enormous.append("\n[T]\nA=\"2\"\n");
    const auto loaded = int(TSpeedyIniFile::LoadResult::Loaded);

    QTest::newRow("empty") << QByteArray() << loaded << kAbsent;
    QTest::newRow("binary") << binary << loaded << kAbsent;
    QTest::newRow("binary after a good start") << (QByteArray("[S]\nA=\"1\"\n") + binary) << loaded << "1";
    // The overlong line must be skipped up to its real end; the key on the following line still
    // belongs to [S].
    QTest::newRow("line of 100000 characters") << (QByteArray("[S]\n") + QByteArray(100000, 'z') + "\nA=\"1\"\n") << loaded << "1";
    QTest::newRow("larger than read") << enormous << int(TSpeedyIniFile::LoadResult::Truncated) << "1";
}

void tst_LanguageFile::badFilesLoseNothing()
{
    QFETCH(QByteArray, file);
    QFETCH(int, result);
    QFETCH(QString, expectedA);
    QTemporaryDir dir;
    const QString path = writeFile(dir, "bad.lng", file);
    TSpeedyIniFile reader;
    // The table column is an int, so the result is cast for the comparison.
    QCOMPARE(int(reader.loadFile(path)), result);
    QCOMPARE(reader.fileName(), path);
    QCOMPARE(reader.readString("S", "A", kAbsent), expectedA);
    // Matters for the oversized row, whose [T] section holds A="2" behind the limit. In the other
    // rows no such key is expected either.
    QCOMPARE(reader.readString("T", "A", kAbsent), QString(kAbsent));
}

// Expect: a file that cannot be read (missing, a folder, a FIFO, a device) leaves the
// reader with what it had.
void tst_LanguageFile::missingFileKeepsTheLastOne()
{
    QTemporaryDir dir;
    const QString good = writeFile(dir, "good.lng", "[S]\nA=\"1\"\n");
    TSpeedyIniFile reader;
    // A good load has to come first, so that the failures below have something they could destroy.
    QCOMPARE(reader.loadFile(good), TSpeedyIniFile::LoadResult::Loaded);
    QCOMPARE(reader.loadFile(dir.filePath("missing.lng")), TSpeedyIniFile::LoadResult::NotFound);
    QCOMPARE(reader.loadFile(dir.path()), TSpeedyIniFile::LoadResult::NotFound);
    // Neither waited on nor read without end.
    QVERIFY(::mkfifo(QFile::encodeName(dir.filePath("pipe.lng")).constData(), 0600) == 0);
    QCOMPARE(reader.loadFile(dir.filePath("pipe.lng")), TSpeedyIniFile::LoadResult::NotFound);
    QCOMPARE(reader.loadFile("/dev/zero"), TSpeedyIniFile::LoadResult::NotFound);
    // Checked after all four failures: neither the name nor the keys may have been touched by a
    // load that returned NotFound.
    QCOMPARE(reader.fileName(), good);
    QCOMPARE(reader.readString("S", "A"), QString("1"));
}

// Expect: every kind of key reaches the part it names, by object name, without regard
// to case, and parts the file does not name keep their texts.
void tst_LanguageFile::translatesEveryKindOfPart()
{
    TSpeedyIniFile reader;
    // The bytes are Windows-1252. Some literals are split after the escape because a following f
    // would be taken as another hex digit, as in \xF6 before ffnen. Item numbers count from 1, Qt
    // indexes from 0. HelpMemo leaves out Item4, and [OtherForm] repeats a key that must not reach
    // this window.
    reader.loadBytes("[dbopenform]\n"
                     "DBOpenForm.Caption=\"Tabelle \xF6" "ffnen\"\n"
                     "mylabel.caption=\"Name:\"\n"
                     "MyLabel.Hint=\"Der Name\"\n"
                     "KindCombo.Item2=\"Zwei\"\n"
                     "PageControl.Item2=\"Indizes\"\n"
                     "FieldsPage.Caption=\"Felder\"\n"
                     "HelpMemo.Item1=\"eins\"\n"
                     "HelpMemo.Item2=\"zwei\"\n"
                     "HelpMemo.Item3=\"drei\"\n"
                     "HelpMemo.Item5=\"f\xFC" "nf\"\n"
                     "SortRadioGroup.Caption=\"Sortierung\"\n"
                     "SortRadioGroup.Item2=\"Absteigend\"\n"
                     "FileMenu.Caption=\"&Datei\"\n"
                     "OpenMI.Caption=\"\xD6" "&ffnen\"\n"
                     "OpenMI.Hint=\"\xD6" "ffnet eine Tabelle\"\n"
                     "QRepDesigner1.Item1=\"Calcfield needs database=Berechnete Felder brauchen eine Datenbank\"\n"
                     "[OtherForm]\n"
                     "MyLabel.Caption=\"Falsch\"\n");
    TestWindow t;
    TLanguageIniFile translation(&t.window);
    QCOMPARE(translation.formName(), QString("DBOpenForm"));
    // The catalogue is not a child of the window, so it is handed over separately; its object name
    // still selects the QRepDesigner1 keys.
    QVERIFY(translation.translate(reader, {&t.catalogue}));

    QCOMPARE(t.window.windowTitle(), QString::fromUtf8("Tabelle öffnen"));
    QCOMPARE(t.label->text(), QString("Name:"));
    QCOMPARE(t.label->toolTip(), QString("Der Name"));
    QCOMPARE(t.combo->itemText(0), QString("One"));
    QCOMPARE(t.combo->itemText(1), QString("Zwei"));
    QCOMPARE(t.combo->itemText(2), QString("Three"));
    // Set through the Caption of the page inside the tab, whereas the next tab is set through the
    // item number of the tab widget.
    QCOMPARE(t.tabs->tabText(0), QString("Felder"));
    QCOMPARE(t.tabs->tabText(1), QString("Indizes"));
    // The memo had two lines and now has three: the numbered lines are taken in sequence until one
    // is missing, so Item5 after the gap is ignored.
    QCOMPARE(t.memo->toPlainText(), QString("eins\nzwei\ndrei"));
    QCOMPARE(t.radios->title(), QString("Sortierung"));
    // Children are returned in the order they were added, so index 1 is the button that Item2
    // names.
    const QList<QRadioButton *> radios = t.radios->findChildren<QRadioButton *>();
    QCOMPARE(radios.at(0)->text(), QString("Ascending"));
    QCOMPARE(radios.at(1)->text(), QString("Absteigend"));
    QCOMPARE(t.menu->title(), QString("&Datei"));
    QCOMPARE(t.action->text(), QString::fromUtf8("Ö&ffnen"));
    // A hint goes to the status tip of an action, but to the tool tip of a widget such as the
    // label.
    QCOMPARE(t.action->statusTip(), QString::fromUtf8("Öffnet eine Tabelle"));
    QCOMPARE(t.unnamed->text(), QString("OK"));
    // Item1 replaces the whole first line, including the source text left of the equals sign, so
    // the file has to repeat that text.
    QCOMPARE(t.catalogue.runtimeMessages()->lines(),
             QStringList({"Calcfield needs database=Berechnete Felder brauchen eine Datenbank", "Other=Text"}));
}

// Expect: empty values change nothing; an empty memo or list is not filled from the file.
void tst_LanguageFile::translationNeverEmptiesOrResizes()
{
    TSpeedyIniFile reader;
    reader.loadBytes("[DBOpenForm]\nDBOpenForm.Caption=\"\"\nMyLabel.Caption=\"\"\nKindCombo.Item1=\"\"\n"
                     "KindCombo.Item4=\"Vier\"\nHelpMemo.Item1=\"\"\nHelpMemo.Item2=\"zwei\"\n");
    TestWindow t;
    TLanguageIniFile(&t.window).translate(reader);
    QCOMPARE(t.window.windowTitle(), QString("Open table"));
    QCOMPARE(t.label->text(), QString("Table:"));
    // Item4 has no counterpart among the three entries and is dropped rather than appended.
    QCOMPARE(t.combo->count(), 3);
    QCOMPARE(t.combo->itemText(0), QString("One"));
    // An empty Item1 ends the sequence at once, so Item2 is not used and the memo keeps both old
    // lines.
    QCOMPARE(t.memo->toPlainText(), QString("first\nsecond"));

    reader.loadBytes("[DBOpenForm]\nHelpMemo.Item1=\"eins\"\n");
    // A memo with text may gain lines from the file, but one that is empty at translation time
    // stays empty, even with an Item1 present.
    t.memo->clear();
    TLanguageIniFile(&t.window).translate(reader);
    QCOMPARE(t.memo->toPlainText(), QString());
}

// Expect: a language file that is named but missing leaves every window as built and
// is reported once, not at every window.
void tst_LanguageFile::missingLanguageFileIsReportedOnce()
{
    ScriptedBoxes script(ScriptedBoxes::AcknowledgeNotices);
    QTemporaryDir dir;
    Language::setFileName(dir.filePath("Deutsch.lng"));
    TestWindow first, second;
    QVERIFY(!applyLanguage(&first.window, "DBOpenForm"));
    QVERIFY(!applyLanguage(&second.window, "DBOpenForm"));
    // Two windows failed, yet one text is recorded.
    QCOMPARE(script->messageTexts(), QStringList{"File " + dir.filePath("Deutsch.lng") + " not found!"});
    QCOMPARE(first.label->text(), QString("Table:"));
    // Without a file the lookup returns the caller's default text.
    QCOMPARE(Language::text("DBOpenForm", "MyLabel.Caption", "Table:"), QString("Table:"));

    // Put in place later, it is found by the next window.
    writeFile(dir, "Deutsch.lng", "[DBOpenForm]\nMyLabel.Caption=\"Tabelle:\"\n");
    // The file name was not set again: a failed load must not be remembered as final, or the file
    // would stay unused until a rename.
    QVERIFY(applyLanguage(&second.window, "DBOpenForm"));
    QCOMPARE(second.label->text(), QString("Tabelle:"));
    // The count is still 1, so neither the text lookup nor the later successful load added a
    // message.
    QCOMPARE(script->questions().size(), 1);
}

// Expect: a window without an object name is refused with a message, before any lookup takes
// place.
void tst_LanguageFile::windowWithoutSectionNameIsRefused()
{
    ScriptedBoxes script(ScriptedBoxes::AcknowledgeNotices);
    TSpeedyIniFile reader;
    // The section name is empty as well, so a lookup with the missing form name could match it and
    // change the label.
    reader.loadBytes("[]\nMyLabel.Caption=\"x\"\n");
    TestWindow t;
    t.window.setObjectName(QString());
    QVERIFY(!TLanguageIniFile(&t.window).translate(reader));
    QCOMPARE(script->messageTexts(), QStringList{"Property \"FormName\" not set!"});
    QCOMPARE(t.label->text(), QString("Table:"));
}

// Expect: naming another language file drops the cached one; no name, no translation.
void tst_LanguageFile::newLanguageFileIsReadAfterRenaming()
{
    QTemporaryDir dir;
    const QString german = writeFile(dir, "Deutsch.lng", "[DBOpenForm]\nMyLabel.Caption=\"Tabelle:\"\n");
    const QString french = writeFile(dir, "Francais.lng", "[DBOpenForm]\nMyLabel.Caption=\"Table :\"\n");
    TestWindow t;
    // No file name has been set since init, so there is nothing to apply and the call returns
    // false.
    QVERIFY(!applyLanguage(&t.window, "DBOpenForm"));
    Language::setFileName(german);
    QVERIFY(applyLanguage(&t.window, "DBOpenForm"));
    QCOMPARE(t.label->text(), QString("Tabelle:"));
    Language::setFileName(french);
    QVERIFY(applyLanguage(&t.window, "DBOpenForm"));
    // The label already showed the German text. Parts are found by object name, not by their
    // present text, so one translation can follow another directly.
    QCOMPARE(t.label->text(), QString("Table :"));
    QCOMPARE(Language::reader()->fileName(), french);
    Language::setFileName(QString());
    // Without a file name there is no reader at all, so callers have to check the pointer before
    // using it.
    QCOMPARE(Language::reader(), nullptr);
}

// Expect: only language files of the program's own folder are offered, in name order.
void tst_LanguageFile::shippedFilesAreTheLanguagesFolder()
{
    QTemporaryDir dir;
    // Creates the Languages folder that writeFile needs below, and in it a folder whose name ends
    // like a language file but must not be listed.
    QVERIFY(QDir(dir.path()).mkpath("Languages/Sub.lng"));
    for (const char *name : {"Languages/deutsch.lng", "Languages/Francais.LNG", "Languages/readme.txt", "Other.lng"})
        writeFile(dir, name, "[S]\n");
    // The suffix matches in either case, and the order ignores case too: by character code, the
    // capital F would come before the small d.
    QCOMPARE(Language::shippedFiles(dir.path()),
             QStringList({dir.filePath("Languages/deutsch.lng"), dir.filePath("Languages/Francais.LNG")}));
    // A program folder that does not exist gives an empty list, not an error.
    QCOMPARE(Language::shippedFiles(dir.filePath("missing")), QStringList());
}

// Supplies main with a QApplication, which has to exist before the first widget is built.
QTEST_MAIN(tst_LanguageFile)
#include "tst_languagefile.moc"
