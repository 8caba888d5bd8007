/*
 * Builds reports in memory, saves each to bytes, loads the bytes into a second report and compares
 * what arrives with what was set. The two reports hand each other nothing but those bytes, so a
 * value found in the second must have travelled through the file format. Components are owned by
 * the report's form and are mostly looked up by name after loading, which is why nearly everything
 * gets a name. One test compares whole byte streams; the others compare chosen properties, links
 * between objects and converted measures. Loading depends on the class registration that runs
 * before the first test.
 */
#include "reportfilefixture.h"
#include "reportfile/programclasses.h"

#include "core/propertyaccess.h"
#include "data/datasource.h"
#include "data/demodatabase.h"
#include "data/field.h"
#include "data/query.h"
#include "data/registerdata.h"
#include "data/table.h"
#include "elements/designbands.h"
#include "elements/designgraphicelements.h"
#include "elements/designtextelements.h"
#include "elements/registerelements.h"
#include "engine/registerengine.h"
#include "engine/units.h"

#include <QTemporaryDir>
#include <QTest>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextFragment>

// What is saved comes back: every element and band kind with its properties, datasets
// with their fields and marked parameters, rich text contents, the report's own record.
class tst_ReportRoundTrip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void everyElementAndBandKind();
    void reportRecordAndScript();
    void datasetsFieldsAndParameters();
    void richTextContents();
    void millimetreFileIntoInchesDesigner();
};

namespace {

// Gives a component two separate ties: the form owns it, and the panel is where it sits. A band
// goes on the report, an element usually on a band. The tests delete nothing they place; the
// returned pointer is for setting further properties and for comparing later.
template <typename T>
T *place(ReportForm &r, TQRBasePanel *on, const QString &name, const QRectF &rect)
{
    auto *c = new T(&r.form);
    c->setName(name);
    c->setParentPanel(on);
    c->setDesignRect(rect);
    return c;
}

} // namespace

void tst_ReportRoundTrip::initTestCase()
{
    registerProgramClasses();
}

// Expect: a report holding all four band classes and all ten element classes, each with
// properties away from their defaults, saves to bytes that load and save again to the
// very same bytes; links between bands survive.
void tst_ReportRoundTrip::everyElementAndBandKind()
{
    ReportForm a;
    // Geometry is stored in whole units at the zoom, so a zoom other than 100 makes the rectangles
    // go through a conversion. The label's (10, 10, 200, 20) becomes (15, 15, 300, 30) at 150
    // percent, all whole numbers, and can be compared exactly after loading.
    a.report->setZoom(150);
    auto *title = place<TVARazeraBand>(a, a.report, "Title", QRectF(0, 0, 700, 120));
    title->setBandType(QR::rbTitle);
    title->setPrintCondition(QStringLiteral("PAGENUMBER > 0"));
    title->setStartPageNum(2);
    auto *group = place<TVARazeraGroup>(a, a.report, "Group", QRectF(0, 130, 700, 30));
    group->setExpression(QStringLiteral("'Room'"));
    auto *detail = place<TVARazeraBand>(a, a.report, "Detail", QRectF(0, 170, 700, 30));
    detail->setBandType(QR::rbDetail);
    auto *footer = place<TVARazeraBand>(a, a.report, "GroupFooter", QRectF(0, 210, 700, 20));
    footer->setBandType(QR::rbGroupFooter);
    // A link from one band to another. After loading it has to lead to the footer of the second
    // report, which is checked below by pointer.
    group->setFooterBand(footer);
    auto *child = place<TVARazeraChildBand>(a, a.report, "Child", QRectF(0, 240, 700, 20));
    child->setParentBand(detail);
    auto *sub = place<TVARazeraSubdetail>(a, a.report, "Sub", QRectF(0, 270, 700, 20));
    sub->setMaster(a.report);

    auto *label = place<TVARazeraLabel>(a, title, "Label", QRectF(10, 10, 200, 20));
    label->setCaption(QStringLiteral("Bookings – été"));
    label->setDegree(450);
    label->setBlockMove(true);
    label->setGroupId(3);
    label->font()->setStyle(Vcl::fsBold | Vcl::fsUnderline);
    auto *field = place<TVARazeraDBText>(a, detail, "Field", QRectF(10, 2, 100, 16));
    field->setDataField(QStringLiteral("Room"));
    field->setSuppressRepeatedValues(true);
    field->mapList()->setLines({QStringLiteral("A1=Alpha"), QStringLiteral("B2=Beta")});
    auto *expr = place<TVARazeraExpr>(a, detail, "Expr", QRectF(120, 2, 100, 16));
    expr->setExpression(QStringLiteral("SUM(1)"));
    expr->setMaster(a.report);
    place<TVARazeraSysdata>(a, footer, "Sys", QRectF(10, 2, 100, 16))->setData(QR::qrsPageNumber);
    place<TVARazeraMemo>(a, title, "Memo", QRectF(10, 40, 300, 60))->lines()->setLines({"one", "%%1+1%%"});
    place<TVARazeraRichtext>(a, title, "Rich", QRectF(320, 40, 300, 60))->setPlainText(QStringLiteral("rich"));
    place<TVARazeraDBRichtext>(a, sub, "DBRich", QRectF(10, 2, 100, 16))->setDataField(QStringLiteral("Notes"));
    auto *shape = place<TVARazeraShape>(a, child, "Shape", QRectF(0, 0, 700, 2));
    shape->setShape(QR::qrsHorLine);
    shape->setStretchHeightWithBand(true);
    place<TVARazeraImage>(a, title, "Image", QRectF(640, 0, 50, 50))->setStretch(true);
    place<TVARazeraDBImage>(a, detail, "DBImage", QRectF(600, 0, 40, 20))->setDataField(QStringLiteral("Photo"));
    place<TVARazeraLabel>(a, a.report, "OnReport", QRectF(5, 5, 50, 10))->setCaption(QStringLiteral("direct"));

    const QByteArray first = a.save();
    ReportForm b;
    QVERIFY(b.load(first));
    const QByteArray second = b.save();
    // Hex with spaces makes a mismatch print as byte pairs instead of raw binary. Equal bytes
    // cover every stored property, including those not compared one by one below.
    QCOMPARE(second.toHex(' '), first.toHex(' '));

    QCOMPARE(b.report->bands().size(), 6);
    auto *group2 = b.find<TVARazeraGroup>(QStringLiteral("Group"));
    QVERIFY(group2);
    QCOMPARE(group2->footerBand(), b.find<TVARazeraBand>(QStringLiteral("GroupFooter")));
    QCOMPARE(b.find<TVARazeraChildBand>(QStringLiteral("Child"))->parentBand(),
             b.find<TVARazeraBand>(QStringLiteral("Detail")));
    auto *label2 = b.find<TVARazeraLabel>(QStringLiteral("Label"));
    QCOMPARE(label2->caption(), QStringLiteral("Bookings – été").replace(QChar(0x2013), QChar(0x2013)));
    QCOMPARE(label2->degree(), 450);
    QVERIFY(label2->blockMove());
    // The element must belong to the loader that read it, not to the one that saved it. The cast
    // gives both sides the same type, which QCOMPARE needs.
    QCOMPARE(label2->loader(), static_cast<ReportLoaderLink *>(b.loader));
    QCOMPARE(label2->designRect(), label->designRect());
    QCOMPARE(b.find<TVARazeraRichtext>(QStringLiteral("Rich"))->plainText(), QStringLiteral("rich"));
}

// Expect: the report record and its variable part, and the script, come back.
void tst_ReportRoundTrip::reportRecordAndScript()
{
    ReportForm a;
    a.report->setReportTitle(QStringLiteral("Monthly"));
    // The units come before the page measures because those are given in the report's current
    // units: 0.75 is meant as three quarters of an inch.
    a.report->setUnits(QR::Inches);
    a.report->page()->setPaperSize(QR::Letter);
    a.report->page()->setOrientation(QR::poLandscape);
    a.report->page()->setLeftMargin(0.75);
    a.report->page()->setColumns(2);
    a.report->page()->setColumnSpace(0.25);
    a.report->page()->setRuler(false);
    a.report->frame()->setDrawTop(true);
    a.report->frame()->setWidth(3);
    a.report->frame()->setStyle(Vcl::psDot);
    a.report->printerSettings()->setCopies(4);
    a.report->printerSettings()->setDuplex(true);
    a.report->setSnapToGrid(false);
    a.report->descriptionLines()->setLines({QStringLiteral("first"), QStringLiteral("second")});
    a.report->setHint(QStringLiteral("the hint"));
    a.report->font()->setName(QStringLiteral("Times New Roman"));
    a.report->font()->setHeight(-16);
    a.loader->script()->setLines({QStringLiteral("[QuickReport.BeforePrint]"), QStringLiteral("SETVAR('x', 1)")});

    ReportForm b;
    // A loading report keeps its own units and converts the file's measures to them. Were this one
    // in millimetres, the 0.75 margin would come back as 19.05.
    b.report->setUnits(QR::Inches);
    QVERIFY(b.load(a.save()));
    QCOMPARE(b.report->reportTitle(), QStringLiteral("Monthly"));
    QCOMPARE(b.report->page()->paperSize(), QR::Letter);
    QCOMPARE(b.report->page()->orientation(), QR::poLandscape);
    QCOMPARE(b.report->page()->leftMargin(), 0.75);
    QCOMPARE(b.report->page()->columns(), 2);
    QCOMPARE(b.report->page()->columnSpace(), 0.25);
    QVERIFY(!b.report->page()->ruler());
    QVERIFY(b.report->frame()->drawTop());
    QCOMPARE(b.report->frame()->width(), 3);
    QCOMPARE(b.report->frame()->style(), Vcl::psDot);
    QCOMPARE(b.report->printerSettings()->copies(), 4);
    QVERIFY(b.report->printerSettings()->duplex());
    QVERIFY(!b.report->snapToGrid());
    QCOMPARE(b.report->descriptionLines()->lines(), a.report->descriptionLines()->lines());
    QCOMPARE(b.report->hint(), QStringLiteral("the hint"));
    QCOMPARE(b.report->font()->name(), QStringLiteral("Times New Roman"));
    QCOMPARE(b.report->font()->height(), -16);
    QCOMPARE(b.loader->script()->lines(), a.loader->script()->lines());
}

// Expect: datasets with persistent data, calculated and lookup fields, a query with a
// parameter marked as bound, and the report's dataset reference survive a save and load
// over a reachable database.
void tst_ReportRoundTrip::datasetsFieldsAndParameters()
{
    // Declared before the reports, so it is destroyed after them: the datasets are gone before the
    // folder with their tables is removed.
    QTemporaryDir dir;
    DemoDatabaseOptions small;
    small.bookings = 20;
    small.archived = 0;
    small.recurring = 0;
    DemoDatabase::create(dir.path(), small);

    ReportForm a;
    auto *rooms = new TDBISAMTable(&a.form);
    rooms->setName(QStringLiteral("bookings"));
    // The folder itself serves as the database name, so the second report can open the table
    // without a database component being set up for it.
    rooms->setDatabaseName(dir.path());
    rooms->setTableName(QStringLiteral("bookings.DAT"));
    auto *roomsSource = new TDataSource(&a.form);
    roomsSource->setDataSet(rooms);   // unnamed: named when saved
    // A calculated field has no column in the table; it exists only as this component. It
    // therefore has to come back from the file, not from the table's definitions.
    auto *hours = new TFloatField(&a.form);
    hours->setName(QStringLiteral("bookingsHours"));
    hours->setFieldName(QStringLiteral("Hours"));
    hours->setFieldKind(Db::fkCalculated);
    hours->setDisplayFormat(QStringLiteral("0.00"));
    hours->setDataSet(rooms);
    auto *query = new TDBISAMQuery(&a.form);
    query->setName(QStringLiteral("People"));
    query->setDatabaseName(dir.path());
    query->setSqlText(QStringLiteral("SELECT * FROM 'People.DAT' WHERE PersonID = :Person"));
    // The parameter comes from :Person in the SQL text, so the text has to be set first. Only the
    // mark is set here, no value.
    query->paramByName(QStringLiteral("Person")).setBound(true);
    auto *peopleSource = new TDataSource(&a.form);
    peopleSource->setName(QStringLiteral("PeopleSource"));
    peopleSource->setDataSet(query);
    // For a row of People the lookup takes PersonID, finds a bookings row with the same PersonID
    // and shows its Room. The field thus refers to two datasets, the one it belongs to and the one
    // it searches, and both links are checked after loading.
    auto *topic = new TStringField(&a.form);
    topic->setName(QStringLiteral("PeopleRoomName"));
    topic->setFieldName(QStringLiteral("RoomName"));
    topic->setFieldKind(Db::fkLookup);
    topic->setLookupDataSet(rooms);
    topic->setKeyFields(QStringLiteral("PersonID"));
    topic->setLookupKeyFields(QStringLiteral("PersonID"));
    topic->setLookupResultField(QStringLiteral("Room"));
    topic->setDataSet(query);
    a.report->setDataSet(query);
    const QByteArray bytes = a.save();
    // Saving gives the unnamed source a lasting name, unlike the rich text in the next test, whose
    // name is empty again once the save is done.
    QCOMPARE(roomsSource->name(), QStringLiteral("DataSource1"));

    ReportForm b;
    QVERIFY(b.load(bytes));
    auto *rooms2 = b.find<TDBISAMTable>(QStringLiteral("bookings"));
    auto *query2 = b.find<TDBISAMQuery>(QStringLiteral("People"));
    QVERIFY(rooms2 && query2);
    QCOMPARE(b.find<TDataSource>(QStringLiteral("DataSource1"))->dataSet(), static_cast<TDataSet *>(rooms2));
    QCOMPARE(b.report->dataSet(), static_cast<TDataSet *>(query2));
    auto *hours2 = b.find<TFloatField>(QStringLiteral("bookingsHours"));
    QVERIFY(hours2);
    QCOMPARE(hours2->dataSet(), static_cast<TDataSet *>(rooms2));
    QCOMPARE(hours2->fieldKind(), Db::fkCalculated);
    QCOMPARE(hours2->displayFormat(), QStringLiteral("0.00"));
    auto *topic2 = b.find<TStringField>(QStringLiteral("PeopleRoomName"));
    QVERIFY(topic2);
    QCOMPARE(topic2->lookupDataSet(), static_cast<TDataSet *>(rooms2));
    QCOMPARE(topic2->dataSet(), static_cast<TDataSet *>(query2));
    // The table opened and its data fields came from its definitions.
    QVERIFY(rooms2->active());
    QVERIFY(rooms2->findField(QStringLiteral("Room")));
    QVERIFY(query2->params().findParam(QStringLiteral("Person"))->bound());
}

// Expect: formatted rich text (bold, size, colour, alignment) comes back from its content
// record; an unnamed rich text gets its temporary name only while saving.
void tst_ReportRoundTrip::richTextContents()
{
    ReportForm a;
    auto *band = place<TVARazeraBand>(a, a.report, "Band", QRectF(0, 0, 700, 100));
    // Built without place, because place would give it a name and this test needs an unnamed one.
    auto *rich = new TVARazeraRichtext(&a.form);
    rich->setParentPanel(band);
    QTextCursor cursor(rich->document());
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setFontPointSize(14);
    bold.setForeground(QColor(Qt::red));
    cursor.insertText(QStringLiteral("Heavy"), bold);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    // The empty character format stops the bold, 14 point and red of the first paragraph from
    // running on into the second.
    cursor.insertBlock(centred, QTextCharFormat());
    cursor.insertText(QStringLiteral("plain"));
    const QByteArray bytes = a.save();
    QVERIFY(rich->name().isEmpty());
    QVERIFY(bytes.contains("___Richtext1"));

    ReportForm b;
    QVERIFY(b.load(bytes));
    TVARazeraRichtext *rich2 = nullptr;
    // With no name to search for, the element is found by its class. The report holds a single
    // rich text, so the last match is the only one.
    for (Component *c : b.form.components())
        if (auto *r = qobject_cast<TVARazeraRichtext *>(c))
            rich2 = r;
    QVERIFY(rich2);
    QVERIFY(rich2->name().isEmpty());
    QTextDocument *doc = rich2->document();
    QCOMPARE(doc->toPlainText(), QStringLiteral("Heavy\nplain"));
    // A fragment is a run of text with one character format; the first run of the first paragraph
    // is the whole of "Heavy".
    const QTextFragment heavy = doc->begin().begin().fragment();
    QCOMPARE(heavy.charFormat().fontWeight(), int(QFont::Bold));
    QCOMPARE(heavy.charFormat().fontPointSize(), 14.0);
    QCOMPARE(heavy.charFormat().foreground().color(), QColor(Qt::red));
    QCOMPARE(doc->begin().next().blockFormat().alignment() & Qt::AlignHorizontal_Mask, Qt::AlignHCenter);
}

// Expect: a file saved in millimetres loads into an inches designer with the same
// physical page and bands; the designer keeps its inches.
void tst_ReportRoundTrip::millimetreFileIntoInchesDesigner()
{
    ReportForm a;
    // An inch is 25.4 mm, so the margins of 25.4 and 12.7 below must read 1.0 and 0.5 in the
    // inches report.
    a.report->setUnits(QR::MM);
    a.report->page()->setTopMargin(25.4);
    a.report->page()->setLeftMargin(12.7);
    auto *band = place<TVARazeraBand>(a, a.report, "Band", QRectF(0, 0, 700, ReportUnits::millimetresToDesign(30)));
    place<TVARazeraLabel>(a, band, "Label", QRectF(ReportUnits::millimetresToDesign(10), 5, 96, 20));

    ReportForm b;
    b.report->setUnits(QR::Inches);
    QVERIFY(b.load(a.save()));
    QCOMPARE(b.report->units(), QR::Inches);
    QCOMPARE(b.report->page()->topMargin(), 1.0);
    QCOMPARE(b.report->page()->leftMargin(), 0.5);
    // Geometry is stored as whole units at the zoom: the band's 30 mm come back as the
    // whole pixels that stood for them.
    QCOMPARE(b.find<TVARazeraBand>(QStringLiteral("Band"))->designRect().height(),
             double(ReportUnits::toZoomed(band->designRect().height(), 100)));
    // At 96 units to the inch 10 mm is about 37.8, which is stored as 38. The other three numbers
    // are whole already and come back unchanged.
    QCOMPARE(b.find<TVARazeraLabel>(QStringLiteral("Label"))->designRect(), QRectF(38, 5, 96, 20));
}

QTEST_MAIN(tst_ReportRoundTrip)
#include "tst_reportroundtrip.moc"
