/*
 * Checks how the designer's settings are read from and written to VARAZERA.INI in a program folder
 * and, where that cannot be written, in a user folder. Each test works in a fresh temporary
 * directory. The tests put raw bytes on disk, let DesignerIniFile read them into a
 * DesignerSettings or write one out, and then compare. describe() turns a settings object into
 * text lines, and changes() keeps the lines that differ from the defaults, so an unexpected change
 * fails a test as surely as a missing one. Where the stored form matters, the file is opened again
 * through the plain IniFile.
 */
#include "widgets/settings/designerinifile.h"

#include "platform/inifile.h"
#include "scriptedboxes.h"

#include <QDir>
#include <QFile>
#include <QStringEncoder>
#include <QTemporaryDir>
#include <QTest>

namespace {

// Every field, one "Section.Key=value" line each, so that a test compares all of them.
QStringList describe(const DesignerSettings &s)
{
    auto b = [](bool v) { return QString(v ? "1" : "0"); };
    // An unset size prints as "none", so it cannot be mistaken for a size of 0.
    auto opt = [](const std::optional<double> &v) { return v ? QString::number(*v) : QString("none"); };
    // The order of these lines is part of the tests: the expected lists in reading_data() are
    // compared element by element and must follow it, whatever order the keys have in the file. A
    // setting without a line here can change unnoticed by every test that compares through
    // describe(). Window states are shown in hex because they may hold bytes that are not text.
    return {
        "User.AllowBlockEdit=" + b(s.user.allowBlockEdit),
        "User.AllowNewCalcFields=" + b(s.user.allowNewCalcFields),
        "User.AllowSQLEdit=" + b(s.user.allowSQLEdit),
        "User.QueriesOnlyInDBSetup=" + b(s.user.queriesOnlyInDBSetup),
        "User.QueriesOnlyInExpert=" + b(s.user.queriesOnlyInExpert),
        "Editor.GridSizeX=" + QString::number(s.editor.gridSizeX),
        "Editor.GridSizeY=" + QString::number(s.editor.gridSizeY),
        "Editor.KeyboardMoveX=" + QString::number(s.editor.keyboardMoveX),
        "Editor.KeyboardMoveY=" + QString::number(s.editor.keyboardMoveY),
        "Editor.UndoLevels=" + QString::number(s.editor.undoLevels),
        "Display.ComponentFrameColor=" + s.display.frameColor().name(),
        "Display.ComponentFrameStyle=" + QString::number(int(s.display.framePenStyle())),
        "Display.ShowComponentFrames=" + b(s.display.showComponentFrames),
        "Display.ShowBandNames=" + b(s.display.showBandNames),
        "Display.BandNameFont.Color=" + s.display.bandNameColor().name(),
        "Display.QReport.Page.Ruler=" + b(s.display.pageRuler),
        "Display.Units=" + QString::number(s.display.units),
        "General.SaveLoadPrinterSetup=" + b(s.general.saveLoadPrinterSetup),
        "General.UseDatamodules=" + b(s.general.useDataModules),
        "General.Languagefile=" + s.general.languageFile,
        "General.UndoEnabled=" + b(s.general.undoEnabled),
        "General.SaveBackupFiles=" + b(s.general.saveBackupFiles),
        "General.SaveImagesInReportFile=" + b(s.general.saveImagesInReportFile),
        "General.Helpfile=" + s.general.helpFile,
        "General.BackupFileExtension=" + s.general.backupFileExtension,
        "General.ReportFileExtension=" + s.general.reportFileExtension,
        "Printer.PrinterName=" + s.printer.printerName,
        "Printer.Duplex=" + b(s.printer.duplex),
        "Printer.PrinterCopies=" + QString::number(s.printer.copies),
        "Printer.PrinterBin=" + QString::number(s.printer.bin),
        "Printer.PageOrientation=" + QString::number(s.printer.orientation),
        "Printer.PaperSize=" + QString::number(s.printer.paperSize),
        "Printer.CustomPaperWidth=" + opt(s.printer.customPaperWidth),
        "Printer.CustomPaperLength=" + opt(s.printer.customPaperLength),
        "History=" + s.history.join('|'),
        "Window.Geometry=" + QString::fromLatin1(s.window.geometry.toHex()),
        "Window.ToolBars=" + QString::fromLatin1(s.window.toolBarState.toHex()),
        "Window.DataFieldWindow=" + QString::fromLatin1(s.window.dataFieldWindowGeometry.toHex()),
        "Window.Languagefile=" + s.window.languageFile.value_or("none"),
    };
}

// The lines of `after` that differ from `before`.
QStringList changes(const DesignerSettings &before, const DesignerSettings &after)
{
    const QStringList a = describe(before);
    QStringList changed;
    // Each line carries its section and key, so equal values of two settings are not confused.
    // Only the new value is reported: GridSizeX going to 8 gives "Editor.GridSizeX=8".
    for (const QString &line : describe(after)) {
        if (!a.contains(line))
            changed << line;
    }
    return changed;
}

// The bytes go out unconverted, so byte-order marks, line ends and invalid sequences reach the
// reader exactly as a test gives them. The folder must already exist. Failure ends the whole test
// program, since a QVERIFY here would only leave this helper and let the caller go on.
void writeText(const QString &path, const QByteArray &text)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(text) != text.size())
        qFatal("cannot write the fixture");
}

// Each Latin-1 character becomes two bytes, low byte first, after the mark FF FE.
QByteArray utf16WithMark(const char *text)
{
    QStringEncoder encoder(QStringConverter::Utf16LE, QStringConverter::Flag::WriteBom);
    return encoder.encode(QString::fromLatin1(text));
}

// Gives the sections that the designer writes values other than the defaults, so that a value lost
// on the way shows up as a default after reading. General and Printer stay at their defaults
// because write() leaves them out of the file.
DesignerSettings allChanged()
{
    DesignerSettings s;
    // These braces fill the members in the order of their declaration, so reordering the struct
    // would silently move the values.
    s.user = {false, false, false, true, true};
    s.editor = {8, 12, 3, 5, 250};
    s.display.componentFrameColor = Colors::clRed;
    s.display.componentFrameStyle = Vcl::psSolid;
    s.display.showComponentFrames = true;
    s.display.showBandNames = false;
    // Three different channel values, so that red and blue swapped in one direction only would be
    // noticed.
    s.display.bandNameFontColor = Colors::rgb(10, 20, 200);
    s.display.pageRuler = false;
    s.display.units = QR::Inches;
    s.history = {"/reports/a.QR2", "/reports/b.QR2", "c.QR2"};
    // The length covers the three escaped bytes, the space and the eight letters. FF never occurs
    // in valid UTF-8, so this value comes back whole only if it is stored in a form that suits
    // arbitrary bytes.
    s.window.geometry = QByteArray("\x01\x02\xff geometry", 12);
    s.window.toolBarState = "tool bars";
    s.window.dataFieldWindowGeometry = "fields";
    // Set, but to an empty name: describe() prints nothing after the equals sign, where an unset
    // value prints "none". The round trip must keep the two apart.
    s.window.languageFile = QString();
    return s;
}

} // namespace

class tst_DesignerIniFile : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs this before each test function and before each row of reading(), so no file is
    // left over from an earlier case.
    void init();
    void reading_data();
    void reading();
    void writtenSectionsRoundTrip();
    void readOnlySectionsAreNeverWritten();
    void userFileHoldsOnlyWhatTheUserChanged();
    void programFolderWinsOnceWritable();
    void unwritableEverywhereIsToldOnce();
    void historyNamesInAnyScript();

private:
    std::unique_ptr<QTemporaryDir> m_dir;
    QString programFolder() const { return m_dir->filePath("program"); }
    // init() does not create this folder. A test that needs a user file before the first write has
    // to make the folder itself.
    QString userFolder() const { return m_dir->filePath("user"); }
};

void tst_DesignerIniFile::init()
{
    // Assigning the new directory destroys the previous one, which removes its files from disk.
    m_dir = std::make_unique<QTemporaryDir>();
    QDir().mkpath(programFolder());
}

// Expect: each key lands in its setting with the conversions of the file (Booleans as
// numbers, colours as Windows integers, pen styles and units by ordinal), and a key that
// is missing or out of range leaves its setting as it was.
void tst_DesignerIniFile::reading_data()
{
    QTest::addColumn<QByteArray>("file");
    // An empty list means that the file must leave all settings at their defaults.
    QTest::addColumn<QStringList>("expected");   // the changed lines of describe()

    // reading() creates no file for empty bytes, so this row covers a missing file, not an empty
    // one.
    QTest::newRow("no file") << QByteArray() << QStringList();
    QTest::newRow("Booleans as numbers, sections and keys in any case")
        << QByteArray("[user]\nallowsqledit=0\nQueriesOnlyInExpert=7\nAllowBlockEdit=yes\n")
        << QStringList{"User.AllowBlockEdit=0", "User.AllowSQLEdit=0", "User.QueriesOnlyInExpert=1"};
    // The administrator's rights: a present key grants only as a whole number other than 0.
    QTest::newRow("right: a comment after 0 refuses") << QByteArray("[User]\nAllowSQLEdit=0 ; no SQL here\n")
        << QStringList{"User.AllowSQLEdit=0"};
    // Words do not count as whole numbers, so even "true" takes a right away.
    QTest::newRow("right: false refuses") << QByteArray("[User]\nAllowSQLEdit=false\nAllowNewCalcFields=true\n")
        << QStringList{"User.AllowNewCalcFields=0", "User.AllowSQLEdit=0"};
    QTest::newRow("right: an empty value refuses") << QByteArray("[User]\nAllowBlockEdit=\n")
        << QStringList{"User.AllowBlockEdit=0"};
    QTest::newRow("right: a fraction refuses") << QByteArray("[User]\nAllowBlockEdit=0.5\n")
        << QStringList{"User.AllowBlockEdit=0"};
    // Both rights are granted by default, so granting them changes nothing. The quotes around 1
    // must be gone before the value is judged.
    QTest::newRow("right: any other whole number grants") << QByteArray("[User]\nAllowSQLEdit=-2\nAllowBlockEdit=\"1\"\n")
        << QStringList();
    QTest::newRow("right: an absent key keeps the setting") << QByteArray("[User]\nQueriesOnlyInDBSetup=1\n")
        << QStringList{"User.QueriesOnlyInDBSetup=1"};
    // "yes" is no whole number and therefore reads as 0, which for a restriction means that it is
    // off, as by default.
    QTest::newRow("right: restriction read as strictly") << QByteArray("[User]\nQueriesOnlyInExpert=yes\n")
        << QStringList();
    // With the mark left in front of it, the first line would no longer read as the [User] header
    // and the refusal below it would be missed.
    QTest::newRow("right: UTF-8 byte-order mark") << QByteArray("\xEF\xBB\xBF[User]\r\nAllowSQLEdit=0\r\n")
        << QStringList{"User.AllowSQLEdit=0"};
    QTest::newRow("right: UTF-16 with its mark") << utf16WithMark("[User]\r\nAllowSQLEdit=0\r\nAllowBlockEdit=0\r\n")
        << QStringList{"User.AllowBlockEdit=0", "User.AllowSQLEdit=0"};
    // The mark announces UTF-8, but the byte FF near the end is invalid in it. The two keys that
    // would grant rights are then not believed, and AllowNewCalcFields, which the file does not
    // mention, is refused as well.
    QTest::newRow("right: a file that cannot be decoded refuses every right")
        << QByteArray("\xEF\xBB\xBF[User]\nAllowSQLEdit=1\nAllowBlockEdit=1\n\xff\n")
        << QStringList{"User.AllowBlockEdit=0", "User.AllowNewCalcFields=0", "User.AllowSQLEdit=0"};
    // Zero is out of range for a grid size but valid for a keyboard step. GridSizeY=0 and
    // KeyboardMoveY=70000 are passed over without affecting the keys around them.
    QTest::newRow("grid and steps")
        << QByteArray("[Editor]\nGridSizeX=8\nGridSizeY=0\nKeyboardMoveX=0\nKeyboardMoveY=70000\nUndoLevels=20\n")
        << QStringList{"Editor.GridSizeX=8", "Editor.KeyboardMoveX=0", "Editor.UndoLevels=20"};
    QTest::newRow("undo depth out of range") << QByteArray("[Editor]\nUndoLevels=0\n") << QStringList();
    // Red is the lowest byte: 255 gives #ff0000, while 16711680 is 255 * 65536 and gives #0000ff.
    QTest::newRow("colour is blue-green-red") << QByteArray("[Display]\nComponentFrameColor=255\nBandNameFont.Color=16711680\n")
        << QStringList{"Display.ComponentFrameColor=#ff0000", "Display.BandNameFont.Color=#0000ff"};
    // The file's ordinals are not Qt's: 0 in the file is Qt::SolidLine, whose own value is 1, and
    // 5 is Qt::NoPen, whose own value is 0. Casting the number directly would give the wrong pen.
    QTest::newRow("pen style 0 is solid") << QByteArray("[Display]\nComponentFrameStyle=0\n")
        << QStringList{"Display.ComponentFrameStyle=" + QString::number(int(Qt::SolidLine))};
    QTest::newRow("pen style 5 is no pen") << QByteArray("[Display]\nComponentFrameStyle=5\n")
        << QStringList{"Display.ComponentFrameStyle=" + QString::number(int(Qt::NoPen))};
    QTest::newRow("unknown pen style and units") << QByteArray("[Display]\nComponentFrameStyle=9\nUnits=5\n") << QStringList();
    QTest::newRow("display switches") << QByteArray("[Display]\nShowBandNames=0\nQReport.Page.Ruler=0\nUnits=1\nShowComponentFrames=1\n")
        << QStringList{"Display.ShowComponentFrames=1", "Display.ShowBandNames=0", "Display.QReport.Page.Ruler=0", "Display.Units=1"};
    // The dot counts towards the length: backup extensions keep 4 characters, report extensions
    // 10.
    QTest::newRow("extensions are cut")
        << QByteArray("[General]\nBackupFileExtension=.BACKUP\nReportFileExtension=.REPORTFILE2\nUndoEnabled=0\n")
        << QStringList{"General.UndoEnabled=0", "General.BackupFileExtension=.BAC", "General.ReportFileExtension=.REPORTFIL"};
    // The temporary folder's path differs from run to run, so the rows write <program> and
    // reading() puts the real path in.
    QTest::newRow("bare names are in the program folder")
        << QByteArray("[General]\nLanguagefile=lang.ini\nHelpfile=QRDUSER.HLP\n")
        << QStringList{"General.Languagefile=<program>/lang.ini", "General.Helpfile=<program>/QRDUSER.HLP"};
    QTest::newRow("names with a folder stay") << QByteArray("[General]\nLanguagefile=/opt/lang/Deutsch.lng\n")
        << QStringList{"General.Languagefile=/opt/lang/Deutsch.lng"};
    QTest::newRow("printer") << QByteArray("[Printer]\nPrinterName=Office\nDuplex=1\nPrinterCopies=3\nPrinterBin=4\nPageOrientation=1\nPaperSize=11\n")
        << QStringList{"Printer.PrinterName=Office", "Printer.Duplex=1", "Printer.PrinterCopies=3", "Printer.PrinterBin=4",
                       "Printer.PageOrientation=1", "Printer.PaperSize=11"};
    QTest::newRow("custom paper") << QByteArray("[Printer]\nPaperSize=27\nCustomPaperWidth=210.5\nCustomPaperLength=99\n")
        << QStringList{"Printer.PaperSize=27", "Printer.CustomPaperWidth=210.5", "Printer.CustomPaperLength=99"};
    // The width is read first, and its failure also drops the length of 99, valid though it is.
    QTest::newRow("custom width not a number ends the step") << QByteArray("[Printer]\nPaperSize=27\nCustomPaperWidth=wide\nCustomPaperLength=99\n")
        << QStringList{"Printer.PaperSize=27"};
    QTest::newRow("custom length not a number keeps the width") << QByteArray("[Printer]\nPaperSize=27\nCustomPaperWidth=100\nCustomPaperLength=long\n")
        << QStringList{"Printer.PaperSize=27", "Printer.CustomPaperWidth=100"};
    // The width is ignored because only paper size 27 brings the custom sizes into play. Size 9 is
    // the default, so it does not show up as a change either.
    QTest::newRow("custom sizes only for custom paper") << QByteArray("[Printer]\nPaperSize=9\nCustomPaperWidth=100\n") << QStringList();
    // Slots 1 to 5 are read by number, not by their place in the file: History5 is taken although
    // it stands after History6, and History6 is ignored. The missing slots 2 and 4 leave no empty
    // entries.
    QTest::newRow("history skips gaps, keeps long names whole")
        << (QByteArray("[History]\nHistory1=a.QR2\nHistory3=c.QR2\nHistory6=f.QR2\nHistory5=") + QByteArray(120, 'x') + "\n")
        << QStringList{"History=a.QR2|c.QR2|" + QString(120, 'x')};
    QTest::newRow("user chose the built-in texts") << QByteArray("[General]\nLanguagefile=Deutsch.lng\n[Window]\nLanguagefile=\n")
        << QStringList{"General.Languagefile=<program>/Deutsch.lng", "Window.Languagefile="};
}

void tst_DesignerIniFile::reading()
{
    QFETCH(QByteArray, file);
    QFETCH(QStringList, expected);
    if (!file.isEmpty())
        writeText(QDir(programFolder()).filePath("VARAZERA.INI"), file);
    const DesignerIniFile ini(programFolder(), userFolder());
    DesignerSettings settings;
    ini.read(settings);
    // QFETCH made a copy, so the replacement does not touch the table's row.
    expected.replaceInStrings("<program>", programFolder());
    QCOMPARE(changes(DesignerSettings(), settings), expected);
}

// Expect: what the designer writes comes back as it was; colours and pen styles are
// stored as the Windows values.
void tst_DesignerIniFile::writtenSectionsRoundTrip()
{
    const DesignerIniFile ini(programFolder(), userFolder());
    // The checks of the stored text below look in the program folder's file, so the values have to
    // go there.
    QVERIFY(ini.writesToProgramFolder());
    const DesignerSettings written = allChanged();
    QVERIFY(ini.write(written));
    DesignerSettings read;
    ini.read(read);
    QCOMPARE(describe(read), describe(written));

    // A round trip alone would also pass if reading and writing shared the same wrong conversion,
    // so the stored text is checked too.
    const IniFile file(ini.programFileName());
    QCOMPARE(file.readString("Display", "ComponentFrameColor", {}), QString("255"));
    QCOMPARE(file.readString("Display", "ComponentFrameStyle", {}), QString("0"));
    QCOMPARE(file.readString("Display", "Units", {}), QString("1"));
    QCOMPARE(file.readString("User", "AllowBlockEdit", {}), QString("0"));
    QCOMPARE(file.readString("History", "History1", {}), QString("/reports/a.QR2"));
    QVERIFY(!QFileInfo::exists(ini.userFileName()));
}

// Expect: a value changed by hand in [General] is read at the next opening and never
// written back; the administrator's [Printer] section stays as it was.
void tst_DesignerIniFile::readOnlySectionsAreNeverWritten()
{
    const QString path = QDir(programFolder()).filePath("VARAZERA.INI");
    writeText(path, "[General]\nUndoEnabled=0\n[Printer]\nPrinterName=Office\n");
    const DesignerIniFile ini(programFolder(), userFolder());
    DesignerSettings settings;
    ini.read(settings);
    QVERIFY(!settings.general.undoEnabled);
    // Both read-only sections are changed in memory along with one editor value, so that write()
    // has something to save while it must leave the others alone.
    settings.general.undoEnabled = true;
    settings.printer.printerName = "Other";
    settings.editor.gridSizeX = 16;
    QVERIFY(ini.write(settings));
    const IniFile file(path);
    QCOMPARE(file.readSectionValues("General"), QStringList{"UndoEnabled=0"});
    QCOMPARE(file.readSectionValues("Printer"), QStringList{"PrinterName=Office"});
    QCOMPARE(file.readString("Editor", "GridSizeX", {}), QString("16"));
}

// Expect: beside an installed program, the user's file holds only the user's own
// changes, so the administrator's later changes to everything else still apply.
void tst_DesignerIniFile::userFileHoldsOnlyWhatTheUserChanged()
{
    const QString adminPath = QDir(programFolder()).filePath("VARAZERA.INI");
    writeText(adminPath, "[Editor]\nGridSizeX=8\n[User]\nAllowSQLEdit=0\n");
    // The temporary folder is really writable, so the read-only case of an installed program is
    // requested explicitly.
    const DesignerIniFile ini(programFolder(), userFolder(), DesignerIniFile::ProgramFolderAccess::ReadOnly);
    QVERIFY(!ini.writesToProgramFolder());
    DesignerSettings settings;
    ini.read(settings);
    QCOMPARE(settings.editor.gridSizeX, 8);
    QVERIFY(!settings.user.allowSQLEdit);

    settings.editor.gridSizeY = 10;
    settings.user.allowSQLEdit = true;
    QVERIFY(ini.write(settings));
    const IniFile user(ini.userFileName());
    // GridSizeX=8 came from the administrator's file and is not copied here. A copy would hide the
    // 12 that the administrator sets further down. The lifted SQL right is not stored either.
    QCOMPARE(user.readSections(), QStringList{"Editor"});
    QCOMPARE(user.readSectionValues("Editor"), QStringList{"GridSizeY=10"});

    // The user's rights are the administrator's: a hand-made line in the user's file
    // does not lift them.
    writeText(ini.userFileName(), "[Editor]\nGridSizeY=10\n[User]\nAllowSQLEdit=1\nAllowBlockEdit=0\n");
    writeText(adminPath, "[Editor]\nGridSizeX=12\n[User]\nAllowSQLEdit=0\n");
    // The same ini object must pick up both rewritten files, so the read goes to the disk again.
    DesignerSettings again;
    ini.read(again);
    QCOMPARE(again.editor.gridSizeX, 12);
    QCOMPARE(again.editor.gridSizeY, 10);
    QVERIFY(!again.user.allowSQLEdit);
    QVERIFY(!again.user.allowBlockEdit);   // where the administrator is silent, the user may restrict

    // Set back to the administrator's value, the user's line goes away.
    again.editor.gridSizeY = 4;
    // The administrator's file has no GridSizeY, so the value to return to is the built-in 4.
    QVERIFY(ini.write(again));
    QCOMPARE(IniFile(ini.userFileName()).readSectionValues("Editor"), QStringList());
}

// Expect: once the program folder can be written, values go there and the user's older
// values no longer hide them.
void tst_DesignerIniFile::programFolderWinsOnceWritable()
{
    QDir().mkpath(userFolder());
    // The [Other] key belongs to no setting and must survive when the outdated GridSizeX is
    // removed.
    writeText(QDir(userFolder()).filePath("VARAZERA.INI"), "[Editor]\nGridSizeX=9\n[Other]\nKept=1\n");
    const DesignerIniFile ini(programFolder(), userFolder());
    DesignerSettings settings;
    ini.read(settings);
    QCOMPARE(settings.editor.gridSizeX, 9);
    settings.editor.gridSizeX = 5;
    QVERIFY(ini.write(settings));
    QCOMPARE(IniFile(ini.programFileName()).readString("Editor", "GridSizeX", {}), QString("5"));
    // A user's editor value takes precedence on reading, so a 9 left here would hide the 5 just
    // saved.
    QVERIFY(!IniFile(ini.userFileName()).valueExists("Editor", "GridSizeX"));
    QCOMPARE(IniFile(ini.userFileName()).readString("Other", "Kept", {}), QString("1"));
    DesignerSettings again;
    ini.read(again);
    QCOMPARE(again.editor.gridSizeX, 5);
}

// Expect: when no place can be written, the defaults stay usable and the user hears
// about it once, not at every close.
void tst_DesignerIniFile::unwritableEverywhereIsToldOnce()
{
    // Has to exist before the first write, so that the notice is recorded and acknowledged and no
    // real box waits for a click.
    ScriptedBoxes script(ScriptedBoxes::AcknowledgeNotices);
    // No folder can be created below a regular file, not even by the superuser, whom read-only
    // permissions would not stop.
    const QString blocker = m_dir->filePath("blocker");
    writeText(blocker, "a file where a folder should be");
    const DesignerIniFile ini(QDir(blocker).filePath("program"), QDir(blocker).filePath("user"));
    QVERIFY(!ini.writesToProgramFolder());
    DesignerSettings settings;
    ini.read(settings);
    QCOMPARE(describe(settings), describe(DesignerSettings()));
    settings.editor.gridSizeX = 7;
    QString error;
    QVERIFY(!ini.write(settings, &error));
    QVERIFY(error.startsWith(blocker));
    QVERIFY(!ini.write(settings));
    // Two writes failed, one with an error string and one without, yet only one notice was shown.
    QCOMPARE(script->messageTexts().size(), 1);
    QVERIFY(script->messageTexts().first().contains(blocker));
}

// Expect: file names in any script come back as they were saved; a name with a line
// break is left out of the file and everything after it is still saved.
void tst_DesignerIniFile::historyNamesInAnyScript()
{
    const DesignerIniFile ini(programFolder(), userFolder());
    DesignerSettings settings = allChanged();
    // Written as it stands, the second name would add a [User] section of its own to the file,
    // with a line granting the SQL right.
    settings.history = {"/berichte/Ελληνικά.QR2", "/reports/bad\n[User]\nAllowSQLEdit=1.QR2", "/отчёты/日程.QR2",
                        "/reports/caf\u00e9.QR2"};
    settings.user.allowSQLEdit = false;
    QVERIFY(ini.write(settings));
    DesignerSettings read;
    ini.read(read);
    // The rejected name leaves no empty entry, and the others keep their order.
    QCOMPARE(read.history, (QStringList{"/berichte/Ελληνικά.QR2", "/отчёты/日程.QR2", "/reports/caf\u00e9.QR2"}));
    QVERIFY(!read.user.allowSQLEdit);
    QCOMPARE(read.window.toolBarState, settings.window.toolBarState);
    QCOMPARE(read.window.dataFieldWindowGeometry, settings.window.dataFieldWindowGeometry);
    QVERIFY(!IniFile(ini.programFileName()).sectionExists("User]"));
}

QTEST_MAIN(tst_DesignerIniFile)
#include "tst_designerinifile.moc"
