// The expression builder's panels, built in code; what they do is in expressionbuilder.cpp.
#include "expressionbuilder.h"

#include <QFont>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QVBoxLayout>

namespace {

// Makes a button owned by its parent. The object name is read as Latin-1 and lets the button be
// found by name; an "&" in the caption marks the shortcut letter, so "&Clear" answers to Alt+C.
QPushButton *button(QWidget *parent, const char *name, const QString &caption)
{
    auto *b = new QPushButton(caption, parent);
    b->setObjectName(QLatin1String(name));
    return b;
}

// The label counterpart of button(). Several callers pass an empty caption for a text that is only
// known later.
QLabel *label(QWidget *parent, const char *name, const QString &caption)
{
    auto *l = new QLabel(caption, parent);
    l->setObjectName(QLatin1String(name));
    return l;
}

// A panel: its group box filling it, and its buttons at the bottom right, the confirming
// one and Cancel.
struct PanelParts
{
    // Comes without a layout; each builder sets its own on it.
    QGroupBox *group;
    // Starts with a stretch, so a widget inserted at index 0 lands at the far left, while the two
    // buttons stay at the right.
    QHBoxLayout *buttons;
    QPushButton *ok;
    QPushButton *cancel;
};

// Builds the frame shared by the four panels other than the main one and appends it to the stack.
// The returned pointers own nothing: the widgets belong to their Qt parents and outlive the
// struct. Neither button is connected here, so the caller has to connect both.
PanelParts addPanel(QStackedWidget *panels, const char *name, const QString &title, const char *okName,
               const QString &okCaption, const char *cancelName)
{
    auto *panel = new QWidget(panels);
    auto *layout = new QVBoxLayout(panel);
    auto *group = new QGroupBox(title, panel);
    group->setObjectName(QLatin1String(name));
    layout->addWidget(group, 1);
    auto *buttons = new QHBoxLayout;
    buttons->addStretch(1);
    QPushButton *ok = button(panel, okName, okCaption);
    QPushButton *cancel = button(panel, cancelName, QStringLiteral("Cancel"));
    // In a dialog, push buttons are auto-default unless told otherwise, and Enter could then press
    // Cancel. The confirming button keeps the property.
    cancel->setAutoDefault(false);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    // The stack numbers its pages in the order they are added, so the builders must run in the
    // order of the Panel enum: main 0, field 1, function 2, parameter 3, variable 4.
    panels->addWidget(panel);
    return {group, buttons, ok, cancel};
}

// One operator button: its object name, and the caption that is also the text it inserts.
struct Operator
{
    const char *name;
    const char *caption;
};

// The order here is the order in the button grid. Changing a caption also changes what goes into
// the expression, so it must stay a word or sign the expression language knows.
const Operator kOperators[] = {
    {"PlusButton", "+"},     {"MinusButton", "-"},       {"TimesButton", "*"},        {"DivideButton", "/"},
    {"EqualButton", "="},    {"LessButton", "<"},        {"GreaterButton", ">"},      {"NotEqualButton", "<>"},
    {"LessEqualButton", "<="}, {"GreaterEqualButton", ">="}, {"NotButton", "Not"}, {"AndButton", "And"},
    {"OrButton", "Or"},
};

} // namespace

// Builds the page with the expression edit. Its handlers use widgets of the other panels, such as
// m_fieldOk, which do not exist yet; that works because the lambdas capture this and read the
// members only on a click.
void TQRDExpressionBuilder::buildMainPanel()
{
    auto *panel = new QWidget(m_panels);
    auto *layout = new QVBoxLayout(panel);
    m_heading = label(panel, "HeadingLabel", QStringLiteral("Enter expression:"));
    layout->addWidget(m_heading);

    m_edit = new QPlainTextEdit(panel);
    m_edit->setObjectName(QStringLiteral("ExpressionMemo"));
    // Wrapping is display only and adds no line breaks to the text. As the horizontal scroll bar
    // is off, a long name without blanks must be able to break anywhere, or its end would be out
    // of view.
    m_edit->setLineWrapMode(QPlainTextEdit::WidgetWidth);
    m_edit->setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    m_edit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Tab moves on to the next control instead of putting a tab character into the expression.
    m_edit->setTabChangesFocus(true);
    m_edit->setMinimumSize(365, 125);
    m_heading->setBuddy(m_edit);
    layout->addWidget(m_edit, 1);

    auto *insert = new QGroupBox(QStringLiteral("Insert at cursor position"), panel);
    insert->setObjectName(QStringLiteral("InsertGroup"));
    auto *insertLayout = new QVBoxLayout(insert);
    auto *choosers = new QHBoxLayout;
    QPushButton *field = button(insert, "DatabaseFieldButton", QStringLiteral("&Database field"));
    QPushButton *function = button(insert, "FunctionButton", QStringLiteral("&Function"));
    QPushButton *variable = button(insert, "VariableButton", QStringLiteral("&Variable"));
    choosers->addWidget(field);
    choosers->addWidget(function);
    choosers->addWidget(variable);
    insertLayout->addLayout(choosers);
    auto *operators = new QGridLayout;
    int index = 0;
    for (const Operator &op : kOperators) {
        QPushButton *b = button(insert, op.name, QString::fromLatin1(op.caption));
        b->setAutoDefault(false);
        b->setMinimumWidth(36);
        // The handler captures a copy of op, since the loop's reference is gone by the time of a
        // click. The blanks on both sides keep word operators apart from their neighbours: "A"
        // followed by a click on And gives "A And ", not "AAnd".
        connect(b, &QPushButton::clicked, this,
                [this, op] { insertAtCursor(QLatin1Char(' ') + QString::fromLatin1(op.caption) + QLatin1Char(' ')); });
        // Seven buttons to a row: ">" has index 6 and ends row 0, "<>" has index 7 and starts row
        // 1, and "Or" with index 12 sits in row 1, column 5.
        operators->addWidget(b, index / 7, index % 7);
        ++index;
    }
    insertLayout->addLayout(operators);
    layout->addWidget(insert);

    auto *buttons = new QHBoxLayout;
    QPushButton *clear = button(panel, "ClearButton", QStringLiteral("&Clear"));
    QPushButton *validateButton = button(panel, "ValidateButton", QStringLiteral("Valida&te"));
    // Kept as a member, unlike its neighbours, and left out of the loop below, so that it remains
    // the auto-default button of this page.
    m_okButton = button(panel, "OKButton", QStringLiteral("OK"));
    QPushButton *cancel = button(panel, "CancelButton", QStringLiteral("Cancel"));
    buttons->addWidget(clear);
    buttons->addWidget(validateButton);
    buttons->addStretch(1);
    buttons->addWidget(m_okButton);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    for (QPushButton *b : {field, function, variable, clear, validateButton, cancel})
        b->setAutoDefault(false);
    m_panels->addWidget(panel);

    // The second argument names the button that Enter should press while that panel is in front.
    connect(field, &QPushButton::clicked, this, [this] { showPanel(FieldPanel, m_fieldOk); });
    connect(function, &QPushButton::clicked, this, [this] {
        showPanel(FunctionPanel, m_continueButton);
        // Comes after showPanel, when the filter's page is in front, so that the user can type a
        // function name at once.
        m_functionFilter->setFocus();
    });
    connect(variable, &QPushButton::clicked, this, [this] { showPanel(VariablePanel, m_variableOk); });
    connect(clear, &QPushButton::clicked, this, [this] {
        m_edit->clear();
        // Extra selections are held apart from the text, so emptying the edit does not by itself
        // remove them from its list.
        m_edit->setExtraSelections({});
        m_edit->setFocus();
    });
    connect(validateButton, &QPushButton::clicked, this, &TQRDExpressionBuilder::validate);
    // Accepts directly, without a call to validate; checking the expression is a separate click.
    connect(m_okButton, &QPushButton::clicked, this, &QDialog::accept);
    // reject is virtual, so this reaches the class's own override, the same one that Escape uses.
    connect(cancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Builds the page that picks a field in two steps: the dataset chosen on the left decides what the
// list on the right offers.
void TQRDExpressionBuilder::buildFieldPanel()
{
    const PanelParts panel = addPanel(m_panels, "FieldGroup", QStringLiteral("Insert database field in expression"),
                                 "FieldOKButton", QStringLiteral("OK"), "FieldCancelButton");
    QGroupBox *group = panel.group;
    m_fieldOk = panel.ok;
    auto *layout = new QGridLayout(group);
    m_datasetList = new QListWidget(group);
    m_datasetList->setObjectName(QStringLiteral("DatasetList"));
    m_fieldList = new QListWidget(group);
    m_fieldList->setObjectName(QStringLiteral("FieldList"));
    QLabel *datasets = label(group, "DatasetLabel", QStringLiteral("Select &dataset"));
    datasets->setBuddy(m_datasetList);
    QLabel *fields = label(group, "FieldLabel", QStringLiteral("Available &fields"));
    fields->setBuddy(m_fieldList);
    layout->addWidget(datasets, 0, 0);
    layout->addWidget(fields, 0, 1);
    layout->addWidget(m_datasetList, 1, 0);
    layout->addWidget(m_fieldList, 1, 1);
    // Only the field column has a stretch factor, so it takes the extra width when the window
    // grows.
    layout->setColumnStretch(1, 2);


    // The signal's row number is dropped, as fillFields takes no argument and must ask the list.
    // The signal also comes with row -1 when no item is current, for instance after the list is
    // cleared.
    connect(m_datasetList, &QListWidget::currentRowChanged, this, &TQRDExpressionBuilder::fillFields);
    connect(m_fieldList, &QListWidget::itemDoubleClicked, this, &TQRDExpressionBuilder::insertField);
    connect(m_fieldOk, &QPushButton::clicked, this, &TQRDExpressionBuilder::insertField);
    connect(panel.cancel, &QPushButton::clicked, this, &TQRDExpressionBuilder::backToExpression);
}

// Builds the page that picks a function by category and typed filter. It must run before
// buildParameterPanel, which copies the font of m_functionHeading.
void TQRDExpressionBuilder::buildFunctionPanel()
{
    const PanelParts panel = addPanel(m_panels, "FunctionGroup", QStringLiteral("Select function"), "ContinueButton",
                                 QStringLiteral("Continue"), "FunctionCancelButton");
    QGroupBox *group = panel.group;
    m_continueButton = panel.ok;
    auto *layout = new QGridLayout(group);
    m_categoryList = new QListWidget(group);
    m_categoryList->setObjectName(QStringLiteral("CategoryList"));
    // The list shows "&" as it is, unlike a button or a label with a buddy, so it needs no
    // doubling. "All" is row 0 and "Other" row 7.
    m_categoryList->addItems({QStringLiteral("All"), QStringLiteral("Date & time"), QStringLiteral("Math & trig"),
                              QStringLiteral("Statistical"), QStringLiteral("Database"), QStringLiteral("Logical"),
                              QStringLiteral("Information"), QStringLiteral("Other")});
    m_functionFilter = new QLineEdit(group);
    m_functionFilter->setObjectName(QStringLiteral("FunctionFilterEdit"));
    m_functionFilter->setPlaceholderText(QStringLiteral("Type to filter"));
    m_functionFilter->setClearButtonEnabled(true);
    m_functionFilter->installEventFilter(this);
    m_functionList = new QListWidget(group);
    m_functionList->setObjectName(QStringLiteral("FunctionList"));
    QLabel *categories = label(group, "CategoryLabel", QStringLiteral("Ca&tegory"));
    categories->setBuddy(m_categoryList);
    QLabel *functions = label(group, "FunctionsLabel", QStringLiteral("Available f&unctions"));
    // The buddy is the filter and not the list, so Alt+U leads to the place where typing narrows
    // the choice.
    functions->setBuddy(m_functionFilter);
    m_functionHeading = label(group, "FunctionHeadingLabel", QString());
    // Headings name their arguments in angle brackets ("ABS(<I>)"): plain text, not markup.
    m_functionHeading->setTextFormat(Qt::PlainText);
    // font() gives a copy; the bold version takes effect only once it is set again.
    QFont bold = m_functionHeading->font();
    bold.setBold(true);
    m_functionHeading->setFont(bold);
    m_functionExplanation = label(group, "FunctionExplanationLabel", QString());
    m_functionExplanation->setWordWrap(true);
    m_functionExplanation->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Keeps room for the explanation even while it is empty or short.
    m_functionExplanation->setMinimumHeight(48);
    layout->addWidget(categories, 0, 0);
    layout->addWidget(functions, 0, 1);
    // Spans rows 1 and 2, so the category list stands beside both the filter and the function
    // list.
    layout->addWidget(m_categoryList, 1, 0, 2, 1);
    layout->addWidget(m_functionFilter, 1, 1);
    layout->addWidget(m_functionList, 2, 1);
    layout->addWidget(m_functionHeading, 3, 0, 1, 2);
    layout->addWidget(m_functionExplanation, 4, 0, 1, 2);
    layout->setColumnStretch(1, 2);
    layout->setRowStretch(2, 1);


    // A new category and a changed filter text run the same slot, which therefore has to apply
    // both conditions each time.
    connect(m_categoryList, &QListWidget::currentRowChanged, this, &TQRDExpressionBuilder::fillFunctions);
    connect(m_functionFilter, &QLineEdit::textChanged, this, &TQRDExpressionBuilder::fillFunctions);
    // Typing filters the list; the arrow keys still walk it (eventFilter), and Enter
    // presses Continue, the panel's default button.
    connect(m_functionList, &QListWidget::currentRowChanged, this, &TQRDExpressionBuilder::showFunctionHelp);
    connect(m_functionList, &QListWidget::itemDoubleClicked, this, &TQRDExpressionBuilder::continueWithFunction);
    connect(m_continueButton, &QPushButton::clicked, this, &TQRDExpressionBuilder::continueWithFunction);
    connect(panel.cancel, &QPushButton::clicked, this, &TQRDExpressionBuilder::backToExpression);
}

// Builds the page for a function's arguments. Only the frame is made here, with an empty row
// layout, because the number of arguments depends on the function chosen.
void TQRDExpressionBuilder::buildParameterPanel()
{
    const PanelParts panel = addPanel(m_panels, "ParameterGroup", QStringLiteral("Enter parameters for function"),
                                 "ParameterOKButton", QStringLiteral("OK"), "ParameterCancelButton");
    QGroupBox *group = panel.group;
    m_parameterOk = panel.ok;
    auto *layout = new QVBoxLayout(group);
    m_parameterHeading = label(group, "ParameterHeadingLabel", QString());
    // Takes over the bold font, and needs m_functionHeading to exist already.
    m_parameterHeading->setFont(m_functionHeading->font());
    m_parameterExplanation = label(group, "ParameterExplanationLabel", QString());
    m_parameterExplanation->setWordWrap(true);
    auto *scroll = new QScrollArea(group);
    scroll->setObjectName(QStringLiteral("ParameterScrollArea"));
    // Lets the inner widget follow the width of the scroll area, so the argument rows use all of
    // it.
    scroll->setWidgetResizable(true);
    auto *rows = new QWidget(scroll);
    m_parameterRows = new QVBoxLayout(rows);
    // This stretch takes up the free space. Argument rows must be inserted before it to stay
    // together at the top; one added after it would be pushed to the bottom.
    m_parameterRows->addStretch(1);
    scroll->setWidget(rows);
    layout->addWidget(m_parameterHeading);
    layout->addWidget(m_parameterExplanation);
    layout->addWidget(scroll, 1);

    connect(m_parameterOk, &QPushButton::clicked, this, &TQRDExpressionBuilder::insertFunction);
    connect(panel.cancel, &QPushButton::clicked, this, &TQRDExpressionBuilder::backToExpression);
}

// Builds the page that picks a named expression and shows its value, with an additional button for
// changing the list.
void TQRDExpressionBuilder::buildVariablePanel()
{
    const PanelParts panel = addPanel(m_panels, "VariableGroup", QStringLiteral("Select variable"), "VariableOKButton",
                                 QStringLiteral("OK"), "VariableCancelButton");
    QGroupBox *group = panel.group;
    m_variableOk = panel.ok;
    auto *layout = new QVBoxLayout(group);
    m_variableList = new QListWidget(group);
    m_variableList->setObjectName(QStringLiteral("VariableList"));
    m_variableValue = label(group, "VariableValueLabel", QStringLiteral("Value :"));
    m_variableValue->setWordWrap(true);
    // Allows the shown value to be marked and copied with the mouse.
    m_variableValue->setTextInteractionFlags(Qt::TextSelectableByMouse);
    layout->addWidget(m_variableList, 1);
    layout->addWidget(m_variableValue);

    // PanelParts does not hold the page widget, so it is fetched by its index. Index 4 exists only
    // if the other four pages were added first; addPanel above has just added this one.
    QPushButton *modify = button(m_panels->widget(VariablePanel), "ModifyVariablesButton", QStringLiteral("&Modify variables"));
    modify->setAutoDefault(false);
    // Index 0 is in front of the stretch, which puts the button at the left, away from OK and
    // Cancel.
    panel.buttons->insertWidget(0, modify);

    connect(m_variableList, &QListWidget::currentRowChanged, this, &TQRDExpressionBuilder::showVariableValue);
    // A double click does the same as selecting the row and pressing OK.
    connect(m_variableList, &QListWidget::itemDoubleClicked, this, &TQRDExpressionBuilder::insertVariable);
    connect(m_variableOk, &QPushButton::clicked, this, &TQRDExpressionBuilder::insertVariable);
    connect(modify, &QPushButton::clicked, this, &TQRDExpressionBuilder::modifyVariables);
    connect(panel.cancel, &QPushButton::clicked, this, &TQRDExpressionBuilder::backToExpression);
}
