#include "engine/page/pagemodel.h"
#include "engine/preview/outlineview.h"
#include "engine/preview/pagethumbnails.h"
#include "engine/preview/pageview.h"
#include "engine/preview/previewfinder.h"
#include "engine/preview/previewwindow.h"
#include "engine/preview/whynotpanel.h"
#include "tst_fill_fixture.h"

#include <poppler-qt6.h>

#include <QAction>
#include <QTemporaryDir>
#include <QLabel>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTest>
#include <QToolButton>
#include <QWheelEvent>

// Finding a place in the preview: search while the fill goes on, the outline of the
// groups, page pictures, continuous scrolling, keys and the wheel; driven through the
// window's controls.
class tst_PreviewFinding : public QObject
{
    Q_OBJECT

private:
    static QToolButton *button(PreviewWindow &w, const char *name) { return w.findChild<QToolButton *>(QLatin1String(name)); }
    static void trigger(PreviewWindow &w, const char *action) { w.findChild<QAction *>(QLatin1String(action))->trigger(); }
    // A list of `records` bookings, about 50 a page.
    static void longReport(ReportFixture &f, int records)
    {
        MemoryDataSet *data = f.bookings(records);
        f.report->setDataSet(data);
        f.field(f.band(QR::rbDetail, 20), data, QStringLiteral("Person"), 0);
    }
    // The last text printed on a page.
    static QString lastTextOf(const PrintedPage &page)
    {
        for (qsizetype i = page.items.size() - 1; i >= 0; --i)
            if (page.items[i].kind == DrawKind::Text && !page.items[i].text.isEmpty())
                return page.items[i].text;
        return QString();
    }

private Q_SLOTS:
    // Expect: with the fill held after page 250, a text of page 200 is found and shown,
    // marked on its page; the fill goes on when let go.
    void searchFindsWhileTheFillGoesOn()
    {
        ReportFixture f;
        longReport(f, 14000);
        PreviewWindow w;
        w.show();
        bool looked = false;
        w.setProgressWatcher([&](const FillProgress &progress) {
            if (looked || progress.pages < 250)
                return;
            looked = true;
            QVERIFY(w.filling());
            const QString wanted = lastTextOf(w.pages()->page(199));
            QVERIFY(!wanted.isEmpty());
            QTest::keyClicks(w.findChild<QLineEdit *>(QStringLiteral("searchEdit")), wanted.toLower());
            QCOMPARE(w.findChild<QLabel *>(QStringLiteral("searchStatus"))->text(), QStringLiteral("1 hits"));
            button(w, "findNextButton")->click();
            QCOMPARE(w.currentPage(), 200);
            QCOMPARE(w.finder()->current().page, 200);
            QCOMPARE(w.findChild<QLabel *>(QStringLiteral("searchStatus"))->text(), QStringLiteral("Hit 1 of 1"));
            // The mark lies over the printed text.
            const PrintedPage page = w.pages()->page(199);
            const auto item = std::find_if(page.items.cbegin(), page.items.cend(), [&](const DrawItem &i) { return i.text == wanted; });
            QVERIFY(item->rect.contains(w.finder()->current().box.center()));
            w.cancelFill();
        });
        QCOMPARE(w.fillAndShow(f.report), FillRun::Outcome::Cancelled);
        QVERIFY(looked);
        QCOMPARE(w.currentPage(), 200);
    }

    // Expect: the outline holds the group headers as they printed, inner groups below the
    // outer one, each with its value and page; choosing one shows its page.
    void outlineIsTheGroups()
    {
        ReportFixture f;
        f.roomsAndHours(27);
        PreviewWindow w;
        w.show();
        QCOMPARE(w.fillAndShow(f.report), FillRun::Outcome::Finished);

        // Rooms repeat A1 A1 A1 B2 B2 C3 C3 C3 C3, hours 1 2 3 4 1 2 3 4 ...; an inner
        // group starts again with every outer one.
        QStringList tree;
        auto *outline = w.outline();
        for (int i = 0; i < outline->topLevelItemCount(); ++i) {
            QStringList inner;
            for (int j = 0; j < outline->topLevelItem(i)->childCount(); ++j)
                inner << outline->topLevelItem(i)->child(j)->text(0);
            tree << outline->topLevelItem(i)->text(0) + ": " + inner.join(QLatin1Char(' '));
        }
        QCOMPARE(tree, (QStringList{"A1: False True", "B2: True False", "C3: False True False", "A1: False True",
                                    "B2: False", "C3: True False", "A1: True False", "B2: False True",
                                    "C3: True False True"}));
        // Its pages are where the headers printed.
        QTreeWidgetItem *last = outline->topLevelItem(outline->topLevelItemCount() - 1);
        const int page = last->text(1).toInt();
        QVERIFY(page > 1);
        QVERIFY(w.pages()->dumpAsText().contains(QStringLiteral("\"C3\"")));
        outline->scrollToItem(last);
        QTest::mouseClick(outline->viewport(), Qt::LeftButton, {}, outline->visualItemRect(last).center());
        QCOMPARE(w.currentPage(), page);

        // Saved as PDF, the outline is its bookmarks.
        QTemporaryDir dir;
        QString error;
        QVERIFY2(w.saveAsPdf(dir.filePath(QStringLiteral("groups.pdf")), &error), qPrintable(error));
        const auto doc = Poppler::Document::load(dir.filePath(QStringLiteral("groups.pdf")));
        QVERIFY(doc);
        QStringList bookmarks;
        for (const Poppler::OutlineItem &room : doc->outline()) {
            QStringList inner;
            for (const Poppler::OutlineItem &hour : room.children())
                inner << hour.name();
            bookmarks << room.name() + ": " + inner.join(QLatin1Char(' '));
        }
        QCOMPARE(bookmarks, tree);
        QCOMPARE(doc->outline().last().destination()->pageNumber(), page);
    }

    // Expect: keys, the wheel with Ctrl, the page pictures and continuous scrolling move
    // through the pages, and the figures say where the user is.
    void movesThroughThePages()
    {
        ReportFixture f;
        longReport(f, 80);
        PreviewWindow w;
        w.resize(900, 600);
        w.show();
        QCOMPARE(w.fillAndShow(f.report), FillRun::Outcome::Finished);
        const int count = w.pageCount();
        QVERIFY(count > 4);
        QCOMPARE(w.thumbnails()->count(), count);
        auto *status = w.findChild<QLabel *>(QStringLiteral("statusLabel"));
        auto *zoomLabel = w.findChild<QLabel *>(QStringLiteral("zoomLabel"));

        trigger(w, "nextPageKey");
        trigger(w, "nextPageKey");
        QCOMPARE(w.currentPage(), 3);
        QCOMPARE(status->text(), QStringLiteral("Page 3 of %1").arg(count));
        QCOMPARE(w.thumbnails()->currentRow(), 2);
        trigger(w, "lastPageKey");
        QCOMPARE(w.currentPage(), count);
        trigger(w, "firstPageKey");
        QCOMPARE(w.currentPage(), 1);

        QTest::mouseClick(w.thumbnails()->viewport(), Qt::LeftButton, {},
                          w.thumbnails()->visualItemRect(w.thumbnails()->item(3)).center());
        QCOMPARE(w.currentPage(), 4);

        w.setZoom(1.0);
        QCOMPARE(zoomLabel->text(), QStringLiteral("100 %"));
        QWidget *viewport = w.findChild<QScrollArea *>(QStringLiteral("pageScroll"))->viewport();
        QWheelEvent up(QPointF(50, 50), viewport->mapToGlobal(QPointF(50, 50)), QPoint(), QPoint(0, 120), Qt::NoButton,
                       Qt::ControlModifier, Qt::NoScrollPhase, false);
        QCoreApplication::sendEvent(viewport, &up);
        QCOMPARE(zoomLabel->text(), QStringLiteral("125 %"));

        button(w, "continuousButton")->click();
        QVERIFY(w.continuous());
        QCOMPARE(w.currentPage(), 4);
        auto *bar = w.findChild<QScrollArea *>(QStringLiteral("pageScroll"))->verticalScrollBar();
        auto *view = w.findChild<PageView *>(QStringLiteral("pageView"));
        bar->setValue(view->pageTop(2));
        QCOMPARE(w.currentPage(), 2);
        trigger(w, "nextPageKey");
        QCOMPARE(w.currentPage(), 3);
        QCOMPARE(bar->value(), qMin(bar->maximum(), view->pageTop(3)));
    }

    // Expect: "Why not?" fills again keeping the decisions: every band is listed with what
    // became of it, and a click on a page shows the decision of the band printed there.
    void whyNotTellsEveryBand()
    {
        ReportFixture f;
        MemoryDataSet *data = f.bookings();
        f.report->setDataSet(data);
        f.label(f.band(QR::rbTitle, 30, QStringLiteral("Title")), QStringLiteral("Bookings"), 0);
        TQRBand *detail = f.band(QR::rbDetail, 20, QStringLiteral("Detail"));
        f.field(detail, data, QStringLiteral("Person"), 0);
        // Only the hours above 2 print.
        detail->BeforePrint.setHandler([data](TQRCustomBand *, bool &print) {
            print = data->findField(QStringLiteral("Hours"))->asInteger() > 2;
        });
        f.band(QR::rbSummary, 20, QStringLiteral("Summary"))->setEnabled(false);
        PreviewWindow w;
        w.show();
        QCOMPARE(w.fillAndShow(f.report), FillRun::Outcome::Finished);
        QCOMPARE(w.whyNot()->topLevelItemCount(), 0);   // nothing kept unless asked

        button(w, "whyNotButton")->click();
        QVERIFY(w.whyNotMode());
        QStringList bands;
        for (int i = 0; i < w.whyNot()->topLevelItemCount(); ++i)
            bands << w.whyNot()->topLevelItem(i)->text(0);
        QCOMPARE(bands, (QStringList{"Title: printed once", "Detail: printed 4 times", "Summary: never printed"}));
        QTreeWidgetItem *detailItem = w.whyNot()->topLevelItem(1);
        QCOMPARE(detailItem->child(0)->text(0), QStringLiteral("page 1, record 1: not printed: its BeforePrint said no"));
        QCOMPARE(w.whyNot()->topLevelItem(2)->child(0)->text(0),
                 QStringLiteral("page 1, record 9: not printed: the band is switched off (Enabled)"));

        // The third booking (hours 3) is the first detail printed, below the title.
        auto *view = w.findChild<PageView *>(QStringLiteral("pageView"));
        const double s = view->pixelsPerPoint() * view->zoom();
        const QList<DrawItem> items = w.pages()->page(0).items;
        const auto cy = std::find_if(items.cbegin(), items.cend(), [](const DrawItem &i) { return i.text == QLatin1String("Cy"); });
        QVERIFY(cy != items.cend());
        QTest::mouseClick(view, Qt::LeftButton, {}, (cy->rect.center() * s).toPoint());
        QVERIFY(w.whyNot()->currentItem());
        QCOMPARE(w.whyNot()->currentItem()->text(0), QStringLiteral("page 1, record 3: printed on page 1"));
        QCOMPARE(w.whyNot()->currentItem()->parent(), detailItem);
    }
};

QTEST_MAIN(tst_PreviewFinding)
#include "tst_previewfinding.moc"
