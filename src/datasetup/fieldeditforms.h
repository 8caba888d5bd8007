#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QLineEdit;
class QListWidget;
class TField;

// The small dialogs of the field list: choosing hidden fields, a field's display
// settings, and a new calculated field.

// "Select a field": several entries may be chosen; a double click confirms.
// Object names: ListBox1, OKButton, CancelButton.
class TFieldSelectForm : public QDialog
{
    Q_OBJECT
public:
    explicit TFieldSelectForm(const QStringList &names, QWidget *parent = nullptr);
    QStringList chosen() const;

private:
    QListWidget *m_list;
};

// A field's label, width, display format and precision. Inputs for properties the field
// lacks are empty and disabled. Object names: LabelEdit, WidthEdit, FormatEdit,
// PrecisionEdit, OKButton, CancelButton.
class TFieldEditForm : public QDialog
{
    Q_OBJECT
public:
    explicit TFieldEditForm(TField *field, QWidget *parent = nullptr);
    // Writes the inputs to the field; a precision or width that is not a number is left out.
    void apply(TField *field) const;

protected:
    TFieldEditForm(QWidget *parent, const QString &formName, const QString &caption);
    void addSettingRows(class QFormLayout *form);
    void fillFrom(const TField *field);

    QLineEdit *m_label;
    QLineEdit *m_width;
    QLineEdit *m_format;
    QLineEdit *m_precision;
};

// "Hardcoded calculated field": name, label, type, size, format, precision. Editing an
// existing one leaves name, type and size fixed. Object names: NameEdit, LabelEdit,
// TypeCombo, SizeEdit, FormatEdit, PrecisionEdit, WidthEdit, OKButton, CancelButton.
class TCalcFieldEditForm : public TFieldEditForm
{
    Q_OBJECT
public:
    // A new field when `field` is null.
    explicit TCalcFieldEditForm(TField *field, QWidget *parent = nullptr);

    QString fieldName() const;
    int typeIndex() const;
    // 255 for a string unless the size input holds a number below 256; 0 otherwise.
    int size() const;
    int precision() const;   // 0 when empty or not a number
    QString label() const;
    QString format() const;

private:
    void typeChosen();

    QLineEdit *m_name;
    QComboBox *m_type;
    QLineEdit *m_size;
};
