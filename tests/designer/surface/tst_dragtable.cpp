/*
 * Checks the handle arithmetic of HandleGeometry with tables of numbers: the frame laid around
 * elements, the zone of a handle under a point, snapping to a grid, and the frame that results
 * from a drag. Qt Test runs each _data slot first and then calls the slot of the same name once
 * per row, with a column for each value that the test fetches by name. The four groups share no
 * state. A frame reaches 2 pixels beyond its elements on the left and top and 3 on the right and
 * bottom, so many expected numbers carry these margins.
 */
#include "designer/engine/handlegeometry.h"

#include <QTest>

using namespace HandleGeometry;

class tst_DragTable : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void bounds_data();
    void bounds();
    void zones_data();
    void zones();
    void snapping_data();
    void snapping();
    void drags_data();
    void drags();
};

// Expect: the handle lies 2 pixels outside the elements on the left and top and 3 on the
// right and bottom, for one element as for several.
void tst_DragTable::bounds_data()
{
    QTest::addColumn<QList<QRect>>("elements");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("one element at (40, 40) 60 x 20") << QList<QRect>{{40, 40, 60, 20}} << QRect(38, 38, 65, 25);
    // The union runs from 10 to 100 across and from 40 to 110 down, 90 x 70. The margins move its
    // corner to (8, 38) and add 5 to each side: 95 x 75.
    QTest::newRow("two apart: the union") << QList<QRect>{{40, 40, 60, 20}, {10, 100, 20, 10}}
                                          << QRect(8, 38, 95, 75);
    QTest::newRow("one inside another") << QList<QRect>{{0, 0, 100, 100}, {10, 10, 5, 5}} << QRect(-2, -2, 105, 105);
    // With no elements the margins must not be added either, or the result would be a frame of 5 x
    // 5 around nothing.
    QTest::newRow("none: empty") << QList<QRect>{} << QRect();
}

void tst_DragTable::bounds()
{
    QFETCH(QList<QRect>, elements);
    QFETCH(QRect, expected);
    QCOMPARE(frameAround(elements), expected);
}

// Expect: the eight zones lie within 5 pixels of the corners and edge middles; where two
// overlap on a small handle the later test in the order wins.
void tst_DragTable::zones_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("expected");
    const QSize size(65, 25);
    QTest::newRow("top left corner") << size << QPoint(0, 0) << int(TopLeft);
    QTest::newRow("5 off the corner still counts") << size << QPoint(5, 5) << int(TopLeft);
    QTest::newRow("6 off the corner is the body") << size << QPoint(6, 6) << int(Body);
    QTest::newRow("top right") << size << QPoint(64, 1) << int(TopRight);
    QTest::newRow("bottom left") << size << QPoint(2, 24) << int(BottomLeft);
    QTest::newRow("bottom right") << size << QPoint(65, 25) << int(BottomRight);
    // The half is not rounded: 65 / 2 = 32.5, so x = 37 is 4.5 away and inside, while x = 27 in
    // the next row is 5.5 away and outside.
    QTest::newRow("top middle at the exact half 32.5") << size << QPoint(37, 0) << int(TopMiddle);
    QTest::newRow("5.5 from the half is outside") << size << QPoint(27, 0) << int(Body);
    QTest::newRow("bottom middle") << size << QPoint(32, 25) << int(BottomMiddle);
    QTest::newRow("left middle") << QSize(65, 40) << QPoint(0, 20) << int(LeftMiddle);
    QTest::newRow("right middle") << QSize(65, 40) << QPoint(64, 20) << int(RightMiddle);
    QTest::newRow("centre is the body") << size << QPoint(20, 12) << int(Body);
    QTest::newRow("small handle: left middle beats the corners") << QSize(10, 10) << QPoint(0, 4) << int(LeftMiddle);
    // On 10 x 10 the point (5, 5) is within 5 pixels of all four corners and all four edge
    // middles, so this row fixes which zone is tested last. Reordering the tests in zoneAt()
    // changes the answer.
    QTest::newRow("small handle: right middle beats all") << QSize(10, 10) << QPoint(5, 5) << int(RightMiddle);
}

void tst_DragTable::zones()
{
    QFETCH(QSize, size);
    QFETCH(QPoint, point);
    QFETCH(int, expected);
    QCOMPARE(int(zoneAt(size, point)), expected);
}

// Expect: snapping truncates toward zero; a grid below 1 snaps nothing and never divides.
void tst_DragTable::snapping_data()
{
    QTest::addColumn<int>("value");
    QTest::addColumn<int>("grid");
    QTest::addColumn<int>("expected");
    QTest::newRow("down to the multiple") << 43 << 4 << 40;
    QTest::newRow("exact multiple") << 44 << 4 << 44;
    QTest::newRow("negative truncates toward zero") << -3 << 4 << 0;
    // Integer division gives -5 / 4 = -1, hence -4; rounding down would give -8.
    QTest::newRow("negative beyond a multiple") << -5 << 4 << -4;
    QTest::newRow("grid 8") << 15 << 8 << 8;
    QTest::newRow("grid 1 is every pixel") << 37 << 1 << 37;
    QTest::newRow("grid 0 snaps nothing") << 37 << 0 << 37;
    QTest::newRow("negative grid snaps nothing") << 37 << -4 << 37;
}

void tst_DragTable::snapping()
{
    QFETCH(int, value);
    QFETCH(int, grid);
    QFETCH(int, expected);
    QCOMPARE(snap(value, grid), expected);
}

// Expect: the drag table of every zone in normal, symmetric and free mode. The handle
// (38, 38, 65, 25) surrounds an element at (40, 40) of 60 x 20.
void tst_DragTable::drags_data()
{
    QTest::addColumn<int>("zone");
    QTest::addColumn<QPoint>("delta");
    QTest::addColumn<int>("grid");
    QTest::addColumn<bool>("symmetric");
    QTest::addColumn<bool>("free");
    QTest::addColumn<double>("proportion");
    QTest::addColumn<QRect>("expected");
    // Puts the zone into an int column and the proportion before the expected frame, as the
    // columns were added. The proportion comes last here so that most rows can leave it at 3.
    const auto row = [](const char *name, Zone z, QPoint d, int grid, bool sym, bool fr, QRect r,
                        double proportion = 60.0 / 20.0) {
        QTest::newRow(name) << int(z) << d << grid << sym << fr << proportion << r;
    };
    // Moves, on a grid of 4: the element's own left (40) snaps.
    row("move 5 right on grid 4: to 44", Body, {5, 0}, 4, false, false, {42, 38, 65, 25});
    row("move 3 right on grid 4: stays", Body, {3, 0}, 4, false, false, {38, 38, 65, 25});
    row("move 3 right with Shift: exactly 3", Body, {3, 0}, 4, false, true, {41, 38, 65, 25});
    row("move up on grid 4: 33 truncates to 32", Body, {0, -3}, 4, false, false, {38, 34, 65, 25});
    // Grid 8 shows which number is snapped. The expected frame fits 38 - 2 + 13 = 49, down to 48,
    // plus 2 = 50, and likewise 36 + 9 = 45, down to 40, plus 2 = 42. On grid 4 a start at 36 or
    // at 40 gives the same result.
    row("move on grid 8 snaps to 8", Body, {13, 9}, 8, false, false, {50, 42, 65, 25});
    row("grid 0 moves freely", Body, {3, 1}, 0, false, false, {41, 39, 65, 25});
    row("symmetric move is a normal move", Body, {5, 0}, 4, true, false, {42, 38, 65, 25});
    // Sizes, normal mode, grid 1.
    row("top left", TopLeft, {-4, -6}, 1, false, false, {34, 32, 69, 31});
    row("top right", TopRight, {10, 5}, 1, false, false, {38, 43, 75, 20});
    row("bottom left", BottomLeft, {6, 4}, 1, false, false, {44, 38, 59, 29});
    row("bottom right", BottomRight, {7, 3}, 1, false, false, {38, 38, 72, 28});
    // An edge middle moves its own edge only: the 9 across is ignored here, as is the movement
    // along the edge in the next three rows.
    row("top middle", TopMiddle, {9, -5}, 1, false, false, {38, 33, 65, 30});
    row("left middle", LeftMiddle, {-8, 9}, 1, false, false, {30, 38, 73, 25});
    row("bottom middle", BottomMiddle, {9, 6}, 1, false, false, {38, 38, 65, 31});
    row("right middle", RightMiddle, {6, 9}, 1, false, false, {38, 38, 71, 25});
    // Sizes on a grid: the element's right edge (103 - 3 = 100) snaps.
    row("right middle on grid 8: 73 -> 72", RightMiddle, {5, 0}, 8, false, false, {38, 38, 69, 25});
    row("bottom right on grid 4: 73 -> 72, 33 -> 32", BottomRight, {5, 5}, 4, false, false, {38, 38, 69, 29});
    // Symmetric (Ctrl): mirrored, not snapped.
    row("Ctrl right middle by 10: 20 wider, 10 left", RightMiddle, {10, 0}, 4, true, false, {28, 38, 85, 25});
    row("Ctrl left middle", LeftMiddle, {5, 0}, 4, true, false, {43, 38, 55, 25});
    row("Ctrl top middle", TopMiddle, {0, 3}, 4, true, false, {38, 41, 65, 19});
    row("Ctrl bottom middle", BottomMiddle, {0, 3}, 4, true, false, {38, 35, 65, 31});
    row("Ctrl bottom right", BottomRight, {4, 2}, 4, true, false, {34, 36, 73, 29});
    row("Ctrl top right: top snaps", TopRight, {4, 3}, 1, true, false, {34, 41, 73, 19});
    row("Ctrl bottom left: left snaps", BottomLeft, {3, 2}, 1, true, false, {41, 36, 59, 29});
    row("Ctrl top left: both sides mirror", TopLeft, {2, 1}, 1, true, false, {40, 39, 61, 23});
    // Free (Shift) on the bottom right keeps the proportion of the element (60 / 20 = 3).
    row("Shift bottom right by (30, 0): +30 wide, +10 high", BottomRight, {30, 0}, 4, false, true,
        {38, 38, 95, 35});
    row("Shift bottom right by (0, 5): +15 wide", BottomRight, {0, 5}, 4, false, true, {38, 38, 80, 30});
    row("Shift bottom right shrinking", BottomRight, {-3, -1}, 1, false, true, {38, 38, 62, 24});
    // Halves go to the even neighbour: 2.5 becomes 2 (25 + 2 = 27) and 3.5 becomes 4 (25 + 4 =
    // 29). Ordinary rounding would fail this row, truncation the next.
    row("proportion 2: 5 / 2 = 2.5 rounds to 2", BottomRight, {5, 0}, 1, false, true, {38, 38, 70, 27}, 2.0);
    row("proportion 2: 7 / 2 = 3.5 rounds to 4", BottomRight, {7, 0}, 1, false, true, {38, 38, 72, 29}, 2.0);
    // The height grows by the same 7 as the width, as it would with a proportion of 1; the 3 down
    // is not used.
    row("proportion 0 (no height) never divides by zero", BottomRight, {7, 3}, 4, false, true, {38, 38, 72, 32}, 0.0);
    row("Ctrl+Shift bottom right mirrors the proportion", BottomRight, {30, 0}, 4, true, true,
        {8, 28, 125, 45});
    // Minimum sizes win over any drag.
    row("shrunk below the minimum width", RightMiddle, {-80, 0}, 1, false, false, {38, 38, 5, 25});
    // Only the size is limited, not the position: the top goes to 38 + 40 = 78, past the old
    // bottom edge at 63, and the height of 25 - 40 = -15 becomes 5.
    row("shrunk below the minimum height", TopMiddle, {0, 40}, 1, false, false, {38, 78, 65, 5});
}

void tst_DragTable::drags()
{
    QFETCH(int, zone);
    QFETCH(QPoint, delta);
    QFETCH(int, grid);
    QFETCH(bool, symmetric);
    QFETCH(bool, free);
    QFETCH(double, proportion);
    QFETCH(QRect, expected);
    // Every row starts from this same frame, and one grid value serves both axes, so an expected
    // frame depends on its row alone.
    Drag drag;
    drag.frame = QRect(38, 38, 65, 25);
    drag.delta = delta;
    drag.zone = Zone(zone);
    drag.gridX = drag.gridY = grid;
    drag.minWidth = drag.minHeight = 5;
    drag.symmetric = symmetric;
    drag.free = free;
    drag.proportion = proportion;
    QCOMPARE(frameAfterDrag(drag), expected);
}

QTEST_APPLESS_MAIN(tst_DragTable)
#include "tst_dragtable.moc"
