/*
 * Drives a scroll box with synthetic wheel turns and direct scroll calls, then checks where the
 * page ends up and how often the box signals a change. The table-driven test runs once per row of
 * its _data slot, building a new box each time. Events go through sendEvent, which returns after
 * delivery, so positions can be compared at once.
 */
#include "widgets/eventscrollbox.h"

#include <QScrollBar>
#include <QSignalSpy>
#include <QTest>
#include <QWheelEvent>

namespace {
void turnWheel(QWidget *target, int angle, Qt::KeyboardModifiers modifiers = Qt::NoModifier)
{
    const QPointF at(10, 10);
    QWheelEvent event(at, target->mapToGlobal(at), QPoint(), QPoint(0, angle), Qt::NoButton, modifiers,
                      Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &event);
}
} // namespace

class tst_EventScrollbox : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wheelScrollsByItsStep_data();
    void wheelScrollsByItsStep();
    void scrollingIsAnnounced();
};

// Expect: each wheel notch moves the page by WheelMousePixels, down for a turn towards
// the user, with partial notches adding up and the ends of the range respected.
void tst_EventScrollbox::wheelScrollsByItsStep_data()
{
    QTest::addColumn<int>("pixels");
    QTest::addColumn<int>("start");
    QTest::addColumn<QList<int>>("angles");
    QTest::addColumn<int>("expected");

    using L = QList<int>;
    QTest::newRow("one notch down") << 38 << 0 << L{-120} << 38;
    QTest::newRow("three notches down, one up") << 38 << 0 << L{-120, -120, -120, 120} << 76;
    QTest::newRow("up at the top stays") << 38 << 0 << L{120} << 0;
    QTest::newRow("own step") << 10 << 100 << L{120} << 90;
    // Three half turns make -180 in all: one full notch of 120 and 60 left over. The page
    // therefore moves 38, not 57.
    QTest::newRow("half notches add up") << 38 << 0 << L{-60, -60, -60} << 38;
    // A hundred notches ask for 3800 pixels, but the range ends at page height less viewport
    // height, 1800.
    QTest::newRow("stops at the bottom") << 38 << 0 << L{-120 * 100} << 2000 - 200;
}

void tst_EventScrollbox::wheelScrollsByItsStep()
{
    QFETCH(int, pixels);
    QFETCH(int, start);
    QFETCH(QList<int>, angles);
    QFETCH(int, expected);
    TEventScrollbox box;
    QCOMPARE(box.wheelMousePixels(), 38);
    box.setWheelMousePixels(pixels);
    // Without scroll bars and frame the viewport has the full 200 pixels of the box, which the
    // bottom row's 2000 - 200 depends on.
    box.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    box.setFrameShape(QFrame::NoFrame);
    auto *page = new QWidget;
    page->setFixedSize(1000, 2000);
    box.setWidget(page);
    box.resize(300, 200);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    box.verticalScrollBar()->setValue(start);
    for (int angle : angles)
        turnWheel(box.viewport(), angle);
    QCOMPARE(box.verticalScrollBar()->value(), expected);
}

// Expect: every change of a scroll position is told, the horizontal ones apart, so the
// ruler can follow.
void tst_EventScrollbox::scrollingIsAnnounced()
{
    TEventScrollbox box;
    auto *page = new QWidget;
    page->setFixedSize(2000, 2000);
    box.setWidget(page);
    box.resize(300, 200);
    box.show();
    QVERIFY(QTest::qWaitForWindowExposed(&box));
    // The spies start after the window is exposed, so signals from the first layout are not
    // counted.
    QSignalSpy horizontal(&box, &TEventScrollbox::scrollHorz);
    QSignalSpy vertical(&box, &TEventScrollbox::scrollVert);
    turnWheel(box.viewport(), -120);
    box.horizontalScrollBar()->setValue(50);
    // This moves the page sideways only: the wheel left it at 38, and y 100 with the default
    // margin of 50 is already in view. Hence one vertical and two horizontal signals.
    box.ensureVisible(1900, 100);
    QCOMPARE(vertical.count(), 1);
    QCOMPARE(horizontal.count(), 2);
}

QTEST_MAIN(tst_EventScrollbox)
#include "tst_eventscrollbox.moc"
