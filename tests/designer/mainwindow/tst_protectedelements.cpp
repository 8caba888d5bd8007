#include "smallreportwindow.h"

#include "core/propertyaccess.h"
#include "designer/engine/qrepdesigner.h"
#include "designer/mainwindow/reportdesignerform.h"
#include "designer/surface/designsurface.h"
#include "dialogdriver.h"
#include "programfixture.h"

#include <QCheckBox>
#include <QHelpEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

// What the designer tells about an element the user points at or tries to change: the
// selection's hint, a protected element's refusal in the status line, and the question
// on closing an untitled report, in the language of the program.
class tst_ProtectedElements : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void hintOverTheSelection();
    void refusals_data();
    void refusals();
    void untitledReport_data();
    void untitledReport();
};

namespace {

TQRModelObject *element(TReportDesignerForm *w, const QString &name)
{
    return qobject_cast<TQRModelObject *>(w->document()->form()->findComponent(name));
}

QPoint middleOf(TReportDesignerForm *w, TQRModelObject *e)
{
    return w->surface()->layout().rectOf(e).center();
}

// The hint the surface shows with the pointer resting at `at`.
QString hintAt(TReportDesignerForm *w, const QPoint &at)
{
    QHelpEvent help(QEvent::ToolTip, at, w->surface()->mapToGlobal(at));
    QCoreApplication::sendEvent(w->surface(), &help);
    // The surface has no hint of its own: it declines the event where it shows none.
    return help.isAccepted() ? QToolTip::text() : QString();
}

// Shift + right click on the selected element, the Options dialog: `drive`, OK.
void editOptions(TReportDesignerForm *w, TQRModelObject *e, std::function<void(QDialog *)> drive)
{
    whenModal([drive](QDialog *d) {
        drive(d);
        d->findChild<QPushButton *>(QStringLiteral("Button1"))->click();
    });
    QTest::mouseClick(w->surface(), Qt::RightButton, Qt::ShiftModifier, middleOf(w, e));
}

} // namespace

// Expect: resting on the one selected element shows its kind and name, and once a hint
// is typed into its Options dialog that hint, also after the report is saved and opened
// again; away from the selection, or with two selected, no hint.
void tst_ProtectedElements::hintOverTheSelection()
{
    ProgramFixture program;
    REQUIRE_PROGRAM(program);
    TReportDesignerForm *w = OpenSmallReportWindow(program);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    TQRModelObject *room = element(w, QStringLiteral("RoomLabel"));
    QTest::mouseClick(w->surface(), Qt::LeftButton, {}, middleOf(w, room));
    QCOMPARE(w->designer()->FirstSelected(), room);
    QCOMPARE(hintAt(w, middleOf(w, room)), QStringLiteral("Label RoomLabel"));
    QCOMPARE(hintAt(w, middleOf(w, element(w, QStringLiteral("Heading")))), QString());

    editOptions(w, room, [](QDialog *d) {
        d->findChild<QLineEdit *>(QStringLiteral("HintEdit"))->setText(QStringLiteral("The meeting room"));
    });
    QTRY_COMPARE(GetStrProperty(room, QStringLiteral("Hint")), QStringLiteral("The meeting room"));
    QTest::mouseClick(w->surface(), Qt::LeftButton, {}, middleOf(w, room));
    QCOMPARE(hintAt(w, middleOf(w, room)), QStringLiteral("The meeting room"));

    const QString file = program.filePath(QStringLiteral("Reports/hinted.QR2"));
    QVERIFY(w->document()->save(file));
    QVERIFY(w->document()->load(file));
    room = element(w, QStringLiteral("RoomLabel"));
    QVERIFY(room);
    QCOMPARE(GetStrProperty(room, QStringLiteral("Hint")), QStringLiteral("The meeting room"));
    // An element without a hint stores none.
    QCOMPARE(program.readFile(QStringLiteral("Reports/hinted.QR2")).count(QStringLiteral("Hint")), 1);

    QTest::mouseClick(w->surface(), Qt::LeftButton, {}, middleOf(w, room));
    QTest::mouseClick(w->surface(), Qt::LeftButton, Qt::ShiftModifier, middleOf(w, element(w, QStringLiteral("PriceExpr"))));
    QCOMPARE(w->designer()->SelectionList().size(), 2);
    QCOMPARE(hintAt(w, middleOf(w, room)), QString());
    w->document()->setModified(false);
}

void tst_ProtectedElements::refusals_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("refusal");
    QTest::addColumn<QString>("said");
    QTest::newRow("a drag") << "" << "move" << "LockedLabel is protected against moving.";
    QTest::newRow("arrow keys") << "" << "keys" << "LockedLabel is protected against moving.";
    QTest::newRow("Shift + arrow keys") << "" << "size" << "LockedLabel is protected against resizing.";
    QTest::newRow("Delete") << "" << "delete" << "LockedLabel is protected against deleting.";
    QTest::newRow("a drag, in German") << "Deutsch.lng" << "move" << "LockedLabel ist gegen Verschieben geschützt.";
    QTest::newRow("Delete, in German") << "Deutsch.lng" << "delete" << "LockedLabel ist gegen Löschen geschützt.";
}

// Expect: an element protected in its Options dialog stays as it was, selected, when the
// user drags it, moves or sizes it with the keys or deletes it, the report unchanged, and
// the status line says why.
void tst_ProtectedElements::refusals()
{
    QFETCH(QString, language);
    QFETCH(QString, refusal);
    QFETCH(QString, said);
    ProgramFixture program(ProgramIn(language));
    REQUIRE_PROGRAM(program);
    TReportDesignerForm *w = OpenSmallReportWindow(program);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    TQRModelObject *locked = element(w, QStringLiteral("LockedLabel"));
    QTest::mouseClick(w->surface(), Qt::LeftButton, {}, middleOf(w, locked));
    editOptions(w, locked, [](QDialog *d) {
        for (const char *box : {"MoveCheckBox", "ResizeCheckBox", "DeleteCheckBox"})
            d->findChild<QCheckBox *>(QString::fromLatin1(box))->setChecked(true);
    });
    QTRY_VERIFY(GetBoolProperty(locked, QStringLiteral("BlockDelete")));
    QTest::mouseClick(w->surface(), Qt::LeftButton, {}, middleOf(w, locked));
    QCOMPARE(w->designer()->FirstSelected(), locked);
    const QRectF before = locked->designRect();
    QVERIFY(w->statusMessage() != said);
    w->document()->setModified(false);

    if (refusal == "move") {
        const QPoint from = middleOf(w, locked);
        QTest::mousePress(w->surface(), Qt::LeftButton, {}, from);
        QTest::mouseMove(w->surface(), from + QPoint(20, 3));
        QTest::mouseMove(w->surface(), from + QPoint(40, 6));
        QTest::mouseRelease(w->surface(), Qt::LeftButton, {}, from + QPoint(40, 6));
    } else if (refusal == "keys") {
        QTest::keyClick(w->surface(), Qt::Key_Right);
    } else if (refusal == "size") {
        QTest::keyClick(w->surface(), Qt::Key_Right, Qt::ShiftModifier);
    } else {
        QTest::keyClick(w->surface(), Qt::Key_Delete);
    }
    QCoreApplication::processEvents();
    QVERIFY(element(w, QStringLiteral("LockedLabel")));
    QCOMPARE(locked->designRect(), before);
    QCOMPARE(w->statusMessage(), said);
    // Nothing changed: the element stays selected and the report unmodified.
    QCOMPARE(w->designer()->FirstSelected(), locked);
    QVERIFY(!w->document()->isModified());
}

void tst_ProtectedElements::untitledReport_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("question");
    QTest::newRow("built-in texts") << "" << "Report Designer - Untitled[*]" << "Save the new report?";
    QTest::newRow("German") << "Deutsch.lng" << "Berichtsdesigner - Unbenannt[*]" << "Den neuen Bericht speichern?";
}

// Expect: an untitled report says so in the title bar, and closing it changed asks
// whether to save the new report, with no file name or placeholder in the question.
void tst_ProtectedElements::untitledReport()
{
    QFETCH(QString, language);
    QFETCH(QString, title);
    QFETCH(QString, question);
    ProgramFixture program(ProgramIn(language));
    REQUIRE_PROGRAM(program);
    TReportDesignerForm *w = OpenSmallReportWindow(program);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QCOMPARE(w->windowTitle(), title);
    w->document()->setModified(true);
    program.ui()->answerMessage(UserInteraction::Answer::No);
    w->close();
    QVERIFY(!w->isVisible());
    QCOMPARE(program.ui()->messageTexts().last(), question);
}

QTEST_MAIN(tst_ProtectedElements)
#include "tst_protectedelements.moc"
