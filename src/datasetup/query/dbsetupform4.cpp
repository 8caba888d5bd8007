/*
 * Shows one parameter of a copied ParameterEdit at a time and writes each choice back into that
 * copy at once. Picking a list row leads to showParameter, which loads the widgets; the type box,
 * the radio buttons and the value entry lead back through typeChosen, sourceChosen and storeValue.
 * The entry is enabled only while the shown parameter takes a typed value, so callers test that
 * before storing. m_lastText and m_lastStored remember the last attempt, which keeps a refused
 * text from being reported again until it changes or a store is forced.
 */
#include "dbsetupform4.h"

#include "reportfile/messagecatalogue.h"

#include "core/stringlist.h"
#include "data/fieldconvert.h"
#include "platform/userinteraction.h"
#include "widgets/language.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

// The parameters are copied, but the catalogue is kept by reference and has to outlive the dialog.
TDBSetupForm4::TDBSetupForm4(const ParameterEdit &parameters, const TStringList &catalogue, QWidget *parent)
    : QDialog(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      m_edit(parameters),
      m_catalogue(catalogue)
{
    setObjectName(QStringLiteral("DBSetupForm4"));
    setWindowTitle(QStringLiteral("Parameters"));

    m_list = new QListWidget(this);
    m_list->setObjectName(QStringLiteral("ListBox1"));

    auto *typeLabel = new QLabel(QStringLiteral("Datatype"), this);
    typeLabel->setObjectName(QStringLiteral("Label1"));
    m_type = new QComboBox(this);
    m_type->setObjectName(QStringLiteral("ComboBox1"));
    // The row in this box equals the index in typeItems(); showParameter and typeChosen both rely
    // on that.
    for (const ParameterEdit::TypeItem &item : ParameterEdit::typeItems())
        m_type->addItem(QString::fromLatin1(item.text));
    typeLabel->setBuddy(m_type);

    auto *sourceBox = new QGroupBox(this);
    sourceBox->setObjectName(QStringLiteral("GroupBox1"));
    m_value = new QRadioButton(QStringLiteral("Value:"), sourceBox);
    m_value->setObjectName(QStringLiteral("ValueRadioButton"));
    m_valueEdit = new QLineEdit(sourceBox);
    m_valueEdit->setObjectName(QStringLiteral("Edit1"));
    m_ask = new QRadioButton(QStringLiteral("Ask for value before printing"), sourceBox);
    m_ask->setObjectName(QStringLiteral("AskRadioButton"));
    m_assign = new QRadioButton(QStringLiteral("Assign value from master dataset"), sourceBox);
    m_assign->setObjectName(QStringLiteral("AssignRadioButton"));
    auto *sourceGrid = new QGridLayout(sourceBox);
    sourceGrid->addWidget(m_value, 0, 0);
    sourceGrid->addWidget(m_valueEdit, 0, 1);
    sourceGrid->addWidget(m_ask, 1, 0, 1, 2);
    sourceGrid->addWidget(m_assign, 2, 0, 1, 2);

    auto *right = new QVBoxLayout;
    right->addWidget(typeLabel);
    right->addWidget(m_type);
    right->addWidget(sourceBox);
    right->addStretch();
    auto *top = new QHBoxLayout;
    top->addWidget(m_list, 1);
    top->addLayout(right, 2);

    auto *buttons = new QDialogButtonBox(this);
    auto *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("Button2"));
    ok->setDefault(true);
    // accept is virtual, so this connection still reaches the override below, which can keep the
    // dialog open.
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);

    auto *layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(buttons);
    applyLanguage(this, QStringLiteral("DBSetupForm4"));

    for (int i = 0; i < m_edit.count(); ++i)
        m_list->addItem(m_edit.name(i));
    connect(m_list, &QListWidget::currentRowChanged, this, [this](int row) {
        // m_current still names the row being left, so the text goes to the old parameter before
        // showParameter moves on. The row changes even when the text is refused.
        if (m_current >= 0 && m_valueEdit->isEnabled())
            storeValue();
        showParameter(row);
    });
    // activated and clicked answer to the user, not to setCurrentIndex or setChecked, so loading a
    // parameter does not write it back.
    connect(m_type, &QComboBox::activated, this, &TDBSetupForm4::typeChosen);
    connect(m_value, &QRadioButton::clicked, this, [this] { sourceChosen(ParameterEdit::Source::Value); });
    connect(m_ask, &QRadioButton::clicked, this, [this] { sourceChosen(ParameterEdit::Source::AskBeforePrinting); });
    connect(m_assign, &QRadioButton::clicked, this, [this] { sourceChosen(ParameterEdit::Source::FromMaster); });
    connect(m_valueEdit, &QLineEdit::editingFinished, this, [this] {
        // m_showing holds off a store while showParameter is filling the entry and its text does
        // not yet belong to the new parameter.
        if (!m_showing && m_valueEdit->isEnabled())
            storeValue();
    });
    // Selected after the connections are made, so that the row change runs showParameter and moves
    // m_current from -1 to 0.
    if (m_edit.count() > 0)
        m_list->setCurrentRow(0);
}

void TDBSetupForm4::showParameter(int index)
{
    // Set before the range check: with row -1 the storing methods then find no parameter and do
    // nothing.
    m_current = index;
    if (index < 0 || index >= m_edit.count())
        return;
    m_showing = true;
    const int typeItem = ParameterEdit::typeIndex(m_edit.type(index));
    if (typeItem >= 0)
        m_type->setCurrentIndex(typeItem);
    m_valueEdit->clear();
    m_valueEdit->setEnabled(false);
    switch (m_edit.source(index)) {
    case ParameterEdit::Source::Value:
        m_value->setChecked(true);
        m_valueEdit->setEnabled(true);
        m_valueEdit->setText(m_edit.valueText(index));
        break;
    case ParameterEdit::Source::AskBeforePrinting: m_ask->setChecked(true); break;
    case ParameterEdit::Source::FromMaster: m_assign->setChecked(true); break;
    }
    // The loaded text counts as already stored, so moving on without typing converts nothing and
    // does not mark the parameters as changed.
    m_lastText = m_valueEdit->text();
    m_lastStored = true;
    m_showing = false;
}

bool TDBSetupForm4::storeValue(bool force)
{
    // No parameter counts as success, which lets accept close the dialog when the list is empty.
    if (m_current < 0 || m_current >= m_edit.count())
        return true;
    const QString text = m_valueEdit->text();
    if (!force && text == m_lastText)
        return m_lastStored;   // said so already: leaving the entry again repeats nothing
    // Text and result are both remembered before the message appears. For an Integer, "abc" is
    // refused with one message, leaving the entry again stays silent, and "12" is tried afresh.
    m_lastText = text;
    QString detail;
    m_lastStored = m_edit.setValueText(m_current, text, &detail);
    if (!m_lastStored)
        userInteraction().showError(RuntimeText(m_catalogue, QStringLiteral("Invalid value for datatype"),
                                                QStringLiteral("Value is invalid for selected datatype!"))
                                    + QStringLiteral("\n") + detail);
    return m_lastStored;
}

void TDBSetupForm4::sourceChosen(ParameterEdit::Source source)
{
    if (m_current < 0)
        return;
    m_edit.setSource(m_current, source);
    if (source == ParameterEdit::Source::Value) {
        m_valueEdit->setEnabled(true);
        m_valueEdit->setFocus();
        // An empty text is a value only for text types. For an Integer it would not convert, and
        // the message would appear as soon as Value is picked.
        if (!m_valueEdit->text().isEmpty() || FieldConvert::isTextType(m_edit.type(m_current)))
            storeValue(true);
    } else {
        m_valueEdit->clear();
        m_valueEdit->setEnabled(false);
        m_lastText.clear();
        m_lastStored = true;
    }
}

void TDBSetupForm4::typeChosen(int item)
{
    if (m_current < 0 || item < 0 || item >= ParameterEdit::typeItems().size())
        return;
    m_edit.setType(m_current, ParameterEdit::typeItems().at(item).type);
    // The new type has dropped the value, so the text still in the entry is converted again: "12"
    // kept as a String becomes the number 12 for Integer. It is forced because the text itself has
    // not changed.
    if (m_valueEdit->isEnabled())
        storeValue(true);
}

void TDBSetupForm4::accept()
{
    // Forced, so that a text refused earlier gives its message again instead of OK silently doing
    // nothing.
    if (m_valueEdit->isEnabled() && !storeValue(true))
        return;
    QDialog::accept();
}
