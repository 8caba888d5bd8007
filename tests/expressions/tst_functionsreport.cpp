/*
 * Evaluates expressions against small reports built on the stack and checks both the returned text
 * and the state of the objects behind it. The functions take no report as an argument: they look
 * for it, and for elements by name, among the forms that are open at the moment. The lifetime and
 * the order of the local windows therefore decide what a call finds, and a test opens its window
 * before it calls calc. Lookup tests come first, then counters, groups and captions, then
 * property, font and colour access, and finally a whole print run in which the functions work
 * together.
 */
#include "functionsfixture.h"

#include "core/font.h"
#include "engine/page/pagemodel.h"
#include "engine/reportpage.h"
#include "expressions/variablestore.h"

#include <QTest>

#include <memory>

using namespace FunctionTesting;

// A printable with a floating-point property, which the shipped elements do not publish.
class GaugeElement : public TQRPrintable
{
    Q_OBJECT
    Q_PROPERTY(double Level READ level WRITE setLevel)

public:
    using TQRPrintable::TQRPrintable;
    double level() const { return m_level; }
    // Reached by name through the Level property, which is how SETFLOATPROP gets at it without
    // knowing this class.
    void setLevel(double v) { m_level = v; }

private:
    // Starts at a value other than 0, so a refused write can be told from one that stored an empty
    // number.
    double m_level = 1.0;
};

// The functions that reach the running report and its elements through the open forms:
// the page state, counters and aggregates, group decisions, captions, properties with
// their protection rules, fonts and colours.
class tst_FunctionsReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { setUp(); }
    void pageStateNeedsTheReport();
    void pageStateOfTheRunningReport();
    void typedLookupPassesOverOtherClasses();
    void counterPerOccurrence();
    void resetExprRestartsAggregates();
    void groupPrintedFollowsTheDecision();
    void getCaptionLastWindowFirst();
    void elementLookupNeedsADesignReport();
    void propertyFunctions_data();
    void propertyFunctions();
    void protectionRules();
    void floatProperties();
    void fontsAndColours();
    void rgbColor_data();
    void rgbColor();
    void functionsInAPrintRun();
};

// No report window is open here, and windows made by the other tests are local to them, so the
// lookup comes back empty. The functions then give an error instead of a made-up page or position.
void tst_FunctionsReport::pageStateNeedsTheReport()
{
    QCOMPARE(calc("PAGENUMBER"), QStringLiteral("error"));
    QCOMPARE(calc("VERTPRINTPOS"), QStringLiteral("error"));
    QCOMPARE(calc("NEWPAGE"), QStringLiteral("error"));
}

void tst_FunctionsReport::pageStateOfTheRunningReport()
{
    // Opening the window is all it takes: the expressions below find its report without being told
    // of it.
    ReportWindow w;
    w.report->setPageNumber(3);
    w.report->setCurrentY(96);   // one inch: 254 tenths of a millimetre
    QCOMPARE(calc("PAGENUMBER"), QStringLiteral("integer:3"));
    // Compared twice: first the function with the report's own method, then the method with the
    // number. At 96 pixels to the inch, 96 is 25.4 mm, which is 254 tenths.
    QCOMPARE(calc("VERTPRINTPOS"), QStringLiteral("integer:%1").arg(w.report->verticalPrintPosition()));
    QCOMPARE(w.report->verticalPrintPosition(), 254);
    // Shows that no request is pending beforehand, so the one found after NEWPAGE comes from the
    // expression. NEWPAGE itself only leaves the request with the report and answers an empty
    // text.
    QVERIFY(!w.report->takeNewPageRequest());
    QCOMPARE(calc("NEWPAGE"), QStringLiteral("text:"));
    QVERIFY(w.report->takeNewPageRequest());
    QCOMPARE(calc("PAGENUMBER(1)"), QStringLiteral("error"));
}

// Expect: a component named QuickReport of another class is passed over; a data module's
// report is found when no window has one.
void tst_FunctionsReport::typedLookupPassesOverOtherClasses()
{
    // The label bears the very name the lookup wants but is no report. Going by the name alone
    // would take it for one; the class has to match too.
    Form impostor;
    auto *label = new TVARazeraLabel(&impostor);
    label->setName(QStringLiteral("QuickReport"));
    QCOMPARE(calc("PAGENUMBER"), QStringLiteral("error"));
    {
        Form dataModule(nullptr, Form::Kind::DataModule);
        auto *report = new TDesignQuickReport(&dataModule);
        report->setName(QStringLiteral("QuickReport"));
        report->setPageNumber(7);
        // With the impostor still open, the data module's report answers with page 7. Once a
        // window with a report of its own is there, that report's page 2 is given.
        QCOMPARE(calc("PAGENUMBER"), QStringLiteral("integer:7"));
        ReportWindow w;
        w.report->setPageNumber(2);
        QCOMPARE(calc("PAGENUMBER"), QStringLiteral("integer:2"));
    }
}

// Expect: each occurrence counts for itself; the expression's reset starts it again.
void tst_FunctionsReport::counterPerOccurrence()
{
    // One prepared expression is evaluated several times, because the counts live in it and not in
    // the process.
    TQREvaluator evaluator;
    QVERIFY(evaluator.prepare("COUNTER * 100 + COUNTER"));
    // Both occurrences stand at 1 in the first pass: 1 * 100 + 1 = 101. A count shared between
    // them would give 102.
    QCOMPARE(outcome(evaluator.value()), QStringLiteral("integer:101"));
    QCOMPARE(outcome(evaluator.value()), QStringLiteral("integer:202"));
    QCOMPARE(outcome(evaluator.value()), QStringLiteral("integer:303"));
    evaluator.reset();
    QCOMPARE(outcome(evaluator.value()), QStringLiteral("integer:101"));
    // calc starts from a new expression, so COUNTER is back at 1; its arguments are ignored.
    QCOMPARE(calc("COUNTER('ignored', 2)"), QStringLiteral("integer:1"));
}

void tst_FunctionsReport::resetExprRestartsAggregates()
{
    ReportWindow w;
    // Three calls, as three records would cause, bring the total to 3, so a reset can be told from
    // a value that was never built up.
    for (int i = 0; i < 3; ++i)
        w.total->aggregate();
    QCOMPARE(w.total->value(), TQREvResult::integer(3));
    // An unknown name, or an element that is no expression such as the label, is passed over with
    // the usual empty text, and the total stays at 3.
    QCOMPARE(calc("RESETEXPR('Nobody')"), QStringLiteral("text:"));
    QCOMPARE(calc("RESETEXPR('Label1')"), QStringLiteral("text:"));
    QCOMPARE(w.total->value(), TQREvResult::integer(3));
    // The name is found in lower case too, and this time the value does go back to 0.
    QCOMPARE(calc("RESETEXPR('total')"), QStringLiteral("text:"));
    QCOMPARE(w.total->value(), TQREvResult::integer(0));
    // Wrong arguments also end in the empty text, so RESETEXPR can stand in a printed expression
    // without showing an error.
    QCOMPARE(calc("RESETEXPR(1, 2)"), QStringLiteral("text:"));
    QCOMPARE(calc("RESETEXPR"), QStringLiteral("text:"));
}

void tst_FunctionsReport::groupPrintedFollowsTheDecision()
{
    ReportWindow w;
    // Before any decision has been made the answer is False, not an error, because the group
    // itself is found.
    QCOMPARE(calc("GROUPPRINTED('Group1')"), QStringLiteral("boolean:False"));
    QVERIFY(w.group->decideToPrint());
    QCOMPARE(calc("GROUPPRINTED('Group1')"), QStringLiteral("boolean:True"));
    // The handler turns the print flag off, so decideToPrint now refuses. The function follows the
    // latest decision and goes back to False, although the group had been accepted before.
    w.group->BeforePrint.setHandler([](TQRCustomBand *, bool &print) { print = false; });
    QVERIFY(!w.group->decideToPrint());
    QCOMPARE(calc("GROUPPRINTED('Group1')"), QStringLiteral("boolean:False"));
    // Detail exists but is not a group band, which counts as an error just like a name that is not
    // found.
    QCOMPARE(calc("GROUPPRINTED('Detail')"), QStringLiteral("error"));
    QCOMPARE(calc("GROUPPRINTED('Nobody')"), QStringLiteral("error"));
    QCOMPARE(calc("GROUPPRINTED(1)"), QStringLiteral("error"));
}

// Expect: the window opened last answers first; a component without a caption is passed.
void tst_FunctionsReport::getCaptionLastWindowFirst()
{
    ReportWindow first;
    QCOMPARE(calc("GETCAPTION('Label1')"), QStringLiteral("text:Hello"));
    first.total->setCaption(QStringLiteral("42"));
    QCOMPARE(calc("GETCAPTION('Total')"), QStringLiteral("text:42"));
    // Both windows now hold a Label1, and the newer window's caption is the one returned.
    ReportWindow second;
    second.label->setCaption(QStringLiteral("Later"));
    QCOMPARE(calc("GETCAPTION('Label1')"), QStringLiteral("text:Later"));
    // A data set is a component with a name but no caption. The window is its owner, so it is not
    // deleted here.
    new MemoryDataSet(&second.window, QStringLiteral("Data"), {}, {});
    QCOMPARE(calc("GETCAPTION('Data')"), QStringLiteral("error"));
    QCOMPARE(calc("GETCAPTION('Nobody')"), QStringLiteral("error"));
}

// Expect: only forms that own a design-time report take part; GET and font functions
// search windows only, SET functions data modules too.
void tst_FunctionsReport::elementLookupNeedsADesignReport()
{
    // This window has no design-time report, so its label stays unknown although the name is
    // right.
    Form plain;
    auto *loose = new TVARazeraLabel(&plain);
    loose->setName(QStringLiteral("Loose"));
    QCOMPARE(calc("ELEMENTEXISTS('Loose')"), QStringLiteral("boolean:False"));

    Form dataModule(nullptr, Form::Kind::DataModule);
    // The report is given no name: its presence is enough to let the data module take part. The
    // SETINTPROP call below succeeds only because of it.
    new TDesignQuickReport(&dataModule);
    auto *inModule = new TVARazeraLabel(&dataModule);
    inModule->setName(QStringLiteral("InModule"));
    QCOMPARE(calc("ELEMENTEXISTS('InModule')"), QStringLiteral("boolean:False"));
    QCOMPARE(calc("GETINTPROP('InModule', 'Width')"), QStringLiteral("error"));
    // A font function that finds no element answers False, while GETINTPROP in the same position
    // gives an error.
    QCOMPARE(calc("SETFONTSIZE('InModule', 20)"), QStringLiteral("boolean:False"));
    // The same element is out of reach for the reading functions above and within reach for this
    // one, so the two kinds of function search different sets of forms.
    QCOMPARE(calc("SETINTPROP('InModule', 'Width', 50)"), QStringLiteral("integer:50"));
    QCOMPARE(inModule->width(), 50);

    ReportWindow w;
    QCOMPARE(calc("ELEMENTEXISTS('label1')"), QStringLiteral("boolean:True"));
    // The report counts as an element too, beside its bands and labels. Names are matched without
    // regard to case, as label1 shows.
    QCOMPARE(calc("ELEMENTEXISTS('QuickReport')"), QStringLiteral("boolean:True"));
    QCOMPARE(calc("ELEMENTEXISTS('Detail')"), QStringLiteral("boolean:True"));
    QCOMPARE(calc("ELEMENTEXISTS('Nobody')"), QStringLiteral("boolean:False"));
    QCOMPARE(calc("ELEMENTEXISTS(5)"), QStringLiteral("error"));
}

void tst_FunctionsReport::propertyFunctions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<QString>("check");           // evaluated afterwards; empty for none
    QTest::addColumn<QString>("checkExpected");
    QTest::newRow("property exists") << "PROPEXISTS('Label1', 'caption')" << "boolean:True" << "" << "";
    QTest::newRow("property missing") << "PROPEXISTS('Label1', 'Nope')" << "boolean:False" << "" << "";
    QTest::newRow("element missing") << "PROPEXISTS('Nobody', 'Caption')" << "boolean:False" << "" << "";
    QTest::newRow("get bool") << "GETBOOLPROP('Label1', 'AutoSize')" << "boolean:True" << "" << "";
    QTest::newRow("get int") << "GETINTPROP('Label1', 'Color')" << "integer:16777215" << "" << "";
    QTest::newRow("get string") << "GETSTRPROP('Label1', 'Caption')" << "text:Hello" << "" << "";
    // A missing property reads as 0, whereas a missing element is an error; a caller can tell the
    // two apart only with PROPEXISTS.
    QTest::newRow("get missing property") << "GETINTPROP('Label1', 'Nope')" << "integer:0" << "" << "";
    QTest::newRow("get missing element") << "GETSTRPROP('Nobody', 'Caption')" << "error" << "" << "";
    QTest::newRow("get float missing element") << "GETFLOATPROP('Nobody', 'Level')" << "error" << "" << "";
    QTest::newRow("set bool") << "SETBOOLPROP('Label1', 'AutoSize', FALSE)" << "boolean:False"
                              << "GETBOOLPROP('Label1', 'AutoSize')" << "boolean:False";
    QTest::newRow("set int") << "SETINTPROP('Label1', 'Width', 77)" << "integer:77"
                             << "GETINTPROP('Label1', 'Width')" << "integer:77";
    QTest::newRow("set string") << "SETSTRPROP('Label1', 'Caption', 'New')" << "text:New"
                                << "GETCAPTION('Label1')" << "text:New";
    // The value comes back as if it had been stored, so the result alone proves nothing; the check
    // shows that the caption is still Hello.
    QTest::newRow("set missing property") << "SETSTRPROP('Label1', 'Nope', 'x')" << "text:x"
                                          << "GETCAPTION('Label1')" << "text:Hello";
    QTest::newRow("set missing element") << "SETINTPROP('Nobody', 'Width', 1)" << "error" << "" << "";
    QTest::newRow("set int wrong kind") << "SETINTPROP('Label1', 'Width', '1')" << "error"
                                        << "GETINTPROP('Label1', 'Width') = 77" << "boolean:False";
    // The number 1 is not taken for TRUE. The property keeps its value, which the check confirms.
    QTest::newRow("set bool wrong kind") << "SETBOOLPROP('Label1', 'AutoSize', 1)" << "error"
                                         << "GETBOOLPROP('Label1', 'AutoSize')" << "boolean:True";
}

void tst_FunctionsReport::propertyFunctions()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    QFETCH(QString, check);
    QFETCH(QString, checkExpected);
    // Each row gets a new window, so a value set by one row is gone before the next. It has to
    // exist before calc runs, and it stays open for the check.
    ReportWindow w;
    QCOMPARE(calc(expression), expected);
    if (!check.isEmpty())
        QCOMPARE(calc(check), checkExpected);
}

// Expect: the protection flags cannot be set; BlockEdit refuses every SET, BlockChange
// the data field, and nothing changes when refused.
void tst_FunctionsReport::protectionRules()
{
    ReportWindow w;
    // The flags are spelt in different cases because the ban must hold however the name is
    // written; property names are matched without regard to case.
    for (const char *flag : {"BlockMove", "blockedit", "BLOCKCHANGE", "BlockDelete"})
        QCOMPARE(calc(QStringLiteral("SETBOOLPROP('Label1', '%1', TRUE)").arg(QLatin1String(flag))),
                 QStringLiteral("error"));
    QVERIFY(!w.label->blockMove());
    // BlockResize is not among the banned flags and can be set from an expression, unlike the four
    // above.
    QCOMPARE(calc("SETBOOLPROP('Label1', 'BlockResize', TRUE)"), QStringLiteral("boolean:True"));
    QVERIFY(w.label->blockResize());

    // Set directly, because the expression functions refuse to set this flag.
    w.label->setBlockEdit(true);
    const int width = w.label->width();
    QCOMPARE(calc("SETINTPROP('Label1', 'Width', 5)"), QStringLiteral("error"));
    QCOMPARE(w.label->width(), width);
    QCOMPARE(calc("SETBOOLPROP('Label1', 'AutoSize', FALSE)"), QStringLiteral("error"));
    QCOMPARE(calc("SETSTRPROP('Label1', 'Caption', 'x')"), QStringLiteral("error"));
    // Only writing is blocked; the width can still be read and is the one saved before the refused
    // call.
    QCOMPARE(calc("GETINTPROP('Label1', 'Width')"), QStringLiteral("integer:%1").arg(width));

    auto *field = new TVARazeraDBText(&w.window);
    field->setName(QStringLiteral("Field1"));
    field->setDataField(QStringLiteral("Room"));
    field->setBlockChange(true);
    // The lower-case spelling must be caught as well, or the lock on the data field could be
    // passed by.
    QCOMPARE(calc("SETSTRPROP('Field1', 'datafield', 'Hours')"), QStringLiteral("error"));
    QCOMPARE(field->dataField(), QStringLiteral("Room"));
    // BlockChange covers the data field alone, so the caption of the same element can still be
    // set.
    QCOMPARE(calc("SETSTRPROP('Field1', 'Caption', 'x')"), QStringLiteral("text:x"));
    field->setBlockChange(false);
    QCOMPARE(calc("SETSTRPROP('Field1', 'DataField', 'Hours')"), QStringLiteral("text:Hours"));
    QCOMPARE(field->dataField(), QStringLiteral("Hours"));
}

// Expect: SETFLOATPROP takes a floating value only, not an integer.
void tst_FunctionsReport::floatProperties()
{
    ReportWindow w;
    auto *gauge = new GaugeElement(&w.window);
    gauge->setName(QStringLiteral("Gauge"));
    // 10 is an integer and is refused although it would convert, and the level stays at its
    // starting 1.0.
    QCOMPARE(calc("SETFLOATPROP('Gauge', 'Level', 10)"), QStringLiteral("error"));
    QCOMPARE(gauge->level(), 1.0);
    QCOMPARE(calc("SETFLOATPROP('Gauge', 'Level', 10.5)"), QStringLiteral("float:10.5"));
    // 10.5 has an exact binary form, so comparing it for equality is sound.
    QCOMPARE(gauge->level(), 10.5);
    QCOMPARE(calc("GETFLOATPROP('Gauge', 'Level')"), QStringLiteral("float:10.5"));
}

void tst_FunctionsReport::fontsAndColours()
{
    ReportWindow w;
    QCOMPARE(calc("SETCOLOR('Label1', RED)"), QStringLiteral("boolean:True"));
    QCOMPARE(w.label->color(), 255);
    QCOMPARE(calc("SETCOLOR('Detail', SILVER)"), QStringLiteral("boolean:True"));
    QCOMPARE(w.detail->color(), 12632256);
    new MemoryDataSet(&w.window, QStringLiteral("Data"), {}, {});
    // For SETCOLOR, both an element without a colour and a missing element are errors. The font
    // functions answer False instead when there is no fitting element.
    QCOMPARE(calc("SETCOLOR('Data', RED)"), QStringLiteral("error"));
    QCOMPARE(calc("SETCOLOR('Nobody', RED)"), QStringLiteral("error"));
    QCOMPARE(calc("SETCOLOR('Label1', 2.5)"), QStringLiteral("error"));

    QCOMPARE(calc("SETFONTCOLOR('Label1', BLUE)"), QStringLiteral("boolean:True"));
    // Blue sits in the third byte: 255 * 65536 = 16711680.
    QCOMPARE(w.label->font()->color(), 16711680);
    QCOMPARE(calc("SETFONTSIZE('Label1', 14)"), QStringLiteral("boolean:True"));
    QCOMPARE(w.label->font()->size(), 14);
    QCOMPARE(calc("SETFONT('Label1', 'Courier New')"), QStringLiteral("boolean:True"));
    QCOMPARE(w.label->font()->name(), QStringLiteral("Courier New"));
    // Italic is set beforehand to show that SETFONTSTYLE replaces the whole style: the FALSE in
    // second place has to clear it, not just leave it alone.
    w.label->font()->setStyle(Vcl::fsItalic);
    QCOMPARE(calc("SETFONTSTYLE('Label1', TRUE, FALSE, TRUE, FALSE)"), QStringLiteral("boolean:True"));
    QCOMPARE(w.label->font()->style(), Vcl::TFontStyles(Vcl::fsBold | Vcl::fsUnderline));
    QCOMPARE(calc("SETFONTSIZE('Nobody', 14)"), QStringLiteral("boolean:False"));
    // The detail band took a colour above but is not accepted for font changes, which gives False
    // and not an error.
    QCOMPARE(calc("SETFONTCOLOR('Detail', RED)"), QStringLiteral("boolean:False"));
    // A wrong kind or count of arguments is an error, to be told from the False for an element
    // that was not found.
    QCOMPARE(calc("SETFONTSIZE('Label1', '14')"), QStringLiteral("error"));
    QCOMPARE(calc("SETFONTSTYLE('Label1', TRUE, FALSE, TRUE)"), QStringLiteral("error"));
}

void tst_FunctionsReport::rgbColor_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("expected");
    QTest::newRow("red") << "RGBCOLOR(255, 0, 0) = RED" << "boolean:True";
    // Red is the lowest byte: 1 + 2 * 256 + 3 * 65536 = 197121. Swapped red and blue would give a
    // different number, which the white row could not show.
    QTest::newRow("mixed") << "RGBCOLOR(1, 2, 3)" << "integer:197121";
    QTest::newRow("white") << "RGBCOLOR(255, 255, 255)" << "integer:16777215";
    // A value outside 0 to 255 is refused. Simply added up, 256 for red would spill over and look
    // like a green of 1.
    QTest::newRow("above 255") << "RGBCOLOR(256, 0, 0)" << "error";
    QTest::newRow("below 0") << "RGBCOLOR(-1, 0, 0)" << "error";
    QTest::newRow("blue above") << "RGBCOLOR(0, 0, 300)" << "error";
    // 1.0 is whole but of the floating kind, and the kind decides.
    QTest::newRow("floating") << "RGBCOLOR(1.0, 0, 0)" << "error";
    QTest::newRow("two") << "RGBCOLOR(1, 0)" << "error";
}

void tst_FunctionsReport::rgbColor()
{
    QFETCH(QString, expression);
    QFETCH(QString, expected);
    QCOMPARE(calc(expression), expected);
}

// Expect: inside a print run the functions see the running report (its page number), each
// record counts once, and a running total kept in a variable outlives the run.
void tst_FunctionsReport::functionsInAPrintRun()
{
    // The store belongs to the process. An Ages left from earlier would be added to and spoil the
    // sums.
    VariableStore::instance().clearForTests();
    ReportWindow w;
    // The group band is taken out before printing. The pointer in w is stale from here on and must
    // not be used again.
    delete w.group;
    w.report->setUnits(QR::Pixels);
    TQRPage *page = w.report->page();
    page->setPaperSize(QR::Custom);
    // 400 by 300 pixels less 20 on each side leaves 360 by 260. Three detail bands of 20 need 60,
    // so all records fit on the first page and the page number stays 1.
    page->setWidth(400);
    page->setLength(300);
    page->setDesignMargins(20, 20, 20, 20);
    auto *people = new MemoryDataSet(&w.window, QStringLiteral("People"),
                                     {column(QStringLiteral("Name"), Db::ftString, 10),
                                      column(QStringLiteral("Age"), Db::ftInteger)},
                                     {{QStringLiteral("Ann"), 41}, {QStringLiteral("Bob"), 35}, {QStringLiteral("Cy"), 20}});
    w.report->setDataSet(people);
    w.detail->setDesignRect(QRectF(0, 0, 360, 20));
    w.total->setAutoSize(false);
    w.total->setDesignRect(QRectF(120, 2, 200, 16));
    // The variable is named in three spellings, which all mean the same one. The first record
    // finds no variable and starts from 0: 0 + 41 = 41, then 41 + 35 = 76, then 76 + 20 = 96.
    // SETVAR returns what it stores, so STR can print it. Since the expression changes the
    // variable, a second evaluation for the first record would show as 1/2/82.
    w.total->setExpression(QStringLiteral(
        "STR(PAGENUMBER) + '/' + STR(COUNTER) + '/' + "
        "STR(SETVAR('Ages', IF(VAREXISTS('ages'), GETVAR('AGES'), 0) + People.Age))"));

    PageModel pages;
    // A fixed date and time are passed in, so the run does not depend on the clock.
    QVERIFY(w.report->printToPages(pages, nullptr, QDateTime(QDate(2026, 3, 14), QTime(9, 30))));
    const QString dump = pages.dumpAsText();
    // The quotation marks are part of the search, so the whole printed text has to match and not
    // just a piece of a longer one.
    for (const char *printed : {"\"1/1/41\"", "\"1/2/76\"", "\"1/3/96\""})
        QVERIFY2(dump.contains(QLatin1String(printed)), qPrintable(dump));
    // Evaluated apart from the report, after the run has ended: the value lies in the store and
    // not in the printed expression.
    QCOMPARE(calc("GETVAR('Ages')"), QStringLiteral("integer:96"));
}

// Runs with a GUI application object, as fonts, elements and a print run are used here.
QTEST_MAIN(tst_FunctionsReport)
#include "tst_functionsreport.moc"
