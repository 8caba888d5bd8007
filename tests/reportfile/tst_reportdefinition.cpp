#include "reportfilefixture.h"
#include "reportfile/programclasses.h"

#include "core/stream/componentreader.h"
#include "core/stream/componentwriter.h"
#include "data/datasource.h"
#include "data/registerdata.h"
#include "data/table.h"
#include "elements/designbands.h"
#include "elements/designgraphicelements.h"
#include "elements/designtextelements.h"
#include "elements/registerelements.h"
#include "core/frame.h"
#include "engine/printersettings.h"
#include "engine/reportpage.h"
#include "engine/registerengine.h"
#include "scriptedboxes.h"

#include <QPointer>
#include <QTest>

#include <utility>

// Byte layout of report files: what the writer produces, what hand-made files load to,
// and how damaged files end.
class tst_ReportDefinition : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void salesTitleBytes();
    void handMadeEmptyReport();
    void oldFontRecordWithoutCharset();
    void fixedRecordLengths_data();
    void fixedRecordLengths();
    void undoSnapshotKeepsDatasets();
    void damagedFiles_data();
    void damagedFiles();
    void everyTruncationIsRefused();
    void userDataAndSkippedLists();
    void unusablePageMeasures();
    void foreignComponentsAreDropped();
    void sourceWithoutDatasetGoesWithItsReport();
    void emptyFontNameKeepsTheFont();
    void steppedOverFaultsAreKept();
    void nothingOfTheReportBeforeStays_data();
    void nothingOfTheReportBeforeStays();
    void fontSizeBeyondTheRecord_data();
    void fontSizeBeyondTheRecord();
    void sourceWithoutDatasetKeepsTheNumbersOfOthers();
    void elementInsideATextIsDropped();
};

namespace {

QByteArray le16(int v)
{
    QByteArray b;
    b.append(char(v & 0xFF)).append(char((v >> 8) & 0xFF));
    return b;
}

QByteArray le32(qint64 v)
{
    QByteArray b;
    for (int i = 0; i < 4; ++i)
        b.append(char((v >> (8 * i)) & 0xFF));
    return b;
}

QByteArray shortString(const QByteArray &text)
{
    return char(text.size()) + text;
}

// A report record: zoom 100, units millimetres, the title given, everything else zero.
QByteArray reportRecord(const QByteArray &title, int storedLength = 356)
{
    QByteArray r(356, '\0');
    r[93] = char(title.size());
    r.replace(94, title.size(), title);
    r[351] = 0;                       // Units: millimetres
    r.replace(352, 4, le32(100));     // Zoom
    QByteArray stored = r.left(storedLength);
    if (storedLength > 356)
        stored.append(storedLength - 356, '\x7F');
    return le16(255) + le16(storedLength) + stored;
}

// Colour, height -13, pitch, size 10, bold + italic, then the name field as given.
QByteArray fontRecord(const QByteArray &nameField, bool withCharset, char charset = 0)
{
    QByteArray f = le32(0x0000FF) + le16(-13) + char(0) + le16(10) + le16(3) + char(nameField.size()) + nameField;
    if (withCharset)
        f.append(charset);
    return f;
}

QByteArray titleRecord(const QByteArray &title, int storedLength = 256)
{
    QByteArray t = shortString(title);
    t.append(256 - t.size(), '\0');
    QByteArray stored = t.left(storedLength);
    if (storedLength > 256)
        stored.append(storedLength - 256, '\x55');
    return le16(254) + le16(storedLength) + stored;
}

// The smallest whole file: title, report record with its variable part, empty script,
// end tag, empty component section.
QByteArray emptyReportFile(const QByteArray &fontNameField = QByteArray("Arial\0", 6), bool withCharset = true)
{
    return QByteArray("\x06\x04", 2) + titleRecord("Empty") + reportRecord("Empty") + le16(0)
        + fontRecord(fontNameField, withCharset, 2) + shortString("a hint") + shortString("QuickReport") + le16(253)
        + le32(0) + le16(256) + QByteArray(1, '\0');
}

// Where emptyReportFile() holds the report record's fields and the font record.
constexpr int kReportFieldsAt = 2 + 4 + 256 + 4;
constexpr int kFontAt = kReportFieldsAt + 356 + 2;

QByteArray patched(QByteArray file, int at, const QByteArray &bytes)
{
    return file.replace(at, bytes.size(), bytes);
}

// A report unlike a new one in everything its record, font, description and hint say.
QByteArray unlikeNewReportFile()
{
    ReportForm r;
    r.report->setReportTitle(QStringLiteral("Busy"));
    r.report->page()->setOrientation(QR::poLandscape);
    r.report->page()->setPaperSize(QR::Letter);
    r.report->frame()->setStyle(Vcl::psDash);
    r.report->printerSettings()->setOutputBin(QR::Manual);
    r.report->font()->setName(QStringLiteral("Times New Roman"));
    r.report->font()->setHeight(-19);
    r.report->font()->setPitch(Vcl::fpFixed);
    r.report->font()->setCharset(0);
    r.report->descriptionLines()->setLines({QStringLiteral("busy")});
    r.report->setHint(QStringLiteral("busy hint"));
    return r.save(false);
}

// A table "bookings" with its data source, the report's dataset.
std::pair<TDBISAMTable *, TDataSource *> addBookingsSource(ReportForm &r)
{
    auto *table = new TDBISAMTable(&r.form);
    table->setName(QStringLiteral("bookings"));
    auto *source = new TDataSource(&r.form);
    source->setName(QStringLiteral("DataSource1"));
    source->setDataSet(table);
    r.report->setDataSet(table);
    return {table, source};
}

} // namespace

void tst_ReportDefinition::initTestCase()
{
    registerProgramClasses();
}

// Expect: the title record of a report titled "Sales" as stored, followed by the report
// record's tag (no user data, printer or dataset records without reason).
void tst_ReportDefinition::salesTitleBytes()
{
    ReportForm r;
    r.report->setReportTitle(QStringLiteral("Sales"));
    const QByteArray bytes = r.save(false);
    QByteArray expected = QByteArray::fromHex("0604" "FE00" "0001" "0553616C6573");
    expected.append(250, '\0');
    QCOMPARE(bytes.left(expected.size()).toHex(' '), expected.toHex(' '));
    QCOMPARE(bytes.mid(expected.size(), 4).toHex(' '), QByteArray("ff 00 64 01"));
}

// Expect: the smallest hand-made file loads to an empty report with its title, font and hint.
void tst_ReportDefinition::handMadeEmptyReport()
{
    ReportForm r;
    auto *band = new TVARazeraBand(&r.form);
    band->setParentPanel(r.report);
    QVERIFY(r.load(emptyReportFile()));
    QVERIFY(r.report->bands().isEmpty());
    QVERIFY(!r.find<TVARazeraBand>(band->name()));
    QCOMPARE(r.report->reportTitle(), QStringLiteral("Empty"));
    QCOMPARE(r.report->zoom(), 100);
    QCOMPARE(r.report->font()->name(), QStringLiteral("Arial"));
    QCOMPARE(r.report->font()->height(), -13);
    QCOMPARE(r.report->font()->charset(), 2);
    QCOMPARE(r.report->font()->style(), Vcl::TFontStyles(Vcl::fsBold | Vcl::fsItalic));
    QCOMPARE(r.report->hint(), QStringLiteral("a hint"));
    QVERIFY(r.report->options().testFlag(QR::FirstPageHeader));
    QVERIFY(r.report->options().testFlag(QR::LastPageFooter));
}

// Expect: a name field without its zero byte is the older layout: no charset follows,
// the charset is a new report's (not the one the report had before), and the hint after
// it is read in place.
void tst_ReportDefinition::oldFontRecordWithoutCharset()
{
    ReportForm r;
    r.report->font()->setCharset(77);
    QVERIFY(r.load(emptyReportFile(QByteArray("Arial"), false)));
    QCOMPARE(r.report->font()->name(), QStringLiteral("Arial"));
    QCOMPARE(r.report->font()->charset(), TFont::kDefaultCharset);
    QCOMPARE(r.report->hint(), QStringLiteral("a hint"));
}

void tst_ReportDefinition::fixedRecordLengths_data()
{
    QTest::addColumn<int>("titleLength");
    QTest::addColumn<int>("reportLength");
    QTest::addColumn<QString>("expectedTitle");   // the report record's title
    QTest::addColumn<int>("expectedZoom");
    QTest::newRow("full records") << 256 << 356 << "Short" << 100;
    QTest::newRow("report record cut before the zoom: zero zoom is 100") << 256 << 200 << "Short" << 100;
    QTest::newRow("report record cut before the title") << 256 << 60 << "" << 100;
    QTest::newRow("title record of two bytes") << 2 << 356 << "Short" << 100;
    QTest::newRow("over-long records: the surplus is skipped") << 300 << 400 << "Short" << 100;
    QTest::newRow("empty records") << 0 << 0 << "" << 100;
}

// Expect: short fixed records read their missing fields as zero; longer ones skip what
// lies beyond their layout; the records after them are found in place.
void tst_ReportDefinition::fixedRecordLengths()
{
    QFETCH(int, titleLength);
    QFETCH(int, reportLength);
    QFETCH(QString, expectedTitle);
    QFETCH(int, expectedZoom);
    const QByteArray file = QByteArray("\x06\x04", 2) + titleRecord("Short", titleLength)
        + reportRecord("Short", reportLength) + le16(0) + fontRecord(QByteArray("Arial\0", 6), true)
        + shortString("hint") + shortString("") + le16(253) + le32(0) + le16(256) + QByteArray(1, '\0');
    ReportForm r;
    QVERIFY(r.load(file));
    QCOMPARE(r.report->reportTitle(), expectedTitle);
    QCOMPARE(r.report->zoom(), expectedZoom);
    QCOMPARE(r.report->hint(), QStringLiteral("hint"));
}

// Expect: the undo snapshot leaves the datasets out (no 257, no 104), and loading it
// keeps the form's datasets.
void tst_ReportDefinition::undoSnapshotKeepsDatasets()
{
    ReportForm r;
    auto [table, source] = addBookingsSource(r);
    const QByteArray snapshot = r.save(false);
    const QByteArray full = r.save(true);
    // The tags are found where the records begin: just after the title record.
    QCOMPARE(snapshot.mid(262, 2), le16(255));
    QCOMPARE(full.mid(262, 2), le16(257));
    QVERIFY(!snapshot.contains(QByteArray("\x68\x00\x01\x5C", 4)));

    QVERIFY(r.load(snapshot, false));
    QCOMPARE(r.find<TDBISAMTable>(QStringLiteral("bookings")), table);
    QCOMPARE(r.find<TDataSource>(QStringLiteral("DataSource1")), source);
    QCOMPARE(r.report->dataSet(), static_cast<TDataSet *>(table));
}

void tst_ReportDefinition::damagedFiles_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("fault");   // where and why, as the command line prints it (a prefix)
    const QByteArray good = emptyReportFile();
    const QByteArray head = QByteArray("\x06\x04", 2) + titleRecord("T");
    const int afterTag = int(head.size()) + 2;
    QTest::newRow("empty file") << QByteArray() << "byte offset 0: no format word";
    QTest::newRow("one byte") << QByteArray("\x06", 1) << "byte offset 0: no format word";
    QTest::newRow("another format word") << QByteArray("\x07\x04", 2) + good.mid(2)
                                         << "byte offset 0: unknown format word 0x0407";
    QTest::newRow("no end tag") << good.left(good.size() - 3)
                                << QStringLiteral("byte offset %1: the records end without the end tag").arg(good.size() - 3);
    QTest::newRow("unknown tag") << head + le16(999) + good.mid(head.size())
                                 << QStringLiteral("byte offset %1: unknown record tag 999").arg(head.size());
    QTest::newRow("script of 2 GB") << head + le16(253) + le32(0x7FFFFFFF) + QByteArray(10, 'x')
                                    << QStringLiteral("byte offset %1: the script holds 2147483647 bytes, 10 are left")
                                           .arg(afterTag);
    QTest::newRow("negative script count") << head + le16(253) + le32(-5) + le16(256) + QByteArray(1, '\0')
                                           << QStringLiteral("byte offset %1: the script has a negative length").arg(afterTag);
    QTest::newRow("dataset section of 2 GB")
        << head + le16(257) + le32(0x7FFFFFFF)
        << QStringLiteral("byte offset %1: the dataset section holds 2147483647 bytes, 0 are left").arg(afterTag);
    // The count follows the component's name.
    QTest::newRow("rich text of 2 GB")
        << head + le16(103) + shortString("R") + le32(0x7FFFFFF0)
        << QStringLiteral("byte offset %1: the rich text holds 2147483632 bytes, 0 are left").arg(afterTag + 2);
    // The first list (3 bytes) is there; the second has not even its count.
    QTest::newRow("skipped lists without end")
        << head + le16(252) + le32(0x7FFFFFFF) + le32(3) + "abc"
        << QStringLiteral("byte offset %1: skipped list 2 of 2147483647 is cut short").arg(afterTag + 11);
    QTest::newRow("marks never closed") << head + le16(104) + shortString("Q\\P")
                                        << QStringLiteral("byte offset %1: the parameter mark is cut short").arg(afterTag + 4);
    QTest::newRow("fixed record longer than the file")
        << head + le16(255) + le16(60000) + QByteArray(100, '\0')
        << QStringLiteral("byte offset %1: the report record holds 60000 bytes, 100 are left").arg(afterTag);
    // The fault is the stream's own, in the section that starts where the end tag ends:
    // after the signature and the class name "garba", "g" is taken for the length of a
    // name whose bytes are not there.
    QTest::newRow("component section not a stream")
        << good.left(good.size() - 1) + "TPF0\x05garbage"
        << QStringLiteral("byte offset %1: stream ends inside a component name").arg(good.size() - 1 + 11);
}

// Expect: every damaged file is refused with the catalogue's text, nothing crashes, the
// loader keeps where and why, and the same loader then loads a sound file.
void tst_ReportDefinition::damagedFiles()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, fault);
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    ReportForm r;
    QVERIFY(!r.load(bytes));
    QCOMPARE(ui->messageTexts(), QStringList{QStringLiteral("Error in report file!")});
    const QString kept = r.loader->lastReadFaults().fault.toString();
    QVERIFY2(kept.startsWith(fault), qPrintable(kept));
    QVERIFY(r.load(emptyReportFile()));
    QCOMPARE(r.report->reportTitle(), QStringLiteral("Empty"));
    QVERIFY(!r.loader->lastReadFaults().fault.isSet());
}

// Expect: a saved report cut at any byte is refused (never half-loaded as a success) and
// never crashes; only the whole file loads.
void tst_ReportDefinition::everyTruncationIsRefused()
{
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    ReportForm source;
    source.report->setReportTitle(QStringLiteral("Cut"));
    auto *band = new TVARazeraBand(&source.form);
    band->setName(QStringLiteral("Detail"));
    band->setParentPanel(source.report);
    band->setDesignRect(QRectF(0, 0, 700, 40));
    source.loader->script()->setLines({QStringLiteral("[Detail.BeforePrint]"), QStringLiteral("1+1")});
    const QByteArray whole = source.save();
    ReportForm target;
    for (int n = 0; n < whole.size(); ++n)
        QVERIFY2(!target.load(whole.left(n)), qPrintable(QStringLiteral("accepted %1 bytes").arg(n)));
    QVERIFY(target.load(whole));
    QVERIFY(target.find<TVARazeraBand>(QStringLiteral("Detail")));
    QCOMPARE(target.loader->script()->lines(), source.loader->script()->lines());
}

// Expect: the user data block reaches OnLoadReport whole; skipped lists are stepped over.
void tst_ReportDefinition::userDataAndSkippedLists()
{
    const QByteArray good = emptyReportFile();
    const int afterTitle = 2 + 4 + 256;
    const QByteArray file = good.left(afterTitle) + le16(58) + le16(3) + "abc" + le16(252) + le32(2) + le32(2) + "xy"
        + le32(0) + good.mid(afterTitle);
    ReportForm r;
    QByteArray received;
    r.loader->OnLoadReport.setHandler([&](QIODevice *stream) { received = stream->readAll(); });
    QVERIFY(r.load(file));
    QCOMPARE(received, QByteArray("abc"));
    QCOMPARE(r.report->hint(), QStringLiteral("a hint"));
}

// Expect: a page measure that is not a number reads as zero, an enormous one is limited,
// and an unknown paper size is a new report's paper, not the one the report had before.
void tst_ReportDefinition::unusablePageMeasures()
{
    QByteArray file = emptyReportFile();
    const int record = 2 + 4 + 256 + 4;
    const QByteArray nan = QByteArray::fromHex("0000000000000000C0FF7F");
    const QByteArray huge = QByteArray::fromHex("00000000000000806340");   // 2 to the 100th
    file.replace(record + 36, 10, nan.left(10));
    file.replace(record + 69, 10, huge);
    file[record + 57] = char(200);
    ReportForm r;
    r.report->page()->setPaperSize(QR::Letter);
    QVERIFY(r.load(file));
    QCOMPARE(r.report->page()->leftMargin(), 0.0);
    QCOMPARE(r.report->page()->topMargin(), 1e6);
    QCOMPARE(r.report->page()->paperSize(), QR::A4);
}

// Expect: what has no place in the component section (a dataset, a second report) is
// not kept; the band beside it is.
void tst_ReportDefinition::foreignComponentsAreDropped()
{
    Form source;
    auto *table = new TDBISAMTable(&source);
    table->setName(QStringLiteral("Intruder"));
    auto *other = new TDesignQuickReport(&source);
    other->setName(QStringLiteral("OtherReport"));
    auto *band = new TVARazeraBand(&source);
    band->setName(QStringLiteral("Band"));
    const QByteArray good = emptyReportFile();
    const QByteArray file = good.left(good.size() - 1) + writeComponentStream(table, &source)
        + writeComponentStream(other, &source) + writeComponentStream(band, &source) + QByteArray(1, '\0');
    ReportForm r;
    QVERIFY(r.load(file));
    QVERIFY(r.find<TVARazeraBand>(QStringLiteral("Band")));
    QVERIFY(!r.form.findComponent(QStringLiteral("Intruder")));
    QVERIFY(!r.form.findComponent(QStringLiteral("OtherReport")));
}

// Expect: a data source whose dataset a damaged report never gave is gone when the next
// report loads, so that report's source keeps its name and its number.
void tst_ReportDefinition::sourceWithoutDatasetGoesWithItsReport()
{
    ReportForm r;
    addBookingsSource(r);
    QVERIFY(r.load(r.save(true)));
    const QByteArray file = r.save(true);

    // As a damaged report read earlier leaves one: no dataset.
    QPointer<TDataSource> stale = new TDataSource(&r.form);
    stale->setName(QStringLiteral("DataSource9"));
    QVERIFY(r.load(file));
    QVERIFY(!stale);
    QVERIFY(r.find<TDataSource>(QStringLiteral("DataSource1")));
    QCOMPARE(r.save(true), file);
}

// Expect: a label whose stored face name is empty keeps its font, so what it saves loads
// as it was saved (an empty name was not saved, and came back as another font).
void tst_ReportDefinition::emptyFontNameKeepsTheFont()
{
    ReportForm r;
    auto *band = new TVARazeraBand(&r.form);
    band->setName(QStringLiteral("Title"));
    band->setParentPanel(r.report);
    auto *label = new TVARazeraLabel(&r.form);
    label->setName(QStringLiteral("Caption"));
    label->setParentPanel(band);
    label->font()->setName(QStringLiteral("Q"));
    QByteArray file = r.save(true);
    const QByteArray named("\x09" "Font.Name\x06\x01Q", 13);
    QCOMPARE(file.count(named), 1);
    file.replace(named, QByteArray("\x09" "Font.Name\x06\x00", 12));

    QVERIFY(r.load(file));
    const QByteArray saved = r.save(true);
    ReportForm again;
    QVERIFY(again.load(saved));
    QCOMPARE(again.save(true), saved);
}

// Expect: a component of a class nobody knows is stepped over and the load goes on; the
// loader keeps the fault with its place in the file, and the next load forgets it.
void tst_ReportDefinition::steppedOverFaultsAreKept()
{
    Form source;
    auto *stranger = new TVARazeraBand(&source);
    stranger->setName(QStringLiteral("Stranger"));
    auto *kept = new TVARazeraBand(&source);
    kept->setName(QStringLiteral("Kept"));
    QByteArray unknown = writeComponentStream(stranger, &source);
    unknown.replace("TVARazeraBand", "TVARazeraBanx");
    const QByteArray good = emptyReportFile();
    const qsizetype section = good.size() - 1;
    const QByteArray file = good.left(section) + unknown + writeComponentStream(kept, &source) + QByteArray(1, '\0');
    ReportForm r;
    QVERIFY(r.load(file));
    QVERIFY(r.find<TVARazeraBand>(QStringLiteral("Kept")));
    const QList<StreamFault> faults = r.loader->lastReadFaults().steppedOver;
    QCOMPARE(faults.size(), 1);
    QCOMPARE(faults.first().kind, StreamFault::UnknownClass);
    QCOMPARE(faults.first().className, QStringLiteral("TVARazeraBanx"));
    QVERIFY2(faults.first().offset >= section && faults.first().offset < section + unknown.size(),
             qPrintable(faults.first().toString()));
    QVERIFY(r.load(good));
    QVERIFY(r.loader->lastReadFaults().steppedOver.isEmpty());
}

void tst_ReportDefinition::nothingOfTheReportBeforeStays_data()
{
    QTest::addColumn<QByteArray>("before");   // the report the form read first
    QTest::addColumn<QByteArray>("file");
    const QByteArray unlike = unlikeNewReportFile();
    // It breaks off after its records: they were applied, its components never came.
    const QByteArray brokenOff = unlike.left(unlike.size() - 1);
    const QByteArray good = emptyReportFile();
    const QByteArray bare = QByteArray("\x06\x04", 2) + titleRecord("Bare") + le16(253) + le32(0) + le16(256)
        + QByteArray(1, '\0');
    QTest::newRow("no report record") << unlike << bare;
    QTest::newRow("no report record, after a report that broke off") << brokenOff << bare;
    QTest::newRow("orientation of no kind") << unlike << patched(good, kReportFieldsAt + 56, "\x09");
    QTest::newRow("paper size of no kind") << unlike << patched(good, kReportFieldsAt + 57, "\xC8");
    QTest::newRow("frame style of no kind") << unlike << patched(good, kReportFieldsAt + 10, "\x63");
    QTest::newRow("output bin of no kind") << unlike << patched(good, kReportFieldsAt + 92, "\xC8");
    QTest::newRow("font of neither height nor size")
        << unlike << patched(patched(good, kFontAt + 4, le16(0)), kFontAt + 7, le16(0));
    QTest::newRow("font pitch of no kind") << unlike << patched(good, kFontAt + 6, "\x09");
    QTest::newRow("font record without charset") << unlike << emptyReportFile(QByteArray("Arial"), false);
}

// Expect: a report read after another saves as it does read into a new form, and that save
// reads and saves the same again: what a file leaves out, or gives no valid value for, is
// a new report's. (A window that opened one report after another kept the last one's
// paper, font and title there, and its saves of the same file differed.)
void tst_ReportDefinition::nothingOfTheReportBeforeStays()
{
    QFETCH(QByteArray, before);
    QFETCH(QByteArray, file);
    ReportForm fresh;
    QVERIFY(fresh.load(file));
    const QByteArray expected = fresh.save(true);

    ReportForm window;
    window.load(before);
    QVERIFY(window.load(file));
    QCOMPARE(window.save(true).toHex(' '), expected.toHex(' '));
    ReportForm again;
    again.load(before);
    QVERIFY(again.load(expected));
    QCOMPARE(again.save(true).toHex(' '), expected.toHex(' '));
}

void tst_ReportDefinition::fontSizeBeyondTheRecord_data()
{
    QTest::addColumn<int>("size");     // stored with no height
    QTest::addColumn<int>("height");   // what the font gets
    QTest::newRow("25,600 points: the tallest height the record holds") << 25600 << -32768;
    QTest::newRow("the largest size within the record") << 24576 << -32768;
    QTest::newRow("-30,000 points: the largest height the record holds") << -30000 << 32767;
    QTest::newRow("an ordinary size") << 12 << -16;
}

// Expect: a font stored by its size alone gets a height the font record can hold, so the
// report saves that font and reads it back the same (a size whose height was beyond 16
// bits was saved as another height, and the second save gave another size).
void tst_ReportDefinition::fontSizeBeyondTheRecord()
{
    QFETCH(int, size);
    QFETCH(int, height);
    const QByteArray file = patched(patched(emptyReportFile(), kFontAt + 4, le16(0)), kFontAt + 7, le16(size));
    ReportForm r;
    QVERIFY(r.load(file));
    QCOMPARE(r.report->font()->height(), height);
    const QByteArray saved = r.save(true);
    ReportForm again;
    QVERIFY(again.load(saved));
    QCOMPARE(again.report->font()->height(), height);
    QCOMPARE(again.save(true).toHex(' '), saved.toHex(' '));
}

// Expect: a data source without a dataset (as a file naming a dataset it never holds
// leaves one) is not stored and takes no number, so the report keeps its dataset through a
// save, and the save reads and saves the same again (the report's reference counted it,
// the reader did not: the dataset was lost).
void tst_ReportDefinition::sourceWithoutDatasetKeepsTheNumbersOfOthers()
{
    ReportForm r;
    auto *lonely = new TDataSource(&r.form);
    lonely->setName(QStringLiteral("Lonely"));
    addBookingsSource(r);
    const QByteArray saved = r.save(true);

    ReportForm again;
    QVERIFY(again.load(saved));
    QVERIFY(!again.find<TDataSource>(QStringLiteral("Lonely")));
    QVERIFY(again.report->dataSet());
    QCOMPARE(again.report->dataSet()->name(), QStringLiteral("bookings"));
    const QByteArray resaved = again.save(true);
    ReportForm third;
    QVERIFY(third.load(resaved));
    QCOMPARE(third.save(true).toHex(' '), resaved.toHex(' '));
}

// Expect: an element the file nests inside a text, where no element can be, is not kept:
// the report saves without it and saves the same again (it stayed in the form unseen, and
// its rich text went into the first save only).
void tst_ReportDefinition::elementInsideATextIsDropped()
{
    Form source;
    auto *band = new TVARazeraBand(&source);
    band->setName(QStringLiteral("Band"));
    auto *label = new TVARazeraLabel(&source);
    label->setName(QStringLiteral("Caption"));
    auto *rich = new TVARazeraRichtext(&source);
    rich->setName(QStringLiteral("Inside"));
    const QByteArray text = writeComponentStream(label, &source);
    QCOMPARE(text.right(1), QByteArray(1, '\0'));   // the end of its (empty) list of children
    // A child goes without the signature that opens a component of the section.
    const QByteArray child = writeComponentStream(rich, &source).mid(4);
    const QByteArray nested = text.left(text.size() - 1) + child + QByteArray(1, '\0');
    const QByteArray good = emptyReportFile();
    const QByteArray file = good.left(good.size() - 1) + writeComponentStream(band, &source) + nested + QByteArray(1, '\0');

    ReportForm r;
    QVERIFY(r.load(file));
    QVERIFY(r.find<TVARazeraLabel>(QStringLiteral("Caption")));
    QVERIFY(!r.form.findComponent(QStringLiteral("Inside")));
    const QByteArray saved = r.save(true);
    ReportForm again;
    QVERIFY(again.load(saved));
    QCOMPARE(again.save(true).toHex(' '), saved.toHex(' '));
}

QTEST_MAIN(tst_ReportDefinition)
#include "tst_reportdefinition.moc"
