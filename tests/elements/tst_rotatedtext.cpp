/*
 * The checks go from the inside out: first the Degree setter, then the layout arithmetic on plain
 * numbers, then whole fills and the designer's drawing. Degrees are tenths of a degree, so 900 is
 * a quarter turn. The layout function needs no form or font, which allows exact positions in its
 * table. The fills depend on font metrics and are therefore checked only at the coordinate that
 * the box alone determines.
 */
#include "elementsfixture.h"

#include "elements/rotatedtext.h"

#include "engine/fill/designdrawing.h"

#include <QTest>

// Rotated labels and calculated values: the Degree setter, the layout arithmetic and the
// rotated text in the page model.
class tst_RotatedText : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void degreeSetter_data();
    void degreeSetter();
    void sameDegreeChangesNothing();
    void layout_data();
    void layout();
    void rotatedLabelInPageModel_data();
    void rotatedLabelInPageModel();
    void rotatedExpressionShowsItsValueOrItsText();
    void designerDrawsRotatedWithoutChangingTheModel();
};

// Values above 3600 are lowered by 3600 until they no longer exceed it: 7300 becomes 3700 and then
// 100. 3600 itself is not above the limit and stays, and as it is not 0 it switches AutoSize off
// like any other angle.
void tst_RotatedText::degreeSetter_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("expected");
    QTest::addColumn<bool>("autoSizeAfter");
    QTest::newRow("3700 comes down to 100") << 3700 << 100 << false;
    QTest::newRow("3600 stays") << 3600 << 3600 << false;
    QTest::newRow("7300 comes down twice") << 7300 << 100 << false;
    QTest::newRow("900 as it is") << 900 << 900 << false;
    QTest::newRow("0 leaves AutoSize on") << 0 << 0 << true;
}

void tst_RotatedText::degreeSetter()
{
    QFETCH(int, value);
    QFETCH(int, expected);
    QFETCH(bool, autoSizeAfter);
    TVARazeraLabel label;
    TVARazeraExpr expr;
    label.setDegree(5);   // a value of its own first, so that 0 is a change too
    expr.setDegree(5);
    // AutoSize is switched on after the first degree is set, because that call has just turned it
    // off.
    label.setAutoSize(true);
    expr.setAutoSize(true);
    label.setDegree(value);
    expr.setDegree(value);
    QCOMPARE(label.degree(), expected);
    QCOMPARE(expr.degree(), expected);
    QCOMPARE(label.autoSize(), autoSizeAfter);
    QCOMPARE(expr.autoSize(), autoSizeAfter);
}

// Expect: setting the current value again leaves AutoSize as the user set it.
void tst_RotatedText::sameDegreeChangesNothing()
{
    TVARazeraLabel label;
    label.setDegree(900);
    label.setAutoSize(true);
    // Only a real change of the angle may switch AutoSize off. Otherwise setting the same value
    // again would undo the user's choice.
    label.setDegree(900);
    QVERIFY(label.autoSize());
}

// The origin is the point where the text starts, with y counted downwards. At 900 the 50 x 16 cell
// becomes 16 x 50 and starts at its lower left corner, (0, 50). A box 80 high leaves 30 free, and
// half of that gives (0, 65). At 1800 the start is (50, 16): a 100 x 40 box adds half of the free
// 50 across and all of the free 24 down, which gives (75, 40).
void tst_RotatedText::layout_data()
{
    QTest::addColumn<int>("degree");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<bool>("printMode");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QSize>("box");
    QTest::addColumn<bool>("autoSize");
    QTest::addColumn<QPoint>("origin");
    QTest::addColumn<QSize>("size");
    // The text cell is 50 x 16 pixels throughout.
    QTest::newRow("900 centred: no horizontal move, centred vertically")
        << 900 << int(Vcl::taCenter) << true << 100 << QSize(40, 80) << false << QPoint(0, 65) << QSize(16, 50);
    QTest::newRow("1800 centred: down by the whole free height")
        << 1800 << int(Vcl::taCenter) << true << 100 << QSize(100, 40) << false << QPoint(75, 40) << QSize(50, 16);
    QTest::newRow("2700 centred: right by the whole free width")
        << 2700 << int(Vcl::taCenter) << true << 100 << QSize(40, 80) << false << QPoint(40, 15) << QSize(16, 50);
    // At 450 both sides measure (50 + 16) x 0.7071 = 46.67, cut to 46. The start is at y 35, and
    // the free 60 - 46 = 14 moves it down to 49.
    QTest::newRow("450 left-justified sits at the bottom")
        << 450 << int(Vcl::taLeftJustify) << true << 100 << QSize(100, 60) << false << QPoint(0, 49) << QSize(46, 46);
    QTest::newRow("450 right-justified sits at the right")
        << 450 << int(Vcl::taRightJustify) << true << 100 << QSize(100, 60) << false << QPoint(54, 35) << QSize(46, 46);
    QTest::newRow("1800 left-justified: bottom and right")
        << 1800 << int(Vcl::taLeftJustify) << true << 100 << QSize(100, 40) << false << QPoint(100, 40) << QSize(50, 16);
    QTest::newRow("AutoSize keeps the corner")
        << 900 << int(Vcl::taCenter) << true << 100 << QSize(40, 80) << true << QPoint(0, 50) << QSize(16, 50);
    // At zoom 200 the cell is 100 x 32 and turns into 32 x 100. The box is taken as given, already
    // in screen pixels: 160 - 100 leaves 60, and half of it takes y from 100 to 130.
    QTest::newRow("screen mode scales the text by the zoom")
        << 900 << int(Vcl::taCenter) << false << 200 << QSize(32, 160) << false << QPoint(0, 130) << QSize(32, 100);
    // The free width is 29 - 50 = -21. Division towards zero gives -10 and an x of 40, where
    // rounding down would give 39.
    QTest::newRow("a box too small moves the text out (div truncates)")
        << 1800 << int(Vcl::taCenter) << true << 100 << QSize(29, 10) << false << QPoint(40, 10) << QSize(50, 16);
}

void tst_RotatedText::layout()
{
    QFETCH(int, degree);
    QFETCH(int, alignment);
    QFETCH(bool, printMode);
    QFETCH(int, zoom);
    QFETCH(QSize, box);
    QFETCH(bool, autoSize);
    QFETCH(QPoint, origin);
    QFETCH(QSize, size);
    RotatedTextInput in;
    in.degree = degree;
    in.textWidth = 50;
    in.textHeight = 16;
    in.alignment = Vcl::TAlignment(alignment);
    in.printMode = printMode;
    in.zoom = zoom;
    in.boxWidth = box.width();
    in.boxHeight = box.height();
    const RotatedTextLayout out = LayoutRotatedText(in, autoSize);
    QCOMPARE(QPoint(out.originX, out.originY), origin);
    QCOMPARE(QSize(out.width, out.height), size);
}

void tst_RotatedText::rotatedLabelInPageModel_data()
{
    QTest::addColumn<int>("degree");
    // At 900 the x is known exactly and the y depends on the width of the text. At 1800 it is the
    // other way round. The pattern leaves the unknown number open.
    QTest::addColumn<QString>("expectedOrigin");   // regular expression on "origin (x, y)"
    // The label's box is (15, 16.5) to (45, 76.5) in points on the page.
    QTest::newRow("900 centred keeps the left edge") << 900 << "origin \\(15\\.00, [\\d.]+\\)";
    QTest::newRow("1800 centred ends at the bottom edge") << 1800 << "origin \\([\\d.]+, 76\\.50\\)";
}

void tst_RotatedText::rotatedLabelInPageModel()
{
    QFETCH(int, degree);
    QFETCH(QString, expectedOrigin);
    DesignFixture f;
    TVARazeraBand *title = f.band(QR::rbTitle, 100);
    TVARazeraLabel *label = f.label(title, QStringLiteral("Up"), QRectF(0, 2, 40, 80));
    label->setAlignment(Vcl::taCenter);
    label->setDegree(degree);
    label->frame()->setDrawLeft(true);
    const QString dump = f.fill();
    const QString angle = QStringLiteral("angle %1.0").arg(degree / 10);
    // The text's box stays upright at 40 x 80 pixels, or 30.00 x 60.00 points. Only the writing
    // inside it turns, and the frame below uses the same box.
    QVERIFY2(dump.contains(QStringLiteral("text (15.00, 16.50, 30.00 x 60.00) \"Up\"")), qPrintable(dump));
    QVERIFY2(dump.contains(angle), qPrintable(dump));
    QVERIFY2(QRegularExpression(expectedOrigin).match(dump).hasMatch(), qPrintable(dump));
    QVERIFY2(dump.contains(QStringLiteral("frame (15.00, 16.50, 30.00 x 60.00) left")), qPrintable(dump));
}

// Expect: a rotated calculated value prints its value through Mask, an expression that
// fails prints its own text.
void tst_RotatedText::rotatedExpressionShowsItsValueOrItsText()
{
    DesignFixture f;
    TVARazeraBand *title = f.band(QR::rbTitle, 100);
    auto *good = f.place<TVARazeraExpr>(title, QRectF(0, 0, 30, 90));
    // 2.5 * 2 gives 5, which the mask turns into 5.00. This route prints a floating value, unlike
    // the text templates.
    good->setExpression(QStringLiteral("2.5*2"));
    good->setMask(QStringLiteral("0.00"));
    good->setDegree(900);
    auto *bad = f.place<TVARazeraExpr>(title, QRectF(50, 0, 30, 90));
    // The incomplete expression cannot be evaluated, so its source text takes the place of a value
    // and the mistake shows on the page.
    bad->setExpression(QStringLiteral("1 +"));
    bad->setDegree(900);
    const QString dump = f.fill();
    QVERIFY2(dump.contains(QStringLiteral("\"5.00\"")), qPrintable(dump));
    QVERIFY2(dump.contains(QStringLiteral("\"1 +\"")), qPrintable(dump));
    QCOMPARE(good->caption(), QStringLiteral("5.00"));
}

// Expect: the designer's drawing of a rotated label is rotated too, and an AutoSize label
// keeps its size in the model while it is drawn.
void tst_RotatedText::designerDrawsRotatedWithoutChangingTheModel()
{
    DesignFixture f;
    TVARazeraLabel *label = f.label(f.band(QR::rbTitle, 100), QStringLiteral("Up"), QRectF(0, 0, 40, 80));
    label->setDegree(900);
    // This has to follow setDegree, which turns AutoSize off. Only with AutoSize on could drawing
    // be tempted to resize the label.
    label->setAutoSize(true);
    const QList<DrawItem> items = DesignDrawing::printableItems(label);
    QCOMPARE(items.size(), 1);
    QCOMPARE(items.first().angle, qint16(900));
    QCOMPARE(items.first().text, QStringLiteral("Up"));
    // The 40 x 80 rectangle is larger than the text needs, so a size written back while drawing
    // would show here.
    QCOMPARE(label->designRect(), QRectF(0, 0, 40, 80));
}

QTEST_MAIN(tst_RotatedText)
#include "tst_rotatedtext.moc"
