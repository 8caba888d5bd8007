/*
 * Drives the design-time report through preparing, running and finishing, and checks what is left
 * behind afterwards: handlers, flags, captions and the loader's counters. The fixture's test
 * loader stands between report and scripts; it records the scripts it ran, can refuse the
 * preparation and can give a script a chosen result. A second group of tests needs no run: it
 * links components to a loader through their common form, creates the classes by name, and writes
 * components to a stream and reads them back.
 */
#include "elementsfixture.h"

#include "core/classregistry.h"
#include "core/stream/componentreader.h"
#include "core/stream/componentwriter.h"
#include "core/stream/streamdump.h"
#include "data/field.h"
#include "data/registerdata.h"

#include <QTest>

#include <stdexcept>

// The design-time report around a run (prepare, run, finish), the loader links of
// reports, bands and elements, and the stream form of the design classes.
class tst_DesignQuickReport : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void runRestoresHandlersAndRunsScripts();
    void reportScriptCanRefuse();
    void loaderRefusalStopsBeforeAnything();
    void prepareBringsAnchoredElementsToFront();
    void previewSwallowsErrorsAndResetsCaptions();
    void collectsTheFormsDataSets();
    void loaderLinks();
    void registeredClassNames();
    void streamStoresWhatMustBeStored();
    void streamRoundTrip();
};

// Qt Test calls this before the other tests. The classes must be registered by then, because the
// registry creates them by name.
void tst_DesignQuickReport::initTestCase()
{
    registerDataClasses();
    registerEngineClasses();
    registerElementClasses();
}

void tst_DesignQuickReport::runRestoresHandlersAndRunsScripts()
{
    DesignFixture f;
    f.label(f.band(QR::rbTitle, 20), QStringLiteral("T"));
    int userBefore = 0, userStart = 0;
    // The handler gets a name so that the end of the test can tell whether this very handler was
    // put back.
    f.report->BeforePrint.setHandler([&userBefore](TQuickRep *, bool &) { ++userBefore; }, QStringLiteral("UserBefore"));
    f.report->OnStartPage.setHandler([&userStart](TQuickRep *) { ++userStart; });
    // Sets the flag to the value it must not keep, so the check after the run proves that the
    // start cleared it.
    f.report->setLastPage(true);
    bool ran = false;
    f.fill(&ran);
    QVERIFY(ran);
    QCOMPARE(userBefore, 1);
    QCOMPARE(userStart, 1);
    // The filter leaves out scripts of bands and elements. One page gives one StartPage and one
    // EndPage, framed by the two print events.
    QCOMPARE(f.loader->ran.filter(QStringLiteral("QuickReport.")),
             (QStringList{"QuickReport.BeforePrint", "QuickReport.StartPage", "QuickReport.EndPage",
                          "QuickReport.AfterPrint"}));
    // Preparation and clean-up must come in pairs, one of each for a run.
    QCOMPARE(f.loader->prepared, 1);
    QCOMPARE(f.loader->cleanedUp, 1);
    QVERIFY(!f.report->prepared());
    QVERIFY(!f.report->lastPage());   // cleared when the run started, no summary since
    // The user's handlers are back as they were.
    QCOMPARE(f.report->BeforePrint.handlerName(), QStringLiteral("UserBefore"));
    bool dummy = true;
    // Fires the event by hand after the run. The user's counter goes from 1 to 2 while the script
    // count stays at 1, so the handler that called the script during the run is gone.
    f.report->BeforePrint(f.report, dummy);
    QCOMPARE(userBefore, 2);
    QCOMPARE(f.loader->ran.count(QStringLiteral("QuickReport.BeforePrint")), 1);
}

// Expect: a report script yielding false stops the run; the user's handler is not called.
void tst_DesignQuickReport::reportScriptCanRefuse()
{
    DesignFixture f;
    f.label(f.band(QR::rbTitle, 20), QStringLiteral("T"));
    f.loader->results.insert(QStringLiteral("QuickReport.BeforePrint"), TQREvResult::boolean(false));
    bool userCalled = false;
    f.report->BeforePrint.setHandler([&userCalled](TQuickRep *, bool &) { userCalled = true; });
    PageModel pages;
    // Starts with the opposite of what is expected, so the check on Refused cannot pass unless the
    // call really sets the outcome.
    FillRun::Outcome outcome = FillRun::Outcome::Finished;
    // A refusal by script is not a failure of the call: it still returns true, and only the
    // outcome tells that nothing was printed.
    QVERIFY(f.report->printToPages(pages, &outcome));
    QCOMPARE(outcome, FillRun::Outcome::Refused);
    QCOMPARE(pages.pageCount(), 0);
    QVERIFY(!userCalled);
}

// Unlike a refusal by script, a refusal by the loader makes preview itself return false. The show
// callback is not called, and no clean-up follows because the preparation never took place.
void tst_DesignQuickReport::loaderRefusalStopsBeforeAnything()
{
    DesignFixture f;
    f.loader->refusePrepare = true;
    bool shown = false;
    QVERIFY(!f.report->preview([&shown] { shown = true; }));
    QVERIFY(!shown);
    QVERIFY(!f.report->prepared());
    QCOMPARE(f.loader->cleanedUp, 0);
}

void tst_DesignQuickReport::prepareBringsAnchoredElementsToFront()
{
    DesignFixture f;
    TVARazeraBand *band = f.band(QR::rbDetail, 40);
    TVARazeraLabel *anchored = f.label(band, QStringLiteral("A"));
    // Anchored elements have to come after the others in the band's child order. A starts at 0 and
    // B at 1; after the preparation B is at 0 and A at 1.
    anchored->setFixBottomPosition(true);
    TVARazeraLabel *plain = f.label(band, QStringLiteral("B"));
    QCOMPARE(band->childIndex(anchored), 0);
    QVERIFY(f.report->preparePrint());
    // A second call on a prepared report succeeds without doing the work again, which the loader's
    // count of 1 shows.
    QVERIFY(f.report->preparePrint());   // once
    QCOMPARE(f.loader->prepared, 1);
    QCOMPARE(band->childIndex(anchored), 1);
    QCOMPARE(band->childIndex(plain), 0);
    // No run follows here to end the preparation, so the test ends it itself.
    f.report->finishPrint(false);
}

// Expect: an error while the preview shows ends it after the job's clean-up and is listed
// with the run's faults; after a preview the data fields show their field's display label
// again.
void tst_DesignQuickReport::previewSwallowsErrorsAndResetsCaptions()
{
    DesignFixture f;
    MemoryDataSet *data = f.bookings();
    f.report->setDataSet(data);
    data->open();
    // Makes the label differ from the field name, so the caption check at the end can tell the two
    // apart.
    data->findField(QStringLiteral("Room"))->setDisplayLabel(QStringLiteral("Room label"));
    TVARazeraDBText *room = f.field(f.band(QR::rbDetail, 16), data, QStringLiteral("Room"));
    bool cancelled = false;
    FaultList faults;
    // Returns true although the callback throws: the exception stops here, calls the cancel
    // callback and becomes a line in the fault list, made of a fixed prefix and the exception's
    // what() text.
    QVERIFY(f.report->preview(
        [&f] {
            PageModel pages;
            // Prints the rows first, which leaves the last printed text in the field's caption;
            // without that there would be nothing to reset.
            FillRun(f.report).run(pages);
            throw std::runtime_error("printer gone");
        },
        [&cancelled] { cancelled = true; }, &faults));
    QVERIFY(cancelled);
    QCOMPARE(faults.lines(), QStringList{QStringLiteral("error: The preview stopped: printer gone")});
    QVERIFY(!f.report->prepared());
    QCOMPARE(room->caption(), QStringLiteral("Room label"));
}

void tst_DesignQuickReport::collectsTheFormsDataSets()
{
    DesignFixture f;
    MemoryDataSet *a = f.bookings();
    // No band or element uses this data set. It is listed because the form owns it, after the one
    // that was made earlier.
    auto *b = new MemoryDataSet(&f.form, QStringLiteral("other"), {column(QStringLiteral("X"), Db::ftInteger)}, {});
    f.fill();
    QCOMPARE(f.report->dataSets(), (QList<TDataSet *>{a, b}));
}

// Expect: elements, bands and the report take the loader of their form, whichever comes
// first, and forget it when it goes.
void tst_DesignQuickReport::loaderLinks()
{
    Component form;
    // These three exist before the loader, so they must pick it up when it arrives; the memo made
    // later must find it on its own creation.
    auto *early = new TVARazeraLabel(&form);
    auto *band = new TVARazeraGroup(&form);
    auto *report = new TDesignQuickReport(&form);
    QVERIFY(!early->loader());
    auto *loader = new TestLoader(&form);
    QCOMPARE(FindDesigner(&form), static_cast<ReportLoaderLink *>(loader));
    QCOMPARE(early->loader(), static_cast<ReportLoaderLink *>(loader));
    QCOMPARE(band->loader(), static_cast<ReportLoaderLink *>(loader));
    QCOMPARE(report->loader(), static_cast<ReportLoaderLink *>(loader));
    auto *late = new TVARazeraMemo(&form);
    QCOMPARE(late->loader(), static_cast<ReportLoaderLink *>(loader));
    // Taking the loader out of the form must already clear the links; the checks run before it is
    // deleted. The form no longer owns it then, so the test has to delete it.
    form.removeComponent(loader);
    QVERIFY(!early->loader());
    QVERIFY(!band->loader());
    QVERIFY(!report->loader());
    delete loader;
}

void tst_DesignQuickReport::registeredClassNames()
{
    const QStringList names{"TVARazeraBand", "TVARazeraExpr", "TVARazeraLabel", "TVARazeraSubdetail",
                            "TVARazeraChildBand", "TVARazeraGroup", "TVARazeraRichtext", "TVARazeraDBRichtext",
                            "TVARazeraDBText", "TVARazeraShape", "TVARazeraSysdata", "TVARazeraImage",
                            "TVARazeraDBImage", "TVARazeraMemo", "TDesignQuickReport"};
    Component owner;
    for (const QString &name : names) {
        // The pointer deletes the component at the end of each turn, while its owner still exists.
        std::unique_ptr<Component> c(ClassRegistry::instance().create(name, &owner));
        QVERIFY2(c, qPrintable(name));
        QCOMPARE(c->className(), name);
    }
}

// Expect: the switches without a default are always stored, flags at their default are
// not, and the sub-detail band always stores its background offsets.
void tst_DesignQuickReport::streamStoresWhatMustBeStored()
{
    Component form;
    auto *label = new TVARazeraLabel(&form);
    auto *field = new TVARazeraDBText(&form);
    auto *band = new TVARazeraBand(&form);
    auto *sub = new TVARazeraSubdetail(&form);
    // Writes one component with the form as root and turns the binary stream into text, so that
    // the checks can search for property names.
    const auto dumpOf = [&form](Component *c) {
        QString text;
        StreamError error;
        StreamDump::dump(writeComponentStream(c, &form), &text, &error);
        return text;
    };
    const QString l = dumpOf(label);
    QVERIFY2(l.contains(QStringLiteral("FixBottomPosition = false")), qPrintable(l));
    QVERIFY2(l.contains(QStringLiteral("StretchHeightWithBand = false")), qPrintable(l));
    QVERIFY(!l.contains(QStringLiteral("BlockDelete")));
    QVERIFY(!l.contains(QStringLiteral("BlockChange")));
    QVERIFY(!l.contains(QStringLiteral("Degree")));
    QVERIFY(!dumpOf(field).contains(QStringLiteral("SuppressRepeatedValues")));
    const QString b = dumpOf(band);
    QVERIFY2(b.contains(QStringLiteral("EditorEnabled = true")), qPrintable(b));
    // Looks for the name alone, since the test makes no claim about the number stored.
    QVERIFY(b.contains(QStringLiteral("BandNum")));
    // The plain band leaves its background offset out while the sub-detail band below must store
    // it, even though neither was changed.
    QVERIFY(!b.contains(QStringLiteral("DesignBackgroundDX")));
    QVERIFY(!b.contains(QStringLiteral("NotOnLastPage")));
    const QString s = dumpOf(sub);
    QVERIFY2(s.contains(QStringLiteral("DesignBackgroundDX")), qPrintable(s));
    QVERIFY(s.contains(QStringLiteral("DesignBackgroundDY")));
}

void tst_DesignQuickReport::streamRoundTrip()
{
    Component form;
    auto *band = new TVARazeraGroup(&form);
    band->setName(QStringLiteral("Group1"));
    band->setPrintCondition(QStringLiteral("Hours > 1"));
    // The values set here differ from those of a new object: EditorEnabled, for one, starts as
    // true. A property lost in the stream would therefore show after reading.
    band->setStartPageNum(2);
    band->setPageStep(2);
    band->setEditorEnabled(false);
    QImage background(3, 2, QImage::Format_RGB32);
    background.fill(Qt::green);
    band->designBackground()->setImage(background);
    auto *field = new TVARazeraDBText(&form);
    field->setName(QStringLiteral("Field1"));
    // The stream is written for the band alone. Field and label travel with it because the band is
    // their parent panel, although the form owns them.
    field->setParentPanel(band);
    field->setSuppressRepeatedValues(true);
    field->setGroupId(3);
    field->mapList()->setLines({QStringLiteral("a=1")});
    field->setFixBottomPosition(true);
    auto *label = new TVARazeraLabel(&form);
    label->setName(QStringLiteral("Label1"));
    label->setParentPanel(band);
    label->setDegree(900);

    const QByteArray bytes = writeComponentStream(band, &form);
    Component copy;
    // Reads into an empty component, so whatever is found there afterwards came from the stream.
    // The objects are looked up by name, which is why each was named above.
    ComponentReader reader(&copy, nullptr);
    QVERIFY2(reader.read(bytes), qPrintable(reader.error().message));
    auto *band2 = qobject_cast<TVARazeraGroup *>(copy.findComponent(QStringLiteral("Group1")));
    auto *field2 = qobject_cast<TVARazeraDBText *>(copy.findComponent(QStringLiteral("Field1")));
    auto *label2 = qobject_cast<TVARazeraLabel *>(copy.findComponent(QStringLiteral("Label1")));
    // A cast gives null when the name is missing or the class is wrong; stopping here keeps the
    // lines below from using such a pointer.
    QVERIFY(band2 && field2 && label2);
    QCOMPARE(band2->printCondition(), QStringLiteral("Hours > 1"));
    QCOMPARE(band2->startPageNum(), 2);
    QCOMPARE(band2->pageStep(), 2);
    QVERIFY(!band2->editorEnabled());
    // Compares the size of the picture, not its pixels.
    QCOMPARE(band2->designBackground()->image().size(), QSize(3, 2));
    QCOMPARE(field2->parentPanel(), static_cast<TQRBasePanel *>(band2));
    QVERIFY(field2->suppressRepeatedValues());
    QCOMPARE(field2->groupId(), 3);
    QCOMPARE(field2->mapList()->lines(), QStringList{QStringLiteral("a=1")});
    QVERIFY(field2->fixBottomPosition());
    QCOMPARE(label2->degree(), 900);
    // AutoSize was not set above; the rotated label must come back with it switched off.
    QVERIFY(!label2->autoSize());
}

QTEST_MAIN(tst_DesignQuickReport)
#include "tst_designquickreport.moc"
