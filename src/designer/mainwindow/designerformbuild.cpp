// Building the designer window: menus, tool bar and element palette, each control named
// as the designer names it.
#include "reportdesignerform.h"

#include "designer/surface/reportcheckwindow.h"

#include "designerreport.h"

#include "designer/engine/qrepdesigner.h"
#include "designer/surface/designsurface.h"
#include "widgets/icons/icons.h"
#include "widgets/language.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QFileInfo>
#include <QComboBox>
#include <QGuiApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QToolBar>
#include <QScreen>
#include <QToolButton>

#include <algorithm>
#include <utility>
#include <vector>
#include <string_view>

namespace {

// The element palette: button, hint, tool state, menu entry under Edit ▸ New, and the
// caption the palette shows beside the button's picture.
struct PaletteButton {
    // The other names derive from this one: "LabelSpeedButton" is the button,
    // "LabelSpeedButtonAction" its action and "LabelSpeedButtonMI" its menu entry.
    const char *name;
    const char *hint;
    // Kept as the action's data; the row with 0 is the one checked at the start.
    int tool;
    // A row named in kNewElementOrder needs a caption here, because that list alone decides what
    // enters the menu.
    const char *menuCaption;   // null: not in the menu
    const char *caption;
};
// The rows stand in the order of the palette's buttons, and their number enters the height
// estimate in buildPalette.
const PaletteButton kPalette[] = {
    {"NormalSpeedButton", "select/move element", 0, nullptr, "Select"},
    {"BandSpeedButton", "add new band", 2, "&Band", "Band"},
    {"ChildSpeedbutton", "add new childband", 15, "Childband", "Child band"},
    {"SubdetailSpeedButton", "add new subdetail band", 13, "Subdetailband", "Sub-detail band"},
    {"GroupSpeedButton", "add new group band", 14, "Groupband", "Group band"},
    {"LabelSpeedButton", "add new label", 3, "&Label", "Label"},
    {"MemoSpeedButton", "add new memo", 10, "&Memo", "Memo"},
    {"ImageSpeedButton", "add new image", 8, "&Image", "Image"},
    {"ShapeSpeedButton", "add new shape", 7, "Shape", "Shape"},
    {"SysdataSpeedButton", "add new system field", 6, "&System field", "System field"},
    {"DBTextSpeedButton", "add new data field", 4, "&Data field", "Data field"},
    {"DBImageSpeedButton", "add new image from data field", 9, "Image from data field", "Image from data field"},
    {"ExpressionSpeedButton", "add new expression-field", 5, "&Expression", "Expression"},
    {"RichtextSpeedButton", "add new richtext", 11, nullptr, "Rich text"},
    {"DBRichtextSpeedButton", "add new richtext from data field", 12, nullptr, "Rich text from data field"},
    {"TeechartSpeedButton", "add new chart", 16, nullptr, "Chart"},
    {"BarcodeSpeedButton", "add new barcode", 17, nullptr, "Barcode"},
    {"DBBarcodeSpeedButton", "add new barcode data field", 18, nullptr, "Barcode data field"},
};
// The order of Edit ▸ New.
const char *const kNewElementOrder[] = {
    "BandSpeedButton", "ChildSpeedbutton", "SubdetailSpeedButton", "GroupSpeedButton", "LabelSpeedButton",
    "DBTextSpeedButton", "ExpressionSpeedButton", "SysdataSpeedButton", "ShapeSpeedButton", "ImageSpeedButton",
    "DBImageSpeedButton", "MemoSpeedButton",
};

struct ToolbarButton {
    const char *name;
    const char *action;   // the action it shares with a menu entry; null: its own
    const char *hint;
};
// A row of nulls makes a separator. The other rows must name an action that buildMenus has already
// put into m_actions, since buildToolbar uses what it finds there without a test.
const ToolbarButton kToolbar[] = {
    {"NewSpeedButton", "NewMI", "create a new report"},
    {"LoadSpeedButton", "LoadMI", "open a report"},
    {"SaveSpeedButton", "SaveMI", "save current report"},
    {"PrintSpeedButton", "PrintMI", "print report"},
    {"PreviewSpeedButton", "Preview1", "show preview"},
    {nullptr, nullptr, nullptr},
    {"CutSpeedButton", "CutMI", "cut to clipboard"},
    {"CopySpeedButton", "CopyMI", "copy to clipboard"},
    {"PasteSpeedButton", "PasteMI", "paste from clipboard"},
    {nullptr, nullptr, nullptr},
    {"SendToBackButton", "SendtobackMI", "send element to back"},
    {"BringToFrontButton", "Bringtofront1", "bring element to front"},
    {nullptr, nullptr, nullptr},
    {"LeftButton", "AlignLeftMI", "align left edges"},
    {"CenterHorizontalButton", "AlignCenterHorizontalMI", "align horizontal centers"},
    {"ParentCenterHorizontalButton", "AlignCenterBandHorizontalMI", "center horizontally"},
    {"HorizontalEqualButton", "AlignEqualHorizontalMI", "equal space, horizontal"},
    {"RightButton", "AlignRightMI", "align right edges"},
    {"TopButton", "AlignTopMI", "align top edges"},
    {"CenterVerticalButton", "AlignCenterVerticalMI", "align vertical centers"},
    {"ParentCenterVerticalButton", "AlignCenterBandVerticalMI", "center vertically"},
    {"VerticalEqualButton", "AlignEqualVerticalMI", "equal space, vertical"},
    {"BottomButton", "AlignBottomMI", "align bottom edges"},
    {nullptr, nullptr, nullptr},
    {"SpeedButton7", "ExitMI", "quit reportdesigner"},
};

} // namespace

// Creates an action owned by the window and files it in m_actions under its object name. That map
// is how the other build methods reach an action again, so a name must be used once: a second
// insert under the same name would replace the first entry.
QAction *TReportDesignerForm::action(const char *name, const QString &caption, const QString &hint)
{
    auto *a = new QAction(caption, this);
    a->setObjectName(QString::fromLatin1(name));
    // Without a hint the tool tip stays unset, and Qt then shows the action's text instead.
    if (!hint.isEmpty()) {
        a->setToolTip(hint);
        a->setStatusTip(hint);
    }
    m_actions.insert(a->objectName(), a);
    return a;
}

QToolButton *TReportDesignerForm::toolButton(QToolBar *bar, QAction *a)
{
    bar->addAction(a);
    // The bar makes the button itself when the action is added, so it has to be asked for it
    // afterwards.
    auto *button = qobject_cast<QToolButton *>(bar->widgetForAction(a));
    if (button)
        button->setAutoRaise(true);
    return button;
}

// Has to run before buildToolbar and buildPalette: the first takes its buttons' actions from
// m_actions, the second also needs the Edit menu's "New" submenu and the View menu's
// "Elementtoolbar1" entry.
void TReportDesignerForm::buildMenus()
{
    QMenuBar *bar = menuBar();
    // A menu and the action that opens it are two objects; both get the name, so either can be
    // found by it.
    auto menu = [&](const char *name, const QString &caption) {
        QMenu *m = bar->addMenu(caption);
        m->setObjectName(QString::fromLatin1(name));
        m->menuAction()->setObjectName(QString::fromLatin1(name));
        return m;
    };
    buildFileMenu(menu("FileMenu", QStringLiteral("&File")));
    buildEditMenu(menu("EditMenu", QStringLiteral("&Edit")));
    buildViewMenu(menu("ViewMenu", QStringLiteral("&View")));

    QMenu *report = menu("ReportMenu", QStringLiteral("&Report"));
    report->addAction(action("Options1", QStringLiteral("&Options...")));
    connect(m_actions["Options1"], &QAction::triggered, this, [this] { runDialog(DesignerDialogs::Dialog::ReportOptions); });
    // The menu makes its separators itself, past action(), so this one is named and filed by hand.
    // The key and the object name must agree, as they do for the other actions.
    m_actions.insert(QStringLiteral("MenuItem12"), report->addSeparator());
    m_actions["MenuItem12"]->setObjectName(QStringLiteral("MenuItem12"));
    report->addAction(action("Databases1", QStringLiteral("&Datasets...")));
    connect(m_actions["Databases1"], &QAction::triggered, this, [this] { runDialog(DesignerDialogs::Dialog::Datasets); });
    report->addAction(action("CheckReport1", QStringLiteral("&Check report")));
    // designer() is called when the entry is chosen, not when the menu is built, so the check gets
    // the engine of that moment.
    connect(m_actions["CheckReport1"], &QAction::triggered, this, [this] { ReportCheckWindow::open(designer(), this); });

    QMenu *help = menu("HelpMenu", QStringLiteral("&Help"));
    QAction *helpEntry = action("Help1", QStringLiteral("&Help"));
    helpEntry->setShortcut(QKeySequence(Qt::Key_F1));
    helpEntry->setShortcutContext(Qt::WindowShortcut);
    help->addAction(helpEntry);
    connect(helpEntry, &QAction::triggered, this, [this] { showHelp(QStringLiteral("the-designer-window")); });
    help->addAction(action("MenuItem19", QStringLiteral("About")));
    connect(m_actions["MenuItem19"], &QAction::triggered, this, &TReportDesignerForm::showAbout);
}

void TReportDesignerForm::buildFileMenu(QMenu *menu)
{
    struct Entry {
        const char *name;
        const char *caption;
        QKeySequence keys;
        // Null for the entries that are connected by lambdas after the loop; a new entry needs
        // either a method here or a connection there.
        void (TReportDesignerForm::*run)();
    };
    const Entry entries[] = {
        {"NewMI", "&New...", QKeySequence::New, nullptr},
        {"LoadMI", "&Open...", QKeySequence::Open, nullptr},
        {"SaveMI", "&Save", QKeySequence::Save, nullptr},
        {"SaveAsMI", "Save &as...", QKeySequence::SaveAs, nullptr},
        {"Preview1", "Pre&view", QKeySequence(), &TReportDesignerForm::preview},
        {"PrintMI", "&Print", QKeySequence::Print, &TReportDesignerForm::print},
        {"PrinterSetupMI", "Printer setup", QKeySequence(), &TReportDesignerForm::printerSetup},
    };
    for (const Entry &e : entries) {
        QAction *a = action(e.name, QString::fromUtf8(e.caption));
        a->setShortcut(e.keys);
        menu->addAction(a);
        if (e.run)
            connect(a, &QAction::triggered, this, e.run);
    }
    connect(m_actions["NewMI"], &QAction::triggered, this, [this] { newReport(); });
    connect(m_actions["LoadMI"], &QAction::triggered, this, [this] { openReport(); });
    connect(m_actions["SaveMI"], &QAction::triggered, this, [this] { saveReport(); });
    connect(m_actions["SaveAsMI"], &QAction::triggered, this, [this] { saveReportAs(); });
    menu->addSeparator();
    QAction *exit = action("ExitMI", QStringLiteral("&Exit"), QStringLiteral("quit reportdesigner"));
    exit->setShortcut(QKeySequence::Quit);
    menu->addAction(exit);
    // Goes through the window's close event, like the button in its title bar, so whatever the
    // window does on closing happens here too.
    connect(exit, &QAction::triggered, this, &QWidget::close);
    // Takes number 0 in the row of history names; the entries that follow count from 1.
    QAction *separator = menu->addSeparator();
    separator->setObjectName(QStringLiteral("FileHistory0"));
    m_actions.insert(separator->objectName(), separator);
    // The entries are made once, without captions, for the full number the history can store.
    // updateHistoryEntries runs each time the menu is about to open, so the entries need no update
    // in between.
    for (int n = 1; n <= FileHistory::kStored; ++n) {
        // The buffer behind qPrintable lasts until the end of this statement, which is long enough
        // because action() copies the name into a QString.
        QAction *entry = action(qPrintable(QStringLiteral("FileHistory%1").arg(n)), QString());
        entry->setData(n);
        menu->addAction(entry);
        connect(entry, &QAction::triggered, this, [this, n] { openHistoryEntry(n); });
    }
    connect(menu, &QMenu::aboutToShow, this, &TReportDesignerForm::updateHistoryEntries);
}

// Leaves the "New" submenu empty and remembers it in m_newElementMenu; buildPalette fills it later
// from the same table as the palette, so that both offer the same tools.
void TReportDesignerForm::buildEditMenu(QMenu *menu)
{
    QMenu *newElement = menu->addMenu(QStringLiteral("&New"));
    newElement->setObjectName(QStringLiteral("NewElementMI"));
    newElement->menuAction()->setObjectName(QStringLiteral("NewElementMI"));
    m_actions.insert(QStringLiteral("NewElementMI"), newElement->menuAction());
    m_newElementMenu = newElement;

    QAction *separator = menu->addSeparator();
    separator->setObjectName(QStringLiteral("N3"));
    m_actions.insert(QStringLiteral("N3"), separator);
    // Undo runs through the engine's binding; Redo has none.
    QAction *undoEntry = action("UndoMI", QStringLiteral("Undo"));
    undoEntry->setShortcut(QKeySequence::Undo);
    menu->addAction(undoEntry);
    QAction *redoEntry = action("RedoMI", QStringLiteral("Redo"));
    redoEntry->setShortcuts({QKeySequence::Redo, QKeySequence(Qt::CTRL | Qt::Key_Y)});
    menu->addAction(redoEntry);
    connect(redoEntry, &QAction::triggered, this, &TReportDesignerForm::redo);

    struct Entry {
        const char *name;
        const char *caption;
        QKeySequence keys;
    };
    // These four, like the alignment and order entries below, are only created and filed here,
    // with no slot connected. Their names are what ties them to other code, kToolbar for one, so a
    // renamed entry must be renamed there as well.
    const Entry clipboard[] = {{"CutMI", "Cut", QKeySequence::Cut},
                               {"CopyMI", "Copy", QKeySequence::Copy},
                               {"PasteMI", "Paste", QKeySequence::Paste},
                               {"DeleteMI", "Delete", QKeySequence(Qt::Key_Delete)}};
    menu->addSeparator();
    for (const Entry &e : clipboard) {
        QAction *a = action(e.name, QString::fromLatin1(e.caption));
        a->setShortcut(e.keys);
        menu->addAction(a);
    }

    // A submenu with two entries; "AlignMI" gets two more in the loop below.
    struct Sub {
        const char *name;
        const char *caption;
        const char *first;
        const char *firstCaption;
        const char *second;
        const char *secondCaption;
    };
    const Sub subs[] = {
        {"AlignMI", "&Align", "AlignLeftMI", "&Left", "AlignRightMI", "&Right"},
        {"CenterElementsMI", "&Center elements", "AlignCenterHorizontalMI", "&Horizontal", "AlignCenterVerticalMI",
         "&Vertical"},
        {"CenterOnBandMI", "Cen&ter on band", "AlignCenterBandHorizontalMI", "&Horizontal",
         "AlignCenterBandVerticalMI", "&Vertical"},
        {"EqualSpaceMI", "&Equal space", "AlignEqualHorizontalMI", "&Horizontal", "AlignEqualVerticalMI", "&Vertical"},
    };
    menu->addSeparator();
    for (const Sub &s : subs) {
        QMenu *sub = menu->addMenu(QString::fromLatin1(s.caption));
        sub->setObjectName(QString::fromLatin1(s.name));
        sub->menuAction()->setObjectName(QString::fromLatin1(s.name));
        m_actions.insert(sub->objectName(), sub->menuAction());
        for (auto [name, caption] : {std::pair{s.first, s.firstCaption}, std::pair{s.second, s.secondCaption}}) {
            sub->addAction(action(name, QString::fromLatin1(caption)));
        }
        // The string_view makes this a comparison of characters; two plain char pointers would be
        // compared by address. The Align submenu thus ends up with Left, Right, Top and Bottom.
        if (s.first == std::string_view("AlignLeftMI")) {
            for (auto [name, caption] : {std::pair{"AlignTopMI", "&Top"}, std::pair{"AlignBottomMI", "&Bottom"}})
                sub->addAction(action(name, QString::fromLatin1(caption)));
        }
    }
    menu->addSeparator();
    menu->addAction(action("SendtobackMI", QStringLiteral("Send to back")));
    menu->addAction(action("Bringtofront1", QStringLiteral("Bring to front")));
}

void TReportDesignerForm::buildViewMenu(QMenu *menu)
{
    struct Toggle {
        const char *name;
        const char *caption;
    };
    for (const Toggle &t : {Toggle{"Toolbar1", "Toolbar"}, Toggle{"Fonttoolbar1", "Font toolbar"},
                            Toggle{"Elementtoolbar1", "Element toolbar"}, Toggle{"Statusline1", "Statusline"},
                            Toggle{"DatafieldsListbox", "Data fields"}}) {
        QAction *a = action(t.name, QString::fromLatin1(t.caption));
        a->setCheckable(true);
        // Ticked before anything is connected to the entry, so building the menu does not switch a
        // bar. buildToolbar and buildPalette connect "Toolbar1" and "Elementtoolbar1" later.
        a->setChecked(true);
        menu->addAction(a);
    }
    QMenu *zoom = menu->addMenu(QStringLiteral("Zoom"));
    zoom->setObjectName(QStringLiteral("Zoomfaktor1"));
    zoom->menuAction()->setObjectName(QStringLiteral("Zoomfaktor1"));
    QAction *normal = action("Normalgre1", QStringLiteral("Default size"));
    normal->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_0));
    QAction *increase = action("Vergrern1", QStringLiteral("Increase"));
    // Ctrl+= spares the Shift key on keyboards where plus and equals share a key.
    increase->setShortcuts({QKeySequence::ZoomIn, QKeySequence(Qt::CTRL | Qt::Key_Equal)});
    QAction *decrease = action("Verkleinern1", QStringLiteral("Decrease"));
    decrease->setShortcuts({QKeySequence::ZoomOut});
    zoom->addActions({normal, increase, decrease});
    connect(normal, &QAction::triggered, this, &TReportDesignerForm::zoomToDefault);
    connect(increase, &QAction::triggered, this, &TReportDesignerForm::zoomIn);
    connect(decrease, &QAction::triggered, this, &TReportDesignerForm::zoomOut);

    menu->addAction(action("Rotatebands1", QStringLiteral("Rotate bands")));
    QAction *hide = action("Hidebands1", QStringLiteral("Hide bands"));
    hide->setCheckable(true);
    menu->addAction(hide);
    menu->addAction(action("Resetbands1", QStringLiteral("Reset bands")));
    connect(m_actions["Rotatebands1"], &QAction::triggered, this, &TReportDesignerForm::rotateBands);
    // toggled carries the new state and also fires when code changes the tick, so the bands follow
    // the entry however it is set; the plain commands around it use triggered.
    connect(hide, &QAction::toggled, this, &TReportDesignerForm::setBandsHidden);
    connect(m_actions["Resetbands1"], &QAction::triggered, this, &TReportDesignerForm::resetBands);
    menu->addSeparator();
    buildLanguageMenu(menu);
    menu->addAction(action("Options2", QStringLiteral("&Options...")));
    connect(m_actions["Options2"], &QAction::triggered, this, &TReportDesignerForm::editOptions);
}

void TReportDesignerForm::buildLanguageMenu(QMenu *menu)
{
    QMenu *languages = menu->addMenu(QStringLiteral("&Language"));
    languages->setObjectName(QStringLiteral("LanguageMI"));
    languages->menuAction()->setObjectName(QStringLiteral("LanguageMI"));
    // An action group is exclusive by default, so one language is ticked at a time. It belongs to
    // the menu and lives as long as the lambda that uses it.
    auto *group = new QActionGroup(languages);
    // Filled when opened: the shipped files, and the built-in texts first.
    connect(languages, &QMenu::aboutToShow, this, [this, languages, group] {
        // Deletes the entries of the last opening, which belong to the menu; a deleted action also
        // leaves the group, so nothing piles up there.
        languages->clear();
        // The empty string at the front stands for the built-in texts, in the caption, in the tick
        // and in the call of chooseLanguage.
        QStringList files{QString()};
        files << Language::shippedFiles(m_programFolder);
        for (const QString &file : files) {
            QString caption = file.isEmpty() ? QStringLiteral("English (built in)") : QFileInfo(file).completeBaseName();
            // A single & in a menu caption marks the shortcut letter and is not shown: a file
            // named "A&B" would appear as "AB".
            caption.replace(u'&', QStringLiteral("&&"));
            QAction *entry = languages->addAction(caption);
            entry->setObjectName(file.isEmpty() ? QStringLiteral("LanguageBuiltIn")
                                                : QStringLiteral("Language_") + QFileInfo(file).completeBaseName());
            entry->setData(file);
            entry->setCheckable(true);
            // An empty m_languageFile ticks the built-in entry. Otherwise the paths are compared
            // as files, not as strings, so another spelling of the same path still gets its tick.
            entry->setChecked(file.isEmpty() ? m_languageFile.isEmpty()
                                             : !m_languageFile.isEmpty() && QFileInfo(file) == QFileInfo(m_languageFile));
            group->addAction(entry);
            connect(entry, &QAction::triggered, this, [this, file] { chooseLanguage(file); });
        }
    });
}

void TReportDesignerForm::buildToolbar()
{
    m_toolbarPanel = new QToolBar(QStringLiteral("Toolbar"), this);
    m_toolbarPanel->setObjectName(QStringLiteral("ToolbarPanel"));
    movableBar(m_toolbarPanel);
    addToolBar(Qt::TopToolBarArea, m_toolbarPanel);
    for (const ToolbarButton &b : kToolbar) {
        if (!b.name) {
            m_toolbarPanel->addSeparator();
            continue;
        }
        // Button and menu entry are one QAction, so enabling, ticking or triggering it holds for
        // both at once.
        QAction *shared = m_actions.value(QString::fromLatin1(b.action));
        QToolButton *button = toolButton(m_toolbarPanel, shared);
        button->setObjectName(QString::fromLatin1(b.name));
        // The button takes the action's picture and tool tip, and takes them again
        // whenever the engine changes the action's state; the menu entry shows the same
        // picture beside its caption.
        shared->setIcon(commandIcon(QString::fromLatin1(b.name)));
        shared->setToolTip(QString::fromLatin1(b.hint));
    }
    // Together with viewEntryFollows this ties bar and menu entry both ways: the entry shows or
    // hides the bar, and the bar's own toggle moves the tick.
    connect(m_actions["Toolbar1"], &QAction::toggled, m_toolbarPanel, &QWidget::setVisible);
    viewEntryFollows(m_toolbarPanel, m_actions["Toolbar1"]);
}

// Makes one checkable action per row of kPalette, puts it on the bar, and then fills Edit ▸ New
// with entries that trigger those same actions. The bar is placed last, when its buttons, menu and
// connections exist.
void TReportDesignerForm::buildPalette()
{
    m_elementPanel = new QToolBar(QStringLiteral("Element toolbar"), this);
    m_elementPanel->setObjectName(QStringLiteral("ElementPanel"));
    movableBar(m_elementPanel);
    // Captions follow the orientation itself, so they are right whether the user drags the bar or
    // placeElementPanel moves it.
    connect(m_elementPanel, &QToolBar::orientationChanged, this, &TReportDesignerForm::showPaletteCaptions);
    m_palette = new QActionGroup(this);
    // One tool is pressed at a time; checking another releases the last.
    m_palette->setExclusive(true);
    QMenu *newElement = m_newElementMenu;
    QHash<QString, QAction *> byName;
    for (const PaletteButton &p : kPalette) {
        // The button shows the action's text as its caption (the language file's
        // "...Action.Caption") and the action's tool tip as its hint.
        QAction *a = action(qPrintable(QString::fromLatin1(p.name) + QStringLiteral("Action")),
                            QString::fromLatin1(p.caption), QString::fromLatin1(p.hint));
        a->setIcon(commandIcon(QString::fromLatin1(p.name)));
        a->setCheckable(true);
        a->setData(p.tool);
        m_palette->addAction(a);
        QToolButton *button = toolButton(m_elementPanel, a);
        button->setObjectName(QString::fromLatin1(p.name));
        button->installEventFilter(this);
        byName.insert(QString::fromLatin1(p.name), a);
        if (p.tool == 0)
            a->setChecked(true);
    }
    for (const char *name : kNewElementOrder) {
        // Every name in kNewElementOrder must have a row in kPalette, since the result is used
        // without a test for the end of the table. The comparison is by characters, not by
        // pointer.
        const auto *p = std::find_if(std::begin(kPalette), std::end(kPalette),
                                     [&](const PaletteButton &b) { return std::string_view(b.name) == name; });
        QAction *entry = newElement->addAction(commandIcon(QString::fromLatin1(name)), QString::fromLatin1(p->menuCaption));
        entry->setObjectName(QString::fromLatin1(name) + QStringLiteral("MI"));
        QAction *button = byName.value(QString::fromLatin1(name));
        // The entry presses the palette's action instead of doing the work itself.
        // "LabelSpeedButtonMI" triggers "LabelSpeedButtonAction", which checks the button and
        // reaches paletteClicked as a click on it would.
        connect(entry, &QAction::triggered, button, &QAction::trigger);
    }
    // triggered comes from a click or a trigger() call, not from setChecked, so code can change
    // the pressed button without running paletteClicked.
    connect(m_palette, &QActionGroup::triggered, this, &TReportDesignerForm::paletteClicked);
    viewEntryFollows(m_elementPanel, m_actions["Elementtoolbar1"]);
    // Keeps the bar and the popup menu's "Visible" tick in step with the View entry.
    // "VisibleElementPanelMI" is looked up when the toggle fires; placementMenu, called next,
    // creates it.
    connect(m_actions["Elementtoolbar1"], &QAction::toggled, this, [this](bool on) {
        m_elementPanel->setVisible(on);
        m_actions["VisibleElementPanelMI"]->setChecked(on);
    });

    placementMenu(m_elementPanel, "ElementPanelPopupMenu", {{"TopElementPanelMI", "Top", Qt::TopToolBarArea},
                  {"LeftElementPanelMI", "Left", Qt::LeftToolBarArea}}, "VisibleElementPanelMI",
                  m_actions["Elementtoolbar1"], &TReportDesignerForm::placeElementPanel);

    // The palette goes on top when a column of its buttons would not fit the screen.
    const int visibleButtons = int(std::size(kPalette));
    // With the table's 18 rows this is 20 + 29 * 18 + 120 = 662 pixels: a screen with 1040 free
    // puts the palette at the left, one with 600 at the top. Without a screen the height counts as
    // 0, which also means the top.
    const int needed = 20 + 29 * visibleButtons + 120;
    const QScreen *screen = QGuiApplication::primaryScreen();
    const int available = screen ? screen->availableGeometry().height() : 0;
    placeElementPanel(available < needed ? Qt::TopToolBarArea : Qt::LeftToolBarArea);
    // Called directly because orientationChanged is not emitted when the bar already has the
    // orientation it is given, and the captions would then never be set up.
    showPaletteCaptions(m_elementPanel->orientation());
}

void TReportDesignerForm::showPaletteCaptions(Qt::Orientation orientation)
{
    // Down the side a list of pictures with their names, the buttons as wide as the
    // widest so that pictures and names line up at the left; along the top only the
    // pictures, which would not fit with their names (their hints tell them apart).
    const bool list = orientation == Qt::Vertical;
    m_elementPanel->setToolButtonStyle(list ? Qt::ToolButtonTextBesideIcon : Qt::ToolButtonIconOnly);
    QList<QToolButton *> buttons;
    int widest = 0;
    for (QToolButton *button : m_elementPanel->findChildren<QToolButton *>(Qt::FindDirectChildrenOnly)) {
        // The button a tool bar shows for its overflow is a QToolButton as well, but it has no
        // default action; it must not take part in the common width.
        if (!button->defaultAction())
            continue;
        button->setMinimumWidth(0);
        buttons << button;
        widest = std::max(widest, button->sizeHint().width());
    }
    // A second pass, because the widest button is known only after all are measured: hints of 60,
    // 95 and 140 make each button at least 140 wide in the list. Along the top the minimum goes
    // back to 0.
    for (QToolButton *button : buttons)
        button->setMinimumWidth(list ? widest : 0);
}

// Changes run in a circle here, from entry to bar and from bar back to entry. It comes to rest
// because setChecked emits nothing when the state stays the same.
void TReportDesignerForm::viewEntryFollows(QToolBar *bar, QAction *viewEntry)
{
    // The window's own menu of bars (a right click beside them) shows and hides them too;
    // the View menu's tick follows.
    connect(bar->toggleViewAction(), &QAction::toggled, viewEntry, &QAction::setChecked);
}

void TReportDesignerForm::movableBar(QToolBar *bar)
{
    // The user moves the bars where they like (QMainWindow::saveState keeps the places
    // by object name); a floating bar docks again where it is dropped.
    bar->setMovable(true);
    bar->setFloatable(true);
    // The pictures are drawn on a 16-pixel grid: shown at that size (or twice it on a
    // high-density screen) they stay sharp.
    bar->setIconSize(QSize(16, 16));
}

// Gives a bar a right-click menu with one entry per place and a "Visible" entry. The method that
// moves the bar comes in as a member pointer, so nothing here is bound to the palette.
void TReportDesignerForm::placementMenu(QToolBar *bar, const char *menuName, std::initializer_list<Placement> places,
                                        const char *visibleName, QAction *toggle,
                                        void (TReportDesignerForm::*place)(Qt::ToolBarArea))
{
    // With this policy a right click on the bar emits customContextMenuRequested, handled below,
    // instead of reaching the window's own menu of bars.
    bar->setContextMenuPolicy(Qt::CustomContextMenu);
    auto *popup = new QMenu(this);
    popup->setObjectName(QString::fromLatin1(menuName));
    for (const Placement &p : places) {
        QAction *a = action(p.name, QString::fromLatin1(p.caption));
        a->setCheckable(true);
        popup->addAction(a);
        // Copied because the lambda runs long after this call, when the list of places no longer
        // exists; `ticks` below keeps its copies for the same reason.
        const Qt::ToolBarArea area = p.area;
        connect(a, &QAction::triggered, this, [this, place, area] { (this->*place)(area); });
    }
    popup->addSeparator();
    QAction *visible = action(visibleName, QStringLiteral("Visible"));
    visible->setCheckable(true);
    visible->setChecked(true);
    popup->addAction(visible);
    // Uses triggered, not toggled: when the View entry changes this tick from its side, nothing is
    // sent back.
    connect(visible, &QAction::triggered, toggle, &QAction::setChecked);
    // The bar may have been dragged elsewhere since: the ticks show where it is now.
    std::vector<std::pair<QString, Qt::ToolBarArea>> ticks;
    for (const Placement &p : places)
        ticks.emplace_back(QString::fromLatin1(p.name), p.area);
    connect(bar, &QWidget::customContextMenuRequested, this, [this, bar, popup, ticks](const QPoint &at) {
        // A floating bar gets no tick, since it lies in none of the areas. Setting the ticks does
        // not move the bar, because the entries' connections listen to triggered.
        for (const auto &[name, area] : ticks)
            m_actions[name]->setChecked(!bar->isFloating() && toolBarArea(bar) == area);
        // The position arrives in the bar's coordinates, while popup() expects a place on the
        // screen.
        popup->popup(bar->mapToGlobal(at));
    });
}

void TReportDesignerForm::placeElementPanel(Qt::ToolBarArea area)
{
    removeToolBar(m_elementPanel);
    if (area == Qt::TopToolBarArea) {
        // Starts a new row, so that the palette does not share one with the bars already at the
        // top.
        addToolBarBreak(Qt::TopToolBarArea);
        m_elementPanel->setOrientation(Qt::Horizontal);
    }
    addToolBar(area, m_elementPanel);
    m_elementPanel->setVisible(m_actions["Elementtoolbar1"]->isChecked());
    // The two entries are in no action group, so both ticks are set here. This also restores the
    // tick of an entry that was clicked while already ticked, which the click itself would have
    // removed.
    m_actions["TopElementPanelMI"]->setChecked(area == Qt::TopToolBarArea);
    m_actions["LeftElementPanelMI"]->setChecked(area == Qt::LeftToolBarArea);
}
