/*
 * Fills small reports and reads the result from the text dump of their pages, in most tests by
 * picking the texts at one left edge as a column. What is checked falls into two halves: what
 * prints (suppressed repeats, blank zeros, anchored boxes, expanded templates, pictures from
 * files), and that printing leaves the element as it was designed. Positions in the dump are in
 * points, 0.75 for each design pixel, counted from a page margin of 15 points. The renderer
 * registered at the start serves the anchoring test.
 */
#include "elementsfixture.h"

#include "elements/elementprinting.h"

#include "engine/fill/printcontext.h"
#include "platform/rtf/rtf.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QTemporaryDir>
#include <QTest>
#include <QTextDocument>

#include <sys/stat.h>

// A printable that grows its band by 20 design pixels, so anchoring can be seen exactly.
class GrowingPrintable : public TQRPrintable
{
    Q_OBJECT

public:
    using TQRPrintable::TQRPrintable;
};

// The print-time rules of the design elements, seen in the page model of small fills.
class tst_ElementPrinting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void suppression_data();
    void suppression();
    void groupHeaderRestartsSuppression();
    void blankIfZero();
    void userOnPrintSeesFilteredValueAndIsKept();
    void anchoring_data();
    void anchoring();
    void memoExpandsItsTemplate();
    void richTextExpandsAndGetsItsContentBack();
    void pictureFromFileName_data();
    void pictureFromFileName();
    void shapeFrameOnce();
    void textBeyondItsLimitPrintsWhy();
};

void tst_ElementPrinting::initTestCase()
{
    // Links the test class to its drawing code. In the measuring pass it asks for room 20 pixels
    // below its own box; in the final pass the band already has its height, so it does nothing.
    registerPrintableRenderer(GrowingPrintable::staticMetaObject, [](TQRPrintable *p, PrintContext &ctx) {
        if (!ctx.finalPass)
            ctx.needBottom(p->designRect().bottom() + 20);
    });
}

void tst_ElementPrinting::suppression_data()
{
    QTest::addColumn<bool>("reprintOnNewPage");
    QTest::addColumn<QList<QStringList>>("expected");   // the room column, page by page
    // Three detail bands per page: A1 A1 A1 | B2 B2 C3 | C3 C3 C3. B2 starts page 2 after
    // being measured on page 1 first.
    QTest::newRow("repeated values stay blank across pages")
        << false << QList<QStringList>{{"A1", "", ""}, {"B2", "", "C3"}, {"", "", ""}};
    // Page 2 ends with C3 and page 3 begins with it, so this is where the two rows differ: the
    // repeat at the top of page 3 prints here and stays blank above.
    QTest::newRow("the first repeated value of a page prints again")
        << true << QList<QStringList>{{"A1", "", ""}, {"B2", "", "C3"}, {"C3", "", ""}};
}

void tst_ElementPrinting::suppression()
{
    QFETCH(bool, reprintOnNewPage);
    QFETCH(QList<QStringList>, expected);
    DesignFixture f;
    MemoryDataSet *data = f.bookings();
    f.report->setDataSet(data);
    TVARazeraDBText *room = f.field(f.band(QR::rbDetail, 80), data, QStringLiteral("Room"));
    room->setSuppressRepeatedValues(true);
    room->setReprintOnNewPage(reprintOnNewPage);
    const QString dump = f.fill();
    // 15.00 is the left edge of a field at x 0. A field at x 100, as in later tests, stands at 15
    // + 100 * 0.75 = 90.00.
    QCOMPARE(columnByPage(dump, QStringLiteral("15.00")), expected);
    QCOMPARE(room->lastPrintedValue(), QStringLiteral("C3"));
    // The page is 3 even in the row where that page shows nothing but blanks, so a suppressed
    // value updates the page as well.
    QCOMPARE(room->lastPrintedPage(), 3);

    // Expect: a second run starts afresh (the report's before-print clears the value).
    QCOMPARE(columnByPage(f.fill(), QStringLiteral("15.00")), expected);
}

// Expect: a group header lets the fields with ReprintOnNewGroup on its master's detail
// band print their next value, even when it repeats the last one.
void tst_ElementPrinting::groupHeaderRestartsSuppression()
{
    DesignFixture f;
    // The third record opens group Y but repeats Ann, and that is the record on which the two Name
    // fields must differ.
    auto *data = new MemoryDataSet(&f.form, QStringLiteral("people"),
                                   {column(QStringLiteral("Dept"), Db::ftString, 5), column(QStringLiteral("Name"), Db::ftString, 5)},
                                   {{"X", "Ann"}, {"X", "Ann"}, {"Y", "Ann"}, {"Y", "Bob"}});
    f.report->setDataSet(data);
    auto *group = f.band<TVARazeraGroup>(QR::rbGroupHeader, 16);
    group->setExpression(QStringLiteral("Dept"));
    // Placed at x 200 so that the group's own text stays out of the two columns compared below.
    f.field(group, data, QStringLiteral("Dept"), 200);
    TVARazeraBand *detail = f.band(QR::rbDetail, 16);
    TVARazeraDBText *again = f.field(detail, data, QStringLiteral("Name"), 0);
    again->setSuppressRepeatedValues(true);
    again->setReprintOnNewGroup(true);
    TVARazeraDBText *never = f.field(detail, data, QStringLiteral("Name"), 100);
    never->setSuppressRepeatedValues(true);
    const QString dump = f.fill();
    // The field with ReprintOnNewGroup prints Ann again at the start of group Y; the other one
    // still counts it as a repeat. Both print Bob, which is a new value.
    QCOMPARE(columnByPage(dump, QStringLiteral("15.00")), (QList<QStringList>{{"Ann", "", "Ann", "Bob"}}));
    QCOMPARE(columnByPage(dump, QStringLiteral("90.00")), (QList<QStringList>{{"Ann", "", "", "Bob"}}));
}

// Expect: a zero value prints blank; a text field that reads as no number is left alone.
void tst_ElementPrinting::blankIfZero()
{
    DesignFixture f;
    // The rows cover a number zero with a text that reads as zero ("0.0"), a plain number with a
    // text that is no number, and a null with an empty text.
    auto *data = new MemoryDataSet(&f.form, QStringLiteral("values"),
                                   {column(QStringLiteral("N"), Db::ftInteger), column(QStringLiteral("T"), Db::ftString, 5)},
                                   {{0, "0.0"}, {7, "abc"}, {QVariant(), ""}});
    f.report->setDataSet(data);
    TVARazeraBand *detail = f.band(QR::rbDetail, 16);
    f.field(detail, data, QStringLiteral("N"), 0)->setBlankIfZero(true);
    f.field(detail, data, QStringLiteral("T"), 100)->setBlankIfZero(true);
    const QString dump = f.fill();
    QCOMPARE(columnByPage(dump, QStringLiteral("15.00")), (QList<QStringList>{{"", "7", ""}}));
    QCOMPARE(columnByPage(dump, QStringLiteral("90.00")), (QList<QStringList>{{"", "abc", ""}}));
}

void tst_ElementPrinting::userOnPrintSeesFilteredValueAndIsKept()
{
    DesignFixture f;
    MemoryDataSet *data = f.bookings();
    f.report->setDataSet(data);
    TVARazeraDBText *room = f.field(f.band(QR::rbDetail, 16), data, QStringLiteral("Room"));
    room->setSuppressRepeatedValues(true);
    QStringList seen;
    room->OnPrint.setHandler([&seen](TQRPrintable *, QString &text) {
        seen << text;
        // Leaves blanked values empty, as they would otherwise print as "<>".
        if (!text.isEmpty())
            text = QLatin1Char('<') + text + QLatin1Char('>');
    }, QStringLiteral("RoomPrint"));
    const QString dump = f.fill();
    // The handler is called once for each of the nine records, including those whose text was
    // suppressed, and gets the text after suppression.
    QCOMPARE(seen, (QStringList{"A1", "", "", "B2", "", "C3", "", "", ""}));
    QCOMPARE(columnByPage(dump, QStringLiteral("15.00")).value(0).value(0), QStringLiteral("<A1>"));
    QCOMPARE(room->OnPrint.handlerName(), QStringLiteral("RoomPrint"));
    // The last record repeats C3, so its text was blank and the caption ends up empty.
    QCOMPARE(room->caption(), QString());   // the last printed text
}

void tst_ElementPrinting::anchoring_data()
{
    QTest::addColumn<bool>("fixBottom");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<QString>("expectedBox");   // the label's text box on the page
    // Band at y 20, label at (0, 10) 100 x 16; the band grows by 20 (15 pt).
    QTest::newRow("plain: where it was") << false << false << "(15.00, 22.50, 75.00 x 12.00)";
    // Plain, the label's top is (20 + 10) * 0.75 = 22.50 and its height 16 * 0.75 = 12.00. The
    // band's growth adds 15 points to the top (37.50), to the height (27.00), or to both.
    QTest::newRow("FixBottomPosition: 20 lower") << true << false << "(15.00, 37.50, 75.00 x 12.00)";
    QTest::newRow("StretchHeightWithBand: 20 taller") << false << true << "(15.00, 22.50, 75.00 x 27.00)";
    QTest::newRow("both: lower and taller") << true << true << "(15.00, 37.50, 75.00 x 27.00)";
}

void tst_ElementPrinting::anchoring()
{
    QFETCH(bool, fixBottom);
    QFETCH(bool, stretch);
    QFETCH(QString, expectedBox);
    DesignFixture f;
    TVARazeraBand *title = f.band(QR::rbTitle, 40);
    // Fills the band's full height of 40 and asks for 20 more, so the band grows to 60. It stands
    // at x 200, clear of the label.
    f.place<GrowingPrintable>(title, QRectF(200, 0, 10, 40));
    TVARazeraLabel *label = f.label(title, QStringLiteral("Anchored"), QRectF(0, 10, 100, 16));
    label->setFixBottomPosition(fixBottom);
    label->setStretchHeightWithBand(stretch);
    const QString dump = f.fill();
    QVERIFY2(dump.contains(QStringLiteral("text %1 \"Anchored\"").arg(expectedBox)), qPrintable(dump));
    // Moving and stretching apply to the printout; the design rectangle must be back afterwards,
    // or a second run would shift the label again.
    QCOMPARE(label->designRect(), QRectF(0, 10, 100, 16));
}

// Expect: the memo prints its expanded lines, its Lines are untouched afterwards, and
// OnPrint sees the expanded text.
void tst_ElementPrinting::memoExpandsItsTemplate()
{
    DesignFixture f;
    TVARazeraBand *title = f.band(QR::rbTitle, 100);
    auto *memo = f.place<TVARazeraMemo>(title, QRectF(0, 0, 300, 90));
    memo->setAutoSize(false);
    // One line for each rule: an expression between double percent signs is evaluated, a line with
    // nothing but %DEL disappears, %DEL inside a line removes just itself, and lower case %del is
    // ordinary text. Four lines become three.
    const QStringList lines{"Total: %%20+22%% hours", "%DEL", "Note %DELkept", "%del stays"};
    memo->lines()->setLines(lines);
    QString seen;
    memo->OnPrint.setHandler([&seen](TQRPrintable *, QString &text) { seen = text; });
    const QString dump = f.fill();
    const QString expected = QStringLiteral("Total: 42 hours\nNote kept\n%del stays");
    QCOMPARE(seen, expected);
    // The dump writes a line break as a backslash and an n, hence the doubled backslashes.
    QVERIFY2(dump.contains(QStringLiteral("\"Total: 42 hours\\nNote kept\\n%del stays\"")), qPrintable(dump));
    QCOMPARE(memo->lines()->lines(), lines);
}

void tst_ElementPrinting::richTextExpandsAndGetsItsContentBack()
{
    DesignFixture f;
    TVARazeraBand *title = f.band(QR::rbTitle, 100);
    auto *rich = f.place<TVARazeraRichtext>(title, QRectF(0, 0, 300, 90));
    // The same marks inside formatted text: the expression sits in bold type, %DEL with blanks
    // around it still removes its paragraph, and an opening %% without a partner is dropped while
    // the text after it stays unevaluated.
    rich->document()->setHtml(QStringLiteral("<p>Sum <b>%%2*21%%</b></p><p> %DEL </p><p>a%DELb %del</p><p>lone %%'x'</p>"));
    // Taken from the document and not from the string above, because Qt writes HTML back in its
    // own form.
    const QString before = rich->document()->toHtml();
    const QString dump = f.fill();
    QVERIFY2(dump.contains(QStringLiteral("richtext")), qPrintable(dump));
    QVERIFY2(dump.contains(QStringLiteral("\"Sum 42\\nab %del\\nlone 'x'\"")), qPrintable(dump));
    QCOMPARE(rich->document()->toHtml(), before);
}

void tst_ElementPrinting::pictureFromFileName_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<bool>("stretch");
    QTest::addColumn<QString>("expected");   // a fragment of the dump
    QTest::newRow("no extension: .BMP appended") << "logo" << true << "image (15.00, 15.00, 45.00 x 30.00) 4x2 px";
    // Without Stretch the 4 x 2 pixels print at their own size, 3.00 x 1.50 points; with it the
    // picture fills the element's 60 x 40 pixels, 45.00 x 30.00 points.
    QTest::newRow("own size without Stretch") << "logo.BMP" << false << "image (15.00, 15.00, 3.00 x 1.50) 4x2 px";
    QTest::newRow("missing file with Stretch: the element's colour")
        << "nothing" << true << "rectangle (15.00, 15.00, 45.00 x 30.00) pen none brush #ff0000";
    QTest::newRow("FIFO in the file's place: never waited on")
        << "pipe.BMP" << true << "rectangle (15.00, 15.00, 45.00 x 30.00) pen none brush #ff0000";
    QTest::newRow("endless device: never read") << "/dev/zero" << true
                                                << "rectangle (15.00, 15.00, 45.00 x 30.00) pen none brush #ff0000";
}

void tst_ElementPrinting::pictureFromFileName()
{
    QFETCH(QString, stored);
    QFETCH(bool, stretch);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    QImage picture(4, 2, QImage::Format_RGB32);
    picture.fill(Qt::blue);
    QVERIFY(picture.save(dir.filePath(QStringLiteral("logo.BMP")), "BMP"));
    // Opening a FIFO for reading normally blocks until someone writes to it, so an element that
    // tried would hang the test.
    QVERIFY(::mkfifo(QFile::encodeName(dir.filePath(QStringLiteral("pipe.BMP"))).constData(), 0600) == 0);
    const QString previous = QDir::currentPath();
    // The stored names are relative, so they are looked up in the current directory, which has to
    // be the temporary one during the fill.
    QDir::setCurrent(dir.path());

    DesignFixture f;
    auto *data = new MemoryDataSet(&f.form, QStringLiteral("pictures"), {column(QStringLiteral("File"), Db::ftString, 40)},
                                   {{stored}});
    f.report->setDataSet(data);
    auto *image = f.place<TVARazeraDBImage>(f.band(QR::rbDetail, 60), QRectF(0, 0, 60, 40));
    image->setDataSet(data);
    image->setDataField(QStringLiteral("File"));
    image->setStretch(stretch);
    // Red is the mark of the fallback: when no picture can be loaded, the dump shows a rectangle
    // filled with #ff0000.
    image->setColor(Colors::clRed);
    const QString dump = f.fill();
    // Restored before the check, because a failing QVERIFY2 returns at once and would leave the
    // later tests in a directory that has been removed.
    QDir::setCurrent(previous);
    QVERIFY2(dump.contains(expected), qPrintable(dump));
}

// Expect: a label's text longer than a text may be prints why instead of itself.
void tst_ElementPrinting::textBeyondItsLimitPrintsWhy()
{
    DesignFixture f;
    auto *label = f.place<TVARazeraLabel>(f.band(QR::rbTitle, 40), QRectF(0, 0, 300, 20));
    // One character more than the limit, so this is the shortest text that must be refused.
    label->setCaption(QString(Rtf::kMaxCharacters + 1, u'x'));
    const QString dump = f.fill();
    QVERIFY2(dump.contains(QStringLiteral("Text not printed: the text has more than 1000000 characters.")), qPrintable(dump.left(500)));
    // A run of 1000 letters would also reveal a text that was cut short and printed in part.
    QVERIFY(!dump.contains(QString(1000, u'x')));
}

// Expect: a framed shape carries its frame once.
void tst_ElementPrinting::shapeFrameOnce()
{
    DesignFixture f;
    auto *shape = f.place<TVARazeraShape>(f.band(QR::rbTitle, 60), QRectF(0, 0, 50, 50));
    shape->frame()->setDrawTop(true);
    const QString dump = f.fill();
    // Counts the entries, since a plain search would also pass if the frame were drawn twice. The
    // 50 pixel box gives 37.50 points.
    QCOMPARE(dump.count(QStringLiteral("frame (15.00, 15.00, 37.50 x 37.50) top")), 1);
}

QTEST_MAIN(tst_ElementPrinting)
#include "tst_elementprinting.moc"
