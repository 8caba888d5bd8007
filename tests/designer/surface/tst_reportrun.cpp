#include "surfacefixture.h"

#include "designer/surface/reportrun.h"

#include "core/stringlist.h"
#include "engine/page/pagemodel.h"
#include "expressions/designerfunctions.h"
#include "elements/designtextelements.h"
#include "engine/preview/faultbar.h"
#include "engine/preview/faultlistview.h"
#include "engine/preview/previewwindow.h"

#include <QLabel>
#include <QToolButton>
#include "platform/scripteduserinteraction.h"
#include "scriptedboxes.h"

#include "data/datasource.h"
#include "data/demodatabase.h"
#include "data/query.h"

#include <QAbstractButton>
#include <QApplication>
#include <QTemporaryDir>
#include <QTimer>

class tst_ReportRun : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase()
    {
        registerProgramClasses();
        registerDesignerFunctions();
    }
    void scriptsChangeOnlyTheCopy_data();
    void scriptsChangeOnlyTheCopy();
    void previewKeepsTheDesign();
    void failuresAreShown();
    void faultsOfThePreviewLeadToTheirElement();
    void previewCancelsALongQuery();

private:
    static void setScript(TQRepDesigner *designer, const QStringList &lines)
    {
        TStringList script;
        script.setText(lines.join(QLatin1Char('\n')));
        designer->setScript(&script);
    }
};

// Expect: a script that colours an element or changes a band during the run shows in the
// printed page, while the design keeps its values (a later save stores what was designed).
void tst_ReportRun::scriptsChangeOnlyTheCopy_data()
{
    QTest::addColumn<QString>("statement");
    QTest::addColumn<QString>("printed");   // a piece of the page dump
    QTest::newRow("element colour") << "SETCOLOR('Label1', 255)" << "brush #ff0000";
    QTest::newRow("caption") << "SETSTRPROP('Label1', 'Caption', 'Changed')" << "\"Changed\"";
}

void tst_ReportRun::scriptsChangeOnlyTheCopy()
{
    QFETCH(QString, statement);
    QFETCH(QString, printed);
    SurfaceFixture f;
    auto *label = f.label(QStringLiteral("Label1"), {40, 40, 60, 20});
    setScript(f.designer, {QStringLiteral("[DetailBand1.BeforePrint]"), statement});
    PageModel pages;
    QVERIFY(ReportRun::fillCopy(f.designer, pages));
    QCOMPARE(pages.pageCount(), 1);
    QVERIFY2(pages.dumpAsText().contains(printed), qPrintable(pages.dumpAsText()));
    QCOMPARE(label->color(), Colors::clWhite);
    QCOMPARE(label->caption(), QStringLiteral("Label1"));
    QVERIFY(!f.designer->modified());
    // The copy is gone with its run: lookups find the design again.
    QCOMPARE(f.form.findComponent(QStringLiteral("Label1")), label);
}

// Expect: a preview runs on a copy too; the window lives on its own and closing it frees
// the copy.
void tst_ReportRun::previewKeepsTheDesign()
{
    SurfaceFixture f;
    auto *label = f.label(QStringLiteral("Label1"), {40, 40, 60, 20});
    setScript(f.designer, {QStringLiteral("[DetailBand1.BeforePrint]"), QStringLiteral("SETCOLOR('Label1', 255)")});
    const int formsBefore = Form::openForms().size();
    QPointer<PreviewWindow> window = ReportRun::preview(f.designer);
    QVERIFY(window);
    QCOMPARE(window->pageCount(), 1);
    QCOMPARE(Form::openForms().size(), formsBefore + 1);
    QCOMPARE(label->color(), Colors::clWhite);
    window->close();
    QTRY_VERIFY(!window);
    QCOMPARE(Form::openForms().size(), formsBefore);
    QCOMPARE(label->color(), Colors::clWhite);
}

// Expect: a run that cannot start tells the user why instead of looking like success.
void tst_ReportRun::failuresAreShown()
{
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    Form form;
    auto *designer = new TQRepDesigner(&form);
    PageModel pages;
    QVERIFY(!ReportRun::fillCopy(designer, pages));
    QVERIFY(!ReportRun::preview(designer));
    QCOMPARE(ui->messageTexts().size(), 2);
}

// Expect: a preview whose fill met a fault shows the fault bar; its list names the band
// and element, and clicking the row selects that element in the designer.
void tst_ReportRun::faultsOfThePreviewLeadToTheirElement()
{
    SurfaceFixture f;
    f.label(QStringLiteral("Label1"), {40, 40, 60, 20});
    auto *broken = new TVARazeraExpr(&f.form);
    broken->setName(QStringLiteral("Total"));
    broken->setParentPanel(f.band);
    broken->setBounds(200, 40, 80, 20);
    broken->setExpression(QStringLiteral("Nowhere + 1"));
    f.select({f.band});
    QPointer<PreviewWindow> window = ReportRun::preview(f.designer);
    QVERIFY(window);
    auto *bar = window->findChild<FaultBar *>(QStringLiteral("faultBar"));
    QVERIFY(bar && !bar->isHidden());
    QCOMPARE(window->findChild<QLabel *>(QStringLiteral("faultSummary"))->text(),
             QStringLiteral("This report has faults: 1 error"));
    window->findChild<QToolButton *>(QStringLiteral("faultListButton"))->click();
    auto *list = window->findChild<FaultListView *>(QStringLiteral("faultList"));
    QVERIFY(!list->isHidden());
    QCOMPARE(list->topLevelItemCount(), 1);
    QCOMPARE(list->topLevelItem(0)->text(1), QStringLiteral("band DetailBand1, element Total, record 1"));
    QVERIFY(list->topLevelItem(0)->text(2).startsWith(QStringLiteral("The expression gave an error: Unknown name 'Nowhere'")));
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
    QCOMPARE(f.designer->FirstSelected(), broken);
    window->close();
    QTRY_VERIFY(!window);
}

// Expect: a preview whose query never ends (an endless recursive one) offers Cancel while
// the query runs; a click stops the statement, and no window or copy is left behind.
void tst_ReportRun::previewCancelsALongQuery()
{
    ScriptedBoxes ui(ScriptedBoxes::AcknowledgeNotices);
    QTemporaryDir dir;
    DemoDatabaseOptions small;
    small.bookings = 2;
    small.archived = 0;
    small.recurring = 0;
    DemoDatabase::create(dir.path(), small);
    SurfaceFixture f;
    auto *query = new TDBISAMQuery(&f.form);
    query->setName(QStringLiteral("Endless"));
    query->setDatabaseName(dir.path());
    query->setSqlText(QStringLiteral("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n) SELECT count(*) FROM n"));
    auto *source = new TDataSource(&f.form);
    source->setName(QStringLiteral("EndlessSource"));
    source->setDataSet(query);
    f.report->setDataSet(query);
    f.label(QStringLiteral("Label1"), {40, 40, 60, 20});
    const int formsBefore = Form::openForms().size();
    bool clicked = false;
    QTimer cancel;
    cancel.setInterval(300);
    connect(&cancel, &QTimer::timeout, [&] {
        for (QWidget *w : QApplication::topLevelWidgets())
            if (auto *button = w->findChild<QAbstractButton *>(QStringLiteral("cancelButton")); button && button->isVisible()) {
                clicked = true;
                button->click();
            }
    });
    cancel.start();
    QPointer<PreviewWindow> window = ReportRun::preview(f.designer);
    cancel.stop();
    QVERIFY2(clicked, qPrintable(ui->messageTexts().join(u'|')));
    QVERIFY(!window);
    QCOMPARE(Form::openForms().size(), formsBefore);
}

QTEST_MAIN(tst_ReportRun)
#include "tst_reportrun.moc"
