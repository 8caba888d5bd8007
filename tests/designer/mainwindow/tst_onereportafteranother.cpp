#include "designerfixture.h"
#include "filebytes.h"

#include "designer/mainwindow/reportdesignerform.h"

#include "core/font.h"
#include "core/frame.h"
#include "core/stringlist.h"
#include "engine/printersettings.h"
#include "engine/reportpage.h"
#include "platform/scripteduserinteraction.h"
#include "programfixture.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTest>

#include <memory>

// One designer window that opens one report after another, as a user works through
// the file history: each report shows and saves what its own file says, never what the
// report before it had.
class tst_OneReportAfterAnother : public QObject
{
    Q_OBJECT

private:
    QString reportFile(const QString &name) const { return m_program->filePath(QStringLiteral("Reports/") + name); }
    void openFromHistory(TReportDesignerForm &w, const QString &fileName);

    std::unique_ptr<ProgramFixture> m_program;
    ScriptedUserInteraction *m_ui = nullptr;

private Q_SLOTS:
    void init();
    void cleanup();
    void reportOpenedAfterAnotherSavesAsItsFile();
};

namespace {

// The small report, unlike a new one in everything its report record and font say.
bool writeUnlikeNewReport(const QString &fileName)
{
    DesignerReport document;
    BuildSmallReport(document, QStringLiteral("Wide"));
    TDesignQuickReport *report = document.report();
    report->page()->setOrientation(QR::poLandscape);
    report->page()->setPaperSize(QR::Letter);
    report->frame()->setStyle(Vcl::psDash);
    report->printerSettings()->setOutputBin(QR::Manual);
    report->font()->setName(QStringLiteral("Times New Roman"));
    report->font()->setHeight(-19);
    report->font()->setPitch(Vcl::fpFixed);
    report->descriptionLines()->setLines({QStringLiteral("wide pages")});
    report->setHint(QStringLiteral("wide"));
    return document.save(fileName);
}

// The small report as another program wrote it: its report record names an orientation
// and a paper size of no kind, its font neither a height nor a size.
bool writeReportWithoutValidPage(const QString &fileName)
{
    if (!WriteSmallReport(fileName, QStringLiteral("Narrow")))
        return false;
    QByteArray bytes = readFileBytes(fileName);
    const qsizetype tag = bytes.indexOf(QByteArray::fromHex("ff006401"));   // report record, 356 bytes
    if (tag < 0)
        return false;
    const qsizetype fields = tag + 4;
    bytes[fields + 56] = char(9);     // orientation
    bytes[fields + 57] = char(200);   // paper size
    const qsizetype font = fields + 356 + 2;   // after an empty description
    bytes.replace(font + 4, 2, QByteArray(2, '\0'));   // height
    bytes.replace(font + 7, 2, QByteArray(2, '\0'));   // size
    return writeFileBytes(fileName, bytes);
}

} // namespace

void tst_OneReportAfterAnother::init()
{
    m_program = std::make_unique<ProgramFixture>();
    m_ui = m_program->ui();
    m_ui->setAcknowledgeNotices(false);
    m_ui->setFailureHandler([](const QString &why) { QFAIL(qPrintable(why)); });
}

void tst_OneReportAfterAnother::cleanup()
{
    if (m_ui)
        QCOMPARE(m_ui->pendingAnswers(), 0);
    m_ui = nullptr;
    m_program.reset();
}

// Picks the file's entry of File ▸ history, as a user does.
void tst_OneReportAfterAnother::openFromHistory(TReportDesignerForm &w, const QString &fileName)
{
    auto *file = w.findChild<QMenu *>(QStringLiteral("FileMenu"));
    QVERIFY(file);
    Q_EMIT file->aboutToShow();
    for (int i = 0; i < 10; ++i) {
        auto *entry = w.findChild<QAction *>(QStringLiteral("FileHistory%1").arg(i));
        if (entry && entry->isVisible() && entry->data().toString() == fileName) {
            entry->trigger();
            QCOMPARE(w.currentFileName(), fileName);
            return;
        }
    }
    QFAIL(qPrintable(QStringLiteral("no history entry for %1").arg(fileName)));
}

// Expect: the narrow report opened from the history after the wide one shows portrait A4
// and the font of a new report, as in a window that opened nothing before; saved, it
// holds the bytes that window saves, and saved again the same (it kept the wide report's
// paper, orientation and font, and its two saves differed).
void tst_OneReportAfterAnother::reportOpenedAfterAnotherSavesAsItsFile()
{
    const QString wide = reportFile(QStringLiteral("Wide.QR2"));
    const QString narrow = reportFile(QStringLiteral("Narrow.QR2"));
    const QString alone = reportFile(QStringLiteral("Narrow alone.QR2"));
    QVERIFY(writeUnlikeNewReport(wide));
    QVERIFY(writeReportWithoutValidPage(narrow));
    QVERIFY(QFile::copy(narrow, alone));

    DesignerWindow first = m_program->newDesignerWindow();
    QVERIFY(first->openReportFile(alone));
    QVERIFY(first->saveReport());
    const QByteArray savedAlone = readFileBytes(alone);
    first.reset();

    DesignerWindow w = m_program->newDesignerWindow();
    QVERIFY(w->openReportFile(narrow));
    QVERIFY(w->openReportFile(wide));
    QCOMPARE(w->document()->report()->page()->orientation(), QR::poLandscape);
    openFromHistory(*w, narrow);
    TDesignQuickReport *report = w->document()->report();
    QCOMPARE(report->reportTitle(), QStringLiteral("Narrow"));
    QCOMPARE(report->page()->orientation(), QR::poPortrait);
    QCOMPARE(report->page()->paperSize(), QR::A4);
    QCOMPARE(report->frame()->style(), Vcl::psSolid);
    QCOMPARE(report->font()->name(), QStringLiteral("Arial"));
    QCOMPARE(report->font()->size(), 10);
    QVERIFY(report->descriptionLines()->lines().isEmpty());
    QVERIFY(report->hint().isEmpty());

    QAction *save = w->findChild<QAction *>(QStringLiteral("SaveMI"));
    QVERIFY(save);
    save->trigger();
    const QByteArray saved = readFileBytes(narrow);
    QCOMPARE(saved.toHex(' '), savedAlone.toHex(' '));

    QVERIFY(w->openReportFile(wide));
    openFromHistory(*w, narrow);
    save->trigger();
    QCOMPARE(readFileBytes(narrow).toHex(' '), saved.toHex(' '));
}

QTEST_MAIN(tst_OneReportAfterAnother)
#include "tst_onereportafteranother.moc"
