#include "tst_fill_fixture.h"
#include "goldenfile.h"

#include "engine/fill/demoreport.h"
#include "engine/fill/designdrawing.h"
#include "engine/fill/overlappedoutput.h"
#include "engine/fill/printcontext.h"
#include "engine/image.h"
#include "engine/richtext.h"
#include "engine/shape.h"
#include "engine/page/pagedump.h"
#include "engine/page/pageexport.h"

#include "data/demodatabase.h"

#include "metafilefixture.h"
#include "tst_pdftexts.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextDocument>

#include <QTest>

// A label class of a layer above the engine, which registers its own printing.
class AnchoredLabel : public TQRLabel
{
    Q_OBJECT

public:
    explicit AnchoredLabel(Component *owner) : TQRLabel(owner) {}
};

// The fill: which bands print where, pinned by golden page-model dumps of small fixtures,
// and the run's outcome, progress and cancellation.
class tst_Fill : public QObject
{
    Q_OBJECT

public:
    using Builder = void (*)(ReportFixture &);

private:
    // Title, page header with column titles, detail per record, page footer with the page
    // number, summary with a total.
    static void list(ReportFixture &f)
    {
        MemoryDataSet *data = f.bookings();
        f.report->setDataSet(data);
        f.label(f.band(QR::rbTitle, 30), QStringLiteral("Bookings"), 0, 5);
        TQRBand *header = f.band(QR::rbPageHeader, 20);
        f.label(header, QStringLiteral("Room"), 0);
        f.label(header, QStringLiteral("Person"), 120);
        TQRBand *detail = f.band(QR::rbDetail, 20);
        f.field(detail, data, QStringLiteral("Room"), 0);
        f.field(detail, data, QStringLiteral("Person"), 120);
        f.field(detail, data, QStringLiteral("Hours"), 240)->setAlignment(Vcl::taRightJustify);
        f.sysData(f.band(QR::rbPageFooter, 20), QR::qrsPageNumber, QStringLiteral("Page "), 0);
        f.expr(f.band(QR::rbSummary, 20), QStringLiteral("'Total ' + STR(SUM(Hours))"), 0);
    }

    // A group per room: header with the room, footer with the count and sum of its records.
    static void groups(ReportFixture &f)
    {
        MemoryDataSet *data = f.bookings();
        f.report->setDataSet(data);
        auto *group = f.band<TQRGroup>(QR::rbGroupHeader, 20);
        group->setExpression(QStringLiteral("Room"));
        f.field(group, data, QStringLiteral("Room"), 0);
        TQRBand *detail = f.band(QR::rbDetail, 18);
        f.field(detail, data, QStringLiteral("Person"), 20);
        TQRBand *footer = f.band(QR::rbGroupFooter, 20);
        group->setFooterBand(footer);
        // The footer prints while the group's last record is current.
        f.field(footer, data, QStringLiteral("Room"), 0);
        f.expr(footer, QStringLiteral("COUNT"), 120)->setResetAfterPrint(true);
        f.expr(footer, QStringLiteral("SUM(Hours)"), 240)->setResetAfterPrint(true);
        f.expr(f.band(QR::rbSummary, 20), QStringLiteral("COUNT"), 0);
    }

    // Rooms as master records, bookings of each room as a sub-detail with header and
    // footer; room D4 has no bookings.
    static void subDetail(ReportFixture &f, bool printIfEmpty)
    {
        auto *rooms = new MemoryDataSet(&f.owner, QStringLiteral("rooms"), {column(QStringLiteral("Name"), Db::ftString, 10)},
                                        {{QStringLiteral("A1")}, {QStringLiteral("D4")}, {QStringLiteral("B2")}});
        MemoryDataSet *data = f.bookings(5);
        data->accept = [rooms](const QVector<QVariant> &v) {
            const TField *name = rooms->findField(QStringLiteral("Name"));
            return name && v.value(0).toString() == name->asString();
        };
        f.report->setDataSet(rooms);
        TQRBand *detail = f.band(QR::rbDetail, 20);
        f.field(detail, rooms, QStringLiteral("Name"), 0);
        detail->AfterPrint.setHandler([data](TQRCustomBand *, bool) { data->refilter(); });
        TQRBand *header = f.band(QR::rbGroupHeader, 16);
        f.label(header, QStringLiteral("Bookings:"), 20);
        auto *sub = f.band<TQRSubDetail>(QR::rbSubDetail, 16);
        sub->setDataSet(data);
        sub->setMaster(f.report);
        sub->setHeaderBand(header);
        sub->setPrintIfEmpty(printIfEmpty);
        f.field(sub, data, QStringLiteral("Person"), 40);
        TQRBand *footer = f.band(QR::rbGroupFooter, 16);
        sub->setFooterBand(footer);
        f.expr(footer, QStringLiteral("COUNT"), 40, sub)->setResetAfterPrint(true);
    }
    static void subDetailPrintIfEmpty(ReportFixture &f) { subDetail(f, true); }
    static void subDetailSkipEmpty(ReportFixture &f) { subDetail(f, false); }

    // A child band follows its detail band on every record.
    static void child(ReportFixture &f)
    {
        MemoryDataSet *data = f.bookings(4);
        f.report->setDataSet(data);
        TQRBand *detail = f.band(QR::rbDetail, 18);
        f.field(detail, data, QStringLiteral("Person"), 0);
        auto *child = f.band<TQRChildBand>(QR::rbChild, 14);
        child->setParentBand(detail);
        f.field(child, data, QStringLiteral("Hours"), 40);
    }

    // Two columns: records run down the first column, then the second, then a new page.
    static void columns(ReportFixture &f)
    {
        MemoryDataSet *data = f.bookings(30);
        f.report->setDataSet(data);
        f.report->page()->setColumns(2);
        f.report->page()->setColumnSpace(20);
        f.label(f.band(QR::rbPageHeader, 20), QStringLiteral("Header"), 0);
        f.label(f.band(QR::rbColumnHeader, 16), QStringLiteral("Person"), 0);
        f.field(f.band(QR::rbDetail, 20), data, QStringLiteral("Person"), 0);
    }

    // Every group starts on a new page (but the first does not leave page 1 empty).
    static void forcedPage(ReportFixture &f)
    {
        MemoryDataSet *data = f.bookings();
        f.report->setDataSet(data);
        auto *group = f.band<TQRGroup>(QR::rbGroupHeader, 20);
        group->setExpression(QStringLiteral("Room"));
        group->setForceNewPage(true);
        f.field(group, data, QStringLiteral("Room"), 0);
        f.field(f.band(QR::rbDetail, 18), data, QStringLiteral("Person"), 20);
    }

    // The summary sits at the bottom of the space above the page footer.
    static void alignToBottom(ReportFixture &f)
    {
        MemoryDataSet *data = f.bookings(3);
        f.report->setDataSet(data);
        f.field(f.band(QR::rbDetail, 18), data, QStringLiteral("Person"), 0);
        TQRBand *summary = f.band(QR::rbSummary, 20);
        summary->setAlignToBottom(true);
        f.label(summary, QStringLiteral("End of report"), 0);
        f.label(f.band(QR::rbPageFooter, 20), QStringLiteral("Footer"), 0);
    }

    // The group header is kept with the first detail of its group: when both do not fit,
    // the header moves to the next page with it.
    static void linkBand(ReportFixture &f)
    {
        MemoryDataSet *data = f.bookings();
        f.report->setDataSet(data);
        // After A1 and B2 the page has room for C3's header (16) but not for it and a
        // detail (40).
        auto *group = f.band<TQRGroup>(QR::rbGroupHeader, 16);
        group->setExpression(QStringLiteral("Room"));
        f.field(group, data, QStringLiteral("Room"), 0);
        TQRBand *detail = f.band(QR::rbDetail, 40);
        f.field(detail, data, QStringLiteral("Person"), 20);
        group->setLinkBand(detail);
    }

    // A word-wrapping memo that stretches grows its band; the next band moves down.
    static void stretch(ReportFixture &f)
    {
        MemoryDataSet *data = f.bookings(2);
        f.report->setDataSet(data);
        TQRBand *detail = f.band(QR::rbDetail, 20);
        f.field(detail, data, QStringLiteral("Person"), 0, 60);
        auto *memo = new TQRMemo(&f.owner);
        memo->setParentPanel(detail);
        memo->setDesignRect(QRectF(80, 2, 120, 16));
        memo->setAutoSize(false);
        memo->setAutoStretch(true);
        memo->setWordWrap(true);
        memo->font()->setName(QStringLiteral("Arial"));
        memo->lines()->setLines({QStringLiteral("A memo long enough to wrap over several lines of its box"),
                                 QStringLiteral("and a second paragraph")});
    }

    // A detail band taller than the page prints cut at the page footer, once per record,
    // and the fill ends.
    static void tooTall(ReportFixture &f)
    {
        MemoryDataSet *data = f.bookings(2);
        f.report->setDataSet(data);
        TQRBand *detail = f.band(QR::rbDetail, 500);
        f.field(detail, data, QStringLiteral("Person"), 0);
        TQRLabel *low = f.label(detail, QStringLiteral("never seen"), 0, 400);
        Q_UNUSED(low);
        f.label(f.band(QR::rbPageFooter, 20), QStringLiteral("Footer"), 0);
    }

    // Without a dataset the detail prints once, like a form.
    static void noDataSet(ReportFixture &f)
    {
        f.label(f.band(QR::rbTitle, 20), QStringLiteral("Form"), 0);
        f.label(f.band(QR::rbDetail, 20), QStringLiteral("Detail"), 0);
        f.label(f.band(QR::rbSummary, 20), QStringLiteral("Summary"), 0);
    }

    // Options off: no page header on the first page, no page footer on the last.
    static void headerFooterOptions(ReportFixture &f)
    {
        MemoryDataSet *data = f.bookings();
        f.report->setDataSet(data);
        f.report->setOptions({});
        f.label(f.band(QR::rbPageHeader, 20), QStringLiteral("Header"), 0);
        f.field(f.band(QR::rbDetail, 40), data, QStringLiteral("Person"), 0);
        f.sysData(f.band(QR::rbPageFooter, 20), QR::qrsPageNumber, QStringLiteral("Page "), 0);
    }

    // Shapes of every kind, a picture at its own size and stretched, rich text that
    // stretches, a frame, a coloured band; a picture that does not load prints nothing.
    static void graphics(ReportFixture &f)
    {
        TQRBand *detail = f.band(QR::rbDetail, 60);
        detail->setColor(Colors::clSilver);
        detail->frame()->setDrawBottom(true);
        const QR::TQRShapeType kinds[] = {QR::qrsRectangle, QR::qrsCircle, QR::qrsVertLine, QR::qrsHorLine,
                                          QR::qrsTopAndBottom, QR::qrsRightAndLeft};
        double left = 0;
        for (QR::TQRShapeType kind : kinds) {
            auto *shape = new TQRShape(&f.owner);
            shape->setParentPanel(detail);
            shape->setDesignRect(QRectF(left, 4, 30, 20));
            shape->setShape(kind);
            shape->brush()->setColor(Colors::clYellow);
            left += 36;
        }
        QImage picture(8, 4, QImage::Format_RGB32);
        picture.fill(Qt::red);
        for (bool stretch : {false, true}) {
            auto *image = new TQRImage(&f.owner);
            image->setParentPanel(detail);
            image->setDesignRect(QRectF(stretch ? 260 : 220, 4, 30, 20));
            image->picture()->setImage(picture);
            image->setStretch(stretch);
            image->frame()->setDrawTop(true);
            image->frame()->setDrawLeft(true);
        }
        auto *broken = new TQRImage(&f.owner);
        broken->setParentPanel(detail);
        broken->setDesignRect(QRectF(300, 4, 30, 20));
        broken->picture()->loadFromData(QByteArray("not a picture"));
        auto *rich = new TQRRichText(&f.owner);
        rich->setParentPanel(detail);
        rich->setDesignRect(QRectF(0, 30, 150, 20));
        rich->setAutoStretch(true);
        rich->document()->setHtml(QStringLiteral("<p><b>Rich</b> text that is long enough to need a few lines in "
                                                 "a box this narrow</p>"));
    }

    // A picture kept as stored (a Windows metafile) prints as a framed box saying that it
    // cannot be shown, from the element and from a picture field, with the element's own
    // frame over it; a box too small for any text keeps only its outline.
    static void keptPicture(ReportFixture &f)
    {
        auto *data = new MemoryDataSet(&f.owner, QStringLiteral("pictures"),
                                       {column(QStringLiteral("Picture"), Db::ftBlob)},
                                       {QVariantList{QVariant(metafileStreamData())}});
        f.report->setDataSet(data);
        TQRBand *detail = f.band(QR::rbDetail, 60);
        auto *image = new TQRImage(&f.owner);
        image->setParentPanel(detail);
        image->setDesignRect(QRectF(0, 4, 120, 50));
        image->picture()->setStreamData(metafileStreamData());
        image->frame()->setDrawTop(true);
        auto *tiny = new TQRImage(&f.owner);
        tiny->setParentPanel(detail);
        tiny->setDesignRect(QRectF(130, 4, 3, 3));
        tiny->picture()->setStreamData(metafileStreamData());
        auto *field = new TQRDBImage(&f.owner);
        field->setParentPanel(detail);
        field->setDesignRect(QRectF(140, 4, 120, 50));
        field->setDataSet(data);
        field->setDataField(QStringLiteral("Picture"));
    }

    // A group running over a page break repeats its header on the next page.
    static void groupReprint(ReportFixture &f)
    {
        MemoryDataSet *data = f.bookings();
        f.report->setDataSet(data);
        auto *group = f.band<TQRGroup>(QR::rbGroupHeader, 20);
        group->setExpression(QStringLiteral("Room"));
        group->setReprintOnNewPage(true);
        f.field(group, data, QStringLiteral("Room"), 0);
        f.field(f.band(QR::rbDetail, 30), data, QStringLiteral("Person"), 20);
    }

    static void longList(ReportFixture &f) { f.longList(); }

private Q_SLOTS:
    void bandRules_data()
    {
        QTest::addColumn<QString>("golden");
        QTest::addColumn<void *>("builder");
        auto row = [](const char *name, Builder b) { QTest::newRow(name) << QString::fromLatin1(name) << reinterpret_cast<void *>(b); };
        row("fill_list", &list);
        row("fill_groups", &groups);
        row("fill_subdetail_print_if_empty", &subDetailPrintIfEmpty);
        row("fill_subdetail_skip_empty", &subDetailSkipEmpty);
        row("fill_child", &child);
        row("fill_columns", &columns);
        row("fill_forced_page", &forcedPage);
        row("fill_align_to_bottom", &alignToBottom);
        row("fill_link_band", &linkBand);
        row("fill_stretch", &stretch);
        row("fill_too_tall", &tooTall);
        row("fill_no_dataset", &noDataSet);
        row("fill_header_footer_options", &headerFooterOptions);
        row("fill_graphics", &graphics);
        row("fill_group_reprint", &groupReprint);
        row("fill_kept_picture", &keptPicture);
    }
    // Expect: each fixture fills to its reviewed golden dump (see the builder's comment).
    void bandRules()
    {
        QFETCH(QString, golden);
        QFETCH(void *, builder);
        ReportFixture f;
        reinterpret_cast<Builder>(builder)(f);
        FillRun::Outcome outcome;
        const QString dump = f.fill(&outcome);
        QCOMPARE(outcome, FillRun::Outcome::Finished);
        COMPARE_WITH_GOLDEN(dump, golden);
        // QUILLON_SCREENSHOT_DIR keeps the fixture's pages as pictures for a reviewer.
        if (const QString shots = qEnvironmentVariable("QUILLON_SCREENSHOT_DIR"); !shots.isEmpty()) {
            PageModel pages;
            FillRun(f.report).run(pages);
            PageExport::writePngs(pages, shots + QLatin1Char('/') + golden + QLatin1Char('-'), 144, nullptr);
        }
    }

    void overlappedOutputEqualsSequential_data()
    {
        QTest::addColumn<void *>("builder");
        QTest::addColumn<int>("cancelAfterPages");   // 0: never
        auto row = [](const char *name, Builder b, int cancel = 0) {
            QTest::newRow(name) << reinterpret_cast<void *>(b) << cancel;
        };
        row("groups", &groups);
        row("columns", &columns);
        row("stretch", &stretch);
        row("graphics", &graphics);
        row("group reprint", &groupReprint);
        row("sub-detail", &subDetailSkipEmpty);
        row("long list", &longList);
        row("long list, cancelled", &longList, 5);
    }
    // Expect: a fill whose output runs on a second thread gives the same page model and a
    // PDF with the same pages and texts as a fill followed by the sequential writer; a
    // cancelled one writes the pages it finished.
    void overlappedOutputEqualsSequential()
    {
        QFETCH(void *, builder);
        QFETCH(int, cancelAfterPages);
        QTemporaryDir dir;
        struct Result {
            QString dump;
            QStringList pdf;
            FillRun::Outcome outcome;
        };
        const auto runOnce = [&](bool overlapped) {
            ReportFixture f;
            reinterpret_cast<Builder>(builder)(f);
            PageModel pages;
            FillRun run(f.report);
            run.setClock(QDateTime(QDate(2026, 3, 14), QTime(9, 30)));
            run.setProgressHandler([&](const FillProgress &p) { return cancelAfterPages == 0 || p.pages < cancelAfterPages; });
            const QString file = dir.filePath(overlapped ? QStringLiteral("overlapped.pdf") : QStringLiteral("sequential.pdf"));
            Result r;
            QString error;
            bool ok = false;
            if (overlapped) {
                r.outcome = OverlappedOutput::fillToPdf(run, pages, file, &ok, &error);
                [&] { QVERIFY(pages.finished()); }();
            } else {
                r.outcome = run.run(pages);
                ok = PageExport::writePdf(pages, file, &error);
            }
            [&] { QVERIFY2(ok, qPrintable(error)); }();
            r.dump = pages.dumpAsText();
            r.pdf = pdfTexts(file);
            return r;
        };
        const Result sequential = runOnce(false);
        const Result overlapped = runOnce(true);
        QCOMPARE(overlapped.outcome, sequential.outcome);
        QCOMPARE(overlapped.outcome, cancelAfterPages ? FillRun::Outcome::Cancelled : FillRun::Outcome::Finished);
        QCOMPARE(overlapped.dump, sequential.dump);
        QCOMPARE(overlapped.pdf, sequential.pdf);
        QVERIFY(!overlapped.pdf.isEmpty());
    }

    // Expect: a progress handler that says stop ends the run as cancelled, with the pages
    // finished so far, and the run ends quickly (not after all records).
    void progressCanCancel()
    {
        ReportFixture f;
        MemoryDataSet *data = f.bookings(2000);
        f.report->setDataSet(data);
        f.field(f.band(QR::rbDetail, 20), data, QStringLiteral("Person"), 0);
        int calls = 0;
        FillRun::Outcome outcome;
        FillProgress last;
        f.fill(&outcome, [&](const FillProgress &p) {
            last = p;
            return ++calls < 3;
        });
        QCOMPARE(outcome, FillRun::Outcome::Cancelled);
        QCOMPARE(last.totalRecords, 2000);
        QVERIFY(last.records < 2000);
        QVERIFY(f.lastPageCount >= 1 && f.lastPageCount < 10);
    }

    // Expect: cancel() from inside the run (an event handler) stops at the next band.
    void cancelFromAnEvent()
    {
        ReportFixture f;
        MemoryDataSet *data = f.bookings(100);
        f.report->setDataSet(data);
        TQRBand *detail = f.band(QR::rbDetail, 20);
        f.field(detail, data, QStringLiteral("Person"), 0);
        PageModel pages;
        FillRun run(f.report);
        int printed = 0;
        detail->AfterPrint.setHandler([&](TQRCustomBand *, bool) {
            if (++printed == 5)
                run.cancel();
        });
        QCOMPARE(run.run(pages), FillRun::Outcome::Cancelled);
        QCOMPARE(printed, 5);
        QCOMPARE(pages.pageCount(), 1);
    }

    void runOutcomes_data()
    {
        QTest::addColumn<bool>("refuse");
        QTest::addColumn<bool>("printIfEmpty");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("pages");
        QTest::newRow("BeforePrint refuses: no pages") << true << true << int(FillRun::Outcome::Refused) << 0;
        QTest::newRow("empty, PrintIfEmpty off: no pages")
            << false << false << int(FillRun::Outcome::NothingToPrint) << 0;
        QTest::newRow("empty, PrintIfEmpty on: title and summary")
            << false << true << int(FillRun::Outcome::Finished) << 1;
    }
    // Expect: a report over an empty dataset, or refused by its BeforePrint, says so.
    void runOutcomes()
    {
        QFETCH(bool, refuse);
        QFETCH(bool, printIfEmpty);
        QFETCH(int, outcome);
        QFETCH(int, pages);
        ReportFixture f;
        MemoryDataSet *data = f.bookings(0);
        f.report->setDataSet(data);
        f.report->setPrintIfEmpty(printIfEmpty);
        f.label(f.band(QR::rbTitle, 20), QStringLiteral("Title"), 0);
        f.field(f.band(QR::rbDetail, 20), data, QStringLiteral("Person"), 0);
        f.label(f.band(QR::rbSummary, 20), QStringLiteral("Summary"), 0);
        if (refuse)
            f.report->BeforePrint.setHandler([](TQuickRep *, bool &print) { print = false; });
        FillRun::Outcome o;
        const QString dump = f.fill(&o);
        QCOMPARE(int(o), outcome);
        QCOMPARE(f.lastPageCount, pages);
        if (pages)
            QVERIFY(dump.contains(QLatin1String("\"Summary\"")));
    }

    // Expect: in the final pass a printable of a derived class (as the elements layer
    // registers them) reads how far its band has grown, and runs OnPrint once; outside a
    // print the expansion is 0 again.
    void expansionIsVisibleWhilePrinting()
    {
        QList<double> seen;
        registerPrintableRenderer(AnchoredLabel::staticMetaObject, [&seen](TQRPrintable *p, PrintContext &ctx) {
            if (ctx.finalPass)
                seen << p->parentBand()->expansion() << ctx.expansion;
            rendererFor(&TQRLabel::staticMetaObject)(p, ctx);
        });
        ReportFixture f;
        TQRBand *detail = f.band(QR::rbDetail, 20);
        f.stretchingMemo(detail, 0);
        auto *reader = new AnchoredLabel(&f.owner);
        reader->setParentPanel(detail);
        reader->setDesignRect(QRectF(120, 2, 50, 16));
        reader->setCaption(QStringLiteral("x"));
        int onPrint = 0;
        reader->OnPrint.setHandler([&](TQRPrintable *, QString &) { ++onPrint; });
        const QString dump = f.fill();
        QCOMPARE(onPrint, 1);
        QCOMPARE(seen.size(), 2);
        // Three lines of Arial 9.75 pt need about 45 design pixels; the band was 20 high.
        QVERIFY2(seen[0] > 20 && seen[0] < 35, qPrintable(QString::number(seen[0])));
        QCOMPARE(seen[1], seen[0]);
        QCOMPARE(detail->expansion(), 0.0);
        QVERIFY(dump.contains(QLatin1String("\"x\"")));
        registerPrintableRenderer(AnchoredLabel::staticMetaObject, rendererFor(&TQRLabel::staticMetaObject));
    }

    // Expect: NewPage asked in an event starts a new page before the next band; page
    // events come once per page, in order.
    void newPageFromAnEvent()
    {
        ReportFixture f;
        MemoryDataSet *data = f.bookings(4);
        f.report->setDataSet(data);
        TQRBand *detail = f.band(QR::rbDetail, 20);
        f.field(detail, data, QStringLiteral("Person"), 0);
        int printed = 0;
        detail->AfterPrint.setHandler([&](TQRCustomBand *, bool) {
            if (++printed == 2)
                f.report->newPage();
        });
        QStringList events;
        f.report->OnStartPage.setHandler([&](TQuickRep *r) { events << QStringLiteral("start %1").arg(r->pageNumber()); });
        f.report->OnEndPage.setHandler([&](TQuickRep *r) { events << QStringLiteral("end %1").arg(r->pageNumber()); });
        const QString dump = f.fill();
        QCOMPARE(f.lastPageCount, 2);
        QCOMPARE(events, (QStringList{"start 1", "end 1", "start 2", "end 2"}));
        QVERIFY(dump.section(QLatin1String("page 2"), 1).contains(QLatin1String("\"Cy\"")));
    }

    // Expect: the demo bookings list over a small demo database fills to its golden dump
    // (groups per room with count and total, stretching notes, page numbers, summary).
    void demoReport()
    {
        QTemporaryDir dir;
        DemoDatabaseOptions options;
        options.bookings = 40;
        options.archived = 0;
        options.recurring = 0;
        DemoDatabase::create(dir.path(), options);
        Component owner;
        TQuickRep *report = DemoReport::buildBookingsList(&owner, dir.path());
        PageModel pages;
        FillRun run(report);
        run.setClock(QDateTime(QDate(2026, 3, 14), QTime(9, 30)));
        QCOMPARE(run.run(pages), FillRun::Outcome::Finished);
        QCOMPARE(run.progress().records, 40);
        COMPARE_WITH_GOLDEN(pages.dumpAsText(), QStringLiteral("demo_report"));
    }

    void designDrawingShowsNoData_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<QString>("shown");
        QTest::newRow("data field shows its caption") << "field" << "Person name";
        QTest::newRow("data field without caption shows its field") << "bare field" << "Person";
        QTest::newRow("calculated field shows its expression") << "expr" << "SUM(Hours)";
        QTest::newRow("system data shows its kind") << "sysdata" << "Page (Page #)";
    }
    // Expect: the designer's drawing of an element reads no data and shows what the element
    // is, at its own origin.
    void designDrawingShowsNoData()
    {
        QFETCH(QString, kind);
        QFETCH(QString, shown);
        ReportFixture f;
        MemoryDataSet *data = f.bookings(3);
        TQRBand *band = f.band(QR::rbDetail, 20);
        TQRPrintable *p = nullptr;
        if (kind == QLatin1String("field")) {
            TQRDBText *field = f.field(band, data, QStringLiteral("Person"), 40);
            field->setCaption(QStringLiteral("Person name"));
            p = field;
        } else if (kind == QLatin1String("bare field")) {
            p = f.field(band, data, QStringLiteral("Person"), 40);
        } else if (kind == QLatin1String("expr")) {
            p = f.expr(band, QStringLiteral("SUM(Hours)"), 40);
        } else {
            p = f.sysData(band, QR::qrsPageNumber, QStringLiteral("Page "), 40);
        }
        const QList<DrawItem> items = DesignDrawing::printableItems(p);
        QCOMPARE(items.size(), 1);
        QCOMPARE(items.first().text, shown);
        QCOMPARE(items.first().rect.topLeft(), QPointF(0, 0));
        QVERIFY(!data->active());
    }

    // Expect: the designer draws a kept picture as the placeholder the page shows, inside
    // the element: a box and a text saying the picture cannot be shown and what it is.
    void designDrawingShowsKeptPicture()
    {
        ReportFixture f;
        TQRBand *band = f.band(QR::rbDetail, 60);
        auto *image = new TQRImage(&f.owner);
        image->setParentPanel(band);
        image->setDesignRect(QRectF(40, 4, 160, 50));
        QVERIFY(image->picture()->setStreamData(metafileStreamData()));
        const QList<DrawItem> items = DesignDrawing::printableItems(image);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].kind, DrawKind::Rectangle);
        QCOMPARE(items[0].rect, QRectF(0, 0, 120, 37.5));
        QCOMPARE(items[1].kind, DrawKind::Text);
        QVERIFY(items[0].rect.contains(items[1].rect));
        const QString said = QString(items[1].text).replace(QLatin1Char('\n'), QLatin1Char(' '));
        QVERIFY2(said.contains(TPicture::notShownText()) && said.contains(QStringLiteral("Windows metafile")),
                 qPrintable(said));
    }

    // Expect: a band drawn for the designer at zoom 200 is twice as large as at zoom 100, and
    // its text breaks into the same lines (reference metrics, not the screen's).
    void designDrawingScalesWithZoom()
    {
        ReportFixture f;
        TQRBand *band = f.band(QR::rbDetail, 40);
        band->setColor(Colors::clSilver);
        TQRLabel *label = f.label(band, QStringLiteral("Several words that wrap in the box"), 10, 2, 80);
        label->setWordWrap(true);
        const QList<DrawItem> items = DesignDrawing::bandItems(band, 360);
        QCOMPARE(items.size(), 2);
        QCOMPARE(items[0].kind, DrawKind::Rectangle);
        QVERIFY(items[1].text.count(QLatin1Char('\n')) >= 2);
        auto inkWidth = [&](int zoom) {
            QImage image(800, 200, QImage::Format_RGB32);
            image.fill(Qt::white);
            QPainter painter(&image);
            DesignDrawing::paintBand(painter, band, 360, zoom);
            painter.end();
            int right = 0, bottom = 0;
            for (int y = 0; y < image.height(); ++y)
                for (int x = 0; x < image.width(); ++x)
                    if (image.pixel(x, y) != qRgb(255, 255, 255)) {
                        right = qMax(right, x + 1);
                        bottom = qMax(bottom, y + 1);
                    }
            return QSize(right, bottom);
        };
        const QSize at100 = inkWidth(100), at200 = inkWidth(200);
        QCOMPARE(at100, QSize(360, 40));
        QCOMPARE(at200, QSize(720, 80));
    }

    // Expect: faults in the model are printed around, silently: a field that does not
    // exist prints empty, a group expression that does not parse groups nothing, a group
    // footer that belongs to no group never prints.
    void badModelPrintsWhatItCan()
    {
        ReportFixture f;
        MemoryDataSet *data = f.bookings(3);
        f.report->setDataSet(data);
        auto *group = f.band<TQRGroup>(QR::rbGroupHeader, 20);
        group->setExpression(QStringLiteral("Room +* ("));
        f.label(group, QStringLiteral("group"), 0);
        TQRBand *detail = f.band(QR::rbDetail, 20);
        f.field(detail, data, QStringLiteral("NoSuchField"), 0);
        f.field(detail, data, QStringLiteral("Person"), 120);
        f.label(f.band(QR::rbGroupFooter, 20), QStringLiteral("stray footer"), 0);
        FillRun::Outcome o;
        const QString dump = f.fill(&o);
        QCOMPARE(o, FillRun::Outcome::Finished);
        QCOMPARE(dump.count(QLatin1String("\"group\"")), 1);
        QVERIFY(!dump.contains(QLatin1String("stray footer")));
        QCOMPARE(dump.count(QLatin1String("\"\" \"Arial\"")), 3);
        QVERIFY(dump.contains(QLatin1String("\"Cy\"")));
    }
};

QTEST_MAIN(tst_Fill)
#include "tst_fill.moc"
