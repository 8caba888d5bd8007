/*
 * Builds the rich text editor window and ties its controls to the text in a QTextEdit. The
 * constructor creates the actions first, because the menus and tool bars look them up by name. A
 * user's change runs from an action, font field or ruler through a small handler into the
 * character or paragraph format at the cursor. In the other direction refreshFromText reads that
 * format and sets the controls to match, with m_updating raised so that handlers checking it do
 * not write the values back.
 */
#include "richtextdialog.h"

#include "dialogfactories.h"
#include "textmarkers.h"

#include "designer/engine/qrepdesigner.h"
#include "elements/designgraphicelements.h"

#include "platform/rtf/rtf.h"
#include "platform/userinteraction.h"

#include <QAction>
#include <QActionGroup>
#include <QCheckBox>
#include <QFontComboBox>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextEdit>
#include <QTextList>
#include <QToolBar>
#include <QVBoxLayout>

#include <cmath>

namespace {
// Given to both the document and the ruler, so that the two measure from the same left edge.
constexpr int kTextMargin = 6;
} // namespace

// The child widgets are made in the initialiser list because the steps in the body rely on them:
// buildActions connects Undo, Cut, Copy and Paste to m_editor, and buildToolBar places the two
// font fields. The element must not be null, as its document is read here, and it must still exist
// when the OK callback writes to it.
RichTextDialog::RichTextDialog(QWidget *parent, TQRepDesigner &designer, TVARazeraRichtext *element)
    : PropertyDialog(parent, designer, element, QStringLiteral("TRichtextPropertyForm")), m_element(element),
      m_editor(new QTextEdit(this)), m_ruler(new RichTextRuler(this)), m_fontName(new QFontComboBox(this)),
      m_fontSize(new StepEdit(QStringLiteral("FontSizeEdit"), NumberEdit::Kind::Digits, NumberRules::Step::Width, this)),
      m_fileName(QString::fromLatin1(kUntitled))
{
    setWindowTitle(QStringLiteral("Richtext"));
    m_editor->setObjectName(QStringLiteral("Editor"));
    m_editor->setAcceptRichText(false);   // pasted HTML would bring formats RTF cannot keep
    m_editor->setTabChangesFocus(false);
    m_editor->installEventFilter(this);
    m_editor->setMinimumSize(480, 260);
    QPalette palette = m_editor->palette();
    palette.setColor(QPalette::Base, Colors::toQColor(workingColor()));
    m_editor->setPalette(palette);
    // The palette is set once above for the starting colour; this keeps the editor's background in
    // step when the working colour changes while the dialog is open.
    connect(this, &PropertyDialog::workingColorChanged, this, [this] {
        QPalette p = m_editor->palette();
        p.setColor(QPalette::Base, Colors::toQColor(workingColor()));
        m_editor->setPalette(p);
    });
    // The element's text comes in as RTF, as it goes out.
    Rtf::read(Rtf::write(*element->document()), *m_editor->document());
    m_editor->document()->setDocumentMargin(kTextMargin);
    // Filling the document must not count as an edit, or Open would ask to save changes the user
    // never made.
    m_editor->document()->setModified(false);

    m_fontName->setObjectName(QStringLiteral("FontNameComboBox"));
    m_fontName->setWritingSystem(QFontDatabase::Latin);
    // Three digits limit a typed size to 999, well inside the range applyFontSize accepts.
    m_fontSize->edit()->setMaxLength(3);
    m_ruler->setTextMargin(kTextMargin);

    auto *layout = new QVBoxLayout(content());
    layout->setContentsMargins(0, 0, 0, 0);
    // Must come before the menus and tool bars: action() returns null for a name that is not yet
    // in m_actions.
    buildActions();
    buildMenus(layout);
    buildToolBar(layout);
    layout->addWidget(m_ruler);
    layout->addWidget(m_editor, 1);
    auto *bottom = new QHBoxLayout;
    QCheckBox *stretch = boolCheck(QStringLiteral("AutoStretchCheckBox"), QStringLiteral("Autostretch height"),
                                   QStringLiteral("AutoStretch"));
    bottom->addWidget(stretch);
    bottom->addStretch(1);
    layout->addLayout(bottom);
    elementColorButton(QStringLiteral("Color..."), bottom);
    onOk([this] { Rtf::read(Rtf::write(*m_editor->document()), *m_element->document()); });

    // Both signals are needed. Moving between paragraphs can change alignment or indents while the
    // character format stays the same, and a formatting command can change the character format
    // while the cursor stays put.
    connect(m_editor, &QTextEdit::cursorPositionChanged, this, &RichTextDialog::refreshFromText);
    connect(m_editor, &QTextEdit::currentCharFormatChanged, this, &RichTextDialog::refreshFromText);
    connect(m_ruler, &RichTextRuler::indentsChanged, this, &RichTextDialog::applyIndents);
    connect(m_fontName, &QFontComboBox::textActivated, this, [this](const QString &family) {
        if (m_updating)
            return;
        // Only the family is set, so merging it leaves the size, weight and slant of the text as
        // they are.
        QTextCharFormat format;
        format.setFontFamilies({family});
        mergeFormat(format);
    });
    // Typing applies the size once, on Enter or when the field loses focus, and not at each digit;
    // otherwise typing 12 would pass through size 1.
    connect(m_fontSize->edit(), &QLineEdit::editingFinished, this, &RichTextDialog::applyFontSize);
    // A click on a button inside the size field does not end an edit in its line edit, so the
    // buttons are connected separately.
    for (QWidget *stepButton : m_fontSize->findChildren<QWidget *>())
        if (stepButton != m_fontSize->edit())
            connect(qobject_cast<QAbstractButton *>(stepButton), &QAbstractButton::clicked, this,
                    &RichTextDialog::applyFontSize);
    finish();
    // The size hint becomes the lower bound once the layout holds its widgets; QWIDGETSIZE_MAX
    // removes the upper bound so the window can be enlarged.
    setMinimumSize(sizeHint());
    setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    // No cursor signal has reached the dialog yet, so the controls are matched to the first
    // paragraph by hand.
    refreshFromText();
    m_editor->setFocus();
}

// Ctrl+Shift+Tab can arrive as Backtab or as Tab with Shift held; both make the argument false and
// move the focus backwards, while plain Ctrl+Tab moves it forwards. Returning true keeps the key
// from the editor.
bool RichTextDialog::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_editor && event->type() == QEvent::KeyPress) {
        const auto *key = static_cast<QKeyEvent *>(event);
        if (key->modifiers().testFlag(Qt::ControlModifier)
            && (key->key() == Qt::Key_Tab || key->key() == Qt::Key_Backtab)) {
            focusNextPrevChild(key->key() == Qt::Key_Tab && !key->modifiers().testFlag(Qt::ShiftModifier));
            return true;
        }
    }
    return PropertyDialog::eventFilter(watched, event);
}

// Creates an action and files it in m_actions under its object name, the key that action() uses.
// Without a hint the tool tip is the text with its mnemonic marks removed, so "&New" gives "New".
// A second action under the same name would replace the first in the table.
QAction *RichTextDialog::addAction(const QString &name, const QString &text, const QString &hint)
{
    auto *action = new QAction(text, this);
    action->setObjectName(name);
    action->setToolTip(hint.isEmpty() ? QString(text).remove(QLatin1Char('&')) : hint);
    m_actions.insert(name, action);
    // Attaching the action to the dialog lets its shortcut work whether or not it is in a menu.
    // The call is qualified because this class's own addAction hides the QWidget one.
    QWidget::addAction(action);
    return action;
}

void RichTextDialog::buildActions()
{
    connect(addAction(QStringLiteral("NewAction"), QStringLiteral("&New")), &QAction::triggered, this, &RichTextDialog::newText);
    QAction *open = addAction(QStringLiteral("OpenAction"), QStringLiteral("&Open..."), QStringLiteral("Open"));
    open->setShortcut(QKeySequence::Open);
    connect(open, &QAction::triggered, this, &RichTextDialog::openFile);
    QAction *save = addAction(QStringLiteral("SaveAction"), QStringLiteral("&Save"), QStringLiteral("Save"));
    save->setShortcut(QKeySequence::Save);
    connect(save, &QAction::triggered, this, &RichTextDialog::save);
    connect(addAction(QStringLiteral("SaveAsAction"), QStringLiteral("Save &As...")), &QAction::triggered, this, &RichTextDialog::saveAs);
    QAction *print = addAction(QStringLiteral("PrintAction"), QStringLiteral("&Print"), QStringLiteral("Print"));
    print->setShortcut(QKeySequence::Print);
    connect(print, &QAction::triggered, this, &RichTextDialog::print);
    // Exit accepts the dialog, so it keeps the edited text just as OK does.
    connect(addAction(QStringLiteral("ExitAction"), QStringLiteral("E&xit")), &QAction::triggered, this, &QDialog::accept);

    connect(addAction(QStringLiteral("UndoAction"), QStringLiteral("&Undo"), QStringLiteral("Undo")), &QAction::triggered, m_editor, &QTextEdit::undo);
    connect(addAction(QStringLiteral("CutAction"), QStringLiteral("Cu&t"), QStringLiteral("Cut")), &QAction::triggered, m_editor, &QTextEdit::cut);
    connect(addAction(QStringLiteral("CopyAction"), QStringLiteral("&Copy"), QStringLiteral("Copy")), &QAction::triggered, m_editor, &QTextEdit::copy);
    connect(addAction(QStringLiteral("PasteAction"), QStringLiteral("&Paste"), QStringLiteral("Paste")), &QAction::triggered, m_editor, &QTextEdit::paste);
    QAction *findAction = addAction(QStringLiteral("FindAction"), QStringLiteral("&Find..."));
    findAction->setShortcut(QKeySequence::Find);
    connect(findAction, &QAction::triggered, this, &RichTextDialog::find);
    QAction *replace = addAction(QStringLiteral("ReplaceAction"), QStringLiteral("&Replace..."));
    replace->setShortcut(QKeySequence::Replace);
    connect(replace, &QAction::triggered, this, &RichTextDialog::replaceAll);
    QAction *expression = addAction(QStringLiteral("ExpressionAction"), QStringLiteral("Add expression..."),
                                    QStringLiteral("add new expression-field"));
    connect(expression, &QAction::triggered, this, &RichTextDialog::insertExpression);
    connect(addAction(QStringLiteral("RemoveLineAction"), QStringLiteral("Remove line if empty")), &QAction::triggered,
            this, &RichTextDialog::insertDeleteMark);
    connect(addAction(QStringLiteral("FontAction"), QStringLiteral("&Font...")), &QAction::triggered, this, &RichTextDialog::chooseFont);

    const auto toggle = [this](const QString &name, const QString &text, const QString &hint) {
        QAction *a = addAction(name, text, hint);
        a->setCheckable(true);
        return a;
    };
    QAction *bold = toggle(QStringLiteral("BoldAction"), QStringLiteral("B"), QStringLiteral("Bold"));
    bold->setShortcut(QKeySequence::Bold);
    // The toggled signal also fires when refreshFromText changes the check mark, hence the test of
    // m_updating here and in the handlers for italic, underline and bullets.
    connect(bold, &QAction::toggled, this, [this](bool on) {
        if (m_updating)
            return;
        QTextCharFormat f;
        f.setFontWeight(on ? QFont::Bold : QFont::Normal);
        mergeFormat(f);
    });
    QAction *italic = toggle(QStringLiteral("ItalicAction"), QStringLiteral("I"), QStringLiteral("Italic"));
    italic->setShortcut(QKeySequence::Italic);
    connect(italic, &QAction::toggled, this, [this](bool on) {
        if (m_updating)
            return;
        QTextCharFormat f;
        f.setFontItalic(on);
        mergeFormat(f);
    });
    QAction *underline = toggle(QStringLiteral("UnderlineAction"), QStringLiteral("U"), QStringLiteral("Underline"));
    underline->setShortcut(QKeySequence::Underline);
    connect(underline, &QAction::toggled, this, [this](bool on) {
        if (m_updating)
            return;
        QTextCharFormat f;
        f.setFontUnderline(on);
        mergeFormat(f);
    });
    // The group is exclusive by default, so checking one alignment unchecks the other two.
    auto *alignments = new QActionGroup(this);
    const struct { const char *name; const char *text; Qt::Alignment alignment; } aligns[] = {
        {"AlignLeftAction", "Align Left", Qt::AlignLeft},
        {"AlignCenterAction", "Center", Qt::AlignHCenter},
        {"AlignRightAction", "Align Right", Qt::AlignRight},
    };
    for (const auto &a : aligns) {
        QAction *action = toggle(QLatin1String(a.name), QLatin1String(a.text), QLatin1String(a.text));
        alignments->addAction(action);
        // Copied to a local so the lambda holds the value itself; the table it comes from is gone
        // once this method returns.
        const Qt::Alignment alignment = a.alignment;
        // Uses triggered, which setChecked does not emit, so showing a paragraph's alignment does
        // not set it again.
        connect(action, &QAction::triggered, this, [this, alignment] { setAlignment(alignment); });
    }
    QAction *bullets = toggle(QStringLiteral("BulletsAction"), QStringLiteral("Bullets"), QStringLiteral("Bullets"));
    connect(bullets, &QAction::toggled, this, &RichTextDialog::toggleBullets);
}

// Fills the menus by action name, with an empty name standing for a separator. The names must
// match those given in buildActions exactly. Both branches of each conditional are cast to void
// because the two calls return different types.
void RichTextDialog::buildMenus(QVBoxLayout *layout)
{
    auto *bar = new QMenuBar(this);
    bar->setObjectName(QStringLiteral("MainMenu"));
    QMenu *file = bar->addMenu(QStringLiteral("&File"));
    file->setObjectName(QStringLiteral("FileMenu"));
    for (const char *name : {"NewAction", "OpenAction", "SaveAction", "SaveAsAction", "PrintAction", "", "ExitAction"})
        *name ? (void)file->addAction(action(QLatin1String(name))) : (void)file->addSeparator();
    QMenu *edit = bar->addMenu(QStringLiteral("&Edit"));
    edit->setObjectName(QStringLiteral("EditMenu"));
    for (const char *name : {"UndoAction", "", "CutAction", "CopyAction", "PasteAction", "", "FindAction",
                             "ReplaceAction", "", "ExpressionAction", "RemoveLineAction", "", "FontAction"})
        *name ? (void)edit->addAction(action(QLatin1String(name))) : (void)edit->addSeparator();
    layout->setMenuBar(bar);
}

void RichTextDialog::buildToolBar(QVBoxLayout *layout)
{
    // Two rows: the commands, then the formatting.
    auto *commands = new QToolBar(this);
    commands->setObjectName(QStringLiteral("ToolBar"));
    auto *formatting = new QToolBar(this);
    formatting->setObjectName(QStringLiteral("FormatToolBar"));
    // Appends one group of actions followed by a separator; like the menus, it needs the actions
    // to exist already.
    const auto add = [this](QToolBar *bar, std::initializer_list<const char *> names) {
        for (const char *name : names)
            bar->addAction(action(QLatin1String(name)));
        bar->addSeparator();
    };
    add(commands, {"OpenAction", "SaveAction", "PrintAction"});
    add(commands, {"UndoAction", "CutAction", "CopyAction", "PasteAction"});
    add(commands, {"ExpressionAction", "RemoveLineAction"});
    m_fontName->setMaximumWidth(200);
    m_fontSize->setFixedWidth(64);
    formatting->addWidget(m_fontName);
    formatting->addWidget(m_fontSize);
    formatting->addSeparator();
    add(formatting, {"BoldAction", "ItalicAction", "UnderlineAction"});
    add(formatting, {"AlignLeftAction", "AlignCenterAction", "AlignRightAction", "BulletsAction"});
    QFont boldFont = formatting->font();
    boldFont.setBold(true);
    if (QWidget *b = formatting->widgetForAction(action(QStringLiteral("BoldAction"))))
        b->setFont(boldFont);
    QFont italicFont = formatting->font();
    italicFont.setItalic(true);
    if (QWidget *b = formatting->widgetForAction(action(QStringLiteral("ItalicAction"))))
        b->setFont(italicFont);
    QFont underlineFont = formatting->font();
    underlineFont.setUnderline(true);
    if (QWidget *b = formatting->widgetForAction(action(QStringLiteral("UnderlineAction"))))
        b->setFont(underlineFont);
    layout->addWidget(commands);
    layout->addWidget(formatting);
}

void RichTextDialog::mergeFormat(const QTextCharFormat &format)
{
    // With a selection the selection changes; without one the format applies to what
    // is typed next.
    m_editor->mergeCurrentCharFormat(format);
    // Takes the focus back from the font field or button, so the user can go on typing; with no
    // selection, the next characters then carry the new format.
    m_editor->setFocus();
}

// Copies the format at the cursor into the controls. For example, when the cursor moves from a
// bold word to a plain one, setChecked(false) emits toggled; without m_updating the bold handler
// would answer by merging a normal weight into the text.
void RichTextDialog::refreshFromText()
{
    m_updating = true;
    const QTextCharFormat format = m_editor->currentCharFormat();
    const QTextCursor cursor = m_editor->textCursor();
    const QTextBlockFormat block = cursor.blockFormat();
    // Weights heavier than Bold also count as bold, so the button has just two states.
    action(QStringLiteral("BoldAction"))->setChecked(format.fontWeight() >= QFont::Bold);
    action(QStringLiteral("ItalicAction"))->setChecked(format.fontItalic());
    action(QStringLiteral("UnderlineAction"))->setChecked(format.fontUnderline());
    action(QStringLiteral("BulletsAction"))->setChecked(cursor.currentList() != nullptr);
    const QFont font = format.font();
    m_fontName->setCurrentFont(font);
    // A font set in pixels reports a point size of -1, in which case the document's default size
    // is shown. The field holds whole numbers, so 10.5 points appears as 11.
    m_fontSize->setText(QString::number(qRound(font.pointSizeF() > 0 ? font.pointSizeF()
                                                                      : m_editor->document()->defaultFont().pointSizeF())));
    // Justified text matches neither test and shows as left aligned.
    const Qt::Alignment alignment = block.alignment() & Qt::AlignHorizontal_Mask;
    const char *pressed = alignment & Qt::AlignRight ? "AlignRightAction"
                          : alignment & Qt::AlignHCenter ? "AlignCenterAction" : "AlignLeftAction";
    action(QLatin1String(pressed))->setChecked(true);
    m_ruler->setIndents({block.textIndent(), block.leftMargin(), block.rightMargin()});
    m_updating = false;
}

// AlignAbsolute makes left and right mean the sides of the page; without it Qt swaps them in
// right-to-left paragraphs.
void RichTextDialog::setAlignment(Qt::Alignment alignment)
{
    if (m_updating)
        return;
    m_editor->setAlignment(alignment | Qt::AlignAbsolute);
}

// Switching on puts the paragraphs covered by the cursor or selection into a new list with disc
// markers. Switching off does nothing when the paragraph at the cursor is in no list.
void RichTextDialog::toggleBullets(bool on)
{
    if (m_updating)
        return;
    QTextCursor cursor = m_editor->textCursor();
    if (on) {
        QTextListFormat list;
        list.setStyle(QTextListFormat::ListDisc);
        cursor.createList(list);
    } else if (QTextList *list = cursor.currentList()) {
        // This format is read before the removal, so it still refers to the list. Clearing the
        // object index stops setBlockFormat from putting the paragraph back, and the zero indent
        // brings it to the left edge.
        QTextBlockFormat plain = cursor.blockFormat();
        list->remove(cursor.block());
        plain.setObjectIndex(-1);
        plain.setIndent(0);
        cursor.setBlockFormat(plain);
    }
}

// Applies the number in the size field to the selection or to what is typed next. An empty field
// or a plain 0 is ignored without a message; other text that is not a whole number from 1 to 1638
// is reported and the format stays unchanged. Spaces around the number are dropped, so " 12 "
// gives 12 points.
void RichTextDialog::applyFontSize()
{
    if (m_updating)
        return;
    const QString text = m_fontSize->text().trimmed();
    if (text.isEmpty() || text == QLatin1String("0"))
        return;
    const auto size = NumberRules::parseWhole(text);
    if (!size || *size < 1 || *size > 1638) {
        userInteraction().showError(QStringLiteral("%1 is not a font size: please type a whole number from 1 to 1638.").arg(text));
        return;
    }
    QTextCharFormat format;
    format.setFontPointSize(*size);
    mergeFormat(format);
}

void RichTextDialog::chooseFont()
{
    const auto chosen = userInteraction().chooseFont(m_editor->currentCharFormat().font());
    if (!chosen)
        return;
    QTextCharFormat format;
    // Takes over only the properties explicitly set in the chosen font, so defaults it merely
    // inherited do not overwrite the text's format.
    format.setFont(*chosen, QTextCharFormat::FontPropertiesSpecifiedOnly);
    mergeFormat(format);
    refreshFromText();
}

// The selected text is the starting expression, and insertText later replaces that same selection
// with the finished field. Cancelling or leaving the expression empty changes nothing.
void RichTextDialog::insertExpression()
{
    QString expression = m_editor->textCursor().selectedText();
    if (!editExpression(expression) || expression.isEmpty())
        return;
    m_editor->textCursor().insertText(TextMarkers::expressionField(expression, designer().report()));
}

// Puts the mark at the start of the cursor's paragraph, wherever in it the cursor stands. It works
// on a copy of the editor's cursor, so the user's place in the text is kept and selected text is
// not replaced.
void RichTextDialog::insertDeleteMark()
{
    QTextCursor cursor = m_editor->textCursor();
    cursor.clearSelection();
    cursor.movePosition(QTextCursor::StartOfBlock);
    cursor.insertText(QString::fromUtf16(TextMarkers::kDeleteMark));
}

// Merging touches only the three indent properties, so alignment and list membership survive, and
// a selection has all its paragraphs changed. The refresh then gives the ruler the values the
// document really holds.
void RichTextDialog::applyIndents(const RichTextRuler::Indents &indents)
{
    QTextCursor cursor = m_editor->textCursor();
    QTextBlockFormat format;
    format.setTextIndent(indents.firstLine);
    format.setLeftMargin(indents.left);
    format.setRightMargin(indents.right);
    cursor.mergeBlockFormat(format);
    refreshFromText();
}

namespace DialogFactories {

// The subject has to be a TVARazeraRichtext, since the constructor reads its document at once.
std::unique_ptr<PropertyDialog> richText(QWidget *parent, TQRepDesigner &designer, Component *subject)
{
    return std::make_unique<RichTextDialog>(parent, designer, qobject_cast<TVARazeraRichtext *>(subject));
}

} // namespace DialogFactories
