#include "smallreportwindow.h"

#include "core/font.h"
#include "core/propertyaccess.h"
#include "designer/engine/qrepdesigner.h"
#include "designer/inspector/objectinspector.h"
#include "designer/inspector/propertyeditors.h"
#include "designer/inspector/propertyinspection.h"
#include "designer/mainwindow/datafieldwindow.h"
#include "designer/mainwindow/reportdesignerdialog.h"
#include "designer/mainwindow/reportdesignerform.h"
#include "designer/surface/designsurface.h"
#include "designer/surface/surfacelayout.h"
#include "elements/designtextelements.h"
#include "engine/labels.h"
#include "clirun.h"
#include "dialogdriver.h"
#include "programfixture.h"

#include <QAction>
#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTest>
#include <QToolButton>

// The object inspector as a user works with it in the designer window: it shows what is
// selected, an edit in it is one change (Undo takes it back on every element), and it
// keeps to the protections, the user's rights and the rule that names are unique.
class tst_ObjectInspector : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void editsOneElementAsOneStep();
    void editsThreeElementsAsOneStep();
    void expressionThroughTheBuilder();
    void dataFieldFromTheDataset();
    void protectedElementStaysAsItIs();
    void rightsLockTheirProperties_data();
    void rightsLockTheirProperties();
    void sqlAndScriptNeedTheirRights();
    void namesStayUnique_data();
    void namesStayUnique();
    void bandHeightRestacksTheBands();
    void followsAMoveOnThePage();
    void shownAsTheIniFileSays_data();
    void shownAsTheIniFileSays();
    void dataFieldWindowLeavesTheInspectorFree_data();
    void dataFieldWindowLeavesTheInspectorFree();
};

namespace {

TQRModelObject *element(TReportDesignerForm *w, const QString &name)
{
    return qobject_cast<TQRModelObject *>(w->document()->form()->findComponent(name));
}

void clickOn(TReportDesignerForm *w, const QString &name, Qt::KeyboardModifiers keys = {})
{
    QTest::mouseClick(w->surface(), Qt::LeftButton, keys, w->surface()->layout().rectOf(element(w, name)).center());
}

// The editor of a row once the inspector shows it.
template <typename Widget>
Widget *editorOf(TReportDesignerForm *w, const QString &path)
{
    PropertyEditor *editor = nullptr;
    // The inspector follows the selection as soon as the window is idle.
    if (!QTest::qWaitFor([&] { return (editor = w->inspector()->editor(path)) != nullptr; }, 2000))
        return nullptr;
    return editor->findChild<Widget *>();
}

// Types a value into a spin box as the user does: all of it replaced, then Enter.
void typeInto(QDoubleSpinBox *box, const QString &text)
{
    box->setFocus();
    box->selectAll();
    QTest::keyClicks(box, text);
    QTest::keyClick(box, Qt::Key_Return);
}

void typeInto(QLineEdit *edit, const QString &text)
{
    edit->setFocus();
    edit->selectAll();
    QTest::keyClicks(edit, text);
    QTest::keyClick(edit, Qt::Key_Return);
}

double topInMillimetres(TQRModelObject *e)
{
    return GetFloatProperty(e->size(), QStringLiteral("Top"));
}

void undo(TReportDesignerForm *w)
{
    w->findChild<QAction *>(QStringLiteral("UndoMI"))->trigger();
}

} // namespace

// Expect: a label's font size, colour and style typed, chosen and ticked in the inspector
// are set, each one undo step that marks the report modified; each Undo takes back one.
void tst_ObjectInspector::editsOneElementAsOneStep()
{
    ProgramFixture program;
    REQUIRE_PROGRAM(program);
    TReportDesignerForm *w = OpenSmallReportWindow(program);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->document()->setModified(false);
    clickOn(w, QStringLiteral("RoomLabel"));
    const int steps = w->designer()->undoCount();

    QDoubleSpinBox *size = editorOf<QDoubleSpinBox>(w, QStringLiteral("Font.Size"));
    QVERIFY(size);
    QCOMPARE(size->value(), 10.0);
    typeInto(size, QStringLiteral("14"));
    auto *room = qobject_cast<TVARazeraLabel *>(element(w, QStringLiteral("RoomLabel")));
    QCOMPARE(room->font()->size(), 14);
    QVERIFY(w->document()->isModified());
    QCOMPARE(w->designer()->undoCount(), steps + 1);
    // The property panel's font size follows.
    QCOMPARE(w->findChild<QComboBox *>(QStringLiteral("FontSizeComboBox"))->currentText(), QStringLiteral("14"));

    program.ui()->answerColor(0x0000FF);   // red, as the report stores colours
    editorOf<QToolButton>(w, QStringLiteral("Font.Color"))->click();
    QCOMPARE(room->font()->color(), 0x0000FF);
    QCOMPARE(w->designer()->undoCount(), steps + 2);
    // A style is one bit of the font's set of styles.
    editorOf<QCheckBox>(w, QStringLiteral("Font.Style.fsItalic"))->click();
    QCOMPARE(room->font()->style(), Vcl::TFontStyles(Vcl::fsItalic));
    QCOMPARE(w->designer()->undoCount(), steps + 3);

    undo(w);
    room = qobject_cast<TVARazeraLabel *>(element(w, QStringLiteral("RoomLabel")));
    QCOMPARE(room->font()->style(), Vcl::TFontStyles());
    QCOMPARE(room->font()->color(), 0x0000FF);
    undo(w);
    room = qobject_cast<TVARazeraLabel *>(element(w, QStringLiteral("RoomLabel")));
    QCOMPARE(room->font()->color(), TColor(Colors::clBlack));
    QCOMPARE(room->font()->size(), 14);
    undo(w);
    room = qobject_cast<TVARazeraLabel *>(element(w, QStringLiteral("RoomLabel")));
    QCOMPARE(room->font()->size(), 10);
    w->document()->setModified(false);
}

// Expect: with three elements selected, a value they share is shown and one they differ
// in is blank; a Top typed in sets it on all three as one undo step, and Undo puts every
// one of them back.
void tst_ObjectInspector::editsThreeElementsAsOneStep()
{
    ProgramFixture program;
    REQUIRE_PROGRAM(program);
    TReportDesignerForm *w = OpenSmallReportWindow(program);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    const QStringList names{"RoomLabel", "PriceExpr", "DateField"};
    clickOn(w, names[0]);
    clickOn(w, names[1], Qt::ShiftModifier);
    clickOn(w, names[2], Qt::ShiftModifier);
    QCOMPARE(w->designer()->SelectionList().size(), 3);
    QTRY_COMPARE(w->findChild<QLabel *>(QStringLiteral("InspectorSubject"))->text(), QStringLiteral("3 elements"));
    w->document()->setModified(false);
    const int steps = w->designer()->undoCount();
    QList<double> before;
    for (const QString &name : names)
        before << topInMillimetres(element(w, name));

    QDoubleSpinBox *left = editorOf<QDoubleSpinBox>(w, QStringLiteral("Size.Left"));
    QVERIFY(left->text().trimmed().isEmpty());   // 48, 200 and 320 pixels from the left
    QVERIFY(!w->inspector()->editor(QStringLiteral("Name")));   // names belong to one element
    QDoubleSpinBox *top = editorOf<QDoubleSpinBox>(w, QStringLiteral("Size.Top"));
    QCOMPARE(top->text(), QStringLiteral("1.06 mm"));
    typeInto(top, QStringLiteral("5"));
    for (const QString &name : names)
        QCOMPARE(topInMillimetres(element(w, name)), 5.0);
    // The page shows them there.
    QCOMPARE(w->surface()->layout().rectOf(element(w, names[0])).top(),
             w->surface()->layout().rectOf(element(w, names[2])).top());
    QCOMPARE(w->designer()->undoCount(), steps + 1);
    QVERIFY(w->document()->isModified());

    undo(w);
    for (int i = 0; i < names.size(); ++i)
        QCOMPARE(topInMillimetres(element(w, names[i])), before[i]);
    QCOMPARE(w->designer()->undoCount(), steps);
    w->document()->setModified(false);
}

// Expect: "..." beside an expression opens the program's expression builder over it;
// what the user confirms there becomes the element's expression, as one undo step.
void tst_ObjectInspector::expressionThroughTheBuilder()
{
    ProgramFixture program;
    REQUIRE_PROGRAM(program);
    TReportDesignerForm *w = OpenSmallReportWindow(program);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    clickOn(w, QStringLiteral("PriceExpr"));
    const int steps = w->designer()->undoCount();
    QString shown;
    whenModal([&shown](QDialog *builder) {
        auto *edit = builder->findChild<QPlainTextEdit *>();
        shown = edit->toPlainText();
        edit->setPlainText(QStringLiteral("3 * 14"));
        builder->accept();
    });
    QToolButton *more = editorOf<QToolButton>(w, QStringLiteral("Expression"));
    QVERIFY(more);
    more->click();
    QCOMPARE(shown, QStringLiteral("2 * 21"));
    QCOMPARE(GetStrProperty(element(w, QStringLiteral("PriceExpr")), QStringLiteral("Expression")), QStringLiteral("3 * 14"));
    QCOMPARE(w->designer()->undoCount(), steps + 1);
    QTRY_COMPARE(editorOf<QLineEdit>(w, QStringLiteral("Expression"))->text(), QStringLiteral("3 * 14"));
    w->document()->setModified(false);
}

// Expect: a data field of the demo report offers its dataset's fields; the one picked
// becomes its field, as one undo step.
void tst_ObjectInspector::dataFieldFromTheDataset()
{
    ProgramFixture program;
    REQUIRE_PROGRAM(program);
    const QString file = program.filePath(QStringLiteral("Reports/demo.QR2"));
    QCOMPARE(RunCli(QStringLiteral(QUILLON_CLI), {QStringLiteral("save-demo"), file}).exitCode, 0);
    program.ui()->setFailureHandler([](const QString &why) { QFAIL(qPrintable(why)); });
    TReportDesignerForm *w = program.designerWindow();
    w->resize(1300, 900);
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    QVERIFY(w->openReportFile(file));
    TQRDBText *field = nullptr;
    for (Component *c : w->document()->form()->components())
        if (!field)
            field = qobject_cast<TQRDBText *>(c);
    QVERIFY(field);
    w->document()->select(field);
    auto *datasets = editorOf<QComboBox>(w, QStringLiteral("DataSet"));
    QVERIFY(datasets);
    QCOMPARE(datasets->currentText(), field->dataSet()->name());
    auto *fields = editorOf<QComboBox>(w, QStringLiteral("DataField"));
    QVERIFY(fields);
    QCOMPARE(fields->currentText(), field->dataField());
    const int persons = fields->findText(QStringLiteral("Persons"));
    QVERIFY2(persons >= 0, qPrintable(QStringLiteral("offered: %1").arg(fields->count())));
    const int steps = w->designer()->undoCount();
    fields->setCurrentIndex(persons);
    Q_EMIT fields->activated(persons);
    QCOMPARE(field->dataField(), QStringLiteral("Persons"));
    QCOMPARE(w->designer()->undoCount(), steps + 1);
    w->document()->setModified(false);
}

void tst_ObjectInspector::dataFieldWindowLeavesTheInspectorFree_data()
{
    QTest::addColumn<bool>("openedBeforeShown");   // as the program opens a report named at start
    QTest::newRow("opened in the window") << false;
    QTest::newRow("opened before the window shows") << true;
}

// Expect: opening a report with data fields, the floating data-field window comes up
// beside the page, not over the inspector docked at the window's right.
void tst_ObjectInspector::dataFieldWindowLeavesTheInspectorFree()
{
    QFETCH(bool, openedBeforeShown);
    ProgramFixture program;
    REQUIRE_PROGRAM(program);
    const QString file = program.filePath(QStringLiteral("Reports/demo.QR2"));
    QCOMPARE(RunCli(QStringLiteral(QUILLON_CLI), {QStringLiteral("save-demo"), file}).exitCode, 0);
    program.ui()->setFailureHandler([](const QString &why) { QFAIL(qPrintable(why)); });
    TReportDesignerForm *w = program.designerWindow();
    w->resize(1300, 900);
    if (openedBeforeShown)
        QVERIFY(w->openReportFile(file));
    w->show();
    QVERIFY(QTest::qWaitForWindowExposed(w));
    if (!openedBeforeShown)
        QVERIFY(w->openReportFile(file));
    QVERIFY(QTest::qWaitFor([&] { return w->datafieldWindow()->isVisible(); }, 2000));
    QTest::qWait(50);
    QVERIFY(w->inspector()->isVisible() && !w->inspector()->isFloating());
    const QRect inspector(w->inspector()->mapToGlobal(QPoint(0, 0)), w->inspector()->size());
    const QRect fields = w->datafieldWindow()->frameGeometry();
    QVERIFY2(!fields.intersects(inspector), qPrintable(QStringLiteral("data fields at x %1..%2, inspector from x %3")
                                                          .arg(fields.left()).arg(fields.right()).arg(inspector.left())));
    QVERIFY(fields.left() >= w->geometry().left());
    w->document()->setModified(false);
}

// Expect: a label protected against editing shows its properties locked, saying why;
// a write that reaches the inspector anyway is refused and told in the status line, the
// report untouched. Its protection stays open to a user who may change protections.
void tst_ObjectInspector::protectedElementStaysAsItIs()
{
    ProgramFixture program;
    REQUIRE_PROGRAM(program);
    TReportDesignerForm *w = OpenSmallReportWindow(program);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    w->document()->setModified(false);
    clickOn(w, QStringLiteral("LockedLabel"));
    QLineEdit *caption = editorOf<QLineEdit>(w, QStringLiteral("Caption"));
    QVERIFY(caption);
    QVERIFY(!caption->isEnabled());
    QCOMPARE(w->inspector()->editor(QStringLiteral("Caption"))->toolTip(),
             QStringLiteral("The element is protected against changes."));
    QVERIFY(!w->inspector()->editor(QStringLiteral("Font.Size"))->isEnabled());
    QVERIFY(w->inspector()->editor(QStringLiteral("BlockEdit"))->isEnabled());

    // The editor's own signal, as a keyboard that got past the lock would send it.
    Q_EMIT w->inspector()->editor(QStringLiteral("Caption"))->edited(QStringLiteral("Moved"));
    QCOMPARE(GetStrProperty(element(w, QStringLiteral("LockedLabel")), QStringLiteral("Caption")), QStringLiteral("Fixed"));
    QVERIFY(!w->document()->isModified());
    QCOMPARE(w->statusMessage(), QStringLiteral("The element is protected against changes."));

    // Freed in the inspector, it can be changed again; protected there, another one
    // is locked at once.
    editorOf<QCheckBox>(w, QStringLiteral("BlockEdit"))->click();
    QVERIFY(!GetBoolProperty(element(w, QStringLiteral("LockedLabel")), QStringLiteral("BlockEdit")));
    QTRY_VERIFY(w->inspector()->editor(QStringLiteral("Caption"))->isEnabled());
    clickOn(w, QStringLiteral("RoomLabel"));
    QTRY_COMPARE(w->findChild<QLabel *>(QStringLiteral("InspectorSubject"))->text(), QStringLiteral("RoomLabel: Label"));
    editorOf<QCheckBox>(w, QStringLiteral("BlockEdit"))->click();
    QVERIFY(GetBoolProperty(element(w, QStringLiteral("RoomLabel")), QStringLiteral("BlockEdit")));
    QTRY_VERIFY(!w->inspector()->editor(QStringLiteral("Caption"))->isEnabled());
    w->document()->setModified(false);
}

void tst_ObjectInspector::rightsLockTheirProperties_data()
{
    QTest::addColumn<quint32>("withheld");   // the host's user setting taken away
    QTest::addColumn<QString>("element");
    QTest::addColumn<QString>("locked");
    QTest::addColumn<QString>("open");       // a row that stays open meanwhile
    QTest::newRow("protections need AllowBlockEdit")
        << settingBit(AllowBlockEdit) << "RoomLabel" << "BlockEdit" << "Caption";
    QTest::newRow("the dataset needs AllowDatasetEdit")
        << settingBit(AllowDatasetEdit) << "RoomField" << "DataSet" << "DataField";
    QTest::newRow("all rights: both open") << 0u << "RoomField" << "" << "DataSet";
}

// Expect: what the host does not let this user change is locked in the inspector, and
// nothing else is.
void tst_ObjectInspector::rightsLockTheirProperties()
{
    QFETCH(quint32, withheld);
    QFETCH(QString, element);
    QFETCH(QString, locked);
    QFETCH(QString, open);
    ProgramFixture program;
    REQUIRE_PROGRAM(program);
    TReportDesignerDialog &host = program.designerDialog();
    host.setUserSettings(host.userSettings() & ~withheld);
    host.ApplySettings();
    TReportDesignerForm *w = OpenSmallReportWindow(program);
    w->setDatasetsAllowed(host.hasUserSetting(AllowDatasetEdit));
    auto *field = new TVARazeraDBText(w->document()->form());
    field->setName(QStringLiteral("RoomField"));
    field->setParentPanel(qobject_cast<TQRBasePanel *>(::element(w, QStringLiteral("DetailBand1"))));
    field->setDesignRect(QRectF(600, 4, 80, 17));
    QVERIFY(QTest::qWaitForWindowExposed(w));
    clickOn(w, element);
    QTRY_VERIFY(w->inspector()->editor(open));
    QVERIFY(w->inspector()->editor(open)->isEnabled());
    if (!locked.isEmpty())
        QVERIFY(!w->inspector()->editor(locked)->isEnabled());
    w->document()->setModified(false);
}

namespace {
// A part with the SQL and script properties no element of ours has yet.
class QueryLikePart : public QObject
{
    Q_OBJECT
    Q_PROPERTY(QString SQL MEMBER m_sql)
    Q_PROPERTY(QString OnPrintScript MEMBER m_script)
    Q_PROPERTY(QString Caption MEMBER m_caption)

public:
    QString m_sql, m_script, m_caption;
};
} // namespace

// Expect: SQL and script properties are locked without their rights, whatever class
// publishes them, and other properties stay open.
void tst_ObjectInspector::sqlAndScriptNeedTheirRights()
{
    QueryLikePart part;
    const auto lockOfRow = [&part](const InspectorRights &rights, const QString &path) {
        for (const InspectedProperty &row : inspectProperties({&part}, rights))
            if (row.path == path)
                return row.lock;
        return PropertyLock::ReadOnlyKind;
    };
    InspectorRights none;
    none.sql = none.script = false;
    QCOMPARE(lockOfRow(none, QStringLiteral("SQL")), PropertyLock::SqlRight);
    QCOMPARE(lockOfRow(none, QStringLiteral("OnPrintScript")), PropertyLock::ScriptRight);
    QCOMPARE(lockOfRow(none, QStringLiteral("Caption")), PropertyLock::None);
    QCOMPARE(lockOfRow(InspectorRights(), QStringLiteral("SQL")), PropertyLock::None);
    QCOMPARE(lockOfRow(InspectorRights(), QStringLiteral("OnPrintScript")), PropertyLock::None);
}

void tst_ObjectInspector::namesStayUnique_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("name");   // the element's name afterwards
    QTest::addColumn<QString>("told");   // the message, empty for none
    QTest::newRow("a free name") << "RoomCaption" << "RoomCaption" << "";
    QTest::newRow("taken by another element")
        << "Heading" << "RoomLabel" << "The name \"Heading\" is already taken by another part of the report.";
    QTest::newRow("taken, in other case")
        << "heading" << "RoomLabel" << "The name \"heading\" is already taken by another part of the report.";
    QTest::newRow("not a name")
        << "1st room" << "RoomLabel"
        << "\"1st room\" cannot be a name: a name begins with a letter and holds only letters, digits and underscores.";
}

// Expect: a name typed in the inspector is taken when it is a valid name no other part of
// the report bears (one undo step); otherwise the user is told why and the old name stays.
void tst_ObjectInspector::namesStayUnique()
{
    QFETCH(QString, typed);
    QFETCH(QString, name);
    QFETCH(QString, told);
    ProgramFixture program;
    REQUIRE_PROGRAM(program);
    TReportDesignerForm *w = OpenSmallReportWindow(program);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    TQRModelObject *room = element(w, QStringLiteral("RoomLabel"));
    clickOn(w, QStringLiteral("RoomLabel"));
    w->document()->setModified(false);
    const int steps = w->designer()->undoCount();
    typeInto(editorOf<QLineEdit>(w, QStringLiteral("Name")), typed);
    QCOMPARE(room->name(), name);
    QCOMPARE(program.ui()->messageTexts().value(0), told);
    QCOMPARE(w->designer()->undoCount(), steps + (told.isEmpty() ? 1 : 0));
    QCOMPARE(w->document()->isModified(), told.isEmpty());
    QTRY_COMPARE(editorOf<QLineEdit>(w, QStringLiteral("Name"))->text(), name);
    w->document()->setModified(false);
}

// Expect: the title band made taller in the inspector pushes the detail band down to its
// new bottom edge, and Undo brings both back.
void tst_ObjectInspector::bandHeightRestacksTheBands()
{
    ProgramFixture program;
    REQUIRE_PROGRAM(program);
    TReportDesignerForm *w = OpenSmallReportWindow(program);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    TQRModelObject *title = element(w, QStringLiteral("TitleBand1"));
    w->document()->select(title);
    const double detailTop = element(w, QStringLiteral("DetailBand1"))->designRect().top();
    QDoubleSpinBox *height = editorOf<QDoubleSpinBox>(w, QStringLiteral("Size.Height"));
    QVERIFY(height);
    typeInto(height, QStringLiteral("30"));
    QCOMPARE(GetFloatProperty(title->size(), QStringLiteral("Height")), 30.0);
    TQRModelObject *detail = element(w, QStringLiteral("DetailBand1"));
    QCOMPARE(detail->designRect().top(), title->designRect().bottom());
    QVERIFY(detail->designRect().top() > detailTop);
    undo(w);
    QCOMPARE(element(w, QStringLiteral("DetailBand1"))->designRect().top(), detailTop);
    w->document()->setModified(false);
}

// Expect: a label dragged on the page shows its new place in the inspector, in the
// same editors (nothing is built again while the selection stays).
void tst_ObjectInspector::followsAMoveOnThePage()
{
    ProgramFixture program;
    REQUIRE_PROGRAM(program);
    TReportDesignerForm *w = OpenSmallReportWindow(program);
    QVERIFY(QTest::qWaitForWindowExposed(w));
    clickOn(w, QStringLiteral("RoomLabel"));
    QDoubleSpinBox *left = editorOf<QDoubleSpinBox>(w, QStringLiteral("Size.Left"));
    const double before = left->value();
    const QPoint from = w->surface()->layout().rectOf(element(w, QStringLiteral("RoomLabel"))).center();
    QTest::mousePress(w->surface(), Qt::LeftButton, {}, from);
    QTest::mouseMove(w->surface(), from + QPoint(20, 0));
    QTest::mouseMove(w->surface(), from + QPoint(40, 0));
    QTest::mouseRelease(w->surface(), Qt::LeftButton, {}, from + QPoint(40, 0));
    const double moved = GetFloatProperty(element(w, QStringLiteral("RoomLabel"))->size(), QStringLiteral("Left"));
    QVERIFY(moved > before);
    QTRY_COMPARE(left->value(), std::round(moved * 100) / 100);
    QCOMPARE(editorOf<QDoubleSpinBox>(w, QStringLiteral("Size.Left")), left);
    w->document()->setModified(false);
}

void tst_ObjectInspector::shownAsTheIniFileSays_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("entry");
    QTest::addColumn<QString>("nothing");
    QTest::newRow("built-in texts") << "" << "Object inspector" << "Nothing selected";
    QTest::newRow("German") << "Deutsch.lng" << "Objektinspektor" << "Nichts ausgewählt";
}

// Expect: View ▸ "Object inspector" shows and hides the dock, ticked as it is shown, in
// the program's language; the choice is kept in VARAZERA.INI for the next start.
void tst_ObjectInspector::shownAsTheIniFileSays()
{
    QFETCH(QString, language);
    QFETCH(QString, entry);
    QFETCH(QString, nothing);
    ProgramFixture program(ProgramIn(language));
    REQUIRE_PROGRAM(program);
    {
        DesignerWindow w = program.newDesignerWindow();
        w->show();
        QVERIFY(QTest::qWaitForWindowExposed(w.get()));
        QAction *toggle = w->findChild<QAction *>(QStringLiteral("InspectorMI"));
        QVERIFY(toggle);
        QCOMPARE(toggle->text(), entry);
        QCOMPARE(w->inspector()->windowTitle(), entry);
        QTRY_COMPARE(w->inspector()->findChild<QLabel *>(QStringLiteral("InspectorSubject"))->text(), nothing);
        QVERIFY(toggle->isChecked());
        QVERIFY(w->inspector()->isVisible());
        toggle->trigger();
        QVERIFY(!w->inspector()->isVisible());
        QVERIFY(!toggle->isChecked());
        w->close();
    }
    QVERIFY(program.readFile(QStringLiteral("VARAZERA.INI")).contains(QStringLiteral("Inspector=0")));
    DesignerWindow again = program.newDesignerWindow();
    again->show();
    QVERIFY(QTest::qWaitForWindowExposed(again.get()));
    QVERIFY(!again->inspector()->isVisible());
    QVERIFY(!again->findChild<QAction *>(QStringLiteral("InspectorMI"))->isChecked());
    again->close();
}

QTEST_MAIN(tst_ObjectInspector)
#include "tst_objectinspector.moc"
