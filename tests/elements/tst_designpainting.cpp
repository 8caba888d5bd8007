/*
 * Checks the designer's painting decisions as plain values, without drawing anything. Elements are
 * created by class name through the registry and asked which frames they get and in which
 * rectangle. The second part checks how a background picture's position and size are scaled by the
 * zoom.
 */
#include "elementsfixture.h"

#include "elements/designpainting.h"

#include "core/classregistry.h"

#include <QTest>

// What the designer's views paint for each design class beyond the engine's drawing.
class tst_DesignPainting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls this once before the other slots; the registry can create the element classes
    // by name only after they are registered.
    void initTestCase() { registerElementClasses(); }
    void framesPerClass_data();
    void framesPerClass();
    void backgroundRect_data();
    void backgroundRect();
};

// A rectangle of 59 x 19 is the client area less one pixel in width and height; the other classes
// use the full 60 x 20.
void tst_DesignPainting::framesPerClass_data()
{
    QTest::addColumn<QString>("className");
    QTest::addColumn<bool>("engineFrame");
    QTest::addColumn<bool>("componentFrame");
    QTest::addColumn<QRect>("frameRect");   // for a client rectangle of 60 x 20
    QTest::newRow("label") << "TVARazeraLabel" << true << true << QRect(0, 0, 59, 19);
    QTest::newRow("expression") << "TVARazeraExpr" << true << true << QRect(0, 0, 59, 19);
    QTest::newRow("system data") << "TVARazeraSysdata" << true << true << QRect(0, 0, 59, 19);
    QTest::newRow("memo") << "TVARazeraMemo" << true << true << QRect(0, 0, 59, 19);
    QTest::newRow("data field: full rectangle") << "TVARazeraDBText" << true << true << QRect(0, 0, 60, 20);
    QTest::newRow("shape: full rectangle") << "TVARazeraShape" << true << true << QRect(0, 0, 60, 20);
    QTest::newRow("rich text: full rectangle") << "TVARazeraRichtext" << true << true << QRect(0, 0, 60, 20);
    QTest::newRow("picture from a field: no component frame") << "TVARazeraDBImage" << true << false << QRect(0, 0, 59, 19);
    QTest::newRow("rich text from a field: no engine frame") << "TVARazeraDBRichtext" << false << true << QRect(0, 0, 60, 20);
    // The rectangle is still defined for a class without an engine frame, so it must be read
    // together with the flag.
    QTest::newRow("picture: only its own drawing") << "TVARazeraImage" << false << false << QRect(0, 0, 60, 20);
}

void tst_DesignPainting::framesPerClass()
{
    QFETCH(QString, className);
    QFETCH(bool, engineFrame);
    QFETCH(bool, componentFrame);
    QFETCH(QRect, frameRect);
    Component owner;
    // Declared after the owner, so the element is destroyed first, while its owner still exists.
    std::unique_ptr<Component> element(ClassRegistry::instance().create(className, &owner));
    // Stops the row if the registry knows no such class, before the null pointer is used below.
    QVERIFY(element);
    const ElementFramePainting p = framePaintingOf(element.get());
    QCOMPARE(p.engineFrame, engineFrame);
    QCOMPARE(p.componentFrame, componentFrame);
    QCOMPARE(engineFrameRect(element.get(), QRect(0, 0, 60, 20)), frameRect);
}

void tst_DesignPainting::backgroundRect_data()
{
    QTest::addColumn<int>("dx");
    QTest::addColumn<int>("dy");
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QRect>("expected");   // for a picture of 30 x 15
    QTest::newRow("zoom 100") << 5 << 7 << 100 << QRect(5, 7, 30, 15);
    QTest::newRow("zoom 200") << 5 << 7 << 200 << QRect(10, 14, 60, 30);
    // The edges are rounded, not the size: left 2.5 becomes 2 and right (5 + 30) / 2 = 17.5
    // becomes 18, so the width is 16 although half of 30 is 15. Vertically, 3.5 becomes 4 and the
    // bottom is 11, which leaves 7.
    QTest::newRow("zoom 50: halves to even") << 5 << 7 << 50 << QRect(2, 4, 16, 7);   // 2.5 -> 2, 17.5 -> 18, 3.5 -> 4
}

void tst_DesignPainting::backgroundRect()
{
    QFETCH(int, dx);
    QFETCH(int, dy);
    QFETCH(int, zoom);
    QFETCH(QRect, expected);
    QCOMPARE(designBackgroundRect(QSize(30, 15), dx, dy, zoom), expected);
}

QTEST_MAIN(tst_DesignPainting)
#include "tst_designpainting.moc"
