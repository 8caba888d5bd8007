#include "designerfixture.h"

#include "designer/engine/qrepdesigner.h"
#include "designer/mainwindow/reportdesignerform.h"
#include "designer/surface/designsurface.h"
#include "designer/surface/reportrun.h"
#include "designer/surface/surfacelayout.h"
#include "dialogdriver.h"
#include "elements/barcodeelement.h"
#include "elements/chartelement.h"
#include "engine/page/pageexport.h"
#include "engine/page/pagemodel.h"
#include "platform/scripteduserinteraction.h"
#include "programfixture.h"

#include <QAction>
#include <QComboBox>
#include <QLineEdit>
#include <QProcess>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QToolButton>

using Answer = UserInteraction::Answer;

// Barcodes and charts as a user makes them in the designer window the program builds:
// palette, a click on a band, the property dialog, save, reopen, print; and a report whose
// file holds elements this program does not know.
class tst_CodeAndChartJourney : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void init();
    void cleanup();
    void paletteToPrintedCode();
    void saveWarnsOfUnknownElements();

private:
    DesignerWindow makeWindow();
    void insertWith(TReportDesignerForm &w, const char *button, const QString &band, const QPoint &offset,
                    std::function<void(QDialog *)> answer);

    std::unique_ptr<QTemporaryDir> m_dir;
    std::unique_ptr<ProgramFixture> m_program;
    ScriptedUserInteraction *m_ui = nullptr;
};

namespace {

// What zbarimg reads in the picture, one symbol a line.
QString scan(const QImage &picture, const QString &file)
{
    if (!picture.save(file))
        return QStringLiteral("(picture not saved)");
    QProcess p;
    p.start(QStringLiteral("zbarimg"), {QStringLiteral("--raw"), QStringLiteral("-q"), QStringLiteral("--nodbus"), file});
    if (!p.waitForFinished(60000))
        return QStringLiteral("(decoder did not finish)");
    return QString::fromUtf8(p.readAllStandardOutput()).trimmed();
}

void choose(QDialog *dialog, const char *combo, const QString &text)
{
    auto *box = dialog->findChild<QComboBox *>(QString::fromLatin1(combo));
    QVERIFY(box);
    const int at = box->findText(text);
    QVERIFY2(at >= 0, qPrintable(text));
    box->setCurrentIndex(at);
}

void typeInto(QDialog *dialog, const char *edit, const QString &text)
{
    auto *line = dialog->findChild<QLineEdit *>(QString::fromLatin1(edit));
    QVERIFY(line);
    line->selectAll();
    QTest::keyClicks(line, text);
}

void clickOk(QDialog *dialog)
{
    dialog->findChild<QPushButton *>(QStringLiteral("OKBtn"))->click();
}

} // namespace

void tst_CodeAndChartJourney::init()
{
    m_dir = std::make_unique<QTemporaryDir>();
    m_program = std::make_unique<ProgramFixture>();
    m_ui = m_program->ui();
    m_ui->setFailureHandler([](const QString &why) { QFAIL(qPrintable(why)); });
}

void tst_CodeAndChartJourney::cleanup()
{
    if (m_ui)
        QCOMPARE(m_ui->pendingAnswers(), 0);
    m_ui = nullptr;
    m_program.reset();
    m_dir.reset();
}

DesignerWindow tst_CodeAndChartJourney::makeWindow()
{
    DesignerWindow w = m_program->newDesignerWindow();
    w->resize(1200, 900);
    return w;
}

void tst_CodeAndChartJourney::insertWith(TReportDesignerForm &w, const char *button, const QString &band,
                                         const QPoint &offset, std::function<void(QDialog *)> answer)
{
    auto *tool = w.findChild<QToolButton *>(QString::fromLatin1(button));
    QVERIFY(tool && tool->isVisible());
    QTest::mouseClick(tool, Qt::LeftButton);
    auto *target = qobject_cast<TQRCustomBand *>(w.document()->form()->findComponent(band));
    QVERIFY(target);
    whenModal(std::move(answer));
    QTest::mouseClick(w.surface(), Qt::LeftButton, {}, w.surface()->layout().bandRect(target).topLeft() + offset);
    // Used and released, the button keeps its caption; the hint stays its tool tip.
    QCOMPARE(tool->text(), tool->defaultAction()->text());
    QVERIFY(tool->text() != tool->toolTip());
}

// Expect: a QR Code made with the palette and its dialog, and a pie chart beside it, come
// back from the saved file as they were made; the code on the design surface and on the
// printed page reads as the text typed into the dialog.
void tst_CodeAndChartJourney::paletteToPrintedCode()
{
    const QString text = QStringLiteral("ROOM-A1");
    auto w = makeWindow();
    BuildSmallReport(*w->document());
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w.get()));

    insertWith(*w, "BarcodeSpeedButton", QStringLiteral("TitleBand1"), QPoint(420, 4), [&](QDialog *d) {
        choose(d, "SymbologyComboBox", QStringLiteral("QR Code"));
        typeInto(d, "TextEdit", text);
        choose(d, "ErrorLevelComboBox", QStringLiteral("High (H)"));
        clickOk(d);
    });
    auto *code = qobject_cast<TVARazeraBarcode *>(w->document()->selected());
    QVERIFY(code);
    // Its band grew to hold it and the band below moved down: nothing covers it.
    const SurfaceLayout &layout = w->surface()->layout();
    const auto bandNamed = [&](const char *name) {
        return qobject_cast<TQRCustomBand *>(w->document()->form()->findComponent(QString::fromLatin1(name)));
    };
    QVERIFY(layout.bandRect(bandNamed("TitleBand1")).contains(layout.rectOf(code)));
    QVERIFY(!layout.bandRect(bandNamed("DetailBand1")).intersects(layout.rectOf(code)));
    QCOMPARE(code->barcodeType(), Barcodes::bcQRCode);
    QCOMPARE(code->text(), text);
    QVERIFY(w->document()->isModified());
    // The insert and the dialog's OK are one change.
    QVERIFY(w->designer()->canUndo());

    insertWith(*w, "TeechartSpeedButton", QStringLiteral("DetailBand1"), QPoint(200, 20), [&](QDialog *d) {
        choose(d, "ChartKindComboBox", QStringLiteral("Pie"));
        typeInto(d, "TitleEdit", QStringLiteral("Bookings"));
        clickOk(d);
    });
    auto *chart = qobject_cast<TVARazeraChart *>(w->document()->selected());
    QVERIFY(chart);
    QCOMPARE(chart->chartKind(), Charts::ckPie);
    saveScreenshot(w.get(), QStringLiteral("codeandchart-designer"));

    // What the surface shows is the code that prints.
    const QRect onSurface = w->surface()->layout().rectOf(code);
    const QImage surfaceCode = w->surface()->grab(onSurface.adjusted(-8, -8, 8, 8)).toImage();
    QCOMPARE(scan(surfaceCode.scaled(surfaceCode.size() * 4), m_dir->filePath(QStringLiteral("surface.png"))), text);

    const QString file = m_dir->filePath(QStringLiteral("Sign.QR2"));
    m_ui->answerSaveFile(file);
    w->findChild<QAction *>(QStringLiteral("SaveMI"))->trigger();
    QVERIFY(!w->document()->isModified());
    w.reset();

    auto reread = makeWindow();
    QVERIFY(reread->openReportFile(file));
    Form *form = reread->document()->form();
    auto *codeAgain = qobject_cast<TVARazeraBarcode *>(form->findComponent(QStringLiteral("VARazeraBarcode1")));
    auto *chartAgain = qobject_cast<TVARazeraChart *>(form->findComponent(QStringLiteral("VARazeraChart1")));
    QVERIFY(codeAgain && chartAgain);
    QCOMPARE(codeAgain->text(), text);
    QCOMPARE(codeAgain->errorLevel(), Barcodes::elHigh);
    QCOMPARE(chartAgain->chartKind(), Charts::ckPie);
    QCOMPARE(chartAgain->title(), QStringLiteral("Bookings"));

    PageModel pages;
    QVERIFY(ReportRun::fillCopy(reread->designer(), pages));
    QVERIFY(pages.pageCount() >= 1);
    const QImage page = PageExport::renderPage(pages.page(0), 200);
    QCOMPARE(scan(page, m_dir->filePath(QStringLiteral("page.png"))), text);
}

// Expect: a save of a report whose file held an element of an unknown class says which
// will be lost; No keeps the file as it was, Yes saves without it and asks no more.
void tst_CodeAndChartJourney::saveWarnsOfUnknownElements()
{
    QByteArray bytes;
    {
        DesignerReport document;
        BuildSmallReport(document);
        auto *sign = new TVARazeraBarcode(document.form());
        sign->setName(QStringLiteral("RoomSign"));
        sign->setParentPanel(qobject_cast<TQRBasePanel *>(document.form()->findComponent(QStringLiteral("TitleBand1"))));
        sign->setDesignRect(QRectF(400, 4, 40, 40));
        bytes = document.toBytes();
    }
    // Same length, so every length in the file stays right.
    QVERIFY(bytes.contains("TVARazeraBarcode"));
    bytes.replace("TVARazeraBarcode", "TVARazeraBarcodX");
    const QString file = m_dir->filePath(QStringLiteral("Newer.QR2"));
    {
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write(bytes);
    }

    auto w = makeWindow();
    QVERIFY(w->openReportFile(file));
    QVERIFY(w->document()->form()->findComponent(QStringLiteral("Heading")));
    w->document()->setModified(true);
    m_ui->answerMessage(Answer::No);
    w->findChild<QAction *>(QStringLiteral("SaveMI"))->trigger();
    QCOMPARE(m_ui->messageTexts().size(), 1);
    QVERIFY2(m_ui->messageTexts().first().contains(QStringLiteral("RoomSign (TVARazeraBarcodX)")),
             qPrintable(m_ui->messageTexts().first()));
    QVERIFY(w->document()->isModified());
    QFile kept(file);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), bytes);
    kept.close();

    m_ui->answerMessage(Answer::Yes);
    w->findChild<QAction *>(QStringLiteral("SaveMI"))->trigger();
    QVERIFY(!w->document()->isModified());
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QVERIFY(!kept.readAll().contains("TVARazeraBarcodX"));
    kept.close();

    // Nothing left to lose: the next save asks nothing.
    w->document()->setModified(true);
    w->findChild<QAction *>(QStringLiteral("SaveMI"))->trigger();
    QCOMPARE(m_ui->messageTexts().size(), 2);
}

QTEST_MAIN(tst_CodeAndChartJourney)
#include "tst_codeandchartjourney.moc"
