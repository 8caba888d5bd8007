#include "smallreportwindow.h"

#include "designer/mainwindow/reportdesignerform.h"
#include "designer/surface/designsurface.h"
#include "designer/surface/surfacepainter.h"
#include "dialogdriver.h"
#include "programfixture.h"

#include <QFontMetrics>
#include <QTest>

// The band captions in their tabs left of the page stay whole at every zoom: a tab lower
// than a line of the caption font (a one-line band at 75 %) gets a smaller font.
class tst_BandCaptionTabs : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void captionsFitTheirTabs_data();
    void captionsFitTheirTabs();
    void captionsCoverNoElement_data();
    void captionsCoverNoElement();
};

void tst_BandCaptionTabs::captionsFitTheirTabs_data()
{
    QTest::addColumn<int>("zoom");
    QTest::newRow("zoom 50") << 50;
    QTest::newRow("zoom 75") << 75;
    QTest::newRow("zoom 100") << 100;
    QTest::newRow("zoom 200") << 200;
}

// Expect: every band's caption font is no higher than its tab, and a tab high enough for
// the font keeps the font the options give.
void tst_BandCaptionTabs::captionsFitTheirTabs()
{
    QFETCH(int, zoom);
    ProgramFixture program;
    REQUIRE_PROGRAM(program);
    TReportDesignerForm *w = OpenSmallReportWindow(program);
    // A band as a new one is made: one line of the report's font.
    auto *footer = new TVARazeraBand(w->document()->form());
    footer->setName(QStringLiteral("PageFooter1"));
    footer->setBandType(QR::rbPageFooter);
    footer->setParentPanel(w->document()->report());
    footer->setDesignHeight(19);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->surface()->setZoom(zoom);
    QCoreApplication::processEvents();

    const DesignerOptions options = w->surface()->options();
    QVERIFY(options.showBandNames);
    const int lineOfFont = QFontMetrics(options.bandNameFont).height();
    const SurfaceLayout &layout = w->surface()->layout();
    for (const SurfaceLayout::BandPlace &place : layout.bands()) {
        const QRect tab = layout.captionRect(place.band);
        QVERIFY(!tab.isEmpty());
        const QFont font = SurfacePainter::captionFont(options, tab);
        const int height = QFontMetrics(font).height();
        QVERIFY2(height <= tab.height() - 2,
                 qPrintable(QStringLiteral("%1: a %2 px font in a %3 px tab").arg(place.band->name()).arg(height).arg(tab.height())));
        if (tab.height() - 2 >= lineOfFont)
            QCOMPARE(font, options.bandNameFont);
    }
    saveScreenshot(w, QStringLiteral("bandcaptions-%1").arg(zoom));
    w->document()->setModified(false);
}

void tst_BandCaptionTabs::captionsCoverNoElement_data()
{
    QTest::addColumn<int>("zoom");
    QTest::addColumn<int>("rotation");   // quarter turns (View ▸ Rotate bands)
    for (int zoom : {25, 50, 100, 200, 300})
        for (int rotation : {0, 1})
            QTest::addRow("zoom %d, %d turns", zoom, rotation) << zoom << rotation;
}

// Expect: every band's caption tab lies in the gutter left of the page, so that no
// caption covers the page or an element on it, at every zoom and turn of the captions.
void tst_BandCaptionTabs::captionsCoverNoElement()
{
    QFETCH(int, zoom);
    QFETCH(int, rotation);
    ProgramFixture program;
    REQUIRE_PROGRAM(program);
    TReportDesignerForm *w = OpenSmallReportWindow(program);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->surface()->setZoom(zoom);
    w->surface()->setBandNameRotation(rotation);
    QCoreApplication::processEvents();
    const SurfaceLayout &layout = w->surface()->layout();
    for (const SurfaceLayout::BandPlace &place : layout.bands()) {
        const QRect tab = layout.captionRect(place.band);
        QVERIFY(!tab.isEmpty());
        QVERIFY2(!tab.intersects(layout.pageRect()), qPrintable(place.band->name()));
        for (const SurfaceLayout::BandPlace &other : layout.bands())
            for (TQRModelObject *element : other.band->children())
                QVERIFY2(!tab.intersects(layout.rectOf(element)),
                         qPrintable(place.band->name() + QStringLiteral(" covers ") + element->name()));
    }
    w->document()->setModified(false);
}

QTEST_MAIN(tst_BandCaptionTabs)
#include "tst_bandcaptiontabs.moc"
