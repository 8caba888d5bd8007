/*
 * Gives the property dialogs their common frame: a content area, OK and Cancel, and builders for
 * edits, lists and buttons bound to properties. Each builder reads the present value at once and
 * registers a writer through onOk(); nothing reaches the element until writeBack() runs the
 * writers. Font and colour are edited as working copies, with signals for a dialog that follows
 * them. A dialog first builds its controls and then calls finish(), which translates the captions
 * and fixes the size.
 */
#include "propertydialog.h"

#include "designer/engine/qrepdesigner.h"
#include "reportfile/choicelists.h"
#include "reportfile/messagecatalogue.h"
#include "widgets/expressioneditor.h"
#include "widgets/language.h"

#include "core/font.h"
#include "core/frame.h"
#include "core/propertyaccess.h"
#include "platform/userinteraction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QVBoxLayout>

#include <cmath>

namespace {

// drawRect with a one-pixel pen covers one pixel more than the width given, so 13 puts the border
// exactly on the edge of the 14-pixel square.
QIcon swatch(TColor color)
{
    QPixmap pixmap(14, 14);
    pixmap.fill(Colors::toQColor(color));
    QPainter painter(&pixmap);
    painter.setPen(Qt::black);
    painter.drawRect(0, 0, 13, 13);
    return QIcon(pixmap);
}

} // namespace

// The language section is the form name without its leading T: "TImagePropertyForm" gives
// "ImagePropertyForm". The full name stays as the object name. A null subject is allowed here and
// leaves the working font unset, but the builders that use m_subject need one.
PropertyDialog::PropertyDialog(QWidget *parent, TQRepDesigner &designer, Component *subject, const QString &formName)
    : QDialog(parent), m_designer(designer), m_subject(subject),
      m_section(formName.startsWith(QLatin1Char('T')) ? formName.mid(1) : formName), m_content(new QWidget(this))
{
    setObjectName(formName);
    setModal(true);
    if (subject) {
        // The dialog edits its own copy of the font, so Cancel leaves the element's font as it
        // was.
        if (TFont *font = GetFontProperty(subject)) {
            m_font = new TFont(this);
            m_font->assign(font);
        }
        m_color = TColor(GetOrdProperty(subject, QStringLiteral("Color")));
    }
    auto *outer = new QVBoxLayout(this);
    outer->addWidget(m_content, 1);
    m_okCancel = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    m_okCancel->setObjectName(QStringLiteral("ButtonBox"));
    okButton()->setObjectName(QStringLiteral("OKBtn"));
    okButton()->setText(QStringLiteral("OK"));
    okButton()->setDefault(true);
    m_okCancel->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelBtn"));
    m_okCancel->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Cancel"));
    outer->addWidget(m_okCancel);
    connect(m_okCancel, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_okCancel, &QDialogButtonBox::rejected, this, &QDialog::reject);
}

PropertyDialog::~PropertyDialog() = default;

QPushButton *PropertyDialog::okButton() const
{
    return m_okCancel->button(QDialogButtonBox::Ok);
}

QString PropertyDialog::runtimeText(const QString &key, const QString &builtIn) const
{
    return RuntimeText(m_designer.catalogue(), key, builtIn);
}

void PropertyDialog::buildStandardLayout()
{
    // m_fields stands for all three layouts, which are made together on first use. Until then
    // m_content has no layout, so a dialog that lays it out itself must not call fields(),
    // options() or buttons(): a widget takes only one layout.
    if (m_fields)
        return;
    auto *grid = new QGridLayout(m_content);
    grid->setContentsMargins(0, 0, 0, 0);
    m_fields = new QFormLayout;
    m_options = new QVBoxLayout;
    m_buttons = new QHBoxLayout;
    grid->addLayout(m_fields, 0, 0);
    grid->addLayout(m_options, 0, 1);
    grid->addLayout(m_buttons, 1, 0, 1, 2);
    grid->setColumnStretch(0, 1);
}

QFormLayout *PropertyDialog::fields()
{
    buildStandardLayout();
    return m_fields;
}

QVBoxLayout *PropertyDialog::options()
{
    buildStandardLayout();
    return m_options;
}

QHBoxLayout *PropertyDialog::buttons()
{
    buildStandardLayout();
    return m_buttons;
}

// Writers run in the order they were added, so of two that write the same property the later one
// wins. They hold plain pointers to widgets and targets, which must therefore live until
// writeBack() is done.
void PropertyDialog::onOk(std::function<void()> write)
{
    m_writers.append(std::move(write));
}

// Must come after the last control is added. The stretches belong behind the existing options and
// buttons, and the captions are translated before sizeHint() is taken because a longer translation
// needs more room; the size cannot change afterwards.
void PropertyDialog::finish()
{
    if (m_options)
        m_options->addStretch(1);
    if (m_buttons)
        m_buttons->addStretch(1);
    applyLanguage(this, m_section);
    setFixedSize(sizeHint());
}

void PropertyDialog::writeBack()
{
    for (const auto &write : std::as_const(m_writers))
        write();
}

// `grid` is an output: it is replaced by the new layout, which the box owns. The caller still has
// to place the box itself in a layout.
QGroupBox *PropertyDialog::group(const QString &name, const QString &caption, QGridLayout *&grid)
{
    auto *box = new QGroupBox(caption, this);
    box->setObjectName(name);
    grid = new QGridLayout(box);
    return box;
}

// For a composite field the label goes by the inner widget its focus proxy names. An edit
// "NameEdit" inside "NameEditPanel" gets the label "NameEditLabel", and the caption's shortcut key
// leads to the edit. The object name and the focus proxy must be set before this call.
void PropertyDialog::addField(QFormLayout *form, const QString &caption, QWidget *field)
{
    auto *label = new QLabel(caption, this);
    QWidget *target = field->focusProxy() ? field->focusProxy() : field;
    label->setObjectName(target->objectName() + QStringLiteral("Label"));
    label->setBuddy(target);
    form->addRow(label, field);
}

// A null `target` means the dialog's subject. The box is returned without a place in any layout,
// since callers put it into different ones.
QCheckBox *PropertyDialog::boolCheck(const QString &name, const QString &caption, const QString &property,
                                     QObject *target)
{
    QObject *object = target ? target : m_subject;
    auto *box = new QCheckBox(caption, this);
    box->setObjectName(name);
    box->setChecked(GetBoolProperty(object, property));
    onOk([box, object, property] { SetBoolProperty(object, property, box->isChecked()); });
    return box;
}

QCheckBox *PropertyDialog::option(const QString &name, const QString &caption, const QString &property)
{
    QCheckBox *box = boolCheck(name, caption, property);
    options()->addWidget(box);
    return box;
}

QLineEdit *PropertyDialog::textEdit(const QString &name, const QString &caption, const QString &property,
                                    QObject *target)
{
    QObject *object = target ? target : m_subject;
    // The full value is kept because setMaxLength() cuts the edit's text. At a limit of 255, a
    // stored text of 300 characters shows 255, and only `value` still tells that the note is due.
    const QString value = GetStrProperty(object, property);
    auto *edit = new QLineEdit(value, this);
    edit->setObjectName(name);
    edit->setMaxLength(kTextLimit);
    addField(fields(), caption, edit);
    lengthLimitNote(edit, value.size() > kTextLimit);
    onOk([edit, object, property] { SetStrProperty(object, property, edit->text()); });
    return edit;
}

// The report file keeps at most kTextLimit characters of these texts: the box takes no
// more, and says so under itself when a typed, pasted or built text was cut.
QLabel *PropertyDialog::lengthLimitNote(QLineEdit *edit, bool cutAlready)
{
    // Call this after the edit has its name and its row: the note's name is built from the edit's,
    // and the note is added as the next row of the form.
    auto *note = new QLabel(Language::text(m_section, QStringLiteral("TextTooLong"),
                                           QStringLiteral("Only the first 255 characters are kept.")),
                            this);
    note->setObjectName(edit->objectName() + QStringLiteral("LimitNote"));
    QPalette palette = note->palette();
    palette.setColor(QPalette::WindowText, Qt::darkRed);
    note->setPalette(palette);
    note->setVisible(cutAlready);
    fields()->addRow(note);
    // inputRejected can also come from input refused for another reason, so the length is tested
    // before the note is shown. Once shown by typing, it stays when the text gets shorter again.
    connect(edit, &QLineEdit::inputRejected, note, [note, edit] {
        if (edit->text().size() >= kTextLimit)
            note->show();
    });
    return note;
}

QLineEdit *PropertyDialog::expressionEdit(const QString &name, const QString &caption, const QString &property,
                                          QObject *target)
{
    QObject *object = target ? target : m_subject;
    const QString value = GetStrProperty(object, property);
    auto *edit = new QLineEdit(value, this);
    edit->setObjectName(name);
    edit->setMaxLength(kTextLimit);
    // The edit needs its name before expressionRow(), which derives the button's and the panel's
    // names from it.
    addField(fields(), caption, expressionRow(edit));
    lengthLimitNote(edit, value.size() > kTextLimit);
    onOk([edit, object, property] { SetStrProperty(object, property, edit->text()); });
    return edit;
}

// Wraps the edit and a "..." button in one widget for a form row. `built` runs only after the
// expression editor has returned a text and the edit holds it; a cancelled editor changes nothing.
QWidget *PropertyDialog::expressionRow(QLineEdit *edit, std::function<void()> built)
{
    auto *builder = new QPushButton(QStringLiteral("..."), this);
    builder->setObjectName(edit->objectName() + QStringLiteral("Button"));
    // Whether an expression editor is installed is asked once, while the row is built; one
    // installed later does not enable this button.
    builder->setEnabled(bool(expressionEditor()));
    builder->setFixedWidth(builder->fontMetrics().horizontalAdvance(QStringLiteral("....")) + 12);
    connect(builder, &QPushButton::clicked, this, [this, edit, built] {
        QString expression = edit->text();
        if (!editExpression(expression))
            return;
        edit->setText(expression);
        // The note is looked up by name at the click because it is usually created after this row,
        // and an edit may have none. The comparison uses the whole expression, as setText() has
        // already cut the edit's copy; a new text that fits hides the note again.
        if (auto *shown = findChild<QLabel *>(edit->objectName() + QStringLiteral("LimitNote")))
            shown->setVisible(expression.size() > kTextLimit);
        if (built)
            built();
    });
    auto *holder = new QWidget(this);
    holder->setObjectName(edit->objectName() + QStringLiteral("Panel"));
    auto *row = new QHBoxLayout(holder);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(edit, 1);
    row->addWidget(builder);
    // The focus proxy is what lets addField() find the edit behind this holder.
    holder->setFocusProxy(edit);
    return holder;
}

// The editor works on a copy, so the caller's expression changes only on success. False means
// either that no editor is installed or that it returned false.
bool PropertyDialog::editExpression(QString &expression)
{
    const ExpressionEditor &editor = expressionEditor();
    if (!editor)
        return false;
    QString text = expression;
    if (!editor(this, &m_designer, text))
        return false;
    expression = text;
    return true;
}

QComboBox *PropertyDialog::alignmentList(const QString &caption)
{
    auto *list = new QComboBox(this);
    list->setObjectName(QStringLiteral("AlignmentComboBox"));
    list->addItems({QStringLiteral("Left"), QStringLiteral("Right"), QStringLiteral("Centered")});
    // The list's positions are the alignment's values: left, right, centre.
    const int current = int(GetOrdProperty(m_subject, QStringLiteral("Alignment")));
    // A stored value outside 0 to 2, such as 3, selects the first entry, Left.
    list->setCurrentIndex(current >= 0 && current < 3 ? current : 0);
    addField(fields(), caption, list);
    onOk([this, list] { SetOrdProperty(m_subject, QStringLiteral("Alignment"), list->currentIndex()); });
    return list;
}

QPushButton *PropertyDialog::fontButton(const QString &caption)
{
    auto *button = new QPushButton(caption, this);
    button->setObjectName(QStringLiteral("FontButton"));
    buttons()->addWidget(button);
    // Without a font property there is no working copy: the button stays visible but disabled, and
    // no writer is registered.
    if (!m_font) {
        button->setEnabled(false);
        return button;
    }
    connect(button, &QPushButton::clicked, this, [this] {
        if (const auto chosen = userInteraction().chooseFont(m_font->toQFont())) {
            // A QFont carries no colour, so the working font's colour is saved before the
            // conversion and set again after it.
            const TColor color = m_font->color();
            m_font->setFromQFont(*chosen);
            m_font->setColor(color);
            Q_EMIT workingFontChanged();
        }
    });
    // The element's font object is asked for again on OK and takes over the working font's
    // contents; the object itself is not replaced.
    onOk([this] {
        if (TFont *font = GetFontProperty(m_subject))
            font->assign(m_font);
    });
    return button;
}

// For colours other than the element's own. The caller must place the button in a layout.
QPushButton *PropertyDialog::colorButton(const QString &name, const QString &caption, TColor initial,
                                         std::function<void(TColor)> write)
{
    auto *button = new QPushButton(swatch(initial), caption, this);
    button->setObjectName(name);
    // The click handler and the writer share this value, which has to outlive the function. Each
    // accepted choice replaces it, and OK writes the last one, or `initial` if there was none.
    auto working = std::make_shared<TColor>(initial);
    connect(button, &QPushButton::clicked, this, [button, working] {
        if (const auto chosen = userInteraction().chooseColor(*working)) {
            *working = *chosen;
            button->setIcon(swatch(*working));
        }
    });
    onOk([working, write] { write(*working); });
    return button;
}

// Differs from colorButton() in working on m_color and emitting workingColorChanged(), so other
// parts of a dialog can follow the choice before OK. A null `into` places the button in the
// standard button row.
QPushButton *PropertyDialog::elementColorButton(const QString &caption, QBoxLayout *into)
{
    auto *button = new QPushButton(swatch(m_color), caption, this);
    button->setObjectName(QStringLiteral("ColorButton"));
    connect(button, &QPushButton::clicked, this, [this, button] {
        if (const auto chosen = userInteraction().chooseColor(m_color)) {
            m_color = *chosen;
            button->setIcon(swatch(m_color));
            Q_EMIT workingColorChanged();
        }
    });
    // m_color is read when the writer runs, so the latest choice is written and not the colour at
    // registration.
    onOk([this] { SetOrdProperty(m_subject, QStringLiteral("Color"), m_color); });
    (into ? into : buttons())->addWidget(button);
    return button;
}

// The Degree property counts tenths of a degree while the edit shows degrees: 455 appears as 45.5.
// The division by 10.0 keeps the fraction that an integer division would drop.
StepEdit *PropertyDialog::rotationEdit()
{
    auto *edit = new StepEdit(QStringLiteral("RotationEdit"), NumberEdit::Kind::Decimal, NumberRules::Step::Rotation, this);
    edit->setText(NumberRules::shortestText(GetOrdProperty(m_subject, QStringLiteral("Degree")) / 10.0));
    auto *row = new QHBoxLayout;
    row->addWidget(edit);
    auto *unit = new QLabel(QStringLiteral("Degrees"), this);
    unit->setObjectName(QStringLiteral("DegreesLabel"));
    row->addWidget(unit);
    auto *holder = new QWidget(this);
    holder->setObjectName(QStringLiteral("RotationPanel"));
    row->setContentsMargins(0, 0, 0, 0);
    holder->setLayout(row);
    holder->setFocusProxy(edit->edit());
    addField(fields(), QStringLiteral("Rotation"), holder);
    onOk([this, edit] {
        // Rounding goes to the nearest tenth: a typed 12.34 becomes 123.4 and is stored as 123. A
        // text that is no number leaves the property as it was.
        if (const auto degrees = NumberRules::parseNumber(edit->text()))
            SetOrdProperty(m_subject, QStringLiteral("Degree"), qint64(std::lround(*degrees * 10)));
    });
    return edit;
}

// Two characters limit a typed width to 99. If the text is empty or not a whole number, `write` is
// not called and the old width stays. The caller places the edit.
StepEdit *PropertyDialog::widthEdit(const QString &name, int initial, std::function<void(int)> write)
{
    auto *edit = new StepEdit(name, NumberEdit::Kind::Digits, NumberRules::Step::Width, this);
    edit->edit()->setMaxLength(2);
    edit->setText(QString::number(initial));
    onOk([edit, write] {
        if (const auto width = NumberRules::parseWhole(edit->text()))
            write(*width);
    });
    return edit;
}

// Positions in the list are not used as pen style values; ChoiceLists converts in both directions,
// and the items must come from it too so that they agree with those positions.
QComboBox *PropertyDialog::penStyleList(const QString &name, int initialStyle, std::function<void(int)> write)
{
    auto *list = new QComboBox(this);
    list->setObjectName(name);
    list->addItems(ChoiceLists::penStyleItems(m_designer.catalogue()));
    list->setCurrentIndex(ChoiceLists::indexOfPenStyle(Vcl::TPenStyle(initialStyle)));
    onOk([list, write] { write(int(ChoiceLists::penStyleOfIndex(list->currentIndex()))); });
    return list;
}

// Binds a group box to `frame`, which must not be null and must live until the writers have run,
// as they hold its plain pointer. `standalone` leaves out the style list, so that no writer
// touches the style, and gives the side captions shortcut keys: "Top" becomes "&Top".
QGroupBox *PropertyDialog::frameGroup(TQRFrame *frame, bool standalone)
{
    QGridLayout *grid = nullptr;
    QGroupBox *box = group(QStringLiteral("FrameGroupBox"), QStringLiteral("Frame"), grid);
    // Passing `frame` as the target makes boolCheck() read and write the frame's own properties
    // instead of the subject's.
    const auto line = [&](const char *name, const char *caption, const char *property, int row, int column) {
        QString text = QLatin1String(caption);
        if (standalone)
            text.prepend(QLatin1Char('&'));
        grid->addWidget(boolCheck(QLatin1String(name), text, QLatin1String(property), frame), row, column);
    };
    line("FrameTopCheckBox", "Top", "DrawTop", 0, 0);
    line("FrameBottomCheckBox", "Bottom", "DrawBottom", 1, 0);
    line("FrameLeftCheckBox", "Left", "DrawLeft", 0, 1);
    line("FrameRightCheckBox", "Right", "DrawRight", 1, 1);
    StepEdit *width = widthEdit(QStringLiteral("FrameWidthEdit"), frame->width(), [frame](int w) { frame->setWidth(w); });
    auto *widthLabel = new QLabel(QStringLiteral("&Width"), box);
    widthLabel->setObjectName(QStringLiteral("FrameWidthLabel"));
    widthLabel->setBuddy(width->edit());
    grid->addWidget(widthLabel, 2, 0);
    grid->addWidget(width, 2, 1);
    if (!standalone) {
        QComboBox *style = penStyleList(QStringLiteral("FrameStyleComboBox"), frame->style(),
                                        [frame](int s) { frame->setStyle(Vcl::TPenStyle(s)); });
        auto *styleLabel = new QLabel(QStringLiteral("&Style"), box);
        styleLabel->setObjectName(QStringLiteral("FrameStyleLabel"));
        styleLabel->setBuddy(style);
        grid->addWidget(styleLabel, 3, 0);
        grid->addWidget(style, 3, 1);
    }
    // The colour button keeps row 4 in both forms; without the style list row 3 is empty and takes
    // up no widget's height.
    grid->addWidget(colorButton(QStringLiteral("FrameColorButton"),
                                standalone ? QStringLiteral("&Color...") : QStringLiteral("C&olor..."), frame->color(),
                                [frame](TColor c) { frame->setColor(c); }),
                    4, 0, 1, 2);
    return box;
}
