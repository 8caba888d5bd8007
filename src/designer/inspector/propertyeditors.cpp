/*
 * Builds the input widgets of the inspector and turns what the user does in them into edited()
 * signals. PropertyEditor::create picks a class by the row's kind, names the editor after the
 * row's path and shows the first value through display. Each class puts a value into its widget in
 * showValue and reports input through tell. display raises m_showing around showValue, and tell
 * stays silent while it is up, because some widgets signal changes made by code as well as by the
 * user.
 */
#include "propertyeditors.h"

#include "core/colors.h"
#include "platform/userinteraction.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPainter>
#include <QPixmap>
#include <QToolButton>

#include <limits>

namespace {

// A layout without margins, so the editor fills its cell.
QHBoxLayout *flatLayout(QWidget *w)
{
    // The constructor installs the layout on w, which then owns it; callers only add their
    // widgets.
    auto *layout = new QHBoxLayout(w);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(2);
    return layout;
}

QToolButton *moreButton(QWidget *parent)
{
    auto *button = new QToolButton(parent);
    button->setObjectName(QStringLiteral("MoreButton"));
    button->setText(QStringLiteral("..."));
    return button;
}

// Lengths and integers. A blank value is the spin box's lowest step, shown as nothing.
class NumberEditor : public PropertyEditor
{
public:
    NumberEditor(const InspectedProperty &row, QWidget *parent) : PropertyEditor(parent), m_box(new QDoubleSpinBox(this))
    {
        flatLayout(this)->addWidget(m_box);
        const bool length = row.kind == PropertyKind::Length;
        m_box->setDecimals(length ? 2 : 0);
        m_box->setSingleStep(length ? 0.5 : 1);
        m_box->setRange(kBlank, 999999);
        m_box->setSuffix(row.unitSuffix);
        // Qt shows this text in place of the number when the box stands at its minimum, here
        // kBlank. It is a space because an empty text would switch the feature off and show
        // -1000000.
        m_box->setSpecialValueText(QStringLiteral(" "));
        // valueChanged now waits for Return, loss of focus or a step, so typing 125 tells one
        // value and not 1, 12 and 125 in turn.
        m_box->setKeyboardTracking(false);
        m_box->setAccelerated(true);
        m_box->setFocusPolicy(Qt::StrongFocus);
        setFocusProxy(m_box);
        connect(m_box, &QDoubleSpinBox::valueChanged, this, [this, length](double v) {
            // Reaching the blank mark is not a value and tells nothing. A length goes out as a
            // double, an integer as a rounded qint64, so 3.0 becomes 3.
            if (v > kBlank)
                tell(length ? QVariant(v) : QVariant(qint64(qRound64(v))));
        });
    }

protected:
    void showValue(const InspectedProperty &row) override
    {
        m_box->setValue(row.mixed ? kBlank : row.value.toDouble());
    }

private:
    static constexpr double kBlank = -1000000;
    QDoubleSpinBox *m_box;
};

class ColorEditor : public PropertyEditor
{
public:
    ColorEditor(QWidget *parent) : PropertyEditor(parent), m_button(new QToolButton(this))
    {
        flatLayout(this)->addWidget(m_button);
        m_button->setToolButtonStyle(Qt::ToolButtonTextBesideIcon);
        m_button->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
        setFocusProxy(m_button);
        connect(m_button, &QToolButton::clicked, this, [this] {
            // An empty result tells nothing, so the elements keep their colours.
            if (const std::optional<qint32> chosen = userInteraction().chooseColor(m_color))
                tell(qint64(*chosen));
        });
    }

protected:
    void showValue(const InspectedProperty &row) override
    {
        // A mixed row has a null value, which reads as 0, so the chooser is then handed colour 0
        // to start from.
        m_color = qint32(row.value.toLongLong());
        QPixmap swatch(16, 12);
        if (row.mixed) {
            swatch.fill(Qt::transparent);
        } else {
            swatch.fill(Colors::toQColor(m_color));
            // With a one-pixel pen drawRect covers one pixel more than the given width and height,
            // so 15 by 11 runs exactly along the edge of the 16 by 12 swatch.
            QPainter(&swatch).drawRect(0, 0, 15, 11);
        }
        m_button->setIcon(QIcon(swatch));
        m_button->setText(row.mixed ? QString() : Colors::toQColor(m_color).name());
    }

private:
    QToolButton *m_button;
    qint32 m_color = 0;
};

class ChoiceEditor : public PropertyEditor
{
public:
    ChoiceEditor(const InspectedProperty &row, QWidget *parent) : PropertyEditor(parent), m_box(new QComboBox(this))
    {
        flatLayout(this)->addWidget(m_box);
        m_box->addItems(row.choices);
        m_values = row.choiceValues;
        // A data field may be typed when the dataset gives no list (it is closed, or
        // the elements use different ones).
        m_box->setEditable(row.kind == PropertyKind::DataField);
        m_box->setInsertPolicy(QComboBox::NoInsert);   // a typed field is the element's, not the list's
        m_box->setSizeAdjustPolicy(QComboBox::AdjustToMinimumContentsLengthWithIcon);
        setFocusProxy(m_box);
        connect(m_box, &QComboBox::activated, this, [this](int index) {
            // Without numbers the choice is its own text, as for references and data fields; an
            // enumeration tells the number standing at the same index as the picked name.
            tell(m_values.isEmpty() ? QVariant(m_box->itemText(index)) : QVariant(m_values.value(index)));
        });
        if (m_box->isEditable())
            connect(m_box->lineEdit(), &QLineEdit::editingFinished, this, [this] {
                // Typing sets the modified flag and setting the text from code clears it, so
                // merely passing through the field tells nothing.
                if (m_box->lineEdit()->isModified())
                    tell(m_box->currentText());
            });
    }

protected:
    void showValue(const InspectedProperty &row) override
    {
        // -1 selects nothing; it results from a mixed row and also from a value that the list
        // lacks. MatchFixedString compares whole texts without regard to case.
        const int index = row.mixed ? -1
                          : m_values.isEmpty() ? int(m_box->findText(row.value.toString(), Qt::MatchFixedString))
                                               : int(m_values.indexOf(row.value.toLongLong()));
        m_box->setCurrentIndex(index);
        if (m_box->isEditable()) {
            // Has to follow setCurrentIndex, which replaces the edit text: a field missing from
            // the list is thus still shown by name. Clearing the flag afterwards keeps the shown
            // text from passing as typed.
            m_box->setEditText(row.mixed ? QString() : row.value.toString());
            m_box->lineEdit()->setModified(false);
        }
    }

private:
    QComboBox *m_box;
    QList<qint64> m_values;
};

class BooleanEditor : public PropertyEditor
{
public:
    BooleanEditor(QWidget *parent) : PropertyEditor(parent), m_box(new QCheckBox(this))
    {
        flatLayout(this)->addWidget(m_box);
        setFocusProxy(m_box);
        connect(m_box, &QCheckBox::clicked, this, [this](bool on) {
            // A click on a half-checked box makes it checked, so the first click on a mixed row
            // sets true on all elements. Dropping the third state then lets later clicks go
            // between on and off only. clicked is not emitted by setCheckState, so showing a value
            // does not come through here.
            m_box->setTristate(false);
            tell(on);
        });
    }

protected:
    void showValue(const InspectedProperty &row) override
    {
        m_box->setTristate(row.mixed);
        m_box->setCheckState(row.mixed ? Qt::PartiallyChecked : row.value.toBool() ? Qt::Checked : Qt::Unchecked);
    }

private:
    QCheckBox *m_box;
};

// Texts, names and expressions; a font shows its description. With "..." for fonts and
// expressions; a font's text is not typed.
class TextEditor : public PropertyEditor
{
public:
    TextEditor(const InspectedProperty &row, QWidget *parent) : PropertyEditor(parent), m_edit(new QLineEdit(this))
    {
        QHBoxLayout *layout = flatLayout(this);
        layout->addWidget(m_edit);
        setFocusProxy(m_edit);
        // A read-only edit takes no typing and so is not marked modified, which leaves the
        // editingFinished handler below nothing to tell for these kinds.
        m_edit->setReadOnly(row.kind == PropertyKind::Font || row.kind == PropertyKind::Lines);
        if (row.kind == PropertyKind::Font || row.kind == PropertyKind::Expression) {
            QToolButton *more = moreButton(this);
            layout->addWidget(more);
            connect(more, &QToolButton::clicked, this, &PropertyEditor::moreRequested);
        }
        connect(m_edit, &QLineEdit::editingFinished, this, [this] {
            if (m_edit->isModified()) {
                // Cleared before telling, because showValue leaves a focused, modified edit alone
                // and would not show the value that results. It also stops a second report when
                // Return is followed by the loss of focus, as both finish the editing.
                m_edit->setModified(false);
                tell(m_edit->text());
            }
        });
    }

protected:
    void showValue(const InspectedProperty &row) override
    {
        // The user's own typing is not overwritten by the value it is about to replace.
        if (m_edit->hasFocus() && m_edit->isModified())
            return;
        m_edit->setText(row.mixed ? QString() : row.value.toString());
        // Brings the beginning of a long text into view instead of its end.
        m_edit->setCursorPosition(0);
        m_edit->setModified(false);
    }

private:
    QLineEdit *m_edit;
};

} // namespace

PropertyEditor *PropertyEditor::create(const InspectedProperty &row, QWidget *parent)
{
    PropertyEditor *editor = nullptr;
    switch (row.kind) {
    case PropertyKind::Heading:
        // A heading has no value to edit, so callers must be ready for null.
        return nullptr;
    case PropertyKind::Length:
    case PropertyKind::Integer:
        editor = new NumberEditor(row, parent);
        break;
    case PropertyKind::Color:
        editor = new ColorEditor(parent);
        break;
    case PropertyKind::Enumeration:
    case PropertyKind::Reference:
    case PropertyKind::DataField:
        editor = new ChoiceEditor(row, parent);
        break;
    case PropertyKind::Boolean:
    case PropertyKind::FlagBit:
        editor = new BooleanEditor(parent);
        break;
    case PropertyKind::Font:
    case PropertyKind::Expression:
    case PropertyKind::Text:
    case PropertyKind::Lines:
    case PropertyKind::Name:
        editor = new TextEditor(row, parent);
        break;
    }
    editor->setObjectName(QStringLiteral("Inspector_") + row.path);
    // A locked row is already disabled by this call, but its hint stays empty until display is
    // called again with the reason.
    editor->display(row, QString());
    return editor;
}

void PropertyEditor::display(const InspectedProperty &row, const QString &lockText)
{
    // Needed above all by NumberEditor: setValue emits valueChanged, which would otherwise send
    // the value just shown back as an edit.
    m_showing = true;
    showValue(row);
    m_showing = false;
    setEnabled(!row.readOnly());
    setToolTip(lockText);
}

void PropertyEditor::tell(const QVariant &value)
{
    if (!m_showing)
        Q_EMIT edited(value);
}
