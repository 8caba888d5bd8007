/*
 * Checks the handle arithmetic on plain rectangles and points, with no form or widget involved. Qt
 * Test pairs each slot with the _data slot of the same name and runs it once per row, so a new
 * case needs only a row. Rows share one setup, an element at (40, 40) 60 x 20 with its 65 x 25
 * handle, and the expected values hold only for it.
 */
#include "designer/engine/handlegeometry.h"

#include <QTest>

using namespace HandleGeometry;

// The selection handle's arithmetic: its frame, the grab zones and the frame a drag asks for.
class tst_HandleGeometry : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void frame_data();
    void frame();
    void zones_data();
    void zones();
    void drag_data();
    void drag();
};

void tst_HandleGeometry::frame_data()
{
    // The type given here must match both the streamed values and the QFETCH in the test, or Qt
    // Test aborts the run.
    QTest::addColumn<QList<QRect>>("elements");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("one element: 2 outside left/top, 3 right/bottom")
        << QList<QRect>{QRect(40, 40, 60, 20)} << QRect(38, 38, 65, 25);
    // The union runs from (10, 40) to (100, 90), so 90 x 50; the margins of 2 and 3 make it 95 x
    // 55.
    QTest::newRow("two elements: their union")
        << QList<QRect>{QRect(40, 40, 60, 20), QRect(10, 80, 20, 10)} << QRect(8, 38, 95, 55);
    QTest::newRow("nothing selected") << QList<QRect>{} << QRect();
}

void tst_HandleGeometry::frame()
{
    QFETCH(QList<QRect>, elements);
    QFETCH(QRect, expected);
    QCOMPARE(frameAround(elements), expected);
}

void tst_HandleGeometry::zones_data()
{
    QTest::addColumn<QPoint>("pos");
    // Zones travel as int, so the enum needs no metatype declaration.
    QTest::addColumn<int>("zone");
    // A 65 x 25 handle: middles at 32.5 and 12.5.
    QTest::newRow("top left corner") << QPoint(1, 1) << int(TopLeft);
    QTest::newRow("5 pixels off still grabs") << QPoint(5, 5) << int(TopLeft);
    QTest::newRow("bottom right") << QPoint(64, 24) << int(BottomRight);
    QTest::newRow("top right") << QPoint(62, 2) << int(TopRight);
    QTest::newRow("bottom left") << QPoint(0, 23) << int(BottomLeft);
    QTest::newRow("top middle") << QPoint(32, 0) << int(TopMiddle);
    // y = 25 is one past the handle's last pixel row, 24, and still grabs.
    QTest::newRow("bottom middle") << QPoint(35, 25) << int(BottomMiddle);
    QTest::newRow("left middle") << QPoint(0, 12) << int(LeftMiddle);
    QTest::newRow("right middle") << QPoint(65, 13) << int(RightMiddle);
    QTest::newRow("the body") << QPoint(20, 12) << int(Body);
}

void tst_HandleGeometry::zones()
{
    QFETCH(QPoint, pos);
    QFETCH(int, zone);
    QCOMPARE(int(zoneAt(QSize(65, 25), pos)), zone);
}

void tst_HandleGeometry::drag_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<QString>("mode");   // "", "ctrl", "shift"
    QTest::addColumn<int>("grid");
    QTest::addColumn<QRect>("expected");
    // The element lies at (40, 40) 60 x 20: the handle at (38, 38) 65 x 25.
    QTest::newRow("grid 4, 5 right: the element snaps to 44")
        << int(Body) << QPoint(5, 0) << "" << 4 << QRect(42, 38, 65, 25);
    // Snapping rounds down, not to the nearest line: 43 becomes 40 although 44 is closer.
    QTest::newRow("grid 4, 3 right: it stays at 40") << int(Body) << QPoint(3, 0) << "" << 4 << QRect(38, 38, 65, 25);
    QTest::newRow("grid 4 with Shift: exactly 3") << int(Body) << QPoint(3, 0) << "shift" << 4 << QRect(41, 38, 65, 25);
    QTest::newRow("grid 0 does not snap (nor divide by zero)")
        << int(Body) << QPoint(3, 1) << "" << 0 << QRect(41, 39, 65, 25);
    // Symmetric sizing ignores the grid of 4: the element's left edge ends at 30.
    QTest::newRow("Ctrl on the right middle by 10: 20 wider, 10 to the left")
        << int(RightMiddle) << QPoint(10, 0) << "ctrl" << 4 << QRect(28, 38, 85, 25);
    QTest::newRow("Shift on the bottom right by (30, 0): proportion 3, height + 10")
        << int(BottomRight) << QPoint(30, 0) << "shift" << 4 << QRect(38, 38, 95, 35);
    // The right edge goes 100 + 6 = 106 to 104, the bottom 60 + 6 = 66 to 64; the frame adds its
    // margin of 3.
    QTest::newRow("bottom right snaps the elements' right and bottom edges")
        << int(BottomRight) << QPoint(6, 6) << "" << 4 << QRect(38, 38, 69, 29);
    QTest::newRow("top left keeps the bottom right corner")
        << int(TopLeft) << QPoint(4, 4) << "" << 4 << QRect(42, 42, 61, 21);
    QTest::newRow("left middle by -8")
        << int(LeftMiddle) << QPoint(-8, 0) << "" << 4 << QRect(30, 38, 73, 25);
    QTest::newRow("Ctrl on the top middle shrinks from both sides")
        << int(TopMiddle) << QPoint(0, 5) << "ctrl" << 4 << QRect(38, 43, 65, 15);
    // 25 - 40 would be negative; the height of 5 left over is just the two margins.
    QTest::newRow("shrinking stops at the minimum size")
        << int(BottomMiddle) << QPoint(0, -40) << "" << 1 << QRect(38, 38, 65, 5);
    // The height is mirrored as well: 25 + 2 * 2 = 29, with the top up by 2.
    QTest::newRow("Ctrl on the bottom left mirrors the width")
        << int(BottomLeft) << QPoint(-4, 2) << "ctrl" << 4 << QRect(34, 36, 73, 29);
}

void tst_HandleGeometry::drag()
{
    QFETCH(int, zone);
    QFETCH(QPoint, delta);
    QFETCH(QString, mode);
    QFETCH(int, grid);
    QFETCH(QRect, expected);
    Drag d;
    d.frame = QRect(38, 38, 65, 25);
    d.delta = delta;
    d.zone = Zone(zone);
    d.symmetric = mode == QLatin1String("ctrl");
    // One flag, two effects: it turns snapping off for the body and keeps the proportion on a
    // corner.
    d.free = mode == QLatin1String("shift");
    d.gridX = d.gridY = grid;
    // Width to height of the element, not of the frame, which would give 65 / 25 = 2.6.
    d.proportion = 60.0 / 20.0;
    QCOMPARE(frameAfterDrag(d), expected);
}

QTEST_APPLESS_MAIN(tst_HandleGeometry)
#include "tst_handlegeometry.moc"
