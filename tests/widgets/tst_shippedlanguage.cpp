/*
 * Tests the German language file in the source tree against what the program's windows ask of it.
 * initTestCase parses the file once into m_reader, and the later tests take their expected values
 * from there. fileIsWellFormed works on the raw text instead, while the runtime-text and window
 * tests go through Language and applyLanguage and compare the outcome with the tables or with
 * m_reader. The tables at the top drive both the checks and the data rows, so a new window or
 * runtime text has to be entered there too. Language keeps its state between tests, so it is reset
 * before each use.
 */
#include "widgets/language.h"
#include "widgets/speedyinifile.h"

#include "core/cp1252.h"
#include "catalogueholder.h"
#include "core/stringlist.h"
#include "reportfile/messagecatalogue.h"

#include <QAction>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTest>

#include <algorithm>

namespace {

// The section names of the designer's windows.
const QStringList kSections = {
    "Language", "RepFormDB", "OptionsForm", "BlockForm", "ReportPropertyForm", "LabelPropertyForm",
    "DBTextPropertyForm", "ShapePropertyForm", "ImagePropertyForm", "MemoPropertyForm", "SysdataPropertyForm",
    "BandPropertyForm", "ChildbandPropertyForm", "SubdetailPropertyForm", "GroupbandPropertyForm",
    "ExprPropertyForm", "FramePropertyForm", "RichtextPropertyForm", "DBRichtextPropertyForm",
    "DBImagePropertyForm", "QRDExpressionBuilder", "ScriptEditForm", "NamedExpressionsForm", "DBSetupForm",
    "DBSetupForm2", "DBSetupForm3", "DBSetupForm4", "QueryPreviewForm", "DBSetupFieldListForm", "DBOpenForm",
    "WizQueryEditForm", "FieldPropertyForm", "FieldEditForm", "FieldSelectForm", "CalcFieldEditForm",
    "LookupFieldEditForm", "VARazeraExpertForm", "ExportForm", "ReportCheckForm", "PreviewWindow", "BarcodePropertyForm", "ChartPropertyForm",
};

// The texts windows build while they run, read by key alone, with the built-in text each
// stands for.
struct WindowMessage {
    // Compared without regard to case, unlike the key, which has to match exactly.
    const char *section;
    const char *key;
    // Source of the expected placeholders; a translation equal to this text counts as missing.
    const char *builtIn;
};
// Used in two ways: isRuntimeText lets these keys through in fileIsWellFormed although they lack a
// ".Caption", ".Hint" or ".Item" ending, and each entry becomes a row of
// runtimeTextsKeepTheirPlaceholders. A key that is in the language file but not here fails the
// first test; one that is here but not in the file fails the second.
const WindowMessage kRuntimeTexts[] = {
    {"Language", "Locale", "en"},
    {"RepFormDB", "UnknownElementsDropped",
     "This report holds elements of a kind this version of the program does not know: %1. They cannot be saved and "
     "will be missing from the saved report. Save anyway?"},
    {"RepFormDB", "RecoveryOffer", "%4 kept a recovery copy of %1, written on %2.%3 Restore it?"},
    {"RepFormDB", "RecoveryNoDeletes", "No deletes the recovery copy."},
    {"RepFormDB", "RecoveryUntitled", "a report that was never saved"},
    {"RepFormDB", "RecoveryLastSaved", "The report file was last saved on %1."},
    {"RepFormDB", "RecoveryRestored", "Restored from the recovery copy; save the report to keep it."},
    {"RepFormDB", "RecoveryNotKept", "Could not keep a recovery copy: %1"},
    {"RepFormDB", "InspectorPosition", "Position"},
    {"RepFormDB", "InspectorText", "Text"},
    {"RepFormDB", "InspectorFont", "Font"},
    {"RepFormDB", "InspectorFrame", "Frame and colour"},
    {"RepFormDB", "InspectorData", "Data"},
    {"RepFormDB", "InspectorPrintConditions", "Print conditions"},
    {"RepFormDB", "InspectorProtection", "Protection"},
    {"RepFormDB", "InspectorOther", "Other"},
    {"RepFormDB", "InspectorProperty", "Property"},
    {"RepFormDB", "InspectorValue", "Value"},
    {"RepFormDB", "InspectorNothing", "Nothing selected"},
    {"RepFormDB", "InspectorSeveral", "%1 elements"},
    {"RepFormDB", "InspectorLockProtected", "The element is protected against changes."},
    {"RepFormDB", "InspectorLockMoving", "The element is protected against moving."},
    {"RepFormDB", "InspectorLockResizing", "The element is protected against resizing."},
    {"RepFormDB", "InspectorLockProtection", "You may not change the protection of elements."},
    {"RepFormDB", "InspectorLockSql", "You may not edit SQL."},
    {"RepFormDB", "InspectorLockScript", "You may not edit scripts."},
    {"RepFormDB", "InspectorLockDataset", "You may not change datasets."},
    {"RepFormDB", "InspectorLockShownOnly", "Change this in the element's property dialog."},
    {"RepFormDB", "InspectorNameInvalid", "\"%1\" cannot be a name: a name begins with a letter and holds only letters, digits and underscores."},
    {"RepFormDB", "InspectorNameTaken", "The name \"%1\" is already taken by another part of the report."},
    {"RepFormDB", "InspectorBold", "Bold"},
    {"RepFormDB", "InspectorItalic", "Italic"},
    {"RepFormDB", "InspectorUnderline", "Underline"},
    {"RepFormDB", "InspectorStrikeOut", "StrikeOut"},
    {"RepFormDB", "StructureKindLabel", "Label"},
    {"RepFormDB", "StructureKindDatafield", "Data field"},
    {"RepFormDB", "StructureKindExpression", "Expression"},
    {"RepFormDB", "StructureKindSysdata", "System data"},
    {"RepFormDB", "StructureKindMemo", "Memo"},
    {"RepFormDB", "StructureKindRichtext", "Rich text"},
    {"RepFormDB", "StructureKindDBRichtext", "Rich text field"},
    {"RepFormDB", "StructureKindShape", "Shape"},
    {"RepFormDB", "StructureKindImage", "Image"},
    {"RepFormDB", "StructureKindDBImage", "Image field"},
    {"RepFormDB", "StructureKindBarcode", "Barcode"},
    {"RepFormDB", "StructureKindChart", "Chart"},
    {"RepFormDB", "StructureBandTitle", "Title"},
    {"RepFormDB", "StructureBandPageHeader", "Page header"},
    {"RepFormDB", "StructureBandDetail", "Detail"},
    {"RepFormDB", "StructureBandPageFooter", "Page footer"},
    {"RepFormDB", "StructureBandSummary", "Summary"},
    {"RepFormDB", "StructureBandGroupHeader", "Group header"},
    {"RepFormDB", "StructureBandGroupFooter", "Group footer"},
    {"RepFormDB", "StructureBandSubDetail", "Sub-detail"},
    {"RepFormDB", "StructureBandColumnHeader", "Column header"},
    {"RepFormDB", "StructureBandOverlay", "Overlay"},
    {"RepFormDB", "StructureBandChild", "Child band"},
    {"RepFormDB", "StructureHiddenHint", "Does not print"},
    {"RepFormDB", "StructureLockedHint", "Protected: %1"},
    {"PreviewWindow", "Title", "%1 - Preview - %2"},
    {"PreviewWindow", "TitleUntitled", "%1 - Preview"},
    {"ScriptEditForm", "StopCheck", "&Stop"},
    {"ScriptEditForm", "CheckFault", "Line %1: %2"},
    {"ScriptEditForm", "CheckPassed", "No errors found."},
    {"ScriptEditForm", "BracketLine",
     "Line %1: a line may not begin with \"[\", since the script of this event would end there."},
    {"ScriptEditForm", "NoName", "A band without a name cannot have scripts."},
    {"QRDExpressionBuilder", "ParameterHeading", "Enter %1. parameter for %2"},
    {"BandPropertyForm", "TextTooLong", "Only the first 255 characters are kept."},
    {"ChildbandPropertyForm", "TextTooLong", "Only the first 255 characters are kept."},
    {"SubdetailPropertyForm", "TextTooLong", "Only the first 255 characters are kept."},
    {"GroupbandPropertyForm", "TextTooLong", "Only the first 255 characters are kept."},
    {"DBTextPropertyForm", "TextTooLong", "Only the first 255 characters are kept."},
    {"ReportPropertyForm", "TextTooLong", "Only the first 255 characters are kept."},
    {"LabelPropertyForm", "TextTooLong", "Only the first 255 characters are kept."},
    {"ExprPropertyForm", "TextTooLong", "Only the first 255 characters are kept."},
    {"SysdataPropertyForm", "TextTooLong", "Only the first 255 characters are kept."},
    {"ReportCheckForm", "NoFaults", "No faults found."},
    {"PreviewWindow", "HasFaults", "This report has faults: %1"},
    {"PreviewWindow", "HitOf", "Hit %1 of %2"},
    {"PreviewWindow", "PrintedTimes", "%1: printed %2 times"},
    {"PreviewWindow", "FaultRepeats", "(and %1 more times)"},
    {"PreviewWindow", "ShowFaults", "Show faults"},
    {"PreviewWindow", "HideFaults", "Hide faults"},
    {"PreviewWindow", "FaultKind", "Kind"},
    {"PreviewWindow", "FaultPlace", "Where"},
    {"PreviewWindow", "FaultText", "Fault"},
    {"PreviewWindow", "Error", "Error"},
    {"PreviewWindow", "Warning", "Warning"},
    {"PreviewWindow", "OneError", "1 error"},
    {"PreviewWindow", "Errors", "%1 errors"},
    {"PreviewWindow", "OneWarning", "1 warning"},
    {"PreviewWindow", "Warnings", "%1 warnings"},
    {"PreviewWindow", "FindPlaceholder", "Find in the report"},
    {"PreviewWindow", "NotFound", "Not found"},
    {"PreviewWindow", "Hits", "%1 hits"},
    {"PreviewWindow", "NeverReached", "%1: never printed; the run never came to it (a band of no group or dataset?)"},
    {"PreviewWindow", "NeverPrinted", "%1: never printed"},
    {"PreviewWindow", "PrintedOnce", "%1: printed once"},
    {"PreviewWindow", "NotKept", "(%1 later decisions not kept)"},
    {"PreviewWindow", "DecisionPage", "page %1"},
    {"PreviewWindow", "DecisionRecord", "record %1"},
    {"PreviewWindow", "WhyNotHint", "Fills again and tells for every band why it printed or not"},
    {"ImagePropertyForm", "NoPicture", "No picture"},
    {"ImagePropertyForm", "NoPreview", "No preview"},
    {"ImagePropertyForm", "PictureNotShown", "Picture cannot be shown"},
    {"ImagePropertyForm", "Metafile", "Windows metafile"},
    {"ExportForm", "NoFile", "Please give the file to save."},
    {"ExportForm", "PagesBackwards", "The first page comes after the last."},
    {"ExportForm", "CsvNeedsRecords", "CSV needs the report's records: show the preview again and save."},
    {"ExportForm", "SameMarks", "The separator and the decimal mark must differ."},
    {"ExportForm", "Replace", "%1 exists. Replace it?"},
    {"ExportForm", "SavedAs", "Saved as %1"},
    {"ExportForm", "SaveCancelled", "Saving cancelled; no file was written"},
    {"ExportForm", "SaveFailed", "The report could not be saved: %1"},
    {"ExportForm", "NeedsRecords", "this format needs the report's records, which this preview does not hold"},
    {"ExportForm", "RowsUnreadable", "the report's records could not be read back"},
    {"ImagePropertyForm", "MetafileNotRead",
     "The picture file %1 is a Windows metafile. This version of the program cannot read metafiles: please save the "
     "picture as PNG or BMP and choose that file."},
};

// Looks for the pair, not the key alone: "TextTooLong" is accepted under "LabelPropertyForm" but
// not under "ExportForm", which has no such entry.
bool isRuntimeText(const QString &section, const QString &key)
{
    return std::any_of(std::cbegin(kRuntimeTexts), std::cend(kRuntimeTexts), [&](const WindowMessage &t) {
        return section.compare(QLatin1String(t.section), Qt::CaseInsensitive) == 0 && key == QLatin1String(t.key);
    });
}

// The placeholders of a text ("%1", "%2" ...), sorted.
QStringList placeholders(const QString &text)
{
    // Takes a single digit from 1 to 9, so "%10" would be found as "%1". The "%s" of the catalogue
    // lines does not match; cataloguesKeepKeysAndPlaceholders counts those itself.
    static const QRegularExpression placeholder(R"(%[1-9])");
    QStringList found;
    for (auto it = placeholder.globalMatch(text); it.hasNext();)
        found.append(it.next().captured());
    // Sorting lets a translation change the word order: "%4 kept a recovery copy of %1, written on
    // %2.%3" gives %1, %2, %3, %4 wherever they stand. Repeats are kept, so using "%1" twice where
    // the built-in text has it once is a difference.
    found.sort();
    return found;
}

// The parts of a window that carry the catalogue, with the catalogue each starts with.
const QList<QPair<QString, MessageCatalogue::Variant>> kCatalogues = {
    {"QRepDesigner1", MessageCatalogue::Variant::Designer},
    {"QRDLoader1", MessageCatalogue::Variant::PrintWindow},
};

QString shippedFile()
{
    // The variable is read when the test runs. If it is unset, QDir stands for the current
    // directory and the path is relative to that.
    return QDir(qEnvironmentVariable("QUILLON_SOURCE_DIR")).filePath("languages/Deutsch.lng");
}

// Returns the bytes as they are on disk. The file is opened without QIODevice::Text, so "\r\n"
// survives, which the line check in fileIsWellFormed depends on.
QByteArray contents(const QString &path)
{
    QFile file(path);
    // A file that cannot be opened looks the same as an empty one. For the shipped file
    // initTestCase has already caught that case.
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

} // namespace

// QTest runs the private slots in the order they are declared, with initTestCase before the tests.
// A slot ending in "_data" is not a test itself but supplies the rows for the slot of the same
// name.
class tst_ShippedLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void fileIsWellFormed();
    void cataloguesKeepKeysAndPlaceholders();
    void runtimeTextsKeepTheirPlaceholders_data();
    void runtimeTextsKeepTheirPlaceholders();
    void everyWindowIsTranslated_data();
    void everyWindowIsTranslated();
    void builtProgramCarriesTheFile();

private:
    // Filled by initTestCase and from then on only read. It is separate from the reader behind
    // Language, so the window test compares two readings of the same file.
    TSpeedyIniFile m_reader;
};

void tst_ShippedLanguage::initTestCase()
{
    // When this fails QTest skips all the test functions, so they can rely on a loaded m_reader.
    QCOMPARE(m_reader.loadFile(shippedFile()), TSpeedyIniFile::LoadResult::Loaded);
}

// Expect: nothing in the file is silently lost: no line the reader would skip, no
// section a window does not ask for, no key twice, no value without its quotes.
void tst_ShippedLanguage::fileIsWellFormed()
{
    const QString text = Cp1252::toUnicode(contents(shippedFile()));
    const QStringList lines = text.split("\r\n");
    // The file has to end with a line break: "a\r\n" splits into "a" and an empty piece. With bare
    // "\n" endings the text stays in one piece and fails here. The loop below leaves out this last
    // empty piece.
    QCOMPARE(lines.last(), QString());
    QSet<QString> sectionsSeen, keysSeen;
    QString section;
    // Item numbers count from 1 without leading zeros: "Item10" passes, "Item0" and "Item01" do
    // not. Quotes inside the value are accepted, as the pattern asks just for one at each end.
    static const QRegularExpression keyLine(R"(^[A-Za-z_][A-Za-z0-9_]*\.(Caption|Hint|Item[1-9][0-9]*)=".*"$)");
    for (int i = 0; i < lines.size() - 1; ++i) {
        const QString &line = lines[i];
        // The line goes in last, so a "%1" within it is not taken for a placeholder of this
        // message. The number counts from 1, as an editor shows it.
        const QString where = QString("line %1: %2").arg(i + 1).arg(line);
        // After the split on "\r\n", a leftover "\r" or "\n" means the file mixes its line
        // endings.
        QVERIFY2(!line.contains('\n') && !line.contains('\r'), qPrintable(where));
        // The limit covers the whole line, with key, equals sign and quotes, not just the value.
        QVERIFY2(line.size() <= 255, qPrintable(where));
        // Comment lines are allowed before the first section only. A later line starting with ";"
        // goes on to the key check and fails there.
        if (line.isEmpty() || (section.isEmpty() && line.startsWith(';')))
            continue;
        if (line.startsWith('[')) {
            QVERIFY2(line.endsWith(']'), qPrintable(where));
            // Drops the two brackets: "[Language]" has 10 characters, and the 8 from position 1
            // are "Language".
            section = line.mid(1, line.size() - 2);
            // The spelling has to match kSections in case too, although the check for repeats
            // works in upper case.
            QVERIFY2(kSections.contains(section), qPrintable("not a window's section: " + where));
            QVERIFY2(!sectionsSeen.contains(section.toUpper()), qPrintable("repeated: " + where));
            sectionsSeen.insert(section.toUpper());
            continue;
        }
        QVERIFY2(!section.isEmpty(), qPrintable("before the first section: " + where));
        // A runtime text has no dot in its key, as in SavedAs="...". The form alone is not enough:
        // the key must also be listed for the current section, so a misspelt one is reported.
        static const QRegularExpression runtimeLine(R"(^[A-Za-z][A-Za-z0-9]*=".*"$)");
        const bool runtimeText = runtimeLine.match(line).hasMatch()
                                 && isRuntimeText(section, line.left(line.indexOf('=')));
        QVERIFY2(keyLine.match(line).hasMatch() || runtimeText, qPrintable(where));
        // The section is part of the entry, so "TextTooLong" may appear in several sections. Upper
        // case makes "SavedAs" and "SAVEDAS" the same key. The cut is at the first "=", since the
        // value may hold more of them.
        const QString key = section.toUpper() + '/' + line.left(line.indexOf('=')).toUpper();
        QVERIFY2(!keysSeen.contains(key), qPrintable("repeated: " + where));
        keysSeen.insert(key);
    }
}

// Expect: a translated catalogue line keeps the key of the line it replaces and the
// "%s" of its text, or lookups by key and formatted messages would break.
void tst_ShippedLanguage::cataloguesKeepKeysAndPlaceholders()
{
    for (const auto &[part, variant] : kCatalogues) {
        const QStringList builtIn = MessageCatalogue::defaultLines(variant);
        for (int i = 0; i < builtIn.size(); ++i) {
            // Item numbers start at 1 and the list at 0, so builtIn[0] belongs to ".Item1". Both
            // catalogues are stored under "RepFormDB".
            const QString translated = m_reader.readString("RepFormDB", part + ".Item" + QString::number(i + 1));
            const QString where = part + " " + QString::number(i + 1) + ": " + translated;
            QVERIFY2(!translated.isEmpty(), qPrintable(where));
            const QString key = builtIn[i].left(builtIn[i].indexOf('='));
            // The "=" is part of the comparison, so that a key "12" is not satisfied by a line
            // starting with "123=".
            QVERIFY2(translated.startsWith(key + '='), qPrintable(where));
            QCOMPARE(translated.count("%s"), builtIn[i].count("%s"));
        }
        // The number after the last built-in line must be unused, or the file would hold a line
        // that replaces nothing.
        QVERIFY(!m_reader.hasKey("RepFormDB", part + ".Item" + QString::number(builtIn.size() + 1)));
    }
}

// Expect: a text a window builds while it runs is translated and keeps the placeholders
// its built-in text has, or the message would lose the line number or name it shows.
void tst_ShippedLanguage::runtimeTextsKeepTheirPlaceholders_data()
{
    // Column names and types have to agree with the QFETCH calls of the test, which find the
    // values by name.
    QTest::addColumn<QString>("section");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("builtIn");
    for (const WindowMessage &t : kRuntimeTexts)
        QTest::newRow(t.key) << QString(t.section) << QString(t.key) << QString(t.builtIn);
}

void tst_ShippedLanguage::runtimeTextsKeepTheirPlaceholders()
{
    QFETCH(QString, section);
    QFETCH(QString, key);
    QFETCH(QString, builtIn);
    // Clears what an earlier row or test left behind, so that the lookup below depends on this
    // file alone.
    Language::reset();
    Language::setFileName(shippedFile());
    const QString translated = Language::text(section, key, builtIn);
    // The built-in text is also the fallback, so getting it back means no translation was found. A
    // translation that happens to be the same word fails as well: "Locale" may not be "en" here.
    QVERIFY2(translated != builtIn, qPrintable("not translated: " + key));
    QCOMPARE(placeholders(translated), placeholders(builtIn));
}

// Expect: every window of the designer has its section, and a window whose parts carry
// the names the file uses shows every text the file gives, through the program's own
// path (the cached reader and applyLanguage).
void tst_ShippedLanguage::everyWindowIsTranslated_data()
{
    QTest::addColumn<QString>("section");
    for (const QString &section : kSections)
        QTest::newRow(qPrintable(section)) << section;
}

// Builds a window out of the file's own keys: an action for each named part, and a CatalogueHolder
// where the name is that of a catalogue. applyLanguage then fills it by object name, and the
// result is compared with m_reader. A key the program's path does not apply leaves the starting
// text in place and fails.
void tst_ShippedLanguage::everyWindowIsTranslated()
{
    QFETCH(QString, section);
    QVERIFY2(m_reader.sections().contains(section.toUpper()), qPrintable("no section for " + section));
    const QString untranslated = "untranslated";
    QDialog window;
    QHash<QString, QAction *> parts;
    QList<CatalogueHolder *> catalogues;
    for (const QString &key : m_reader.keys(section)) {
        // "NAME.CAPTION" and "NAME.HINT" share one part. A runtime key has no dot, so indexOf
        // gives -1 and left returns the whole key; the action made for it has no caption or hint
        // to compare later.
        const QString name = key.left(key.indexOf('.'));
        // The window's own name stands for the dialog, whose title is checked separately.
        if (parts.contains(name) || name == section.toUpper())
            continue;
        // Names from the reader are compared in upper case, so the mixed-case names of the table
        // are raised for the comparison.
        const auto catalogue = std::find_if(kCatalogues.cbegin(), kCatalogues.cend(),
                                            [&](const auto &c) { return c.first.toUpper() == name; });
        if (catalogue != kCatalogues.cend()) {
            auto *holder = new CatalogueHolder;
            // As a child of the window the holder can be reached from it by name, and is deleted
            // along with it.
            holder->setParent(&window);
            holder->setObjectName(catalogue->first);
            // Starts with the built-in lines, as in the program. The comparison at the end runs
            // over the lines the holder has, so an empty one would check nothing.
            MessageCatalogue::fillDefault(*holder->runtimeMessages(), catalogue->second);
            catalogues.append(holder);
            continue;
        }
        auto *action = new QAction(untranslated, &window);
        action->setObjectName(name);
        // Set explicitly because a QAction without a tooltip of its own derives one from its text,
        // and a missing hint would then show the caption.
        action->setToolTip(untranslated);
        parts.insert(name, action);
    }
    window.setWindowTitle(untranslated);

    // The window has to be complete by now, since parts added after applyLanguage would keep their
    // starting text.
    Language::reset();
    Language::setFileName(shippedFile());
    QVERIFY(applyLanguage(&window, section));

    if (m_reader.hasKey(section, section + ".Caption"))
        QCOMPARE(window.windowTitle(), m_reader.readString(section, section + ".Caption"));
    // as_const keeps the loop from detaching the container, which a range-for over a non-const Qt
    // container may do.
    for (QAction *action : std::as_const(parts)) {
        const QString name = action->objectName();
        if (m_reader.hasKey(section, name + ".Caption"))
            QCOMPARE(action->text(), m_reader.readString(section, name + ".Caption"));
        if (m_reader.hasKey(section, name + ".Hint"))
            QCOMPARE(action->toolTip(), m_reader.readString(section, name + ".Hint"));
    }
    for (CatalogueHolder *holder : std::as_const(catalogues)) {
        const TStringList &lines = *holder->runtimeMessages();
        for (int i = 0; i < lines.count(); ++i)
            QCOMPARE(lines.at(i), m_reader.readString(section, holder->objectName() + ".Item" + QString::number(i + 1)));
    }
}

// Expect: the program finds the file beside it, as it is in the sources.
void tst_ShippedLanguage::builtProgramCarriesTheFile()
{
    // Compares byte for byte, so a change of encoding or line endings in the copy fails too. The
    // folder of the copy is fixed when the test is compiled, while the source folder comes from
    // the environment.
    QCOMPARE(contents(QDir(QUILLON_BUILT_LANGUAGES).filePath("Deutsch.lng")), contents(shippedFile()));
}

QTEST_MAIN(tst_ShippedLanguage)
#include "tst_shippedlanguage.moc"
