/*
 * Puts a length limit and a code page check on an input. One character without a Windows-1252 byte
 * makes the whole text Invalid, so the line edit refuses that keystroke or paste.
 */
#include "reporttext.h"

#include "core/cp1252.h"

#include <QComboBox>
#include <QLineEdit>
#include <QValidator>

namespace {

class ReportTextValidator : public QValidator
{
public:
    using QValidator::QValidator;

    State validate(QString &input, int &) const override
    {
        for (const QChar ch : std::as_const(input))
            if (Cp1252::unicodeToByte(ch.unicode()) < 0)
                return Invalid;
        return Acceptable;
    }
};

} // namespace

void LimitToReportText(QLineEdit *edit)
{
    if (!edit)
        return;
    edit->setMaxLength(kShortTextMax);
    edit->setValidator(new ReportTextValidator(edit));
}

void LimitToReportText(QComboBox *editableCombo)
{
    // A combo box that is not editable has no line edit; the null is ignored above.
    if (editableCombo)
        LimitToReportText(editableCombo->lineEdit());
}
