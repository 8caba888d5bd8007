#pragma once

#include "stepedit.h"

#include "core/colors.h"

#include <QDialog>
#include <QList>
#include <QString>

#include <functional>

class Component;
class QBoxLayout;
class QCheckBox;
class QComboBox;
class QDialogButtonBox;
class QFormLayout;
class QGroupBox;
class QGridLayout;
class QHBoxLayout;
class QLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class TFont;
class TQRepDesigner;
class TQRFrame;

// What every property dialog shares: the subject and its designer, working copies of
// the font and colours, controls bound to the subject's properties, and the write-back
// that runs, in the order the controls were bound, only when the user confirms.
//
// A dialog builds itself in its constructor (fields() on the left, options() on the
// right, buttons() below them), then calls finish(), which adds OK and Cancel and
// translates the window from the language file. Nothing reaches the subject before
// writeBack().
class PropertyDialog : public QDialog
{
    Q_OBJECT

public:
    // `formName` is the window's object name and, without its leading "T", its section
    // of the language file ("TLabelPropertyForm" translates under LabelPropertyForm).
    PropertyDialog(QWidget *parent, TQRepDesigner &designer, Component *subject, const QString &formName);
    ~PropertyDialog() override;

    TQRepDesigner &designer() const { return m_designer; }
    Component *subject() const { return m_subject; }

    // Writes every bound control back to the subject, in order. The caller records the
    // undo snapshot first.
    void writeBack();

    // A text of the runtime message catalogue (so a language file can replace it).
    QString runtimeText(const QString &key, const QString &builtIn) const;

    QPushButton *okButton() const;

protected:
    QFormLayout *fields();
    QVBoxLayout *options();
    QHBoxLayout *buttons();
    // The content area, for dialogs with a layout of their own (no fields or options).
    QWidget *content() const { return m_content; }

    // Runs on OK, after the writers added before it.
    void onOk(std::function<void()> write);
    void finish();

    // A group box with a grid inside, placed by the caller.
    QGroupBox *group(const QString &name, const QString &caption, QGridLayout *&grid);
    // A label for `field` (its buddy, so its "&" accelerator focuses the field), named
    // `<field name>Label`.
    void addField(QFormLayout *form, const QString &caption, QWidget *field);
    // The most a text box of these dialogs takes: what the report file keeps.
    static constexpr int kTextLimit = 255;
    // A note under `edit`, shown when a text was cut to kTextLimit ("<edit>LimitNote").
    QLabel *lengthLimitNote(QLineEdit *edit, bool cutAlready);

    // Controls bound to a property of `target` (the subject when null).
    QCheckBox *boolCheck(const QString &name, const QString &caption, const QString &property,
                         QObject *target = nullptr);
    // A bound check box added to options().
    QCheckBox *option(const QString &name, const QString &caption, const QString &property);
    QLineEdit *textEdit(const QString &name, const QString &caption, const QString &property,
                        QObject *target = nullptr);
    // An expression with a "..." button that opens the expression builder on its text
    // (disabled while the program has no builder); the builder's OK replaces the text.
    QLineEdit *expressionEdit(const QString &name, const QString &caption, const QString &property,
                              QObject *target = nullptr);
    // `edit` with a "..." button beside it that opens the expression builder on its text
    // (disabled while the program has no builder; `built` runs after the builder's OK
    // replaced the text). The row, named `<edit's name>Panel`, hands the focus to the edit.
    QWidget *expressionRow(QLineEdit *edit, std::function<void()> built = {});
    // Opens the expression builder on `expression`; false when there is none or the user
    // cancelled.
    bool editExpression(QString &expression);
    // "Left", "Right", "Centered" for Alignment.
    QComboBox *alignmentList(const QString &caption = QStringLiteral("Alignment"));
    // The font button over the working copy of the subject's Font.
    QPushButton *fontButton(const QString &caption = QStringLiteral("&Font..."));
    // A colour button over a working colour; `write` gets it on OK.
    QPushButton *colorButton(const QString &name, const QString &caption, TColor initial,
                             std::function<void(TColor)> write);
    // The subject's Color, placed in `into` (the button row when null).
    QPushButton *elementColorButton(const QString &caption = QStringLiteral("&Color..."), QBoxLayout *into = nullptr);
    // Degree shown in degrees (tenths stored).
    StepEdit *rotationEdit();
    // A width (of a frame or pen) of at most two digits; a text that is not a whole
    // number leaves the width as it was.
    StepEdit *widthEdit(const QString &name, int initial, std::function<void(int)> write);
    // The seven pen styles; `write` gets the chosen one on OK.
    QComboBox *penStyleList(const QString &name, int initialStyle, std::function<void(int)> write);
    // Lines, colour, width and (unless `standalone`) style of a frame: a band's or the
    // report's, or the frame dialog's own (whose line captions carry accelerators).
    QGroupBox *frameGroup(TQRFrame *frame, bool standalone = false);

    TFont *workingFont() const { return m_font; }
    TColor workingColor() const { return m_color; }

Q_SIGNALS:
    // The working font or colour changed (a memo's editor follows them).
    void workingFontChanged();
    void workingColorChanged();

private:
    void buildStandardLayout();

    TQRepDesigner &m_designer;
    Component *m_subject;
    QString m_section;
    TFont *m_font = nullptr;
    TColor m_color = 0;
    QWidget *m_content;
    QFormLayout *m_fields = nullptr;
    QVBoxLayout *m_options = nullptr;
    QHBoxLayout *m_buttons = nullptr;
    QDialogButtonBox *m_okCancel = nullptr;
    QList<std::function<void()>> m_writers;
};
