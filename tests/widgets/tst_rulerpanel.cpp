/*
 * Checks the ruler at two levels. The scale is tested as plain data: rulerMarks turns unit, zoom
 * and width into a list of marks, which the helpers count, measure and reduce to labels. The
 * painted TRulerPanel is tested by rendering it to an image and reading single pixel columns.
 * Expected values rest on 96 pixels per inch at zoom 100, so a centimetre falls on column 38.
 */
#include "widgets/rulerpanel.h"
#include "widgets/rulerscale.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <QTest>

#include <algorithm>

namespace {
int countOf(const QList<RulerMark> &marks, RulerMark::Kind kind)
{
    return int(std::count_if(marks.cbegin(), marks.cend(), [kind](const RulerMark &m) { return m.kind == kind; }));
}

// The distinct lengths of the minor marks, shortest first.
QList<int> minorLengths(const QList<RulerMark> &marks)
{
    QList<int> lengths;
    for (const RulerMark &m : marks) {
        // The bottom row is exclusive: a mark painted on rows 7 to 14 has the length 8, one on
        // rows 11 to 14 the length 4.
        if (m.kind == RulerMark::Minor && !lengths.contains(m.bottom - m.top))
            lengths.append(m.bottom - m.top);
    }
    std::sort(lengths.begin(), lengths.end());
    return lengths;
}

QStringList labels(const QList<RulerMark> &marks)
{
    QStringList result;
    for (const RulerMark &m : marks) {
        if (!m.label.isEmpty())
            result.append(m.label);
    }
    return result;
}

bool isDark(const QImage &image, int x, int y)
{
    // The limit lies below mid-grey, so a black mark that covers just half a pixel on white, about
    // 127, does not count as dark.
    return qGray(image.pixel(x, y)) < 96;
}

// The rows of column x that are dark, as a compact text ("2-14").
QString darkRows(const QImage &image, int x)
{
    QString rows;
    int start = -1;
    // The loop goes one row past the image, where dark is false without reading a pixel. A run
    // that reaches the bottom edge is closed there; otherwise "2-14" would never be added on a
    // ruler of 15 rows.
    for (int y = 0; y <= image.height(); ++y) {
        const bool dark = y < image.height() && isDark(image, x, y);
        if (dark && start < 0)
            start = y;
        if (!dark && start >= 0) {
            rows += (rows.isEmpty() ? "" : ",") + QString::number(start) + "-" + QString::number(y - 1);
            start = -1;
        }
    }
    return rows;
}
} // namespace

class tst_RulerPanel : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void marks_data();
    void marks();
    void paintedColumns_data();
    void paintedColumns();
    void crispOnDenseScreens();
    void colouredMajorMarks();
};

// Expect: the scale's rules for each unit and zoom: how many marks of each kind, how
// long the minor ones are, and the labels.
void tst_RulerPanel::marks_data()
{
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("major");
    QTest::addColumn<int>("minor");
    QTest::addColumn<QList<int>>("minorLength");
    QTest::addColumn<QString>("firstLabel");
    QTest::addColumn<QString>("lastLabel");

    using L = QList<int>;
    // 2400 px at 96 dpi is 635 mm; half-centimetre marks reach from the middle (row 7).
    QTest::newRow("mm, zoom 100: every millimetre, 4 px")
        << int(QR::MM) << 100 << 2400 << 63 << 64 + 508 << L{4, 8} << "1" << "63";
    QTest::newRow("mm, zoom 40: only centimetres and half centimetres")
        << int(QR::MM) << 40 << 2000 << 132 << 132 << L{8} << "1" << "132";
    QTest::newRow("mm, zoom 30: half centimetres 4 px")
        << int(QR::MM) << 30 << 2400 << 211 << 212 << L{4} << "1" << "211";
    // At 192 pixels per inch, 2000 pixels are 264.58 mm, and the expected marks add up to 265: 26
    // centimetres, 27 halves and 212 others. The length counts as the nearest whole millimetre.
    QTest::newRow("mm, zoom 200") << int(QR::MM) << 200 << 2000 << 26 << 27 + 212 << L{4, 8} << "1" << "26";
    QTest::newRow("inches, zoom 100: 100 quarter-inch steps")
        << int(QR::Inches) << 100 << 2400 << 25 << 75 << L{8} << "1" << "25";
    // An inch takes 38.4 pixels here, so 2400 pixels hold 62.5 inches and the last label is 62.
    QTest::newRow("inches, zoom 40: no quarter marks")
        << int(QR::Inches) << 40 << 2400 << 62 << 0 << L{} << "1" << "62";
    QTest::newRow("inches, zoom 50: quarter marks again")
        << int(QR::Inches) << 50 << 2400 << 50 << 150 << L{8} << "1" << "50";
    // Labels are expected without any Major or Minor mark, so the marks that carry them are of
    // another kind.
    QTest::newRow("characters do not zoom") << int(QR::Characters) << 300 << 2400 << 0 << 0 << L{} << "10" << "160";
    QTest::newRow("pixels: no scale") << int(QR::Pixels) << 100 << 2400 << 0 << 0 << L{} << "" << "";
    QTest::newRow("native: no scale") << int(QR::Native) << 100 << 2400 << 0 << 0 << L{} << "" << "";
    QTest::newRow("no width, no marks") << int(QR::MM) << 100 << 0 << 0 << 0 << L{} << "" << "";
}

void tst_RulerPanel::marks()
{
    QFETCH(int, units);
    QFETCH(int, zoom);
    QFETCH(int, width);
    QFETCH(int, major);
    QFETCH(int, minor);
    QFETCH(QList<int>, minorLength);
    QFETCH(QString, firstLabel);
    QFETCH(QString, lastLabel);
    const QList<RulerMark> marks = rulerMarks(QR::TQRUnit(units), zoom, width, TRulerPanel::kHeight);
    QCOMPARE(countOf(marks, RulerMark::Major), major);
    QCOMPARE(countOf(marks, RulerMark::Minor), minor);
    QCOMPARE(minorLengths(marks), minorLength);
    const QStringList texts = labels(marks);
    // For an empty list value(0) gives an empty string, which suits the rows without a scale;
    // last() has no such fallback and needs the check on the next line.
    QCOMPARE(texts.value(0), firstLabel);
    QCOMPARE(texts.isEmpty() ? QString() : texts.last(), lastLabel);
    // Marks have to come from left to right; two may share a column.
    QVERIFY(std::is_sorted(marks.cbegin(), marks.cend(), [](const RulerMark &a, const RulerMark &b) { return a.x < b.x; }));
}

// Expect: on the painted ruler, each mark covers exactly its rows in its column.
void tst_RulerPanel::paintedColumns_data()
{
    QTest::addColumn<int>("units");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("rows");

    // Columns are rounded positions: a millimetre is 96 / 25.4 = 3.78 pixels, so 1 mm falls on
    // column 4, 5 mm on 19 and 10 mm on 38. At zoom 40 the last two move to 8 and 15.
    QTest::newRow("mm 100: first millimetre") << int(QR::MM) << 100 << 4 << "11-14";
    QTest::newRow("mm 100: half centimetre") << int(QR::MM) << 100 << 19 << "7-14";
    QTest::newRow("mm 100: centimetre") << int(QR::MM) << 100 << 38 << "2-14";
    QTest::newRow("mm 100: between millimetres") << int(QR::MM) << 100 << 6 << "";
    QTest::newRow("mm 40: no millimetre") << int(QR::MM) << 40 << 2 << "";
    QTest::newRow("mm 40: half centimetre") << int(QR::MM) << 40 << 8 << "7-14";
    QTest::newRow("mm 40: centimetre") << int(QR::MM) << 40 << 15 << "2-14";
    QTest::newRow("inches 100: quarter") << int(QR::Inches) << 100 << 24 << "7-14";
    QTest::newRow("inches 100: inch") << int(QR::Inches) << 100 << 96 << "2-14";
    QTest::newRow("pixels: blank") << int(QR::Pixels) << 100 << 96 << "";
}

void tst_RulerPanel::paintedColumns()
{
    QFETCH(int, units);
    QFETCH(int, zoom);
    QFETCH(int, x);
    QFETCH(QString, rows);
    TRulerPanel ruler;
    ruler.resize(400, TRulerPanel::kHeight);
    ruler.setUnits(QR::TQRUnit(units));
    ruler.setZoom(zoom);
    // Fixed black on white makes the dark test independent of the desktop's colours.
    QPalette palette = ruler.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    ruler.setPalette(palette);
    const QImage image = ruler.grab().toImage();
    // The expected rows assume one image row per ruler row. On a screen with a pixel ratio of 2
    // the image would be twice as high and fail here, before the rows are compared.
    QCOMPARE(image.height(), TRulerPanel::kHeight);
    QCOMPARE(darkRows(image, x), rows);
    // Pictures are saved only when the variable is set. This comes after the comparison because it
    // changes the zoom, and rows with the same unit overwrite the same three files.
    if (const QString dir = qEnvironmentVariable("QUILLON_SCREENSHOT_DIR"); !dir.isEmpty()) {
        for (int z : {40, 100, 200}) {
            ruler.setZoom(z);
            ruler.grab().save(QDir(dir).filePath(QString("ruler-%1-%2.png").arg(units).arg(z)));
        }
    }
}

// Expect: at a device pixel ratio of 2 a mark is two device pixels wide, both fully
// dark, and its neighbours untouched: no blurred half-covered columns.
void tst_RulerPanel::crispOnDenseScreens()
{
    TRulerPanel ruler;
    ruler.resize(200, TRulerPanel::kHeight);
    QPalette palette = ruler.palette();
    palette.setColor(QPalette::Window, Qt::white);
    palette.setColor(QPalette::WindowText, Qt::black);
    ruler.setPalette(palette);
    QImage image(400, 2 * TRulerPanel::kHeight, QImage::Format_ARGB32_Premultiplied);
    // Set before rendering, this makes the ruler paint in its own 200 units across 400 device
    // pixels.
    image.setDevicePixelRatio(2);
    image.fill(Qt::white);
    ruler.render(&image);
    // No unit or zoom is set, so the column relies on a new ruler starting with millimetres at
    // zoom 100.
    const int x = 2 * 38;   // the first centimetre
    for (int y = 2 * 2; y < image.height(); ++y) {
        // Exact black and white are demanded here instead of the limit in isDark, so even a
        // slightly blended edge fails.
        QCOMPARE(qGray(image.pixel(x, y)), 0);
        QCOMPARE(qGray(image.pixel(x + 1, y)), 0);
        QCOMPARE(qGray(image.pixel(x - 1, y)), 255);
    }
}

// Expect: the major colour is used for major marks only; minor ones keep the palette's.
void tst_RulerPanel::colouredMajorMarks()
{
    TRulerPanel ruler;
    ruler.resize(100, TRulerPanel::kHeight);
    ruler.setMajorColor(QColor(200, 0, 0));
    const QImage image = ruler.grab().toImage();
    // Row 10 lies inside both marks: the centimetre in column 38 covers rows 2 to 14, the half
    // centimetre in column 19 rows 7 to 14.
    QCOMPARE(QColor(image.pixel(38, 10)), QColor(200, 0, 0));
    QCOMPARE(QColor(image.pixel(19, 10)), ruler.palette().color(QPalette::WindowText));
}

QTEST_MAIN(tst_RulerPanel)
#include "tst_rulerpanel.moc"
