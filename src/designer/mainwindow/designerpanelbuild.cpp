// Building the designer window's property panel and status line, each control named as
// the designer names it.
#include "reportdesignerform.h"

#include "widgets/icons/icons.h"

#include <QAction>
#include <QActionGroup>
#include <QComboBox>
#include <QFontDatabase>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QStatusBar>
#include <QToolBar>
#include <QToolButton>

// Creates the controls and their actions; the font boxes, font colour and frame are wired
// separately in wirePropertyPanel, which looks up widgets and actions made here and so has to run
// afterwards. "Fonttoolbar1" must already be in m_actions, because it is dereferenced below.
void TReportDesignerForm::buildPropertyPanel()
{
    m_propertyPanel = new QToolBar(QStringLiteral("Font toolbar"), this);
    m_propertyPanel->setObjectName(QStringLiteral("PropertyPanel"));
    movableBar(m_propertyPanel);

    m_typeLabel = new QLabel(m_propertyPanel);
    m_typeLabel->setObjectName(QStringLiteral("TypeLabel"));
    m_typeLabel->setToolTip(QStringLiteral("Elementtype"));
    m_typeLabel->setMinimumWidth(90);
    m_propertyPanel->addWidget(m_typeLabel);
    m_allEdit = new QLineEdit(m_propertyPanel);
    m_allEdit->setObjectName(QStringLiteral("AllEdit"));
    m_allEdit->setToolTip(QStringLiteral("Elementtext"));
    m_allEdit->setMinimumWidth(200);
    // A widget placed in a toolbar is shown and hidden through the action that addWidget returns,
    // not through the widget itself. That action is therefore kept in m_actions, where
    // fillPropertyPanel uses it to swap the text field and the list.
    QAction *editPlace = m_propertyPanel->addWidget(m_allEdit);
    editPlace->setObjectName(QStringLiteral("AllEditAction"));
    m_actions.insert(editPlace->objectName(), editPlace);
    m_allComboBox = new QComboBox(m_propertyPanel);
    m_allComboBox->setObjectName(QStringLiteral("AllComboBox"));
    m_allComboBox->setToolTip(QStringLiteral("type of element"));
    m_allComboBox->setMaxVisibleItems(10);
    m_allComboBox->setMinimumWidth(200);
    QAction *listPlace = m_propertyPanel->addWidget(m_allComboBox);
    listPlace->setObjectName(QStringLiteral("AllComboBoxAction"));
    m_actions.insert(listPlace->objectName(), listPlace);
    // textEdited and activated come only from the user, not from setText or setCurrentIndex.
    // Filling the panel for a new selection therefore does not come back as a change to the
    // element.
    connect(m_allEdit, &QLineEdit::textEdited, this, &TReportDesignerForm::propertyTextEdited);
    connect(m_allComboBox, &QComboBox::activated, this, &TReportDesignerForm::propertyChoiceMade);
    m_propertyPanel->addSeparator();

    m_fontComboBox = new QComboBox(m_propertyPanel);
    m_fontComboBox->setObjectName(QStringLiteral("FontComboBox"));
    m_fontComboBox->setToolTip(QStringLiteral("Font"));
    QStringList families = QFontDatabase::families();
    families.sort(Qt::CaseInsensitive);
    m_fontComboBox->addItems(families);
    // Sized by a typical name, not the longest: the panel must fit a small window.
    m_fontComboBox->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
    m_fontComboBox->setMinimumContentsLength(16);
    m_propertyPanel->addWidget(m_fontComboBox);
    m_fontSizeComboBox = new QComboBox(m_propertyPanel);
    m_fontSizeComboBox->setObjectName(QStringLiteral("FontSizeComboBox"));
    m_fontSizeComboBox->setToolTip(QStringLiteral("Fontsize"));
    // A size that is not listed can be typed. On Enter, Qt appends the text as a new item and
    // emits activated with its index: "13" reaches the handler in wirePropertyPanel as 13, while
    // "abc" converts to 0 and is ignored there.
    m_fontSizeComboBox->setEditable(true);
    for (int size : {4, 5, 6, 7, 8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72})
        m_fontSizeComboBox->addItem(QString::number(size));
    // In an editable box this changes only the text shown; no activated follows, so no size is
    // applied to anything.
    m_fontSizeComboBox->setCurrentText(QStringLiteral("10"));
    m_propertyPanel->addWidget(m_fontSizeComboBox);

    struct Button {
        const char *name;
        const char *hint;
        const char *text;
    };
    // Each name serves three times: as the button's object name, as the icon's name and, with
    // "Action" appended, as the key in m_actions. "BoldSpeedButton" thus gives
    // "BoldSpeedButtonAction", the spelling the lookups below and in wirePropertyPanel depend on.
    const Button buttons[] = {
        {"BoldSpeedButton", "bold", "B"},           {"ItalicSpeedButton", "italic", "I"},
        {"UnderlineSpeedButton", "underlined", "U"}, {"FontColorSpeedbutton", "Font color", "A"},
        {"TextLeftAlignButton", "align left", "L"}, {"TextCenterAlignButton", "align center", "C"},
        {"TextRightAlignButton", "align right", "R"}, {"FrameSpeedButton", "Set frame", "[ ]"},
    };
    for (const Button &b : buttons) {
        QAction *a = action(qPrintable(QString::fromLatin1(b.name) + QStringLiteral("Action")),
                            QString::fromLatin1(b.text), QString::fromLatin1(b.hint));
        // The letter stays the action's text, for the menus and where no picture loads.
        a->setIcon(commandIcon(QString::fromLatin1(b.name)));
        QToolButton *button = toolButton(m_propertyPanel, a);
        button->setObjectName(QString::fromLatin1(b.name));
    }
    // These six show a state and stay pressed; font colour and frame are left as plain commands,
    // since each of them opens a dialog.
    for (const char *name : {"BoldSpeedButtonAction", "ItalicSpeedButtonAction", "UnderlineSpeedButtonAction",
                             "TextLeftAlignButtonAction", "TextCenterAlignButtonAction", "TextRightAlignButtonAction"})
        m_actions[QString::fromLatin1(name)]->setCheckable(true);
    // A QActionGroup is exclusive unless told otherwise, so checking one alignment releases the
    // other two. Left is checked at the start so that the group has a current choice from the
    // beginning.
    auto *alignment = new QActionGroup(this);
    for (const char *name : {"TextLeftAlignButtonAction", "TextCenterAlignButtonAction", "TextRightAlignButtonAction"})
        alignment->addAction(m_actions[QString::fromLatin1(name)]);
    m_actions["TextLeftAlignButtonAction"]->setChecked(true);

    placementMenu(m_propertyPanel, "PropertyPanelPopupMenu", {{"PropMenuTop", "Top", Qt::TopToolBarArea},
                  {"PropMenuBottom", "Bottom", Qt::BottomToolBarArea}}, "Visible1", m_actions["Fonttoolbar1"],
                  &TReportDesignerForm::placePropertyPanel);
    viewEntryFollows(m_propertyPanel, m_actions["Fonttoolbar1"]);
    // setChecked emits nothing when the state is already the one asked for, so keeping the two
    // entries in step this way cannot set off an endless exchange of signals.
    connect(m_actions["Fonttoolbar1"], &QAction::toggled, this, [this](bool on) {
        m_propertyPanel->setVisible(on);
        m_actions["Visible1"]->setChecked(on);
    });
    // Comes last because it reads "Fonttoolbar1" and ticks the "PropMenuTop" and "PropMenuBottom"
    // entries, which must be in m_actions by then.
    placePropertyPanel(Qt::TopToolBarArea);
}

// Used for the first placement as well as for later moves from the popup menu. Exactly one of the
// two menu entries ends up ticked for the top or bottom area.
void TReportDesignerForm::placePropertyPanel(Qt::ToolBarArea area)
{
    // removeToolBar also hides the bar, which is why its visibility is set again below from the
    // View entry; without that a moved panel would stay hidden.
    removeToolBar(m_propertyPanel);
    // The break starts a new row, so at the top the panel does not share a line with the bars
    // already there.
    if (area == Qt::TopToolBarArea)
        addToolBarBreak(Qt::TopToolBarArea);
    addToolBar(area, m_propertyPanel);
    m_propertyPanel->setVisible(m_actions["Fonttoolbar1"]->isChecked());
    m_actions["PropMenuTop"]->setChecked(area == Qt::TopToolBarArea);
    m_actions["PropMenuBottom"]->setChecked(area == Qt::BottomToolBarArea);
}

// Lays out the message label, the element box and the position display from left to right. It has
// to run before wirePropertyPanel, which connects the element box, and after "Statusline1" has
// been put in m_actions.
void TReportDesignerForm::buildStatusLine()
{
    auto *status = new QStatusBar(this);
    status->setObjectName(QStringLiteral("StatusPanel"));
    status->setSizeGripEnabled(true);
    setStatusBar(status);
    m_statusPanel = status;
    m_panel1 = new QLabel(status);
    m_panel1->setObjectName(QStringLiteral("Panel1"));
    // The stretch of 1 gives this label the spare width and pushes the two permanent widgets to
    // the right edge.
    status->addWidget(m_panel1, 1);

    auto *panel2 = new QWidget(status);
    // eventFilter recognises this widget by its object name, so renaming it would disable the
    // double-click that edits the selected element.
    panel2->setObjectName(QStringLiteral("Panel2"));
    auto *layout2 = new QHBoxLayout(panel2);
    layout2->setContentsMargins(0, 0, 0, 0);
    m_elementsComboBox = new QComboBox(panel2);
    m_elementsComboBox->setObjectName(QStringLiteral("ElementsComboBox"));
    m_elementsComboBox->setMinimumWidth(180);
    m_elementsComboBox->setToolTip(QStringLiteral("Choose an element; double-click here to edit its properties"));
    layout2->addWidget(m_elementsComboBox);
    status->addPermanentWidget(panel2);
    panel2->installEventFilter(this);

    auto *panel3 = new QWidget(status);
    panel3->setObjectName(QStringLiteral("Panel3"));
    auto *layout3 = new QHBoxLayout(panel3);
    layout3->setContentsMargins(4, 0, 4, 0);
    m_xPosLabel = new QLabel(panel3);
    m_xPosLabel->setObjectName(QStringLiteral("XPosLabel"));
    // Kept as a member because showElementInfo hides it when the one selected element is not a
    // TQRPrintable and so has no position to show.
    m_slashLabel = new QLabel(QStringLiteral("/"), panel3);
    m_slashLabel->setObjectName(QStringLiteral("Label1"));
    m_yPosLabel = new QLabel(panel3);
    m_yPosLabel->setObjectName(QStringLiteral("YPosLabel"));
    layout3->addWidget(m_xPosLabel);
    layout3->addWidget(m_slashLabel);
    layout3->addWidget(m_yPosLabel);
    // Texts such as "120 (31.75 mm)" change length as an element moves; the minimum width keeps
    // the element box beside them from shifting while they fit.
    panel3->setMinimumWidth(220);
    status->addPermanentWidget(panel3);
    connect(m_actions["Statusline1"], &QAction::toggled, status, &QWidget::setVisible);
}
