/*
 * Exercises the logic behind the designer window's history, zoom, property panel and recovery
 * copies without creating the window. Qt Test calls initTestCase once to register the element
 * classes, then runs the remaining tests in turn, repeating a test for each row of its _data
 * partner. The tests share no objects, and those that write to disk use a temporary folder of
 * their own. History goes from FileHistory through DesignerSettings into the ini file and back.
 * The panel tests build an element, ask PropertyPanelContentOf what to show for it, or apply a
 * choice or a text and read the property back.
 */
#include "designerfixture.h"

#include "designer/mainwindow/filehistory.h"
#include "designer/mainwindow/propertypanelcontent.h"
#include "designer/mainwindow/recoverycopies.h"
#include "designer/mainwindow/zoomsteps.h"

#include "elements/designbands.h"
#include "elements/designgraphicelements.h"
#include "elements/designtextelements.h"
#include "elements/registerelements.h"
#include "platform/inifile.h"
#include "widgets/settings/designerinifile.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The designer window's parts that hold no widgets: the file history and its ini keys,
// the zoom steps, what the property panel shows for each kind of element, and the
// recovery copies on disk.
class tst_DesignerParts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerElementClasses(); }
    void historyOrder_data();
    void historyOrder();
    void historyIniRoundTrip();
    void historyKeepsLongPaths();
    void zoomSteps_data();
    void zoomSteps();
    void panelContent_data();
    void panelContent();
    void panelChoiceSetsProperty_data();
    void panelChoiceSetsProperty();
    void panelTextGoesToExpressionOrCaption();
    void recoveryCopies();
    void recoveryCopyOfUntitledReport();
};

void tst_DesignerParts::historyOrder_data()
{
    QTest::addColumn<QStringList>("opened");     // in the order the user opened them
    QTest::addColumn<QStringList>("expected");   // the history afterwards, most recent first
    QTest::newRow("most recent first") << QStringList{"/r/a.QR2", "/r/b.QR2", "/r/c.QR2"}
                                       << QStringList{"/r/c.QR2", "/r/b.QR2", "/r/a.QR2"};
    QTest::newRow("reopening moves to the top without a duplicate")
        << QStringList{"/r/a.QR2", "/r/b.QR2", "/r/a.QR2"} << QStringList{"/r/a.QR2", "/r/b.QR2"};
    // Paths are matched in a normalised form but stored as given: opening "/r/a.QR2" and then
    // "/r/./a.QR2" leaves one entry, and it carries the later spelling with the dot.
    QTest::newRow("the same file spelt with a dot is one entry")
        << QStringList{"/r/a.QR2", "/r/./a.QR2"} << QStringList{"/r/./a.QR2"};
    QTest::newRow("empty names are not recorded") << QStringList{"/r/a.QR2", ""} << QStringList{"/r/a.QR2"};
    // Opens 1 to 22 in turn, two more than the history holds. The newest, 22, must come first and
    // 3 last, so 1 and 2 are the ones dropped.
    QStringList many;
    QStringList lastTwenty;
    for (int i = 1; i <= 22; ++i)
        many << QStringLiteral("/r/%1.QR2").arg(i);
    for (int i = 22; i >= 3; --i)
        lastTwenty << QStringLiteral("/r/%1.QR2").arg(i);
    QTest::newRow("at most twenty in memory") << many << lastTwenty;
}

// Replays the row's names one by one on an empty history, so each move acts on the order left by
// the moves before it. The whole list is compared, which also catches a surplus entry at the end.
void tst_DesignerParts::historyOrder()
{
    QFETCH(QStringList, opened);
    QFETCH(QStringList, expected);
    FileHistory history;
    for (const QString &name : opened)
        history.moveToTop(name);
    QCOMPARE(history.names(), expected);
}

// Expect: five entries written as History1 (most recent) to History5 come back in the same
// order; a shorter history deletes the keys it no longer fills.
namespace {

// The history as the window keeps it in "VARAZERA.INI" (the first five entries).
bool saveHistory(const QTemporaryDir &dir, const FileHistory &history)
{
    const DesignerIniFile ini(dir.path(), dir.filePath(QStringLiteral("user")));
    DesignerSettings settings;
    // Reads the current settings before changing the history, so that the write carries the values
    // already in the file and not the defaults of a fresh DesignerSettings.
    ini.read(settings);
    // mid() returns the whole list when it has fewer than kStored names, so a short history needs
    // no special case.
    settings.history = history.names().mid(0, FileHistory::kStored);
    return ini.write(settings);
}

// Builds a new FileHistory from what is on disk, so a comparison with its result proves the file's
// content and not something still held in memory.
FileHistory loadHistory(const QTemporaryDir &dir)
{
    DesignerSettings settings;
    DesignerIniFile(dir.path(), dir.filePath(QStringLiteral("user"))).read(settings);
    FileHistory history;
    history.setNames(settings.history);
    return history;
}

} // namespace

// Seven names are moved to the top, so the history reads 7, 6, 5, 4, 3, 2, 1. The five stored keys
// therefore run from "/reports/7.QR2" in History1 to "/reports/3.QR2" in History5, and History6
// must not exist.
void tst_DesignerParts::historyIniRoundTrip()
{
    QTemporaryDir dir;
    IniFile ini(dir.filePath(QStringLiteral("VARAZERA.INI")));
    // An unrelated key is put into the file first; it has to survive the history being saved.
    ini.writeString(QStringLiteral("General"), QStringLiteral("ReportFileExtension"), QStringLiteral(".QR2"));
    FileHistory history;
    for (int i = 1; i <= 7; ++i)
        history.moveToTop(QStringLiteral("/reports/%1.QR2").arg(i));
    QVERIFY(saveHistory(dir, history));
    // Opened only after the save and read key by key, so the key names and their numbering are
    // checked independently of DesignerIniFile's own reading.
    const IniFile written(dir.filePath(QStringLiteral("VARAZERA.INI")));
    QCOMPARE(written.readString(QStringLiteral("History"), QStringLiteral("History1"), {}), QStringLiteral("/reports/7.QR2"));
    QCOMPARE(written.readString(QStringLiteral("History"), QStringLiteral("History5"), {}), QStringLiteral("/reports/3.QR2"));
    QVERIFY(!written.valueExists(QStringLiteral("History"), QStringLiteral("History6")));
    QCOMPARE(written.readString(QStringLiteral("General"), QStringLiteral("ReportFileExtension"), {}), QStringLiteral(".QR2"));

    QCOMPARE(loadHistory(dir).names(), history.names().mid(0, 5));

    // Saves one name over the five already stored. If History2 to History5 stayed in the file, the
    // old names would come back behind the new one.
    FileHistory shorter;
    shorter.moveToTop(QStringLiteral("/reports/only.QR2"));
    QVERIFY(saveHistory(dir, shorter));
    QCOMPARE(loadHistory(dir).names(), QStringList{QStringLiteral("/reports/only.QR2")});
}

// Expect: a path of 300 characters is stored and read back whole (a cut path would name
// another file, which the next Save would write).
void tst_DesignerParts::historyKeepsLongPaths()
{
    QTemporaryDir dir;
    // The length is 8 + 280 + 12 = 300 characters. The "&" must also come back single and
    // unescaped, although menus treat it as a shortcut mark.
    const QString longPath = QStringLiteral("/shared/") + QString(280, u'x') + QStringLiteral("/&Budget.QR2");
    FileHistory history;
    history.moveToTop(longPath);
    QVERIFY(saveHistory(dir, history));
    QCOMPARE(loadHistory(dir).name(0), longPath);
}

void tst_DesignerParts::zoomSteps_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("increased");
    QTest::addColumn<int>("decreased");
    QTest::newRow("from the default") << 100 << 200 << 50;
    QTest::newRow("doubling stops at 300") << 200 << 300 << 100;
    // Decreasing starts from the capped value, so the steps are not reversible: 200 goes up to
    // 300, and 300 goes down to 150.
    QTest::newRow("300 stays 300") << 300 << 300 << 150;
    QTest::newRow("25 halves to 12 (halves to even)") << 25 << 50 << 12;
    QTest::newRow("27 halves to 14 (halves to even)") << 27 << 54 << 14;
    QTest::newRow("22 halves to 11, still above 10") << 22 << 44 << 11;
    QTest::newRow("12 stays: its half is not above 10") << 12 << 24 << 12;
    QTest::newRow("21: 10.5 is above 10, to the even 10") << 21 << 42 << 10;
}

void tst_DesignerParts::zoomSteps()
{
    QFETCH(int, zoom);
    QFETCH(int, increased);
    QFETCH(int, decreased);
    QCOMPARE(ZoomSteps::increased(zoom), increased);
    QCOMPARE(ZoomSteps::decreased(zoom), decreased);
}

namespace {
using Editor = PropertyPanelContent::Editor;


// Makes one element of a kind, optionally protected.
std::unique_ptr<QObject> makeElement(const QString &kind, bool blockEdit, bool blockChange)
{
    std::unique_ptr<Component> e;
    if (kind == QLatin1String("label"))
        e = std::make_unique<TVARazeraLabel>();
    else if (kind == QLatin1String("expression"))
        e = std::make_unique<TVARazeraExpr>();
    else if (kind == QLatin1String("data field"))
        e = std::make_unique<TVARazeraDBText>();
    else if (kind == QLatin1String("shape"))
        e = std::make_unique<TVARazeraShape>();
    else if (kind == QLatin1String("system field"))
        e = std::make_unique<TVARazeraSysdata>();
    else if (kind == QLatin1String("band"))
        e = std::make_unique<TVARazeraBand>();
    else if (kind == QLatin1String("child band"))
        e = std::make_unique<TVARazeraChildBand>();
    else if (kind == QLatin1String("memo"))
        e = std::make_unique<TVARazeraMemo>();
    else if (kind == QLatin1String("rich text from data field"))
        e = std::make_unique<TVARazeraDBRichtext>();
    e->setProperty("BlockEdit", blockEdit);
    // Set only on request, because QObject::setProperty adds a dynamic property to an object whose
    // class does not declare that name.
    if (blockChange)
        e->setProperty("BlockChange", true);
    return e;
}
} // namespace

// The two protection flags must change nothing but "enabled": a protected element still shows its
// type, editor and items. A row with an empty firstItems makes no statement about the items.
void tst_DesignerParts::panelContent_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<bool>("blockEdit");
    QTest::addColumn<bool>("blockChange");
    QTest::addColumn<QString>("typeKey");
    QTest::addColumn<int>("editor");
    QTest::addColumn<bool>("fieldList");
    QTest::addColumn<QStringList>("firstItems");
    QTest::addColumn<bool>("enabled");
    const QStringList none;
    QTest::newRow("label: its text") << "label" << false << false << "Label" << int(Editor::Text) << false << none << true;
    QTest::newRow("label with BlockEdit: text shown, not editable")
        << "label" << true << false << "Label" << int(Editor::Text) << false << none << false;
    QTest::newRow("expression with BlockChange: not editable")
        << "expression" << false << true << "Expression" << int(Editor::Text) << false << none << false;
    QTest::newRow("data field: its dataset's fields")
        << "data field" << false << false << "Datafield" << int(Editor::List) << true << none << true;
    QTest::newRow("shape: the shapes in the designer's order")
        << "shape" << false << false << "Shape" << int(Editor::List) << false
        << QStringList{"ShapeCircle", "ShapeHorizontalLine"} << true;
    QTest::newRow("system field with BlockEdit: list not editable")
        << "system field" << true << false << "Systemfield" << int(Editor::List) << false
        << QStringList{"SysdataDate", "SysdataTime"} << false;
    QTest::newRow("band: the band types") << "band" << false << false << "Band" << int(Editor::List) << false
                                          << QStringList{"BandColumnheader", "BandDetail"} << true;
    QTest::newRow("child band: type only") << "child band" << false << false << "Childband" << int(Editor::None)
                                           << false << none << true;
    QTest::newRow("memo: type only") << "memo" << false << false << "Memo" << int(Editor::None) << false << none << true;
    QTest::newRow("rich text from a field is not plain rich text")
        << "rich text from data field" << false << false << "Richtext datafield" << int(Editor::List) << true << none
        << true;
}

// The editor is compared as an int because the table's column holds it as one.
void tst_DesignerParts::panelContent()
{
    QFETCH(QString, kind);
    QFETCH(bool, blockEdit);
    QFETCH(bool, blockChange);
    QFETCH(QString, typeKey);
    QFETCH(int, editor);
    QFETCH(bool, fieldList);
    QFETCH(QStringList, firstItems);
    QFETCH(bool, enabled);
    const auto element = makeElement(kind, blockEdit, blockChange);
    const PropertyPanelContent c = PropertyPanelContentOf(element.get());
    QCOMPARE(c.typeKey, typeKey);
    QCOMPARE(int(c.editor), editor);
    QCOMPARE(c.fieldList, fieldList);
    // Only the beginning of the list is compared, as many keys as the row names. With no names
    // both sides are empty and the check passes whatever the list holds.
    QCOMPARE(c.itemKeys.mid(0, firstItems.size()), firstItems);
    QCOMPARE(c.enabled, enabled);
}

// "item" is a position in the list the panel shows, while "value" is the enumeration value to be
// stored. They are given separately because the choice has to be translated from one to the other.
void tst_DesignerParts::panelChoiceSetsProperty_data()
{
    QTest::addColumn<QString>("kind");
    QTest::addColumn<int>("item");
    QTest::addColumn<QString>("property");
    QTest::addColumn<int>("value");   // the enumeration value the item stands for
    QTest::newRow("band item 0 is a column header") << "band" << 0 << "BandType" << int(QR::rbColumnHeader);
    QTest::newRow("band item 7 is a title") << "band" << 7 << "BandType" << int(QR::rbTitle);
    QTest::newRow("shape item 3 is left and right lines") << "shape" << 3 << "Shape" << int(QR::qrsRightAndLeft);
    QTest::newRow("shape item 5 is a vertical line") << "shape" << 5 << "Shape" << int(QR::qrsVertLine);
    QTest::newRow("system field item 3 is the detail count") << "system field" << 3 << "Data" << int(QR::qrsDetailCount);
    QTest::newRow("system field item 6 is the report title") << "system field" << 6 << "Data" << int(QR::qrsReportTitle);
}

// Expect: choosing an item sets the value it stands for, and the panel then shows that
// item selected again.
void tst_DesignerParts::panelChoiceSetsProperty()
{
    QFETCH(QString, kind);
    QFETCH(int, item);
    QFETCH(QString, property);
    QFETCH(int, value);
    const auto element = makeElement(kind, false, false);
    const PropertyPanelContent before = PropertyPanelContentOf(element.get());
    // The kind comes from the content read before the change, as the panel would hold it while the
    // user picks an item.
    QVERIFY(ApplyPropertyPanelChoice(element.get(), before.kind, item));
    QCOMPARE(element->property(property.toLatin1()).toInt(), value);
    // Reads the content afresh to check the opposite translation, from the stored value back to
    // the list position.
    QCOMPARE(PropertyPanelContentOf(element.get()).selected, item);
    // Valid positions end at size - 1, so the size itself is the first one out of range and must
    // be refused.
    QVERIFY(!ApplyPropertyPanelChoice(element.get(), before.kind, before.itemKeys.size()));
}

// A true result means that the element was changed. Applying the same expression a second time
// gives false, as does a shape, which has no text to receive it.
void tst_DesignerParts::panelTextGoesToExpressionOrCaption()
{
    TVARazeraExpr expression;
    QVERIFY(ApplyPropertyPanelText(&expression, QStringLiteral("SUM(Price)")));
    QCOMPARE(expression.expression(), QStringLiteral("SUM(Price)"));
    QVERIFY(!ApplyPropertyPanelText(&expression, QStringLiteral("SUM(Price)")));
    TVARazeraLabel label;
    QVERIFY(ApplyPropertyPanelText(&label, QStringLiteral("Room")));
    QCOMPARE(label.caption(), QStringLiteral("Room"));
    TVARazeraShape shape;
    QVERIFY(!ApplyPropertyPanelText(&shape, QStringLiteral("no caption here")));
}

// Expect: a copy newer than its report is offered, one older is not, one whose report is
// gone is; removing and discarding leave nothing behind.
void tst_DesignerParts::recoveryCopies()
{
    QTemporaryDir dir;
    RecoveryCopies copies(dir.filePath(QStringLiteral("recovery")));
    const QString report = dir.filePath(QStringLiteral("Rooms.QR2"));
    QFile file(report);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("saved");
    file.close();
    // Dates the report two minutes back so that the copy written next is clearly newer, whatever
    // the resolution of the file system's time stamps.
    QVERIFY(TouchFile(report, -120));

    // The id depends on the report's path alone when there is one: the second argument differs
    // between these two calls, and so does the spelling of the path, yet the ids must match.
    const QString id = RecoveryCopies::idFor(report, QStringLiteral("unused"));
    QCOMPARE(RecoveryCopies::idFor(dir.filePath(QStringLiteral("./Rooms.QR2")), QStringLiteral("x")), id);
    QVERIFY(copies.write(id, report, "unsaved work"));
    QList<RecoveryCopies::Copy> pending = copies.pending();
    QCOMPARE(pending.size(), 1);
    QCOMPARE(pending[0].reportFile, QFileInfo(report).absoluteFilePath());
    QCOMPARE(RecoveryCopies::read(pending[0]), QByteArray("unsaved work"));

    // The report saved after the copy: nothing to offer.
    QVERIFY(TouchFile(report, 120));
    QVERIFY(copies.pending().isEmpty());
    // The report deleted: the copy is all there is.
    QVERIFY(QFile::remove(report));
    QCOMPARE(copies.pending().size(), 1);

    // Both ways of deleting are covered: discard takes an entry from pending(), while remove takes
    // the id used for writing.
    copies.discard(copies.pending().first());
    QVERIFY(copies.pending().isEmpty());
    QVERIFY(copies.write(id, report, "again"));
    copies.remove(id);
    // Lists the folder itself, since pending() would not show a leftover file that it does not
    // count as a copy to offer.
    QCOMPARE(QDir(copies.folder()).entryList(QDir::Files), QStringList());
}

// Without a report path the second argument of idFor tells the copies apart, so two windows with
// untitled reports do not overwrite each other's work. Three writes under two ids leave two
// copies.
void tst_DesignerParts::recoveryCopyOfUntitledReport()
{
    QTemporaryDir dir;
    RecoveryCopies copies(dir.filePath(QStringLiteral("recovery")));
    const QString a = RecoveryCopies::idFor(QString(), QStringLiteral("window-a"));
    const QString b = RecoveryCopies::idFor(QString(), QStringLiteral("window-b"));
    QVERIFY(a != b);
    QVERIFY(copies.write(a, QString(), "first"));
    QVERIFY(copies.write(a, QString(), "second"));   // replaces, never adds
    QVERIFY(copies.write(b, QString(), "other window"));
    const QList<RecoveryCopies::Copy> pending = copies.pending();
    QCOMPARE(pending.size(), 2);
    QVERIFY(pending[0].reportFile.isEmpty());
    QStringList contents;
    for (const auto &c : pending)
        contents << QString::fromLatin1(RecoveryCopies::read(c));
    // The order of pending() is not part of the expectation, so the contents are sorted before
    // they are compared.
    contents.sort();
    QCOMPARE(contents, (QStringList{"other window", "second"}));
}

// The test class is declared in this source file, so the moc output has to be included after it
// for its meta-object to be built.
QTEST_MAIN(tst_DesignerParts)
#include "tst_designerparts.moc"
