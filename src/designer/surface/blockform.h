#pragma once

#include <QDialog>
#include <QList>

#include <functional>

class Component;
class KeyFilteredEdit;
class QCheckBox;
class QLabel;
class QLineEdit;
class TStringList;

// What the element protection dialog needs of the designer.
struct ElementOptionsHost {
    // Whether the user may change names and protections (else those boxes are disabled).
    bool allowBlockEdit = true;
    // The selection in its order; the element the dialog is for is one of them.
    QList<Component *> selection;
    // The message catalogue ("Invalid componentname"); null shows the key's fallback.
    const TStringList *catalogue = nullptr;
    std::function<void()> setModified;
    // After OK: one element is selected again on its own, several get their commands'
    // states updated.
    std::function<void(Component *)> selectOnly;
    std::function<void()> updateCommandStates;
};

// The element "Options" dialog: name, hint, position and size in the report's units,
// the five protections and the two band-following switches, for the element the user
// right-clicked and, with several selected, for all of them.
//
// Object names: NameEdit, HintEdit (label HintLabel), Edit1..Edit4 (left, top, width,
// height), ChangeCheckBox, EditCheckBox, MoveCheckBox, ResizeCheckBox, DeleteCheckBox,
// FixBottomPosCheckBox, StretchHeightCheckBox, Button1 (OK), Button2 (Cancel).
class TBlockForm : public QDialog
{
    Q_OBJECT

public:
    explicit TBlockForm(QWidget *parent = nullptr);

    // Fills the boxes for `element` (steps 3 to 7 of opening the dialog).
    void fill(const ElementOptionsHost &host, Component *element);
    // The OK step.
    void apply(const ElementOptionsHost &host, Component *element) const;

private:
    QCheckBox *addCheck(class QLayout *layout, const QString &name, const QString &caption);
    // Applies the switches, the protections and the position to one element; false when
    // a position box does not hold a number (the rest of the position is then left).
    bool applyTo(Component *element, bool protections) const;

    QLineEdit *m_name;
    QLabel *m_hintLabel;
    QLineEdit *m_hint;
    KeyFilteredEdit *m_position[4];
    QCheckBox *m_change, *m_edit, *m_move, *m_resize, *m_delete;
    QCheckBox *m_fixBottom, *m_stretch;
};

// Opens the dialog for `element`. False (and no dialog) when the element carries no
// protections (no "BlockDelete" property); true otherwise, whether OK or Cancel.
bool EditElementOptions(const ElementOptionsHost &host, Component *element, QWidget *parent = nullptr);
