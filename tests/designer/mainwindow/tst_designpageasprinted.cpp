#include "designerfixture.h"
#include "programfixture.h"

#include "designer/mainwindow/reportdesignerform.h"
#include "designer/surface/designsurface.h"

#include "core/frame.h"
#include "core/propertyaccess.h"
#include "engine/page/pagemodel.h"
#include "engine/reportpage.h"
#include "platform/scripteduserinteraction.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>

// The page in the designer window shows what prints: every element lies on the surface
// where the first printed page has it (within a pixel), at any zoom and orientation.
class tst_DesignPageAsPrinted : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void elementsLieWhereTheyPrint_data();
    void elementsLieWhereTheyPrint();
    void bandsFollowThePage();
    void autoSizeFollowsTheText_data();
    void autoSizeFollowsTheText();
    void reportFrameShown();
    void databaseImageShown();
};

namespace {

struct Window {
    ProgramFixture program;
    TReportDesignerForm *form = nullptr;

    Window()
    {
        program.ui()->setAcknowledgeNotices(false);
        program.ui()->setFailureHandler([](const QString &why) { QFAIL(qPrintable(why)); });
        form = program.designerWindow();
        form->resize(1000, 800);
        form->show();
    }
    TQRCustomBand *band(const QString &name) const
    {
        return qobject_cast<TQRCustomBand *>(form->document()->form()->findComponent(name));
    }
};

// The box of the printed text `caption` on the page, in widget pixels of a surface whose
// page lies at `pageCorner` at `zoom`.
QRectF printedBox(const PrintedPage &page, const QString &caption, const QPoint &pageCorner, int zoom)
{
    for (const DrawItem &item : page.items)
        if (item.kind == DrawKind::Text && item.text == caption) {
            const double scale = PageUnits::toDesignPixels(1) * zoom / 100.0;
            return QRectF(pageCorner.x() + item.rect.left() * scale, pageCorner.y() + item.rect.top() * scale,
                          item.rect.width() * scale, item.rect.height() * scale);
        }
    return {};
}

bool within(double a, double b, double tolerance = 1.0)
{
    return qAbs(a - b) <= tolerance;
}

} // namespace

void tst_DesignPageAsPrinted::elementsLieWhereTheyPrint_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<bool>("landscape");
    QTest::newRow("zoom 100, portrait") << 100 << false;
    QTest::newRow("zoom 200, portrait") << 200 << false;
    QTest::newRow("zoom 100, landscape") << 100 << true;
    QTest::newRow("zoom 200, landscape") << 200 << true;
}

// Expect: a label's rectangle on the surface is the one it prints in, for the bands that
// print from the top (the page footer prints at the foot: only its left and size agree).
void tst_DesignPageAsPrinted::elementsLieWhereTheyPrint()
{
    QFETCH(int, zoom);
    QFETCH(bool, landscape);
    Window w;
    BuildSmallReport(*w.form->document());
    TDesignQuickReport *report = w.form->document()->report();
    auto *header = new TVARazeraBand(w.form->document()->form());
    header->setName(QStringLiteral("ColumnHeader1"));
    header->setBandType(QR::rbColumnHeader);
    header->setParentPanel(report);
    header->setDesignHeight(30);
    auto *foot = new TVARazeraBand(w.form->document()->form());
    foot->setName(QStringLiteral("PageFooter1"));
    foot->setBandType(QR::rbPageFooter);
    foot->setParentPanel(report);
    foot->setDesignHeight(25);
    const auto label = [&](TQRCustomBand *on, const QString &caption, const QRectF &rect) {
        auto *l = new TVARazeraLabel(w.form->document()->form());
        l->setParentPanel(on);
        l->setAutoSize(false);
        l->setCaption(caption);
        l->setDesignRect(rect);
        return l;
    };
    QList<TQRModelObject *> elements{
        label(header, QStringLiteral("Room heading"), QRectF(230, 6, 90, 18)),
        label(w.band(QStringLiteral("DetailBand1")), QStringLiteral("Detail text"), QRectF(600, 12, 80, 17)),
        label(foot, QStringLiteral("Footer text"), QRectF(20, 4, 100, 17)),
    };
    elements << qobject_cast<TQRModelObject *>(w.form->document()->form()->findComponent(QStringLiteral("Heading")))
             << qobject_cast<TQRModelObject *>(w.form->document()->form()->findComponent(QStringLiteral("RoomLabel")));
    if (landscape)
        report->page()->setOrientation(QR::poLandscape);
    w.form->surface()->setZoom(zoom);
    QCoreApplication::processEvents();

    PageModel pages;
    QVERIFY(report->printToPages(pages));
    QVERIFY(pages.pageCount() >= 1);
    const PrintedPage first = pages.page(0);
    const QRect pageRect = w.form->surface()->layout().pageRect();
    const QSizeF paper = report->page()->designPaperSize();
    QVERIFY(within(pageRect.width(), paper.width() * zoom / 100.0));
    for (TQRModelObject *e : std::as_const(elements)) {
        const QString caption = GetStrProperty(e, QStringLiteral("Caption"));
        const QRect shown = w.form->surface()->layout().rectOf(e);
        const QRectF printed = printedBox(first, caption, pageRect.topLeft(), zoom);
        QVERIFY2(!printed.isEmpty(), qPrintable(caption + QStringLiteral(" does not print")));
        const bool footer = e->parentPanel() == foot;
        const QString what = QStringLiteral("%1: shown %2,%3 %4x%5, printed %6,%7 %8x%9")
                                 .arg(caption).arg(shown.left()).arg(shown.top()).arg(shown.width()).arg(shown.height())
                                 .arg(printed.left()).arg(printed.top()).arg(printed.width()).arg(printed.height());
        QVERIFY2(within(shown.left(), printed.left()) && within(shown.width(), printed.width()) &&
                     within(shown.height(), printed.height()) && (footer || within(shown.top(), printed.top())),
                 qPrintable(what));
    }
}

// Expect: bands lie between the margins, each below the other in the printed order, and
// take the new printable width after a change to landscape or of the margins.
void tst_DesignPageAsPrinted::bandsFollowThePage()
{
    Window w;
    BuildSmallReport(*w.form->document());
    TDesignQuickReport *report = w.form->document()->report();
    TQRCustomBand *title = w.band(QStringLiteral("TitleBand1"));
    TQRCustomBand *detail = w.band(QStringLiteral("DetailBand1"));
    const SurfaceLayout &layout = w.form->surface()->layout();
    QCOMPARE(layout.rectOf(title).left(), layout.marginRect().left());
    QCOMPARE(layout.rectOf(title).top(), layout.marginRect().top());
    QCOMPARE(layout.rectOf(title).width(), layout.marginRect().width());
    QCOMPARE(layout.rectOf(detail).top(), layout.rectOf(title).bottom() + 1);

    report->page()->setOrientation(QR::poLandscape);
    QCoreApplication::processEvents();
    QCOMPARE(layout.rectOf(detail).width(), layout.marginRect().width());
    QVERIFY(layout.rectOf(detail).width() > 1000);

    report->page()->setDesignMargins(100, 80, 60, 40);
    QCoreApplication::processEvents();
    QCOMPARE(layout.rectOf(title).topLeft(), layout.marginRect().topLeft());
    QCOMPARE(layout.rectOf(detail).right(), layout.marginRect().right());

    // Growing the title pushes the detail down instead of hiding it.
    title->setDesignHeight(title->designRect().height() + 30);
    QCOMPARE(layout.rectOf(detail).top(), layout.rectOf(title).bottom() + 1);
}

void tst_DesignPageAsPrinted::autoSizeFollowsTheText_data()
{
    QTest::addColumn<QString>("change");
    QTest::newRow("a longer caption") << "caption";
    QTest::newRow("a larger font") << "font";
    QTest::newRow("right aligned: grows to the left") << "right";
}

// Expect: a label with AutoSize is as large on the surface as it prints after its text or
// font changed, and a click anywhere on its text selects it, not its band.
void tst_DesignPageAsPrinted::autoSizeFollowsTheText()
{
    QFETCH(QString, change);
    Window w;
    BuildSmallReport(*w.form->document());
    // The heading is alone on its band.
    auto *label = qobject_cast<TVARazeraLabel *>(w.form->document()->form()->findComponent(QStringLiteral("Heading")));
    label->setAutoSize(true);
    label->setDesignLeft(400);
    const QRectF before = label->designRect();
    if (change == "caption")
        label->setCaption(QStringLiteral("Room and floor of the meeting"));
    else if (change == "font")
        label->font()->setSize(40);
    else {
        label->setAlignment(Vcl::taRightJustify);
        label->setCaption(QStringLiteral("Room and floor of the meeting"));
    }
    QCoreApplication::processEvents();
    const QRectF after = label->designRect();
    if (change == "font")
        QVERIFY2(after.height() > 40 * 96 / 72.0, qPrintable(QString::number(after.height())));
    else
        QVERIFY(after.width() > 150);
    if (change == "right")
        QCOMPARE(after.right(), before.right());
    else
        QCOMPARE(after.left(), before.left());

    PageModel pages;
    QVERIFY(w.form->document()->report()->printToPages(pages));
    const QRect pageRect = w.form->surface()->layout().pageRect();
    const QRect shown = w.form->surface()->layout().rectOf(label);
    const QRectF printed = printedBox(pages.page(0), label->caption(), pageRect.topLeft(), 100);
    QVERIFY2(within(shown.left(), printed.left()) && within(shown.width(), printed.width()) &&
                 within(shown.height(), printed.height()),
             qPrintable(QStringLiteral("shown %1,%2 %3x%4, printed %5,%6 %7x%8").arg(shown.left()).arg(shown.top())
                            .arg(shown.width()).arg(shown.height()).arg(printed.left()).arg(printed.top())
                            .arg(printed.width()).arg(printed.height())));
    const QPoint farEnd = change == "right" ? shown.topLeft() + QPoint(2, shown.height() / 2)
                                            : shown.topRight() + QPoint(-2, shown.height() / 2);
    QCOMPARE(w.form->surface()->layout().objectAt(farEnd), label);
}

// Expect: the report's frame is drawn round the printable area on the page, where every
// printed page has it; without one, that line is the dotted margin line alone.
void tst_DesignPageAsPrinted::reportFrameShown()
{
    Window w;
    BuildSmallReport(*w.form->document());
    DesignSurface *surface = w.form->surface();
    const QRect margins = surface->layout().marginRect();
    // Below the bands, so that nothing else is drawn there.
    const QPoint onBottomEdge(margins.center().x(), margins.bottom());
    const auto darkAt = [&](const QPoint &p) { return qGray(surface->grab().toImage().pixel(p)) < 80; };
    QVERIFY(!darkAt(onBottomEdge) || !darkAt(onBottomEdge + QPoint(1, 0)) || !darkAt(onBottomEdge + QPoint(2, 0)));
    w.form->document()->report()->frame()->setDrawBottom(true);
    QCoreApplication::processEvents();
    QVERIFY(darkAt(onBottomEdge) && darkAt(onBottomEdge + QPoint(1, 0)) && darkAt(onBottomEdge + QPoint(2, 0)));
}

// Expect: a picture from a data field, which has no picture while designed, shows where
// it lies: a frame with its field's name.
void tst_DesignPageAsPrinted::databaseImageShown()
{
    Window w;
    BuildSmallReport(*w.form->document());
    auto *image = new TVARazeraDBImage(w.form->document()->form());
    image->setParentPanel(w.band(QStringLiteral("TitleBand1")));
    image->setDataField(QStringLiteral("Photo"));
    image->setDesignRect(QRectF(400, 4, 80, 40));
    QCoreApplication::processEvents();
    const QImage shot = w.form->surface()->grab().toImage();
    const QRect rect = w.form->surface()->layout().rectOf(image);
    int marked = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            marked += qGray(shot.pixel(x, y)) < 200;
    QVERIFY2(marked > 40, qPrintable(QString::number(marked)));
}

QTEST_MAIN(tst_DesignPageAsPrinted)
#include "tst_designpageasprinted.moc"
