/*
 * Plants one bad expression in a small report, runs the check from the menu action, reads and
 * clicks the resulting row, then corrects the expression and checks again. The list pointer taken
 * after the first check serves to the end, so the second check has to refill that same view.
 */
#include "designerfixture.h"
#include "programfixture.h"

#include "designer/engine/qrepdesigner.h"
#include "designer/mainwindow/reportdesignerform.h"
#include "designer/surface/reportcheckwindow.h"

#include "engine/preview/faultlistview.h"
#include "platform/scripteduserinteraction.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

// Report ▸ Check report in the designer window: the faults of the report being edited
// with their places; a click selects the element; Check again sees what the user mended.
class tst_DesignerCheck : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void checkListsAndSelects();
};

void tst_DesignerCheck::checkListsAndSelects()
{
    ProgramFixture program;
    // QFAIL returns only from this lambda: the failure is recorded, but the test body runs on.
    program.ui()->setFailureHandler([](const QString &why) { QFAIL(qPrintable(why)); });
    TReportDesignerForm &w = *program.designerWindow();
    BuildSmallReport(*w.document());
    auto *price = qobject_cast<TVARazeraExpr *>(w.document()->form()->findComponent(QStringLiteral("PriceExpr")));
    // "Nowhere" is the first word of the expression, hence "position 1" in the expected row:
    // positions count from 1.
    price->setExpression(QStringLiteral("Nowhere * 2"));
    w.show();

    w.findChild<QAction *>(QStringLiteral("CheckReport1"))->trigger();
    auto *check = w.findChild<ReportCheckWindow *>(QStringLiteral("ReportCheckForm"));
    QVERIFY(check && check->isVisible());
    FaultListView *list = check->list();
    QStringList rows;
    // Joining the three columns lets one comparison cover the number, order and wording of the
    // rows, so an extra fault fails too.
    for (int i = 0; i < list->topLevelItemCount(); ++i)
        rows << list->topLevelItem(i)->text(0) + " | " + list->topLevelItem(i)->text(1) + " | " + list->topLevelItem(i)->text(2);
    QCOMPARE(rows, QStringList{"Error | band DetailBand1, element PriceExpr | The expression: Unknown name 'Nowhere' at "
                               "position 1"});
    QCOMPARE(check->findChild<QLabel *>(QStringLiteral("CheckSummary"))->text(), QStringLiteral("1 error"));

    // visualItemRect gives viewport coordinates, so the click must go to the viewport, not the
    // list itself.
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualItemRect(list->topLevelItem(0)).center());
    QCOMPARE(w.designer()->FirstSelected(), price);

    // Mended, checked again: nothing left.
    price->setExpression(QStringLiteral("2 * 21"));
    check->findChild<QPushButton *>(QStringLiteral("CheckAgainButton"))->click();
    QCOMPARE(list->topLevelItemCount(), 0);
    QCOMPARE(check->findChild<QLabel *>(QStringLiteral("CheckSummary"))->text(), QStringLiteral("No faults found."));
    check->close();
}

QTEST_MAIN(tst_DesignerCheck)
#include "tst_designercheck.moc"
