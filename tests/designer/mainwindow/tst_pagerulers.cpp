#include "designerfixture.h"
#include "programfixture.h"

#include "designer/engine/qrepdesigner.h"
#include "designer/mainwindow/pageruler.h"
#include "designer/mainwindow/reportdesignerform.h"
#include "designer/surface/designsurface.h"
#include "engine/reportpage.h"
#include "platform/scripteduserinteraction.h"
#include "widgets/eventscrollbox.h"

#include <QScrollBar>
#include <QTemporaryDir>
#include <QTest>
#include <QWheelEvent>

#include <memory>

// The rulers above and left of the design page in the designer window: they count from
// the paper's edge wherever the page scrolled to, follow the zoom and the units, show
// the margins, and mark the selection's extent while it is dragged; the wheel scrolls
// the page by its step.
class tst_PageRulers : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void rulersFollowThePage_data();
    void rulersFollowThePage();
    void draggedSelectionIsMarked();
    void wheelScrollsByItsStep();

private:
    PageRuler *ruler(Qt::Orientation o) const
    {
        for (PageRuler *r : m_window->findChildren<PageRuler *>())
            if (r->orientation() == o)
                return r;
        return nullptr;
    }
    // The paper's corner on a ruler, as the surface has it now.
    int paperEdgeOn(PageRuler *r) const
    {
        const QPoint corner = m_window->surface()->mapTo(m_window.get(), m_window->surface()->layout().pageRect().topLeft());
        const QPoint rulerAt = r->mapTo(m_window.get(), QPoint(0, 0));
        return r->orientation() == Qt::Horizontal ? corner.x() - rulerAt.x() : corner.y() - rulerAt.y();
    }

    std::unique_ptr<ProgramFixture> m_program;
    ScriptedUserInteraction *m_ui = nullptr;
    DesignerWindow m_window;
};

void tst_PageRulers::init()
{
    m_program = std::make_unique<ProgramFixture>();
    m_ui = m_program->ui();
    m_ui->setAcknowledgeNotices(false);
    m_ui->setFailureHandler([](const QString &why) { QFAIL(qPrintable(why)); });
    m_window = m_program->newDesignerWindow();
    m_window->resize(900, 700);
    m_window->show();
    BuildSmallReport(*m_window->document());
    QCoreApplication::processEvents();
}

void tst_PageRulers::cleanup()
{
    m_window->document()->setModified(false);
    m_window.reset();
    m_ui = nullptr;
    m_program.reset();
}

void tst_PageRulers::rulersFollowThePage_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("landscape");
    QTest::addColumn<bool>("scrolled");
    QTest::newRow("zoom 100") << 100 << false << false;
    QTest::newRow("zoom 200, scrolled") << 200 << false << true;
    QTest::newRow("zoom 200, landscape, scrolled") << 200 << true << true;
}

// Expect: each ruler's scale starts at the paper's edge, is as long as the paper, is
// white between the margins, and has the surface's zoom and the report's units.
void tst_PageRulers::rulersFollowThePage()
{
    QFETCH(int, zoom);
    QFETCH(bool, landscape);
    QFETCH(bool, scrolled);
    DesignSurface *surface = m_window->surface();
    if (landscape)
        m_window->document()->report()->page()->setOrientation(QR::poLandscape);
    surface->setZoom(zoom);
    m_window->document()->report()->setUnits(QR::Inches);
    QCoreApplication::processEvents();
    auto *scroll = m_window->findChild<TEventScrollbox *>(QStringLiteral("Scrollbox1"));
    QVERIFY(scroll);
    if (scrolled) {
        scroll->horizontalScrollBar()->setValue(400);
        scroll->verticalScrollBar()->setValue(220);
        QCoreApplication::processEvents();
    }
    const SurfaceLayout &layout = surface->layout();
    for (Qt::Orientation o : {Qt::Horizontal, Qt::Vertical}) {
        PageRuler *r = ruler(o);
        QVERIFY(r);
        const bool h = o == Qt::Horizontal;
        QVERIFY(r->isVisible());
        // As long as the page is shown, as thick as a ruler.
        QCOMPARE(h ? r->height() : r->width(), PageRuler::kHeight);
        QCOMPARE(h ? r->width() : r->height(), h ? scroll->width() : scroll->height());
        QCOMPARE(r->zoom(), zoom);
        QCOMPARE(r->units(), QR::Inches);
        QCOMPARE(r->origin(), paperEdgeOn(r));
        QCOMPARE(r->paperLength(), h ? layout.pageRect().width() : layout.pageRect().height());
        QCOMPARE(r->printableFrom(), h ? layout.marginRect().left() - layout.pageRect().left()
                                       : layout.marginRect().top() - layout.pageRect().top());
        QCOMPARE(r->printableTo(), h ? layout.marginRect().right() + 1 - layout.pageRect().left()
                                     : layout.marginRect().bottom() + 1 - layout.pageRect().top());
    }
    if (scrolled)
        QVERIFY(ruler(Qt::Horizontal)->origin() < 0);
}

// Expect: while an element is dragged, the rulers mark where it would land; nothing is
// marked once it is dropped.
void tst_PageRulers::draggedSelectionIsMarked()
{
    DesignSurface *surface = m_window->surface();
    auto *label = qobject_cast<TQRModelObject *>(m_window->document()->form()->findComponent(QStringLiteral("RoomLabel")));
    m_window->designer()->SelectComponent(true, label);
    const QPoint from = surface->layout().rectOf(label).center();
    QTest::mouseMove(surface, from);
    QTest::mousePress(surface, Qt::LeftButton, {}, from);
    QTest::mouseMove(surface, from + QPoint(10, 0));
    QTest::mouseMove(surface, from + QPoint(40, 0));
    const QRect feedback = surface->dragFeedback();
    QVERIFY(!feedback.isEmpty());
    const QRect page = surface->layout().pageRect();
    QVERIFY(ruler(Qt::Horizontal)->hasExtent());
    QCOMPARE(ruler(Qt::Horizontal)->extentFrom(), feedback.left() - page.left());
    QCOMPARE(ruler(Qt::Horizontal)->extentTo(), feedback.right() - page.left());
    QCOMPARE(ruler(Qt::Vertical)->extentFrom(), feedback.top() - page.top());
    QTest::mouseRelease(surface, Qt::LeftButton, {}, from + QPoint(40, 0));
    QVERIFY(!ruler(Qt::Horizontal)->hasExtent());
    QVERIFY(!ruler(Qt::Vertical)->hasExtent());
}

// Expect: a wheel step over the page scrolls it by the scroll box's step (38 pixels)
// down, and back up; with Ctrl it zooms instead.
void tst_PageRulers::wheelScrollsByItsStep()
{
    DesignSurface *surface = m_window->surface();
    surface->setZoom(200);
    QCoreApplication::processEvents();
    auto *scroll = m_window->findChild<TEventScrollbox *>(QStringLiteral("Scrollbox1"));
    QCOMPARE(scroll->wheelMousePixels(), 38);
    QScrollBar *bar = scroll->verticalScrollBar();
    bar->setValue(100);
    const QPoint at = surface->layout().pageRect().center();
    // The surface leaves a plain wheel step to what holds it; Ctrl and the wheel zoom.
    const auto wheel = [&](QWidget *target, int delta, Qt::KeyboardModifiers keys) {
        QWheelEvent event(QPointF(at), surface->mapToGlobal(QPointF(at)), QPoint(), QPoint(0, delta), Qt::NoButton, keys,
                          Qt::NoScrollPhase, false);
        event.setAccepted(false);
        QCoreApplication::sendEvent(target, &event);
        return event.isAccepted();
    };
    QVERIFY(!wheel(surface, -120, Qt::NoModifier));
    wheel(scroll->viewport(), -120, Qt::NoModifier);
    QCOMPARE(bar->value(), 138);
    wheel(scroll->viewport(), 120, Qt::NoModifier);
    QCOMPARE(bar->value(), 100);
    const int before = surface->zoom();
    QVERIFY(wheel(surface, 120, Qt::ControlModifier));
    QVERIFY(surface->zoom() > before);
    QCOMPARE(ruler(Qt::Horizontal)->zoom(), surface->zoom());
}

QTEST_MAIN(tst_PageRulers)
#include "tst_pagerulers.moc"
