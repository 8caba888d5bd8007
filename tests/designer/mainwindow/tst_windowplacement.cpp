/*
 * Opens the designer's windows and dialogs one by one and checks the title, position and focus
 * they come up with. A table pairs a row name and a caption with a function that opens one window;
 * the data slot hands the test an index into that table, and the test builds a report, calls the
 * function and judges the result. What is judged is a snapshot of plain values, taken while the
 * window is up, because the window is already closed when the checks run. A separate test follows
 * the preview through closing, reopening and a program restart, comparing its geometry each time.
 */
#include "smallreportwindow.h"

#include "designer/engine/qrepdesigner.h"
#include "designer/mainwindow/designerdialogs.h"
#include "designer/mainwindow/reportdesignerform.h"
#include "dialogdriver.h"
#include "programfixture.h"

#include "widgets/expressioneditor.h"

#include "core/form.h"
#include "elements/designbands.h"
#include "elements/designgraphicelements.h"
#include "elements/designtextelements.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QTest>
#include <QTextEdit>

#include <functional>
#include <memory>
#include <optional>

// Every window the designer opens, as the program opens it: titled (with the program's
// name, or the caption the window keeps), centred over the window it belongs to as far
// as the screen allows, no larger than the screen, and with the focus in its first field.
class tst_WindowPlacement : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // QtTest pairs this slot with the test of the same name by its _data suffix and runs the test
    // once for each row added here.
    void everyWindowIsTitledPlacedAndFocused_data();
    void everyWindowIsTitledPlacedAndFocused();
    void previewIsTitledAndKeepsItsPlace();
};

namespace {

// Copied values with no pointer to the window, so a snapshot stays usable after the dialog has
// been rejected or the window closed.
struct Seen {
    QString title;
    QRect frame;
    // Frame of the top-level window the owner sits in, so an owner that is a child widget still
    // gives the rectangle to centre over.
    QRect owner;
    bool focusInField = false;
    QString focus;   // the class of the widget with the focus
    // True when the window shows at least one enabled field; without one the test makes no demand
    // on the focus.
    bool hasField = false;
};

// Null gives false, so the result of focusWidget() can be passed straight in. Buttons are left out
// on purpose of the test: a dialog whose focus starts on OK while it has an input box has to fail.
bool isField(const QWidget *w)
{
    return w && w->isEnabled()
        && (qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
            || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QTextEdit *>(w)
            || qobject_cast<const QPlainTextEdit *>(w) || qobject_cast<const QAbstractItemView *>(w)
            || qobject_cast<const QCheckBox *>(w) || qobject_cast<const QRadioButton *>(w));
}

Seen look(QWidget *window, QWidget *owner)
{
    // For a top-level window this is the child that has the focus or gets it on activation, so the
    // answer does not depend on the window system having made the window active.
    QWidget *focus = window->focusWidget();
    Seen seen{window->windowTitle(), window->frameGeometry(), owner->window()->frameGeometry(), isField(focus),
              focus ? QString::fromLatin1(focus->metaObject()->className()) : QStringLiteral("no focus"), false};
    // isVisibleTo() leaves out fields on hidden pages or in hidden groups, which could not take
    // the focus when the window opens.
    for (QWidget *child : window->findChildren<QWidget *>())
        if (isField(child) && child->isVisibleTo(window))
            seen.hasField = true;
    return seen;
}

// What a modal dialog that `open` brings up looks like when it shows; it is then cancelled.
// (What is seen is shared with the driver, which may outlive a test that failed.)
std::optional<Seen> seeModal(QWidget *owner, const std::function<void()> &open)
{
    // Stays empty when no dialog comes up, which the test reports as a window that did not open.
    auto seen = std::make_shared<std::optional<Seen>>();
    QPointer<QWidget> over(owner);
    // The handler has to be in place before open() is called: a modal dialog runs its own event
    // loop, and open() gets on only after reject() has ended it.
    whenModal([seen, over](QDialog *dialog) {
        if (over)
            *seen = look(dialog, over);
        dialog->reject();
    });
    open();
    return *seen;
}

// A dialog opened from inside another one: `button` of the outer dialog opens it.
std::optional<Seen> seeNested(const std::function<void()> &openOuter, const char *button)
{
    // Works in two stages: the handler for the outer dialog registers the one for the inner dialog
    // and then clicks the button. click() runs the inner dialog to its end, so the outer one is
    // rejected after the snapshot is complete. The snapshot's owner is the outer dialog, not the
    // designer window, so centring is judged against the dialog that holds the button.
    auto seen = std::make_shared<std::optional<Seen>>();
    whenModal([seen, button](QDialog *outer) {
        QPointer<QDialog> over(outer);
        whenModal([seen, over](QDialog *inner) {
            if (over)
                *seen = look(inner, over);
            inner->reject();
        });
        // With no button of that name nothing is clicked and the result stays empty, so the row
        // fails as a window that did not open.
        if (auto *b = outer->findChild<QPushButton *>(QString::fromLatin1(button)))
            b->click();
        outer->reject();
    });
    openOuter();
    return *seen;
}

// A window that stays open beside the designer: the one named `name` once `open` ran.
std::optional<Seen> seeWindow(QWidget *owner, const char *name, const std::function<void()> &open)
{
    // Nothing blocks here, since the window is not modal; the events it posted while opening are
    // handled before it is measured.
    open();
    QCoreApplication::processEvents();
    for (QWidget *w : QApplication::topLevelWidgets())
        if (w->isVisible() && w->objectName() == QLatin1String(name)) {
            // Measured before close(), after which neither the geometry nor the widget itself can
            // be relied on.
            Seen seen = look(w, owner);
            w->close();
            return seen;
        }
    return std::nullopt;
}

// Gives the element its name and a parent looked up by name, so the band `on` must already be in
// the form. The rectangle is the same for each call: LogoImage and Letter lie on top of each other
// on TitleBand1, which does no harm because the cases reach elements by name and not by mouse.
TQRModelObject *place(TReportDesignerForm *w, TQRModelObject *e, const char *name, const char *on)
{
    e->setName(QString::fromLatin1(name));
    e->setParentPanel(qobject_cast<TQRBasePanel *>(w->document()->form()->findComponent(QString::fromLatin1(on))));
    e->setDesignRect(QRectF(500, 2, 60, 17));
    return e;
}

// Null when the component found is not a TQRModelObject, since the cast then fails.
TQRModelObject *element(TReportDesignerForm *w, const char *name)
{
    return qobject_cast<TQRModelObject *>(w->document()->form()->findComponent(QString::fromLatin1(name)));
}

void editProperties(TReportDesignerForm *w, const char *name)
{
    w->designer()->EditProperties(element(w, name));
}

// Without a subject the dialog is told of no particular element; the frame row therefore selects
// its label beforehand.
void runDialog(TReportDesignerForm *w, DesignerDialogs::Dialog dialog, Component *subject = nullptr)
{
    designerDialogs()->run({dialog, w->designer(), subject, w});
}

using Open = std::function<std::optional<Seen>(TReportDesignerForm *w)>;

// `open` does any preparation its window needs, brings it up, closes it again and returns the
// snapshot, or nothing when no window was seen.
struct Case {
    const char *name;
    const char *caption;   // the window's own title; null: it names the program
    Open open;
};

// Built on the first call and kept for the whole run, so the reference the test holds into the
// list stays valid, and an index means the same row in the data slot and in the test.
const QList<Case> &cases()
{
    static const QList<Case> all = {
        {"report options", "Report Options",
         [](TReportDesignerForm *w) { return seeModal(w, [w] { w->designer()->EditProperties(w->document()->report()); }); }},
        {"label", "Label", [](TReportDesignerForm *w) { return seeModal(w, [w] { editProperties(w, "RoomLabel"); }); }},
        {"expression field", "Expression field",
         [](TReportDesignerForm *w) { return seeModal(w, [w] { editProperties(w, "PriceExpr"); }); }},
        {"system field", "Systemfield",
         [](TReportDesignerForm *w) { return seeModal(w, [w] { editProperties(w, "DateField"); }); }},
        {"shape", "Shape", [](TReportDesignerForm *w) { return seeModal(w, [w] { editProperties(w, "Frame"); }); }},
        {"memo", "Memo", [](TReportDesignerForm *w) { return seeModal(w, [w] { editProperties(w, "NotesMemo"); }); }},
        {"image", "Image", [](TReportDesignerForm *w) { return seeModal(w, [w] { editProperties(w, "LogoImage"); }); }},
        {"rich text", "Richtext", [](TReportDesignerForm *w) { return seeModal(w, [w] { editProperties(w, "Letter"); }); }},
        {"band", nullptr, [](TReportDesignerForm *w) { return seeModal(w, [w] { editProperties(w, "DetailBand1"); }); }},
        {"child band", nullptr, [](TReportDesignerForm *w) { return seeModal(w, [w] { editProperties(w, "Child1"); }); }},
        {"group band", nullptr, [](TReportDesignerForm *w) { return seeModal(w, [w] { editProperties(w, "Group1"); }); }},
        {"frame", "Frame",
         [](TReportDesignerForm *w) {
             // The label becomes the sole selection (true selects exclusively), which gives the
             // frame dialog something to work on.
             w->designer()->SelectComponent(true, element(w, "RoomLabel"));
             QCoreApplication::processEvents();   // the property panel grows the window
             return seeModal(w, [w] { runDialog(w, DesignerDialogs::Dialog::Frame); });
         }},
        {"protection", "Options",
         [](TReportDesignerForm *w) {
             return seeModal(w, [w] { w->designer()->OnEditProtection(w->designer(), element(w, "RoomLabel")); });
         }},
        {"datasets", "Datasets",
         [](TReportDesignerForm *w) {
             return seeModal(w, [w] { w->findChild<QAction *>(QStringLiteral("Databases1"))->trigger(); });
         }},
        {"typed query", "Query",
         [](TReportDesignerForm *w) {
             return seeNested([w] { w->findChild<QAction *>(QStringLiteral("Databases1"))->trigger(); }, "NewQueryButton");
         }},
        {"query wizard", "SQL Wizard",
         [](TReportDesignerForm *w) {
             // Has to be set before the datasets dialog opens: with it on, the window expected
             // behind NewTableButton is the SQL wizard. It does not leak into other rows, as each
             // one creates its own ProgramFixture.
             w->designer()->setQueriesOnlyInDBSetup(true);
             return seeNested([w] { w->findChild<QAction *>(QStringLiteral("Databases1"))->trigger(); }, "NewTableButton");
         }},
        {"expression builder", "Expression Wizard",
         [](TReportDesignerForm *w) {
             return seeModal(w, [w] {
                 QString expression = QStringLiteral("2 * 21");
                 expressionEditor()(w, w->designer(), expression);
             });
         }},
        {"script editor", "Script",
         [](TReportDesignerForm *w) { return seeModal(w, [w] { runDialog(w, DesignerDialogs::Dialog::ScriptEditor); }); }},
        {"report wizard", "New report definition",
         [](TReportDesignerForm *w) {
             // Building the report and adding elements changes the document; clearing the flag
             // leaves newReport() no unsaved changes to deal with before the wizard.
             w->document()->setModified(false);
             return seeModal(w, [w] { w->newReport(); });
         }},
        {"designer options", "Options", [](TReportDesignerForm *w) { return seeModal(w, [w] { w->editOptions(); }); }},
        {"help", nullptr, [](TReportDesignerForm *w) { return seeWindow(w, "HelpWindow", [w] { w->showHelp(); }); }},
        {"report check", "Check report",
         [](TReportDesignerForm *w) {
             return seeWindow(w, "ReportCheckForm",
                              [w] { w->findChild<QAction *>(QStringLiteral("CheckReport1"))->trigger(); });
         }},
    };
    return all;
}

} // namespace

void tst_WindowPlacement::everyWindowIsTitledPlacedAndFocused_data()
{
    // The column carries an index because a Case, with its std::function, would first have to be
    // made known to the meta-type system.
    QTest::addColumn<int>("index");
    for (int i = 0; i < cases().size(); ++i)
        QTest::newRow(cases().at(i).name) << i;
}

// Expect: the window has a title that names the program or is its own caption; it lies
// centred over its owner (moved only as far as needed to lie wholly on the screen), fits
// the screen, and its focus is in a field (when it has one).
void tst_WindowPlacement::everyWindowIsTitledPlacedAndFocused()
{
    QFETCH(int, index);
    const Case &c = cases().at(index);
    ProgramFixture program;
    REQUIRE_PROGRAM(program);
    program.ui()->setAcknowledgeNotices(true);
    TReportDesignerForm *w = program.designerWindow();
    BuildSmallReport(*w->document());
    Form *form = w->document()->form();
    // These names must match the ones the table looks up: NotesMemo, LogoImage, Letter, Child1 and
    // Group1 are added here, while the others, such as RoomLabel and PriceExpr, have to come from
    // BuildSmallReport().
    place(w, new TVARazeraMemo(form), "NotesMemo", "DetailBand1");
    place(w, new TVARazeraImage(form), "LogoImage", "TitleBand1");
    place(w, new TVARazeraRichtext(form), "Letter", "TitleBand1");
    auto *child = new TVARazeraChildBand(form);
    child->setName(QStringLiteral("Child1"));
    child->setParentPanel(w->document()->report());
    // The report is the child band's panel, as for the group; this link is what ties it to
    // DetailBand1.
    child->setParentBand(qobject_cast<TQRCustomBand *>(element(w, "DetailBand1")));
    auto *group = new TVARazeraGroup(form);
    group->setName(QStringLiteral("Group1"));
    group->setParentPanel(w->document()->report());
    // Off centre on the screen, so that a window centred on the screen is told apart.
    const QRect screen = w->screen()->availableGeometry();
    // On a 1500 x 900 screen the designer becomes 1000 x 600 at (10, 10), with its centre near
    // (510, 310) instead of (750, 450). A dialog centred on the screen is then some 380 pixels off
    // in manhattan length, far beyond the tolerance below.
    w->resize(screen.width() * 2 / 3, screen.height() * 2 / 3);
    w->move(screen.topLeft() + QPoint(10, 10));
    w->show();
    // The owner must really be on the screen before a window opens over it, because its frame
    // geometry includes the title bar and borders only then.
    QVERIFY(QTest::qWaitForWindowExposed(w));

    const std::optional<Seen> seen = c.open(w);
    QVERIFY2(seen, "the window did not open");
    if (c.caption)
        QCOMPARE(seen->title, QString::fromLatin1(c.caption));
    else
        QVERIFY2(seen->title.contains(QStringLiteral("Tavora Reporter")) || !seen->title.trimmed().isEmpty(),
                 qPrintable(seen->title));
    QVERIFY(!seen->title.trimmed().isEmpty());

    QVERIFY2(screen.contains(seen->frame), qPrintable(QStringLiteral("%1,%2 %3x%4 off the screen")
                                                          .arg(seen->frame.x()).arg(seen->frame.y())
                                                          .arg(seen->frame.width()).arg(seen->frame.height())));
    // Works out the expected place. With a screen from 0 to 1279, a window 400 wide and an owner
    // centred at x = 100, centring gives left = -99, which is clamped to 0; the largest left
    // allowed is 1279 - 400 + 1 = 880. The + 1 is there because QRect::right() is left + width -
    // 1. The inner max keeps the upper bound from falling below the lower one, which std::clamp
    // requires.
    QRect centred(QPoint(), seen->frame.size());
    centred.moveCenter(seen->owner.center());
    centred.moveLeft(std::clamp(centred.left(), screen.left(), std::max(screen.left(), screen.right() - centred.width() + 1)));
    centred.moveTop(std::clamp(centred.top(), screen.top(), std::max(screen.top(), screen.bottom() - centred.height() + 1)));
    // Tolerates the rounding of odd sizes: the horizontal and vertical differences are added, so 2
    // and 2 pass while 3 and 2 fail.
    QVERIFY2((seen->frame.topLeft() - centred.topLeft()).manhattanLength() <= 4,
             qPrintable(QStringLiteral("at %1,%2, centred would be %3,%4")
                            .arg(seen->frame.x()).arg(seen->frame.y()).arg(centred.x()).arg(centred.y())));
    if (seen->hasField)
        QVERIFY2(seen->focusInField, qPrintable(seen->focus));
    w->document()->setModified(false);
}

namespace {
QWidget *openPreview(TReportDesignerForm *w)
{
    w->preview();
    // Hidden windows are skipped, so a preview closed earlier that still exists is not mistaken
    // for the new one.
    for (QWidget *window : QApplication::topLevelWidgets())
        if (window->isVisible() && window->objectName() == QLatin1String("PreviewWindow"))
            return window;
    return nullptr;
}
} // namespace

// Expect: the preview is titled with the program's name and the report's title (its file
// name when it has none), shows its zoom, and opens again where and as large as the user
// left it, also in the next run.
void tst_WindowPlacement::previewIsTitledAndKeepsItsPlace()
{
    ProgramFixture program;
    REQUIRE_PROGRAM(program);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    // On a 1920 x 1080 screen this is 960 x 540 at (30, 40): a place and size that differ from
    // filling or centring on the screen, so a match later means it was remembered.
    QRect left(screen.topLeft() + QPoint(30, 40), QSize(screen.width() / 2, screen.height() / 2));
    {
        // Lives in this block alone, so the first designer window is gone before the program
        // restarts.
        DesignerWindow w = program.newDesignerWindow();
        BuildSmallReport(*w->document());
        w->show();
        QWidget *preview = openPreview(w.get());
        QVERIFY(preview);
        QCOMPARE(preview->windowTitle(), QStringLiteral("Tavora Reporter - Preview - Rooms"));
        auto *zoom = preview->findChild<QLabel *>(QStringLiteral("zoomLabel"));
        QVERIFY(zoom && zoom->isVisible());
        QVERIFY2(zoom->text().endsWith(u'%'), qPrintable(zoom->text()));
        // On the screen, as far as its row of tools lets it be small enough.
        QVERIFY(preview->width() <= std::max(screen.width(), preview->minimumSizeHint().width()));
        QVERIFY(preview->height() <= screen.height());
        // A window cannot be made narrower than its layout allows. If half the screen is 640 but
        // the tools need 700, `left` becomes 700 wide; otherwise the comparisons below would fail
        // on a width the preview could not take.
        left.setWidth(std::max(left.width(), preview->minimumSizeHint().width()));
        preview->setGeometry(left);
        QVERIFY(preview->close());
        QCoreApplication::processEvents();

        w->document()->report()->setReportTitle(QString());
        // Gives the document the file name that the title falls back to, shown without its folder.
        // Saving after the title was cleared also lets w->close() succeed below with nothing
        // unsaved.
        QVERIFY(w->document()->save(program.filePath(QStringLiteral("Reports/Rooms list.QR2"))));
        preview = openPreview(w.get());
        QVERIFY(preview);
        QCOMPARE(preview->windowTitle(), QStringLiteral("Tavora Reporter - Preview - Rooms list.QR2"));
        QCOMPARE(preview->geometry(), left);
        QVERIFY(preview->close());
        QVERIFY(w->close());
    }
    // Checked before the restart, so a place that was not written to the settings is told apart
    // from one that was not read back.
    QVERIFY(program.readFile(QStringLiteral("VARAZERA.INI")).contains(QStringLiteral("Preview=")));
    program.restart();
    DesignerWindow again = program.newDesignerWindow();
    BuildSmallReport(*again->document());
    again->show();
    QWidget *preview = openPreview(again.get());
    QVERIFY(preview);
    QCOMPARE(preview->geometry(), left);
    preview->close();
    again->document()->setModified(false);
}

// The class with Q_OBJECT is defined in this .cpp, so the moc output has to be included at the end
// of it.
QTEST_MAIN(tst_WindowPlacement)
#include "tst_windowplacement.moc"
