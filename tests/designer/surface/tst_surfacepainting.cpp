#include "surfacefixture.h"

#include "designer/surface/surfacelayout.h"

#include "core/colors.h"
#include "core/propertyaccess.h"
#include "data/datasource.h"
#include "data/field.h"
#include "elements/designbitmap.h"
#include "engine/fill/printcontext.h"
#include "engine/reportpage.h"

#include "memorydataset.h"

#include <QFontMetricsF>
#include <QImage>
#include <QListView>

// Where the surface puts the page, bands and elements (what a press lands on), what it
// paints (band colours and captions, element frames, the grid, design backgrounds, an
// element's change reaching the screen), and a data field dropped on it.
class tst_SurfacePainting : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase() { registerProgramClasses(); }
    void objectAt_data();
    void objectAt();
    void columnSeparators();
    void bandCaption();
    void componentFramesAndGrid_data();
    void componentFramesAndGrid();
    void designBackgrounds();
    void changedElementIsRepainted();
    void dropDatafield_data();
    void dropDatafield();
    void onlyTheDatafieldListDrops();
};

namespace {

QImage shot(SurfaceFixture &f)
{
    return f.surface->grab().toImage().convertToFormat(QImage::Format_RGB32);
}

QRgb rgb(TColor c)
{
    return rgbOf(c) | 0xff000000u;
}

// How many pixels of `image` inside `rect` have exactly colour `color`.
int count(const QImage &image, const QRect &rect, QRgb color)
{
    int n = 0;
    for (int y = rect.top(); y <= rect.bottom(); ++y)
        for (int x = rect.left(); x <= rect.right(); ++x)
            n += image.pixel(x, y) == color;
    return n;
}

} // namespace

void tst_SurfacePainting::objectAt_data()
{
    // The band lies at 38,38 718x120 on the page; label A at 40,40 60x20 on it, label B
    // over A's right half, label R on the report at 300,300.
    QTest::addColumn<int>("zoom");
    QTest::addColumn<QPoint>("reportPoint");   // report pixels at zoom 100
    QTest::addColumn<QString>("expected");     // "" for none
    for (int zoom : {100, 200}) {
        QTest::addRow("%d: empty band", zoom) << zoom << QPoint(500, 100) << "DetailBand1";
        QTest::addRow("%d: band's first pixel", zoom) << zoom << QPoint(38, 38) << "DetailBand1";
        QTest::addRow("%d: band's last pixel", zoom) << zoom << QPoint(755, 157) << "DetailBand1";
        QTest::addRow("%d: just below the band", zoom) << zoom << QPoint(755, 158) << "QuickReport";
        QTest::addRow("%d: element", zoom) << zoom << QPoint(80, 80) << "A";
        QTest::addRow("%d: the later of two overlapping", zoom) << zoom << QPoint(125, 85) << "B";
        QTest::addRow("%d: element on the report", zoom) << zoom << QPoint(310, 310) << "R";
        QTest::addRow("%d: off the page", zoom) << zoom << QPoint(-5, 10) << "";
    }
}

// Expect: a press lands on the frontmost element under it, else the band, else the page,
// at every zoom.
void tst_SurfacePainting::objectAt()
{
    QFETCH(int, zoom);
    QFETCH(QPoint, reportPoint);
    QFETCH(QString, expected);
    SurfaceFixture f;
    f.label("A", QRect(40, 40, 60, 20));
    f.label("B", QRect(70, 45, 60, 20));
    f.label("R", QRect(300, 300, 40, 20), f.report);
    f.surface->setZoom(zoom);
    const QPoint widget = f.surface->layout().toWidget(reportPoint * zoom / 100);
    TQRModelObject *hit = f.surface->layout().objectAt(widget);
    QCOMPARE(hit ? hit->name() : QString(), expected);
    if (hit)
        QVERIFY(f.surface->layout().rectOf(hit).contains(widget));
}

// Expect: two columns put one pair of separators where the second column begins.
void tst_SurfacePainting::columnSeparators()
{
    SurfaceFixture f;
    QVERIFY(f.surface->layout().columnSeparators().isEmpty());
    TQRPage *page = f.report->page();
    page->setColumns(2);
    const QList<int> &separators = f.surface->layout().columnSeparators();
    QCOMPARE(separators.size(), 2);
    const QRect margins = f.surface->layout().marginRect();
    QVERIFY(separators[0] > margins.left() && separators[0] <= separators[1] && separators[1] < margins.right());
    const int middle = (margins.left() + margins.right()) / 2;
    QVERIFY(qAbs((separators[0] + separators[1]) / 2 - middle) <= 1);
}

// Expect: the band name is drawn in its tab left of the page, level with the band, in the
// caption font's colour (silver by default) and at its size (a cell height of 20 pixels
// is the whole line, not the letters alone), so that it covers no element. No caption
// and no tab when band names are off.
void tst_SurfacePainting::bandCaption()
{
    SurfaceFixture f;
    const QFont font = f.surface->options().bandNameFont;
    QVERIFY(qAbs(QFontMetricsF(font).height() - 20) <= 1);

    const QRect band = f.surface->layout().bandRect(f.band);
    const QRect tab = f.surface->layout().captionRect(f.band);
    QVERIFY(!tab.isEmpty());
    QCOMPARE(tab.top(), band.top());
    QVERIFY(tab.right() < f.surface->layout().pageRect().left());
    const QRect caption(tab.left() + 1, tab.top() + 1, tab.width() - 2, 22);
    QImage image = shot(f);
    QVERIFY(count(image, caption, rgb(Colors::clSilver)) > 10);
    QCOMPARE(count(image, band, rgb(Colors::clSilver)), 0);

    // A quarter turn stands the caption up in its tab: its letters leave the line they
    // took and fill a narrow column below the tab's corner instead.
    const QRect column(tab.left() + 1, tab.top() + 1, 26, tab.height() - 2);
    const int wide = count(image, caption.adjusted(28, 0, 0, 0), rgb(Colors::clSilver));
    QVERIFY(wide > 10);
    f.surface->setBandNameRotation(1);
    image = shot(f);
    QCOMPARE(count(image, caption.adjusted(28, 0, 0, 0), rgb(Colors::clSilver)), 0);
    QVERIFY(count(image, column, rgb(Colors::clSilver)) > 10);
    f.surface->setBandNameRotation(4);   // a full turn is none
    image = shot(f);
    QCOMPARE(count(image, caption.adjusted(28, 0, 0, 0), rgb(Colors::clSilver)), wide);

    f.designer->SetShowBandNames(false);
    f.surface->optionsChanged();
    QVERIFY(f.surface->layout().captionRect(f.band).isEmpty());
    image = shot(f);
    QCOMPARE(count(image, image.rect(), rgb(Colors::clSilver)), 0);
}

void tst_SurfacePainting::componentFramesAndGrid_data()
{
    QTest::addColumn<bool>("frames");
    QTest::addColumn<bool>("grid");
    QTest::addColumn<int>("gridSize");
    QTest::newRow("nothing") << false << false << 8;
    QTest::newRow("frames") << true << false << 8;
    QTest::newRow("grid of 8") << false << true << 8;
    QTest::newRow("grid shown, size 0: no dots") << false << true << 0;
}

// Expect: the element frame is drawn in its colour only when frames are on; the grid's
// dots lie on the grid's multiples only when the grid is shown and has a size.
void tst_SurfacePainting::componentFramesAndGrid()
{
    QFETCH(bool, frames);
    QFETCH(bool, grid);
    QFETCH(int, gridSize);
    SurfaceFixture f;
    f.designer->SetShowBandNames(false);
    TVARazeraLabel *a = f.label("A", QRect(200, 40, 60, 20));
    a->setCaption(QString());
    f.designer->setShowComponentFrames(frames);
    f.designer->setComponentFrameColor(Colors::clRed);
    f.designer->setComponentFrameStyle(Vcl::psSolid);
    f.designer->setGridSizeX(gridSize);
    f.designer->setGridSizeY(gridSize);
    f.surface->setShowGrid(grid);
    f.surface->optionsChanged();
    const QImage image = shot(f);

    const QRect element = f.surface->layout().rectOf(a);
    QCOMPARE(count(image, QRect(element.topLeft(), QSize(element.width(), 1)), rgb(Colors::clRed)) > 0, frames);

    // Away from the ruler at the band's edges and from the element.
    const QPoint origin = f.surface->layout().bandRect(f.band).topLeft();
    const QImage plain = image.copy(QRect(origin + QPoint(16, 16), QSize(160, 90)));
    int gridDots = 0, offGrid = 0;
    for (int y = 0; y < plain.height(); ++y)
        for (int x = 0; x < plain.width(); ++x)
            if (plain.pixel(x, y) != qRgb(255, 255, 255))
                (((x + 16) % 8 == 0 && (y + 16) % 8 == 0) ? gridDots : offGrid) += 1;
    QCOMPARE(offGrid, 0);
    QCOMPARE(gridDots > 0, grid && gridSize > 0);
}

// Expect: a band's design background and the report's are painted at their offsets.
void tst_SurfacePainting::designBackgrounds()
{
    SurfaceFixture f;
    f.designer->SetShowBandNames(false);
    auto setBackground = [](QObject *owner, QColor color, int dx, int dy) {
        auto *bitmap = qobject_cast<TDesignBitmap *>(GetObjectProperty(owner, "DesignBackground"));
        QVERIFY(bitmap);
        QImage picture(20, 10, QImage::Format_RGB32);
        picture.fill(color);
        bitmap->setImage(picture);
        SetOrdProperty(owner, "DesignBackgroundDX", dx);
        SetOrdProperty(owner, "DesignBackgroundDY", dy);
    };
    setBackground(f.band, Qt::green, 100, 30);
    setBackground(f.report, Qt::blue, 300, 400);
    f.surface->optionsChanged();
    const QImage image = shot(f);
    const QPoint band = f.surface->layout().bandRect(f.band).topLeft();
    QCOMPARE(count(image, QRect(band + QPoint(100, 30), QSize(20, 10)), qRgb(0, 255, 0)), 200);
    QCOMPARE(image.pixel(band + QPoint(99, 30)), qRgb(255, 255, 255));
    const QPoint page = f.surface->layout().pageRect().topLeft();
    QCOMPARE(count(image, QRect(page + QPoint(300, 400), QSize(20, 10)), qRgb(0, 0, 255)), 200);
}

// Expect: an element changed after its band's picture was made shows its change; the
// pictures of other bands stay kept.
void tst_SurfacePainting::changedElementIsRepainted()
{
    SurfaceFixture f;
    auto *second = new TVARazeraBand(&f.form);
    second->setName("Second");
    second->setBandType(QR::rbSummary);
    second->setParentPanel(f.report);
    second->setBounds(38, 160, 718, 60);
    TVARazeraLabel *a = f.label("A", QRect(200, 40, 60, 20));
    a->setCaption(QString());
    shot(f);
    QCOMPARE(f.surface->bandPicturesCached(), 2);

    a->setColor(Colors::clYellow);
    const QImage image = shot(f);
    const QRect element = f.surface->layout().rectOf(a);
    QVERIFY(count(image, element.adjusted(2, 2, -2, -2), rgb(Colors::clYellow)) > 0);
    QCOMPARE(f.surface->bandPicturesCached(), 2);
}

void tst_SurfacePainting::dropDatafield_data()
{
    // The data-field list: line 0 the heading, line 1 "Room", line 2 "Hours".
    QTest::addColumn<int>("line");
    QTest::addColumn<QString>("where");       // "band", "report", "selection", "off"
    QTest::addColumn<QString>("parent");      // "" when nothing is made
    QTest::addColumn<QPoint>("position");
    QTest::newRow("field on a band") << 1 << "band" << "DetailBand1" << QPoint(50, 30);
    QTest::newRow("field on the report") << 2 << "report" << "QuickReport" << QPoint(400, 500);
    QTest::newRow("field on the selection") << 1 << "selection" << "DetailBand1" << QPoint(306, 43);
    QTest::newRow("heading line") << 0 << "band" << "" << QPoint();
    QTest::newRow("off the page") << 1 << "off" << "" << QPoint();
}

// Expect: a field line dropped makes a data field at the drop point on the band, the
// report or (over the selection) the selection's band, selected alone and marked as a
// change; a heading line or a point off the page makes nothing.
void tst_SurfacePainting::dropDatafield()
{
    QFETCH(int, line);
    QFETCH(QString, where);
    QFETCH(QString, parent);
    QFETCH(QPoint, position);
    SurfaceFixture f;
    f.designer->setUndoEnabled(true);
    auto *data = new MemoryDataSet(&f.form, "bookings",
                                   {column("Room", Db::ftString, 10), column("Hours", Db::ftInteger)}, {});
    data->open();
    auto *source = new TDataSource(&f.form);
    source->setName("bookingsSource");
    source->setDataSet(data);
    f.designer->RefreshDatafieldWindow();
    QCOMPARE(f.designer->datafieldLines().size(), 3);
    TVARazeraLabel *a = f.label("A", QRect(300, 40, 60, 20));
    f.select({a});

    const SurfaceLayout &layout = f.surface->layout();
    QPoint pos;
    if (where == "band")
        pos = layout.originOf(f.band) + position;
    else if (where == "report")
        pos = layout.toWidget(position);
    else if (where == "selection")
        pos = f.surface->handleRect().topLeft() + QPoint(6, 3);
    else
        pos = QPoint(2, 2);

    const bool made = f.surface->dropDatafieldLine(line, pos);
    QCOMPARE(made, !parent.isEmpty());
    auto *field = qobject_cast<TVARazeraDBText *>(f.form.findComponent("VARazeraDBText1"));
    QCOMPARE(field != nullptr, made);
    QCOMPARE(f.designer->modified(), made);
    if (!made)
        return;
    QCOMPARE(field->parentPanel()->name(), parent);
    QCOMPARE(QPoint(field->left(), field->top()), position);
    QCOMPARE(field->dataSet(), data);
    // The program lists the data fields sorted by name.
    QCOMPARE(field->dataField(), line == 1 ? QString("Hours") : QString("Room"));
    QCOMPARE(f.designer->SelectionList(), QList<TQRModelObject *>{field});
    QVERIFY(f.designer->canUndo());
}

// Expect: only a drag from the list named "DatafieldListbox" is taken.
void tst_SurfacePainting::onlyTheDatafieldListDrops()
{
    QListView list;
    QVERIFY(!DesignSurface::isDatafieldList(&list));
    QVERIFY(!DesignSurface::isDatafieldList(nullptr));
    list.setObjectName("DatafieldListbox");
    QVERIFY(DesignSurface::isDatafieldList(&list));
    QWidget notAList;
    notAList.setObjectName("DatafieldListbox");
    QVERIFY(!DesignSurface::isDatafieldList(&notAList));
}

QTEST_MAIN(tst_SurfacePainting)
#include "tst_surfacepainting.moc"
