/*
 * Runs the print window against program folders with different ini contents and reads the results
 * off the widgets a user would see. Each row supplies a language file and printer lines; the
 * fixture builds the program from them, the program configures the window, and the window opens a
 * preview. Captions and page shape are read from that preview, and the copies from the printer
 * setup dialog that its button opens.
 */
#include "programfixture.h"

#include "designer/mainwindow/reportprinterdialog.h"
#include "engine/page/pagemodel.h"
#include "engine/preview/previewwindow.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPageSetupDialog>
#include <QPrinter>
#include <QTest>
#include <QTimer>

// The print window as the program builds it, over a folder whose "VARAZERA.INI" names the
// German language file and printer settings: the preview it shows speaks German and
// shows the pages in the orientation set, and its printer setup starts from the copies set.
class tst_PrintWindowLanguage : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void previewAndPrinterSetupFollowTheIniFile_data();
    void previewAndPrinterSetupFollowTheIniFile();
};

void tst_PrintWindowLanguage::previewAndPrinterSetupFollowTheIniFile_data()
{
    QTest::addColumn<QString>("language");    // the language file named; empty: none
    QTest::addColumn<QString>("printer");     // [Printer] lines
    QTest::addColumn<QStringList>("captions");   // print, printer setup, close
    QTest::addColumn<int>("copies");
    QTest::addColumn<int>("orientation");
    QTest::newRow("German, four copies in landscape")
        << "Deutsch.lng" << "PrinterCopies=4\nPageOrientation=1\n"
        << QStringList{"Drucken", "Druckereinrichtung", "Schließen"} << 4 << int(QPageLayout::Landscape);
    // With no keys under [Printer] the expected values are one copy and portrait.
    QTest::newRow("German, the printer's defaults")
        << "Deutsch.lng" << "" << QStringList{"Drucken", "Druckereinrichtung", "Schließen"} << 1
        << int(QPageLayout::Portrait);
    QTest::newRow("no language file: English, two copies")
        << "" << "PrinterCopies=2\n" << QStringList{"Print", "Printer setup", "Close"} << 2
        << int(QPageLayout::Portrait);
}

void tst_PrintWindowLanguage::previewAndPrinterSetupFollowTheIniFile()
{
    QFETCH(QString, language);
    QFETCH(QString, printer);
    QFETCH(QStringList, captions);
    QFETCH(int, copies);
    QFETCH(int, orientation);
    ProgramFolderContents contents;
    // The section header is always written, so a row supplies just the keys below it and an empty
    // row leaves an empty section.
    contents.withDesignerIni(QStringLiteral("[Printer]\n") + printer);
    if (!language.isEmpty())
        contents.inLanguage(language);
    ProgramFixture program(contents);
    REQUIRE_PROGRAM(program);

    TReportPrinterDialog window;
    program.program().configure(window);
    window.CreateReportForm();
    QVERIFY(window.Preview());
    PreviewWindow *preview = nullptr;
    // The window does not hand out its preview, so it is looked up among the application's
    // top-level widgets; hidden ones are passed over.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *p = qobject_cast<PreviewWindow *>(w); p && p->isVisible())
            preview = p;
    QVERIFY(preview);
    // The page size is asked for only once page 0 is there.
    QVERIFY(preview->pages()->waitForPage(0));
    const QSizeF page = preview->pages()->pageSize(0);
    // The orientation is derived from the page's shape: wider than high counts as landscape,
    // anything else, a square included, as portrait.
    QCOMPARE(int(page.width() > page.height() ? QPageLayout::Landscape : QPageLayout::Portrait), orientation);
    // Same order as the captions column, since both lists are walked with one index.
    const QStringList names{"printButton", "printSetupButton", "closeButton"};
    for (int i = 0; i < names.size(); ++i) {
        auto *button = preview->findChild<QAbstractButton *>(names.at(i));
        QVERIFY2(button, qPrintable(names.at(i)));
        QCOMPARE(button->text(), captions.at(i));
    }

    // The printer setup starts from the ini file's copies.
    int seenCopies = 0;
    bool setupShown = false;
    // Queued before the click because the setup dialog is modal: click() returns only after the
    // dialog closes, and the timer fires inside the dialog's own event loop. If some other modal
    // widget or none is active, setupShown stays false and the test fails below.
    QTimer::singleShot(0, [&] {
        auto *setup = qobject_cast<QPageSetupDialog *>(QApplication::activeModalWidget());
        if (!setup)
            return;
        setupShown = true;
        seenCopies = setup->printer()->copyCount();
        // Closing the dialog ends its event loop and lets click() return.
        setup->reject();
    });
    preview->findChild<QAbstractButton *>(QStringLiteral("printSetupButton"))->click();
    QVERIFY(setupShown);
    QCOMPARE(seenCopies, copies);
    preview->close();
}

QTEST_MAIN(tst_PrintWindowLanguage)
#include "tst_printwindowlanguage.moc"
