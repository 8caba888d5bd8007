/*
 * Builds three dialogs over dataset fields and turns what is typed into them back into values. The
 * two field forms share the inputs a protected constructor creates; fillFrom loads them from a
 * field and apply writes them to one, with an input's enabled state deciding whether the format
 * and precision are written. The calculated field form adds name, type and size but does not
 * create the field: its caller reads the accessors once the dialog is accepted, creates the field
 * and then calls apply on it.
 */
#include "fieldeditforms.h"

#include "fieldtypes.h"

#include "core/propertyaccess.h"
#include "data/field.h"
#include "widgets/language.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace {

const QString kDisplayFormat = QStringLiteral("DisplayFormat");
const QString kPrecision = QStringLiteral("Precision");

QDialogButtonBox *okCancel(QDialog *dialog)
{
    auto *buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, dialog);
    buttons->button(QDialogButtonBox::Ok)->setObjectName(QStringLiteral("OKButton"));
    buttons->button(QDialogButtonBox::Cancel)->setObjectName(QStringLiteral("CancelButton"));
    QObject::connect(buttons, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(buttons, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return buttons;
}

QLineEdit *edit(const QString &name, QWidget *parent, bool digitsOnly = false)
{
    auto *e = new QLineEdit(parent);
    e->setObjectName(name);
    e->setMaxLength(255);
    // Nine digits at most keep a typed number within int: 999999999 is below 2147483647, so toInt
    // does not overflow. The pattern also matches an empty input, which the code reading it
    // handles.
    if (digitsOnly)
        e->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,9}")), e));
    return e;
}

// The field must already have its object name and parent, since the label takes both from it:
// WidthEdit gives WidthEditLabel. The buddy makes the caption's & shortcut move the focus to the
// input.
void addRow(QFormLayout *form, const QString &caption, QWidget *field)
{
    auto *label = new QLabel(caption, field->parentWidget());
    label->setObjectName(field->objectName() + QStringLiteral("Label"));
    label->setBuddy(field);
    form->addRow(label, field);
}

} // namespace

TFieldSelectForm::TFieldSelectForm(const QStringList &names, QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FieldSelectForm"));
    setWindowTitle(QStringLiteral("Select a field"));
    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListBox1"));
    m_list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_list->addItems(names);
    // In extended selection mode making a row current also selects it, so confirming at once
    // returns the first name. An empty list has no row to select, and chosen() then returns
    // nothing.
    if (m_list->count() > 0)
        m_list->setCurrentRow(0);
    connect(m_list, &QListWidget::itemDoubleClicked, this, &QDialog::accept);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list);
    layout->addWidget(okCancel(this));
    applyLanguage(this, objectName());
}

// Walks the rows from the top, so the names come back in list order, whatever order they were
// clicked in.
QStringList TFieldSelectForm::chosen() const
{
    QStringList names;
    for (int row = 0; row < m_list->count(); ++row)
        if (m_list->item(row)->isSelected())
            names << m_list->item(row)->text();
    return names;
}

TFieldEditForm::TFieldEditForm(QWidget *parent, const QString &formName, const QString &caption) : QDialog(parent)
{
    setObjectName(formName);
    setWindowTitle(caption);
    m_label = edit(QStringLiteral("LabelEdit"), this);
    m_width = edit(QStringLiteral("WidthEdit"), this, true);
    m_format = edit(QStringLiteral("FormatEdit"), this);
    m_precision = edit(QStringLiteral("PrecisionEdit"), this, true);
}

TFieldEditForm::TFieldEditForm(TField *field, QWidget *parent)
    : TFieldEditForm(parent, QStringLiteral("FieldEditForm"), QStringLiteral(" "))
{
    auto *form = new QFormLayout;
    addSettingRows(form);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(okCancel(this));
    applyLanguage(this, objectName());
    fillFrom(field);
}

void TFieldEditForm::addSettingRows(QFormLayout *form)
{
    addRow(form, QStringLiteral("&Label:"), m_label);
    addRow(form, QStringLiteral("&Width:"), m_width);
    addRow(form, QStringLiteral("&Format:"), m_format);
    addRow(form, QStringLiteral("&Precision:"), m_precision);
}

void TFieldEditForm::fillFrom(const TField *field)
{
    if (!field)
        return;
    m_label->setText(field->displayLabel());
    m_width->setText(QString::number(field->displayWidth()));
    // The enabled state set here is more than appearance: apply() goes by it, so a property the
    // field lacks is not written later.
    const bool hasFormat = HasProperty(field, kDisplayFormat);
    m_format->setEnabled(hasFormat);
    m_format->setText(hasFormat ? GetStrProperty(field, kDisplayFormat) : QString());
    const bool hasPrecision = HasProperty(field, kPrecision);
    m_precision->setEnabled(hasPrecision);
    m_precision->setText(hasPrecision ? QString::number(GetOrdProperty(field, kPrecision)) : QString());
}

void TFieldEditForm::apply(TField *field) const
{
    field->setDisplayLabel(m_label->text());
    bool ok = false;
    if (const int width = m_width->text().toInt(&ok); ok && width > 0)
        field->setDisplayWidth(width);
    if (m_format->isEnabled())
        SetStrProperty(field, kDisplayFormat, m_format->text());
    // An emptied precision input leaves the old value, as toInt reports failure, while a typed 0
    // is written. For the width above, 0 is left out too.
    if (const int precision = m_precision->text().toInt(&ok); ok && m_precision->isEnabled())
        SetOrdProperty(field, kPrecision, precision);
}

TCalcFieldEditForm::TCalcFieldEditForm(TField *field, QWidget *parent)
    : TFieldEditForm(parent, QStringLiteral("CalcFieldEditForm"), QStringLiteral("Hardcoded calculated field"))
{
    m_name = edit(QStringLiteral("NameEdit"), this);
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("TypeCombo"));
    for (int i = 0; i < kFieldTypeCount; ++i)
        m_type->addItem(FieldTypeName(i));
    m_size = edit(QStringLiteral("SizeEdit"), this, true);
    auto *form = new QFormLayout;
    addRow(form, QStringLiteral("&Name:"), m_name);
    addRow(form, QStringLiteral("&Label:"), m_label);
    addRow(form, QStringLiteral("Field &type:"), m_type);
    addRow(form, QStringLiteral("&Size:"), m_size);
    addRow(form, QStringLiteral("&Format:"), m_format);
    addRow(form, QStringLiteral("&Precision:"), m_precision);
    addRow(form, QStringLiteral("&Width:"), m_width);
    auto *layout = new QVBoxLayout(this);
    layout->addLayout(form);
    layout->addWidget(okCancel(this));
    // Connected only after the list is filled: adding the first type already changes the current
    // index from -1 to 0, and typeChosen would then run before m_size exists.
    connect(m_type, &QComboBox::currentIndexChanged, this, &TCalcFieldEditForm::typeChosen);
    applyLanguage(this, objectName());

    if (!field) {
        m_type->setCurrentIndex(0);
        // Index 0 is already current once the list is filled, and setting the same index emits no
        // signal, so typeChosen is called directly to bring the inputs in line with the first
        // type.
        typeChosen();
        return;
    }
    m_name->setText(field->fieldName());
    m_size->setText(QString::number(field->size()));
    // This may run typeChosen, which enables inputs by type alone. fillFrom therefore comes after
    // it, to go by the field's own properties, and the fixed inputs are disabled last so that
    // nothing enables the size again.
    m_type->setCurrentIndex(FieldTypeIndexOf(field));
    fillFrom(field);
    for (QWidget *fixed : {static_cast<QWidget *>(m_name), static_cast<QWidget *>(m_size),
                           static_cast<QWidget *>(m_type)})
        fixed->setEnabled(false);
}

void TCalcFieldEditForm::typeChosen()
{
    const bool text = m_type->currentIndex() == 0;
    m_size->setEnabled(text);
    m_format->setEnabled(!text);
    m_precision->setEnabled(!text);
}

QString TCalcFieldEditForm::fieldName() const
{
    return m_name->text().trimmed();
}

int TCalcFieldEditForm::typeIndex() const
{
    return m_type->currentIndex();
}

// A size typed before switching away from the string type stays in the disabled input, hence the
// type is checked first. For a string, 80 gives 80, while an empty input, 0 or 300 gives 255.
int TCalcFieldEditForm::size() const
{
    if (typeIndex() != 0)
        return 0;
    bool ok = false;
    const int typed = m_size->text().toInt(&ok);
    return ok && typed > 0 && typed < 256 ? typed : 255;
}

int TCalcFieldEditForm::precision() const
{
    return m_precision->text().toInt();
}

QString TCalcFieldEditForm::label() const
{
    return m_label->text();
}

QString TCalcFieldEditForm::format() const
{
    return m_format->text();
}
