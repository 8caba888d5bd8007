#include "engine/page/pagedump.h"
#include "engine/page/pagemodel.h"
#include "engine/preview/pageview.h"
#include "engine/preview/previewwindow.h"
#include "engine/preview/reportprinter.h"
#include "engine/printersettings.h"

#include "scriptedboxes.h"

#include "tst_fill_fixture.h"

#include <poppler-qt6.h>

#include <QPrinter>
#include <QProgressBar>
#include <QScrollArea>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QLabel>
#include <QTest>
#include <QThread>
#include <QTimer>
#include <QToolButton>

// The preview window, driven offscreen through its controls' object names, and printing
// against a PDF printer.
class tst_PreviewWindow : public QObject
{
    Q_OBJECT

private:
    // `count` pages, each with its number as text and its own width (300 + number).
    static std::shared_ptr<PageModel> numberedPages(int count)
    {
        auto pages = std::make_shared<PageModel>();
        for (int i = 1; i <= count; ++i) {
            PrintedPage p;
            p.size = QSizeF(300 + i, 400);
            p.items << DrawItem::makeText(QRectF(20, 20, 200, 20), QStringLiteral("page %1").arg(i), FontSpec(), 0xff000000);
            pages->appendPage(p);
        }
        return pages;
    }

    static QToolButton *button(PreviewWindow &w, const char *name)
    {
        return w.findChild<QToolButton *>(QLatin1String(name));
    }

    static int pdfPages(const QString &file)
    {
        auto doc = Poppler::Document::load(file);
        return doc ? doc->numPages() : -1;
    }

    // A report of `records` detail records on small pages (about 13 records a page).

    static void longReport(ReportFixture &f, int records)
    {
        MemoryDataSet *data = f.bookings(records);
        f.report->setDataSet(data);
        f.field(f.band(QR::rbDetail, 20), data, QStringLiteral("Person"), 0);
    }

    // The fill of a long report can end before a test's click or close arrives on a fast
    // machine; a short pause per detail band keeps it running for seconds.
    static void keepFillRunning(ReportFixture &f)
    {
        f.report->bandOfType(QR::rbDetail)->BeforePrint.setHandler(
            [](TQRCustomBand *, bool &) { QThread::usleep(200); });
    }

private Q_SLOTS:
    void navigates_data()
    {
        QTest::addColumn<QString>("clicks");   // buttons clicked in order
        QTest::addColumn<int>("page");
        QTest::newRow("starts on the first page") << "" << 1;
        QTest::newRow("next") << "nextButton" << 2;
        QTest::newRow("last") << "lastButton" << 5;
        QTest::newRow("next stops at the last") << "lastButton nextButton" << 5;
        QTest::newRow("previous from last") << "lastButton previousButton" << 4;
        QTest::newRow("first from last") << "lastButton firstButton" << 1;
        QTest::newRow("previous stops at the first") << "previousButton" << 1;
    }
    // Expect: the navigation buttons move between pages within 1..count and show the page.
    void navigates()
    {
        QFETCH(QString, clicks);
        QFETCH(int, page);
        PreviewWindow w;
        w.setPages(numberedPages(5));
        w.show();
        for (const QString &name : clicks.split(QLatin1Char(' '), Qt::SkipEmptyParts))
            button(w, qPrintable(name))->click();
        QCOMPARE(w.currentPage(), page);
        QCOMPARE(w.findChild<PageView *>()->page().items.first().text, QStringLiteral("page %1").arg(page));
        QCOMPARE(w.findChild<QSpinBox *>(QStringLiteral("pageSpin"))->value(), page);
        QCOMPARE(button(w, "nextButton")->isEnabled(), page < 5);
        QCOMPARE(button(w, "previousButton")->isEnabled(), page > 1);
    }

    void pageEntry_data()
    {
        QTest::addColumn<int>("entered");
        QTest::addColumn<int>("page");
        QTest::newRow("a page in range") << 3 << 3;
        QTest::newRow("beyond the last is the last") << 99 << 5;
        QTest::newRow("below the first is the first") << -4 << 1;
    }
    // Expect: a page number typed in the entry shows that page, kept within range.
    void pageEntry()
    {
        QFETCH(int, entered);
        QFETCH(int, page);
        PreviewWindow w;
        w.setPages(numberedPages(5));
        w.findChild<QSpinBox *>(QStringLiteral("pageSpin"))->setValue(entered);
        QCOMPARE(w.currentPage(), page);
    }

    // Expect: zoom in and out step by a factor, within limits; fit width makes the page as
    // wide as the visible area, whole page makes all of it visible.
    void zooms()
    {
        PreviewWindow w;
        w.setPages(numberedPages(2));
        w.resize(800, 600);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const double start = w.zoom();
        button(w, "zoomInButton")->click();
        QVERIFY(qAbs(w.zoom() - start * 1.25) < 1e-9);
        button(w, "zoomOutButton")->click();
        button(w, "zoomOutButton")->click();
        QVERIFY(qAbs(w.zoom() - start / 1.25) < 1e-9);
        for (int i = 0; i < 40; ++i)
            button(w, "zoomOutButton")->click();
        QCOMPARE(w.zoom(), 0.1);
        QVERIFY(!button(w, "zoomOutButton")->isEnabled());

        auto *scroll = w.findChild<QScrollArea *>(QStringLiteral("pageScroll"));
        auto *view = w.findChild<PageView *>();
        button(w, "fitWidthButton")->click();
        QVERIFY2(view->width() <= scroll->viewport()->width() && view->width() > scroll->viewport()->width() - 40,
                 qPrintable(QStringLiteral("%1 in %2").arg(view->width()).arg(scroll->viewport()->width())));
        button(w, "wholePageButton")->click();
        QVERIFY(view->width() <= scroll->viewport()->width());
        QVERIFY(view->height() <= scroll->viewport()->height());
        QVERIFY(!w.grab().isNull());
    }

    // Expect: the window fills a report itself and shows its first page while the rest is
    // still coming; Cancel stops a long fill early, keeping what it had.
    void cancelStopsALongFill()
    {
        ReportFixture f;
        longReport(f, 20000);
        keepFillRunning(f);
        PreviewWindow w;
        w.show();
        bool sawFirstPage = false;
        // Looks at the window while the fill runs, whatever the machine's speed.
        w.setProgressWatcher([&](const FillProgress &) {
            if (w.filling() && w.pageCount() >= 3 && !sawFirstPage) {
                sawFirstPage = w.currentPage() == 1;
                button(w, "cancelButton")->click();
            }
        });
        const FillRun::Outcome outcome = w.fillAndShow(f.report);
        QCOMPARE(outcome, FillRun::Outcome::Cancelled);
        QVERIFY(sawFirstPage);
        QVERIFY2(w.pageCount() < 20000 / 13, qPrintable(QString::number(w.pageCount())));
        QVERIFY(!w.filling());
        QVERIFY(button(w, "cancelButton")->isHidden());
    }

    void awaitsAPageNotYetFilled_data()
    {
        QTest::addColumn<QString>("action");   // "last" clicks Last, "entry" types the page
        QTest::addColumn<int>("wanted");
        QTest::addColumn<bool>("whileFilling"); // whether the page can show before the fill ends
        QTest::newRow("Last waits for the last page") << "last" << 0 << false;
        QTest::newRow("a page not yet filled") << "entry" << 40 << true;
        QTest::newRow("a page beyond the report gives the last") << "entry" << 99999 << false;
    }
    // Expect: during a fill, asking for a page not filled yet shows it as soon as it is
    // there (the last page once the fill ends), with the progress bar growing meanwhile.
    void awaitsAPageNotYetFilled()
    {
        QFETCH(QString, action);
        QFETCH(int, wanted);
        QFETCH(bool, whileFilling);
        ReportFixture f;
        longReport(f, 5000);
        PreviewWindow w;
        w.show();
        auto *progress = w.findChild<QProgressBar *>(QStringLiteral("progressBar"));
        bool asked = false, shownWhileFilling = false;
        int progressSeen = 0;
        // Runs whenever the window looks at its events, as a user's click would.
        QTimer poll;
        poll.setInterval(0);
        connect(&poll, &QTimer::timeout, &w, [&] {
            if (!w.filling())
                return;
            if (progress->isVisible())
                progressSeen = qMax(progressSeen, progress->value());
            if (!asked && w.pageCount() >= 1) {
                asked = true;
                if (action == QLatin1String("last"))
                    button(w, "lastButton")->click();
                else
                    w.findChild<QSpinBox *>(QStringLiteral("pageSpin"))->setValue(wanted);
                QVERIFY(w.awaitedPage() != 0 || w.currentPage() == wanted);
            }
            if (asked && wanted > 0 && w.currentPage() == wanted)
                shownWhileFilling = true;
        });
        poll.start();
        QCOMPARE(w.fillAndShow(f.report), FillRun::Outcome::Finished);
        poll.stop();
        QVERIFY(asked);
        const int expected = wanted > 0 && wanted <= w.pageCount() ? wanted : w.pageCount();
        QCOMPARE(w.currentPage(), expected);
        QCOMPARE(w.awaitedPage(), 0);
        QCOMPARE(dumpPage(w.findChild<PageView *>()->page(), 1), dumpPage(w.pages()->page(expected - 1), 1));
        QCOMPARE(shownWhileFilling, whileFilling);
        QVERIFY(progressSeen > 0);
        QVERIFY(progress->isHidden());
        QCOMPARE(w.findChild<QSpinBox *>(QStringLiteral("pageSpin"))->maximum(), w.pageCount());
    }

    // Expect: closing the window during a fill stops the fill and then closes; AfterPreview
    // fires once, when the window closes.
    void closeDuringFillStopsItAndFiresAfterPreview()
    {
        ReportFixture f;
        longReport(f, 20000);
        keepFillRunning(f);
        int afterPreview = 0;
        f.report->AfterPreview.setHandler([&](TQuickRep *) { ++afterPreview; });
        PreviewWindow w;
        w.show();
        // Runs at the first look the fill takes at the window's events (its first page),
        // whatever the machine's speed.
        QTimer::singleShot(0, &w, [&] { w.close(); });
        QCOMPARE(w.fillAndShow(f.report), FillRun::Outcome::Cancelled);
        QVERIFY(!w.isVisible());
        QCOMPARE(afterPreview, 1);
    }

    // Expect: records that break off while the preview fills keep the pages printed, and the
    // user is told that they are not the whole report and why.
    void brokenOffFillSaysTheReportIsIncomplete()
    {
        ReportFixture f;
        f.listBreakingOff(100, 70, "Bookings: the connection to the server was lost");
        ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
        PreviewWindow w;
        QCOMPARE(w.fillAndShow(f.report), FillRun::Outcome::Finished);
        QVERIFY(w.pageCount() >= 1);
        const QStringList said = ui->messageTexts();
        QCOMPARE(said.size(), 1);
        QVERIFY2(said.first().contains(QLatin1String("the connection to the server was lost")), qPrintable(said.first()));
        QVERIFY(w.findChild<QLabel *>(QStringLiteral("statusLabel"))->text().startsWith(QLatin1String("Incomplete")));
    }

    // Expect: a finished fill shows all pages; Save as PDF asks for a file name and writes
    // every page.
    void savesAsPdf()
    {
        ReportFixture f;
        longReport(f, 30);
        PreviewWindow w;
        QCOMPARE(w.fillAndShow(f.report), FillRun::Outcome::Finished);
        QCOMPARE(w.pageCount(), 3);
        // QUILLON_SCREENSHOT_DIR keeps a picture of the window for a reviewer.
        if (const QString shots = qEnvironmentVariable("QUILLON_SCREENSHOT_DIR"); !shots.isEmpty()) {
            w.resize(900, 620);
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            w.fitWholePage();
            w.grab().save(shots + QStringLiteral("/preview.png"));
        }
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("saved.pdf"));
        ScriptedBoxes ui;
        ui->answerSaveFile(file);
        button(w, "saveButton")->click();
        QCOMPARE(ui->questions().size(), 1);
        QCOMPARE(pdfPages(file), 3);

        ui->answerSaveFile(std::nullopt);   // cancelled: nothing written, nothing said
        QFile::remove(file);
        button(w, "saveButton")->click();
        QVERIFY(!QFile::exists(file));
        QVERIFY(ui->failures().isEmpty());
    }

    void printsThePageRange_data()
    {
        QTest::addColumn<int>("first");
        QTest::addColumn<int>("last");
        QTest::addColumn<int>("printed");
        QTest::newRow("all pages") << 0 << 0 << 5;
        QTest::newRow("pages 2 to 3") << 2 << 3 << 2;
        QTest::newRow("from page 4") << 4 << 0 << 2;
        QTest::newRow("last beyond the end") << 3 << 40 << 3;
    }
    // Expect: printing to a PDF printer honours the report's first and last page and puts
    // each page on a sheet of its own size.
    void printsThePageRange()
    {
        QFETCH(int, first);
        QFETCH(int, last);
        QFETCH(int, printed);
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("printed.pdf"));
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        TQRPrinterSettings settings;
        settings.setFirstPage(first);
        settings.setLastPage(last);
        settings.setCopies(2);
        settings.setTitle(QStringLiteral("Bookings"));
        ReportPrinter::applySettings(printer, settings);
        QCOMPARE(printer.copyCount(), 2);
        QCOMPARE(printer.docName(), QStringLiteral("Bookings"));
        QString error;
        QVERIFY2(ReportPrinter::print(printer, *numberedPages(5), &error), qPrintable(error));
        auto doc = Poppler::Document::load(file);
        QVERIFY(doc);
        QCOMPARE(doc->numPages(), printed);
        const int firstPrinted = qMax(1, first);
        QVERIFY(qAbs(doc->page(0)->pageSizeF().width() - (300 + firstPrinted)) < 0.5);
        QCOMPARE(doc->page(0)->text(QRectF()).trimmed(), QStringLiteral("page %1").arg(firstPrinted));
    }

    // Expect: printing a range past the last page fails with a reason instead of printing
    // nothing silently.
    void printingNothingFails()
    {
        QTemporaryDir dir;
        QPrinter printer;
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(dir.filePath(QStringLiteral("none.pdf")));
        TQRPrinterSettings settings;
        settings.setFirstPage(9);
        ReportPrinter::applySettings(printer, settings);
        QString error;
        QVERIFY(!ReportPrinter::print(printer, *numberedPages(2), &error));
        QVERIFY(!error.isEmpty());
    }
};

QTEST_MAIN(tst_PreviewWindow)
#include "tst_previewwindow.moc"
