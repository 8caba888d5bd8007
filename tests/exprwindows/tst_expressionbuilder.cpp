/*
 * Drives the expression builder window through its real widgets, found by object name, and checks
 * the text it leaves, the messages it raises and the state of the report behind it. Each test gets
 * a fresh report fixture and a builder on that report's designer, while global expressions, the
 * variable store and the editor hook are shared by the whole process and must be set or cleared by
 * hand. Messages go to a scripted answerer, so a test queues its answers before it clicks. Tests
 * that open a modal window arm onModal first, because the opening call does not return until that
 * window closes.
 */
#include "exprwindows/expressionbuilder.h"
#include "exprwindows/expressionwindows.h"
#include "exprwindows/namedexpressionseditor.h"

#include "engine/environment.h"
#include "expressions/variablestore.h"
#include "platform/scripteduserinteraction.h"
#include "widgets/expressioneditor.h"

#include "exprwindowsfixture.h"

#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTest>
#include <QToolButton>

using namespace ExprWindowsTesting;

// Qt Test runs the private slots in the order declared here, with init and cleanup around each
// test and once per row where a matching _data slot exists.
class tst_ExpressionBuilder : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void initTestCase();
    void init();
    void cleanup();
    void insertsAtTheCursor_data();
    void insertsAtTheCursor();
    void fieldListShowsWhatMayBeUsed();
    void functionWithArguments();
    void headingShowsArgumentNames();
    void functionList();
    void parameterThroughNestedBuilder();
    void validate_data();
    void validate();
    void validateChangesNothing();
    void validateHugeExpressions_data();
    void validateHugeExpressions();
    void okJoinsLinesAndCancelKeepsTheExpression();
    void installedAsTheHook();
    void modifyVariables();

private:
    // Looks through all descendants of the builder, so widgets on panels that are not in front are
    // found too. A wrong name or type ends the whole run with the name printed, which is why
    // callers use the result without a null check.
    template <typename T>
    T *child(const char *name) const
    {
        T *w = m_builder->findChild<T *>(QLatin1String(name));
        if (!w)
            qFatal("no widget %s", name);
        return w;
    }
    void click(const char *name) { QTest::mouseClick(child<QPushButton>(name), Qt::LeftButton); }
    QPlainTextEdit *edit() const { return child<QPlainTextEdit>("ExpressionMemo"); }
    // Replaces the whole text first, since that resets the cursor, and then places it.
    // textCursor() returns a copy, so the moved cursor takes effect only once it is handed back
    // with setTextCursor.
    void placeCursor(const QString &text, int position)
    {
        edit()->setPlainText(text);
        QTextCursor c = edit()->textCursor();
        c.setPosition(position);
        edit()->setTextCursor(c);
    }

    // The builder is declared after the report whose designer it was given, so even default
    // destruction takes the builder down first.
    std::unique_ptr<ReportFixture> m_report;
    std::unique_ptr<TQRDExpressionBuilder> m_builder;
    ScriptedUserInteraction *m_answers = nullptr;   // the program's
};

void tst_ExpressionBuilder::initTestCase()
{
    // The program's classes have to be registered before the first ReportFixture is built in init.
    setUp();
    // Set in the global environment, so it outlives the fixtures of the single tests; the
    // "variable by name" row chooses it from the list.
    QRGlobalEnvironment().setExpression(QStringLiteral("TAXRATE"), QStringLiteral("0.19"));
}

// Runs before every test and every data row, so text, cursor and report changes do not carry over
// from one to the next.
void tst_ExpressionBuilder::init()
{
    m_report = std::make_unique<ReportFixture>();
    m_answers = m_report->program.ui();
    // A QFAIL inside the lambda records the failure but returns only from the lambda, so the test
    // itself runs on.
    m_answers->setFailureHandler([](const QString &why) { QFAIL(qPrintable(why)); });
    // Off by default; tests that expect a message turn it on themselves.
    m_answers->setAcknowledgeNotices(false);
    m_builder = std::make_unique<TQRDExpressionBuilder>(nullptr, m_report->loader);
    m_builder->show();
}

void tst_ExpressionBuilder::cleanup()
{
    // The builder goes before the report because it was constructed with the report's designer.
    // The answerer belongs to the fixture's program, so its pointer is dropped along with it.
    m_builder.reset();
    m_report.reset();
    m_answers = nullptr;
}

void tst_ExpressionBuilder::insertsAtTheCursor_data()
{
    QTest::addColumn<QString>("chooser");   // the button on the expression panel
    QTest::addColumn<QString>("list");      // the list to choose in
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("ok");
    QTest::addColumn<QString>("expected");
    // The list shows the field with its label, but only dataset and field name are inserted: "City
    // (Town)" becomes "Customers.City".
    QTest::newRow("data field: dataset.field") << "DatabaseFieldButton" << "FieldList" << "City  (Town)"
                                               << "FieldOKButton" << "A + Customers.City * B";
    QTest::newRow("function without arguments, bare") << "FunctionButton" << "FunctionList" << "PAGENUMBER"
                                                      << "ContinueButton" << "A + PAGENUMBER * B";
    QTest::newRow("variable by name") << "VariableButton" << "VariableList" << "TAXRATE" << "VariableOKButton"
                                      << "A + TAXRATE * B";
}

// Expect: what is chosen replaces the selection at the cursor, and the cursor stands
// behind it with the expression panel in front again.
void tst_ExpressionBuilder::insertsAtTheCursor()
{
    QFETCH(QString, chooser);
    QFETCH(QString, list);
    QFETCH(QString, item);
    QFETCH(QString, ok);
    QFETCH(QString, expected);
    // In "A + X * B" the X sits between positions 4 and 5. The cursor goes to 4, and moving it to
    // 5 with the anchor kept selects just that letter.
    placeCursor(QStringLiteral("A + X * B"), 4);
    QTextCursor c = edit()->textCursor();
    c.setPosition(5, QTextCursor::KeepAnchor);   // "X" selected
    edit()->setTextCursor(c);
    click(qPrintable(chooser));
    auto *choices = child<QListWidget>(qPrintable(list));
    const QList<QListWidgetItem *> found = choices->findItems(item, Qt::MatchExactly);
    // Ends the test before first() could be called on an empty list, and makes sure the item is
    // not listed twice.
    QCOMPARE(found.size(), 1);
    choices->setCurrentItem(found.first());
    click(qPrintable(ok));
    QCOMPARE(edit()->toPlainText(), expected);
    // For the field row the insertion starts at 4 and "Customers.City" has 14 characters, so the
    // cursor must stand at 18, where " * B" begins.
    QCOMPARE(edit()->textCursor().position(), expected.indexOf(QLatin1String(" * B")));
    QCOMPARE(child<QStackedWidget>("Panels")->currentIndex(), 0);
}

// Expect: fields by name with differing labels beside them; internal ones left out; the
// operator buttons put blanks around themselves.
void tst_ExpressionBuilder::fieldListShowsWhatMayBeUsed()
{
    QCOMPARE(child<QListWidget>("DatasetList")->currentItem()->text(), QStringLiteral("Customers"));
    QStringList fields;
    auto *list = child<QListWidget>("FieldList");
    for (int i = 0; i < list->count(); ++i)
        fields << list->item(i)->text();
    // The fixture's fourth column, "__Key", is the internal one that must be missing here. Name
    // and Amount have no label of their own and so show nothing beside them.
    QCOMPARE(fields, (QStringList{"Name", "City  (Town)", "Amount"}));

    // A closed dataset offers the columns it will have.
    auto *rooms = new MemoryDataSet(&m_report->window, QStringLiteral("Rooms"),
                                    {column(QStringLiteral("Room"), Db::ftString, 10),
                                     column(QStringLiteral("__Row"), Db::ftInteger)},
                                    {});
    m_report->report->setDataSets({rooms});
    // Built anew so that its dataset list takes in Rooms, which the report got only now. Row 0 is
    // still Customers, so Rooms is row 1.
    m_builder = std::make_unique<TQRDExpressionBuilder>(nullptr, m_report->loader);
    child<QListWidget>("DatasetList")->setCurrentRow(1);
    QCOMPARE(child<QListWidget>("FieldList")->count(), 1);
    QCOMPARE(child<QListWidget>("FieldList")->item(0)->text(), QStringLiteral("Room"));
    // Listing the columns must not open the dataset as a side effect.
    QVERIFY(!rooms->active());

    placeCursor(QStringLiteral("A"), 1);
    click("AndButton");
    click("NotEqualButton");
    // Each button adds its own blanks: "A" and " And " and " <> " give two blanks in the middle
    // and one at the end.
    QCOMPARE(edit()->toPlainText(), QStringLiteral("A And  <> "));
}

// Expect: a function's heading shows its argument names as written ("ABS(<I>)"), not
// read as markup that swallows them.
void tst_ExpressionBuilder::headingShowsArgumentNames()
{
    placeCursor(QString(), 0);
    click("FunctionButton");
    child<QLineEdit>("FunctionFilterEdit")->setText(QStringLiteral("abs"));
    auto *heading = child<QLabel>("FunctionHeadingLabel");
    QVERIFY2(heading->text().contains(QStringLiteral("(<")), qPrintable(heading->text()));
    // text() returns the raw string even when the label draws it as markup, so the check above is
    // not enough. Had "<I>" been taken for a tag, the label would ask for less width than the full
    // text needs.
    QVERIFY(heading->sizeHint().width() >= QFontMetrics(heading->font()).horizontalAdvance(heading->text()));
}

// Expect: FIELDLEN's two arguments go in as typed, joined by ", ".
void tst_ExpressionBuilder::functionWithArguments()
{
    placeCursor(QString(), 0);
    click("FunctionButton");
    child<QLineEdit>("FunctionFilterEdit")->setText(QStringLiteral("fieldl"));
    auto *functions = child<QListWidget>("FunctionList");
    // "fieldl" in small letters must narrow the list to FIELDLEN alone, so Continue below takes
    // that function without a row being chosen.
    QCOMPARE(functions->count(), 1);
    QCOMPARE(child<QLabel>("FunctionHeadingLabel")->text(), QStringLiteral("FIELDLEN(TABLE,FIELD)"));
    click("ContinueButton");
    // Panel 3 holds the argument rows; panel 0 is the expression itself.
    QCOMPARE(child<QStackedWidget>("Panels")->currentIndex(), 3);
    child<QLineEdit>("ParameterEdit1")->setText(QStringLiteral("'Customers'"));
    child<QLineEdit>("ParameterEdit2")->setText(QStringLiteral("'Name'"));
    // Rows exist only for the arguments the function has. This uses findChild directly because
    // child() would end the run on a missing widget.
    QVERIFY(!m_builder->findChild<QLineEdit *>(QStringLiteral("ParameterEdit3")));
    click("ParameterOKButton");
    QCOMPARE(edit()->toPlainText(), QStringLiteral("FIELDLEN('Customers', 'Name')"));

    // Cancel on the arguments inserts nothing, and the next function gets fresh rows.
    click("FunctionButton");
    child<QLineEdit>("FunctionFilterEdit")->setText(QStringLiteral("padleftzero"));
    click("ContinueButton");
    // The first row held 'Customers' for FIELDLEN a moment ago, so an empty one shows that the old
    // arguments were not carried over.
    QVERIFY(child<QLineEdit>("ParameterEdit1")->text().isEmpty());
    click("ParameterCancelButton");
    QCOMPARE(edit()->toPlainText(), QStringLiteral("FIELDLEN('Customers', 'Name')"));
}

// Expect: categories list their own functions, sorted; colour constants appear nowhere.
void tst_ExpressionBuilder::functionList()
{
    auto *categories = child<QListWidget>("CategoryList");
    auto *functions = child<QListWidget>("FunctionList");
    // Reads the list widget at the time of the call, so it has to be called again after each
    // change of category or filter.
    auto names = [functions] {
        QStringList n;
        for (int i = 0; i < functions->count(); ++i)
            n << functions->item(i)->text();
        return n;
    };
    // Row 0 is the category that lists functions of all the others.
    categories->setCurrentRow(0);
    const QStringList all = names();
    QVERIFY(all.contains(QStringLiteral("PAGENUMBER")));
    QVERIFY(!all.contains(QStringLiteral("RED")));
    QVERIFY(!all.contains(QStringLiteral("BLACK")));
    QStringList sorted = all;
    sorted.sort();
    QCOMPARE(all, sorted);
    // FIELDLEN present and PAGENUMBER absent shows that the category really narrows the list.
    categories->setCurrentRow(4);   // Database
    QVERIFY(names().contains(QStringLiteral("FIELDLEN")));
    QVERIFY(!names().contains(QStringLiteral("PAGENUMBER")));
    // Typing a filter, the arrow keys walk the list and Enter takes the function.
    categories->setCurrentRow(0);
    // Category 0 was chosen again just before, since the Database category would hide PAGENUMBER
    // from the filter below.
    click("FunctionButton");
    auto *filter = child<QLineEdit>("FunctionFilterEdit");
    QTest::keyClicks(filter, QStringLiteral("pagen"));
    QCOMPARE(functions->count(), 1);
    // keyClicks types behind what is there, so without clearing the filter would read "pagendate".
    filter->clear();
    QTest::keyClicks(filter, QStringLiteral("date"));
    QCOMPARE(functions->currentRow(), 0);
    // The keys go to the filter field, not the list: Down moves from row 0 to 1, Up moves back,
    // and Return then opens the argument panel for the function in row 0.
    QTest::keyClick(filter, Qt::Key_Down);
    QCOMPARE(functions->currentRow(), 1);
    QTest::keyClick(filter, Qt::Key_Up);
    QTest::keyClick(filter, Qt::Key_Return);
    QCOMPARE(child<QStackedWidget>("Panels")->currentIndex(), 3);
    click("ParameterCancelButton");
    child<QLineEdit>("FunctionFilterEdit")->setText(QStringLiteral("nothing like this"));
    QCOMPARE(functions->count(), 0);
    // With no function left there is nothing to continue with, so the button must be disabled.
    QVERIFY(!child<QPushButton>("ContinueButton")->isEnabled());
}

// Expect: "..." opens a builder of its own for the argument; its OK fills the row.
void tst_ExpressionBuilder::parameterThroughNestedBuilder()
{
    click("FunctionButton");
    child<QLineEdit>("FunctionFilterEdit")->setText(QStringLiteral("strlen"));
    click("ContinueButton");
    child<QLineEdit>("ParameterEdit1")->setText(QStringLiteral("'x'"));
    QString heading;
    // Armed before the click, because the click returns only after the nested builder has closed.
    // That is also why the handler may write to the local heading by reference.
    onModal<TQRDExpressionBuilder>([&heading](TQRDExpressionBuilder *nested) {
        heading = nested->findChild<QLabel *>(QStringLiteral("HeadingLabel"))->text();
        nested->insertAtCursor(QStringLiteral("Customers.Name"));
        QTest::mouseClick(nested->findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
    });
    QTest::mouseClick(child<QToolButton>("ParameterButton1"), Qt::LeftButton);
    QCOMPARE(heading, QStringLiteral("Enter 1. parameter for STRLEN(<S>)"));
    // The old argument 'x' is gone, not merely added to: the nested builder opens with it, and the
    // inserted text takes its place.
    QCOMPARE(child<QLineEdit>("ParameterEdit1")->text(), QStringLiteral("Customers.Name"));
}

// Messages count positions from 1 and the text cursor from 0, so each marked fault has a cursor
// one lower than the position in its message.
void tst_ExpressionBuilder::validate_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("cursor");   // where the fault is marked; -1 when none
    // The fixture's single record has Amount 12, and 12 * 2 gives 24. The line break between the
    // operands must not disturb the evaluation.
    QTest::newRow("good, over two lines") << "Customers.Amount\n* 2" << "There are no errors. The result is : 24" << -1;
    QTest::newRow("text value") << "UPPER(Customers.Name)" << "There are no errors. The result is : ANN" << -1;
    // The line break counts as a character: '1', blank, '+' and the break take 0 to 3, which puts
    // '*' at cursor 4 and position 5.
    QTest::newRow("syntax error marked") << "1 +\n* 2" << "ERROR: Unexpected '*' at position 5" << 4;
    QTest::newRow("unknown function marked") << "1 + NOSUCH(2)" << "ERROR: Unknown function 'NOSUCH' at position 5"
                                             << 4;
    QTest::newRow("empty text result") << "''" << "ERROR: " << -1;
}

// Expect: Validate tells the value or "ERROR: " with the evaluator's message, and puts
// the cursor on the fault.
void tst_ExpressionBuilder::validate()
{
    QFETCH(QString, expression);
    QFETCH(QString, message);
    QFETCH(int, cursor);
    m_answers->setAcknowledgeNotices(true);
    m_answers->answerMessage(UserInteraction::Answer::Ok);
    m_builder->setExpression(expression);
    click("ValidateButton");
    // Compares the whole list, so a second message would fail the test as well as a wrong one.
    QCOMPARE(m_answers->messageTexts(), QStringList{message});
    if (cursor >= 0) {
        QCOMPARE(edit()->textCursor().position(), cursor);
        // The fault is marked by one extra selection, which is separate from the cursor's own
        // selection and leaves the text untouched.
        QCOMPARE(edit()->extraSelections().size(), 1);
    } else {
        QVERIFY(edit()->extraSelections().isEmpty());
    }
    // Validating must leave line breaks where they were; they are joined only when the window is
    // left with OK.
    QCOMPARE(edit()->toPlainText(), expression);
}

// Expect: validating functions that change the design or the variables leaves both as
// they were, yet still reports a faulty argument.
void tst_ExpressionBuilder::validateChangesNothing()
{
    // The store is one object for the whole process and is not reset by the fixture, so entries of
    // earlier tests are cleared here.
    VariableStore::instance().clearForTests();
    VariableStore::instance().set(QStringLiteral("Kept"), TQREvResult::integer(1));
    m_answers->setAcknowledgeNotices(true);
    // One answer for each of the first two validations; the third is queued further down.
    m_answers->answerMessage(UserInteraction::Answer::Ok).answerMessage(UserInteraction::Answer::Ok);
    m_builder->setExpression(QStringLiteral("SETSTRPROP('Label1', 'Caption', 'Changed') + "
                                            "STR(SETCOLOR('Label1', RED)) + STR(SETVAR('New', 5)) + "
                                            "STR(DELETEVAR('Kept')) + STR(GETVAR('New'))"));
    click("ValidateButton");
    // The pieces in order are Changed, True, 5, True and 5. The last 5 comes from GETVAR('New'),
    // so a variable set earlier in the expression can be read later in it, although the store must
    // not contain it afterwards.
    QCOMPARE(m_answers->messageTexts().value(0), QStringLiteral("There are no errors. The result is : ChangedTrue5True5"));
    QCOMPARE(m_report->label->caption(), QStringLiteral("Hello"));
    QVERIFY(!VariableStore::instance().contains(QStringLiteral("New")));
    QVERIFY(VariableStore::instance().contains(QStringLiteral("Kept")));

    // Even with the change held back, the argument is checked: 'wide' is no number for a width.
    // Messages pile up over the test, hence the indexes 1 and 2 from here on.
    m_builder->setExpression(QStringLiteral("SETINTPROP('Label1', 'Width', 'wide')"));
    click("ValidateButton");
    QVERIFY2(m_answers->messageTexts().value(1).startsWith(QLatin1String("ERROR: SETINTPROP")),
             qPrintable(m_answers->messageTexts().value(1)));

    // A named expression runs on its own, so one that changes the design is not run.
    m_report->report->functions()->setExpression(QStringLiteral("Paint"), QStringLiteral("SETCOLOR('Label1', RED)"));
    // Outer changes nothing directly but only through Paint, so the check has to follow names into
    // other named expressions. The message then names Outer, the one written in the validated
    // text.
    m_report->report->functions()->setExpression(QStringLiteral("Outer"), QStringLiteral("Paint"));
    const qint32 colour = m_report->label->property("Color").toInt();
    m_answers->answerMessage(UserInteraction::Answer::Ok);
    m_builder->setExpression(QStringLiteral("1 + STR(Outer)"));
    click("ValidateButton");
    QCOMPARE(m_answers->messageTexts().value(2),
             QStringLiteral("ERROR: The variable Outer changes the report when it runs, so it is not computed here"));
    QCOMPARE(m_report->label->property("Color").toInt(), colour);
}

// Covers three kinds of size: depth of nesting, length of an operator chain, and plain length of a
// text value. The first two must be refused with a message, while the third is valid and must give
// a result.
void tst_ExpressionBuilder::validateHugeExpressions_data()
{
    QTest::addColumn<QString>("expression");
    QTest::addColumn<QString>("message");   // the start of it
    QTest::newRow("nested 10,000 deep") << QString(10000, QLatin1Char('(')) + "1" + QString(10000, QLatin1Char(')'))
                                        << "ERROR: Expression nests too deeply at position ";
    // One character and 25,000 times "+1" make 50,001 characters without a single parenthesis, so
    // the limit on nesting in the row above is not what is met here.
    QString sum = QStringLiteral("1");
    for (int i = 0; i < 25000; ++i)
        sum += QStringLiteral("+1");
    QTest::newRow("50,001 characters of one chain") << sum << "ERROR: Cannot evaluate: expression too complex";
    // 99,998 letters and the two quotes make 100,000 characters.
    QTest::newRow("100,000 characters of text") << "'" + QString(99998, QLatin1Char('x')) + "'"
                                                << "There are no errors. The result is : xxx";
}

// Expect: a clear answer, the window intact and the text kept whole.
void tst_ExpressionBuilder::validateHugeExpressions()
{
    QFETCH(QString, expression);
    QFETCH(QString, message);
    m_answers->setAcknowledgeNotices(true);
    m_answers->answerMessage(UserInteraction::Answer::Ok);
    m_builder->setExpression(expression);
    click("ValidateButton");
    // Only the start is compared, as the position or the long value follows it. The failure text
    // is cut to 200 characters to keep the log readable.
    QVERIFY2(m_answers->messageTexts().value(0).startsWith(message), qPrintable(m_answers->messageTexts().value(0).left(200)));
    QCOMPARE(m_builder->expression(), expression);
}

// Expect: OK gives the text as one line; Cancel leaves the caller's expression alone.
void tst_ExpressionBuilder::okJoinsLinesAndCancelKeepsTheExpression()
{
    // editExpression opens a builder of its own, so the one made by init is not needed.
    m_builder.reset();
    QString expression = QStringLiteral("old");
    onModal<TQRDExpressionBuilder>([](TQRDExpressionBuilder *b) {
        // The caller's expression comes up selected, so the insertion below replaces it and "old"
        // does not appear in the result.
        QCOMPARE(b->findChild<QPlainTextEdit *>(QStringLiteral("ExpressionMemo"))->textCursor().selectedText(),
                 QStringLiteral("old"));
        b->insertAtCursor(QStringLiteral("Customers.Amount\n>\n10"));
        QTest::mouseClick(b->findChild<QPushButton *>(QStringLiteral("OKButton")), Qt::LeftButton);
    });
    QVERIFY(editExpression(nullptr, m_report->loader, expression));
    // Each line break has become one blank: three lines give "Customers.Amount > 10".
    QCOMPARE(expression, QStringLiteral("Customers.Amount > 10"));

    onModal<TQRDExpressionBuilder>([](TQRDExpressionBuilder *b) {
        b->insertAtCursor(QStringLiteral("other"));
        QTest::mouseClick(b->findChild<QPushButton *>(QStringLiteral("CancelButton")), Qt::LeftButton);
    });
    // Starts from the result of the first call. False tells the caller that nothing was accepted,
    // and the text typed before Cancel must not reach its variable.
    QVERIFY(!editExpression(nullptr, m_report->loader, expression));
    QCOMPARE(expression, QStringLiteral("Customers.Amount > 10"));
}

// Expect: dialogs reach the builder through the hook once it is installed.
void tst_ExpressionBuilder::installedAsTheHook()
{
    installExpressionBuilder();
    QVERIFY(expressionEditor());
    QString expression = QStringLiteral("1");
    onModal<TQRDExpressionBuilder>([](TQRDExpressionBuilder *b) {
        b->insertAtCursor(QStringLiteral("2"));
        b->accept();
    });
    // The first call fetches the installed hook and the second pair of parentheses runs it, with
    // the same arguments editExpression takes.
    QVERIFY(expressionEditor()(nullptr, m_report->loader, expression));
    QCOMPARE(expression, QStringLiteral("2"));
    // The hook is shared by the whole process, so it is emptied again for the tests that follow.
    setExpressionEditor({});
}

// Expect: the report's named expressions are edited, refused while a name is unusable,
// and the variable list shows the result.
void tst_ExpressionBuilder::modifyVariables()
{
    TQREnvironment *own = m_report->report->functions();
    own->setExpression(QStringLiteral("Discount"), QStringLiteral("0.1"));
    m_answers->setAcknowledgeNotices(true);
    click("VariableButton");
    // Row 0 is Discount, set above, so the row added by the button is row 1, with the name in
    // column 0 and the expression in column 1.
    onModal<NamedExpressionsEditor>([](NamedExpressionsEditor *editor) {
        auto *table = editor->findChild<QTableWidget *>(QStringLiteral("VariablesTable"));
        QCOMPARE(table->rowCount(), 1);
        QTest::mouseClick(editor->findChild<QPushButton *>(QStringLiteral("AddButton")), Qt::LeftButton);
        table->item(1, 0)->setText(QStringLiteral("2nd"));
        table->item(1, 1)->setText(QStringLiteral("2"));
        editor->accept();
        // A refused accept() leaves the window open with its rows intact, so only the name has to
        // be corrected before the second accept() closes it.
        QVERIFY(editor->isVisible());   // refused: not a name
        table->item(1, 0)->setText(QStringLiteral("Second"));
        editor->accept();
    });
    click("ModifyVariablesButton");
    QCOMPARE(own->names(), (QStringList{"Discount", "Second"}));
    // The single message is the refusal of "2nd"; the accepted second try raises none.
    QCOMPARE(m_answers->messageTexts().size(), 1);
    // Rewriting the report's named expressions is announced once, before the change.
    QCOMPARE(m_report->changesAnnounced(), 1);
    auto *list = child<QListWidget>("VariableList");
    QCOMPARE(list->item(0)->text(), QStringLiteral("Discount"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("Second"));
    // 0.1 is the value of Discount, the first entry of the refreshed list.
    QCOMPARE(child<QLabel>("VariableValueLabel")->text(), QStringLiteral("Value : 0.1"));
}

// Creates a full QApplication, which the widgets and modal windows of these tests need.
QTEST_MAIN(tst_ExpressionBuilder)
#include "tst_expressionbuilder.moc"
