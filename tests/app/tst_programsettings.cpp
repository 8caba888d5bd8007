/*
 * Starts the designer, print and help windows over a program folder that ProgramFixture fills,
 * then compares what the windows hold with what the ini file asked for. The table-driven tests
 * pair ini text with an expected result, and settingOf() finds the live value behind a row's path.
 * The last test runs the whole program twice over one fixture, so that choices made in the first
 * run have to come back from what was stored.
 */
#include "designerwindowdriver.h"
#include "programfixture.h"

#include "designer/mainwindow/datafieldwindow.h"
#include "designer/mainwindow/helpwindow.h"
#include "designer/mainwindow/reportprinterdialog.h"
#include "elements/designquickreport.h"
#include "engine/printersettings.h"
#include "engine/reportpage.h"
#include "reportfile/loader.h"
#include "reportfile/messagecatalogue.h"
#include "widgets/language.h"

#include <QAction>
#include <QApplication>
#include <QDialog>
#include <QMenu>
#include <QTimer>

namespace {

// A setting of the program's designer as "where.Property": the engine, its loader's
// report page or printer settings.
QVariant settingOf(DesignerReport &document, const QString &path)
{
    // Splits at the first dot: "page.Ruler" gives the holder "page" and the property "Ruler".
    const QString where = path.section(u'.', 0, 0);
    const QByteArray property = path.section(u'.', 1).toLatin1();
    QObject *holder = nullptr;
    if (where == QLatin1String("designer"))
        holder = document.designer();
    else if (where == QLatin1String("loader"))
        holder = document.loader();
    else if (where == QLatin1String("page"))
        holder = document.report()->page();
    else if (where == QLatin1String("printer"))
        holder = document.report()->printerSettings();
    // An unknown holder gives an invalid value, and so does a property the holder lacks;
    // keyTakesEffect() tells both from a real value with isValid().
    return holder ? holder->property(property.constData()) : QVariant();
}

} // namespace

// Every key of "VARAZERA.INI" that the windows read changes what the user gets, and what
// the user changes is there at the next start.
class tst_ProgramSettings : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test calls the slot with the _data suffix first and then runs the test slot once for each
    // row it added.
    void keyTakesEffect_data();
    void keyTakesEffect();
    void printWindowReadsItsKeys();
    void helpShowsTheSitesHelpFile_data();
    void helpShowsTheSitesHelpFile();
    void startedTwiceKeepsWhatTheUserChose();
};

void tst_ProgramSettings::keyTakesEffect_data()
{
    QTest::addColumn<QString>("ini");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("expected");   // as text; the built-in value differs
    // The ruler row switches its setting off where the other boolean rows switch theirs on,
    // because each row must ask for something other than the built-in value.
    QTest::newRow("[Display] QReport.Page.Ruler") << "[Display]\nQReport.Page.Ruler=0\n" << "page.Ruler" << "false";
    QTest::newRow("[Display] ShowComponentFrames") << "[Display]\nShowComponentFrames=1\n"
                                                   << "designer.ShowComponentFrames" << "true";
    QTest::newRow("[User] AllowNewCalcFields") << "[User]\nAllowNewCalcFields=1\n" << "designer.AllowNewCalcFields"
                                               << "true";
    QTest::newRow("[Editor] GridSizeX") << "[Editor]\nGridSizeX=8\n" << "designer.GridSizeX" << "8";
    QTest::newRow("[General] UseDatamodules") << "[General]\nUseDatamodules=1\n" << "loader.UseDataModules" << "true";
    QTest::newRow("[General] SaveLoadPrinterSetup") << "[General]\nSaveLoadPrinterSetup=1\n"
                                                    << "loader.SaveLoadPrinterSetup" << "true";
    QTest::newRow("[Printer] Duplex") << "[Printer]\nDuplex=1\n" << "printer.Duplex" << "true";
    QTest::newRow("[Printer] PrinterCopies") << "[Printer]\nPrinterCopies=3\n" << "printer.Copies" << "3";
    QTest::newRow("[Printer] PrinterBin") << "[Printer]\nPrinterBin=2\n" << "printer.OutputBin" << "2";
    QTest::newRow("[Printer] PageOrientation") << "[Printer]\nPageOrientation=1\n" << "page.Orientation" << "1";
    QTest::newRow("[Printer] PaperSize") << "[Printer]\nPaperSize=11\n" << "page.PaperSize" << "11";
    // Both custom rows write the same three keys and read back one side each. Width 123 and length
    // 77 differ, so a mix-up of the two would show.
    QTest::newRow("[Printer] CustomPaperWidth")
        << "[Printer]\nPaperSize=27\nCustomPaperWidth=123\nCustomPaperLength=77\n" << "page.Width" << "123";
    QTest::newRow("[Printer] CustomPaperLength")
        << "[Printer]\nPaperSize=27\nCustomPaperWidth=123\nCustomPaperLength=77\n" << "page.Length" << "77";
}

// Expect: the designer window of the program shows the key's value, not the built-in one.
void tst_ProgramSettings::keyTakesEffect()
{
    QFETCH(QString, ini);
    QFETCH(QString, setting);
    QFETCH(QString, expected);
    {
        // Guards the row itself: if the built-in value already matched, the test would pass
        // without the key being read. The block ends this fixture before the one with the ini file
        // starts.
        ProgramFixture plain;
        QVERIFY2(settingOf(*plain.document(), setting).toString() != expected, "the built-in value must differ");
    }
    ProgramFixture program(ProgramFolderContents().withDesignerIni(ini));
    const QVariant actual = settingOf(*program.document(), setting);
    // The check on the built-in value cannot catch a mistyped path, since an invalid value turns
    // into empty text, which also differs from the expected one.
    QVERIFY2(actual.isValid(), qPrintable(setting));
    QVariant shown = actual;
    // Qt may turn an enumeration into the enumerator's name, while the rows hold numbers, such as
    // "1" for page.Orientation.
    if (actual.metaType().flags() & QMetaType::IsEnumeration)
        shown = actual.toInt();
    QCOMPARE(shown.toString(), expected);
}

// Expect: the print window of the program takes the language and the [Printer] and
// [General] keys of the ini file.
void tst_ProgramSettings::printWindowReadsItsKeys()
{
    ProgramFixture program(ProgramFolderContents()
                               .inLanguage(QStringLiteral("Deutsch.lng"))
                               .withDesignerIni(QStringLiteral("[Printer]\nPrinterCopies=4\nPageOrientation=1\n"
                                                               "[General]\nUseDatamodules=1\n")));
    // Drops whatever language file was set before, so the Deutsch.lng found further down must come
    // from the steps that follow.
    Language::setFileName(QString());
    TReportPrinterDialog printer;
    // The dialog gets its settings before it creates its form; the report is fetched from it only
    // afterwards.
    program.program().configure(printer);
    printer.CreateReportForm();
    // Loader() of the dialog gives the report document; the loader with the UseDataModules setting
    // is one step further, behind document->loader().
    DesignerReport *document = printer.Loader();
    QVERIFY(document);
    QVERIFY(Language::fileName().endsWith(QLatin1String("Deutsch.lng")));
    QCOMPARE(document->report()->printerSettings()->copies(), 4);
    QCOMPARE(int(document->report()->page()->orientation()), int(QR::poLandscape));
    QVERIFY(document->loader()->useDataModules());
    // Its messages are German.
    QCOMPARE(MessageCatalogue::lookup(*document->designer()->runtimeMessages(), QStringLiteral("GetQueryParamCaption")),
             QStringLiteral("Parameter von %s"));
}

void tst_ProgramSettings::helpShowsTheSitesHelpFile_data()
{
    QTest::addColumn<QString>("iniHelp");    // [General] Helpfile
    QTest::addColumn<QString>("hostHelp");   // the dialog component's HelpFile
    QTest::addColumn<QString>("heading");    // the first heading the help window shows
    QTest::newRow("no help file: the guide") << "" << "" << "Tavora Reporter user guide";
    QTest::newRow("a bare name is in the program folder") << "Site.md" << "" << "Our rooms";
    // "HOST" is only a marker: the test looks at whether the cell is empty and sets the real path
    // of Host.md itself.
    QTest::newRow("the host's file wins") << "Site.md" << "HOST" << "Host help";
    QTest::newRow("a missing file: the guide") << "Missing.md" << "" << "Tavora Reporter user guide";
}

// Expect: Help shows the site's help file where the ini file or the host names one.
void tst_ProgramSettings::helpShowsTheSitesHelpFile()
{
    QFETCH(QString, iniHelp);
    QFETCH(QString, hostHelp);
    QFETCH(QString, heading);
    // A row without an ini name gets an empty ini text, not a Helpfile key with an empty value.
    ProgramFixture program(ProgramFolderContents().withDesignerIni(
        iniHelp.isEmpty() ? QString() : QStringLiteral("[General]\nHelpfile=%1\n").arg(iniHelp)));
    // Both files exist in every row, so the guide appears because nothing names them, not because
    // they are absent. Missing.md is never written.
    program.writeFile(QStringLiteral("Site.md"), QStringLiteral("# Our rooms\n\nBook early.\n"));
    program.writeFile(QStringLiteral("Host.md"), QStringLiteral("# Host help\n"));
    TReportDesignerDialog &dialog = program.designerDialog();
    if (!hostHelp.isEmpty()) {
        // The host gives a full path, unlike the bare name in the ini file, and ApplySettings()
        // follows before help is opened.
        dialog.setProperty("HelpFile", program.filePath(QStringLiteral("Host.md")));
        dialog.ApplySettings();
    }
    dialog.Form()->showHelp();
    // The help window is looked up among the top-level widgets; the visibility test passes over
    // one that an earlier row has closed.
    HelpWindow *help = nullptr;
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *found = qobject_cast<HelpWindow *>(w); found && found->isVisible())
            help = found;
    QVERIFY(help);
    QVERIFY(!help->headings().isEmpty());
    QCOMPARE(help->headings().first(), heading);
    // Closed so that the next row's search does not find this window.
    help->close();
}

// Expect: the user starts the program, picks View ▸ Language ▸ Deutsch, turns the page
// ruler off and closes; the next start is in German with the ruler off, and the
// administrator's printer settings hold both times.
void tst_ProgramSettings::startedTwiceKeepsWhatTheUserChose()
{
    ProgramFixture program(ProgramFolderContents().withDesignerIni(QStringLiteral("[Printer]\nPrinterCopies=2\n")));
    // Values are copied out while the window is up and compared after run() has returned, when the
    // window need no longer exist.
    struct Seen {
        QString newCaption;
        QString dataFieldsTitle;
        int copies = 0;
        bool ruler = true;
    };
    // One start of the program. The state is recorded before `act` changes anything, so it shows
    // what start-up produced: the first run reports the ruler on although its action turns it off.
    // The driver has to exist before run() is called.
    const auto startAndDo = [&](const std::function<void(TReportDesignerForm *)> &act) {
        Seen seen;
        DesignerWindowDriver user([&](TReportDesignerForm *window) {
            seen.newCaption = window->findChild<QAction *>(QStringLiteral("NewMI"))->text();
            seen.dataFieldsTitle = window->datafieldWindow()->windowTitle();
            seen.copies = window->document()->report()->printerSettings()->copies();
            seen.ruler = window->document()->report()->page()->ruler();
            act(window);
        });
        program.program().run();
        return seen;
    };

    // A QVERIFY that fails in here leaves only this lambda; the failure is recorded, but run() and
    // the code after it carry on.
    const Seen first = startAndDo([](TReportDesignerForm *window) {
        auto *languages = window->findChild<QMenu *>(QStringLiteral("LanguageMI"));
        QVERIFY(languages);
        // Sends the signal that opening the menu would send; the language entry is looked up only
        // after it.
        Q_EMIT languages->aboutToShow();
        QAction *german = languages->findChild<QAction *>(QStringLiteral("Language_Deutsch"));
        QVERIFY(german);
        german->trigger();
        window->document()->report()->page()->setRuler(false);
    });
    QCOMPARE(first.newCaption, QStringLiteral("&New..."));
    QCOMPARE(first.copies, 2);
    QVERIFY(first.ruler);

    // startAndDo() asks the fixture for its program on each call, so the second run uses the
    // restarted one.
    program.restart();
    const Seen second = startAndDo([](TReportDesignerForm *) {});
    QCOMPARE(second.newCaption, QStringLiteral("&Neu..."));
    QCOMPARE(second.dataFieldsTitle, QStringLiteral("Datenfeld"));
    QCOMPARE(second.copies, 2);
    QVERIFY(!second.ruler);
}

QTEST_MAIN(tst_ProgramSettings)
#include "tst_programsettings.moc"
