#pragma once

#include "designeroptions.h"

#include <QDialog>

class KeyFilteredEdit;
class QButtonGroup;
class QCheckBox;
class QComboBox;
class TQuickRep;

// The designer's "Options" dialog: band captions and their font, element frames and
// their line and colour, the report's units and band ruler, the snapping grid, the arrow
// key step and the undo depth. The font and colour choosers only fill the dialog; nothing
// reaches the designer or the report before OK.
//
// Object names: BandnameCheckBox, BandnameFontButton, FrameCheckBox, StyleRadioGroup,
// BitBtn7 (colour), UnitsComboBox, RulerCheckBox, GridXEdit, GridYEdit, KeyXEdit, KeyYEdit,
// UndoLevelsEdit, ShowGridCheckBox, with up and down buttons SpeedButton19/20 (grid X),
// SpeedButton3/4 (grid Y), SpeedButton1/2 (key X), SpeedButton5/6 (key Y),
// UndoUpButton/UndoDownButton; Button3 (OK), Button4 (Cancel).
class TQRDOptionsForm : public QDialog
{
    Q_OBJECT

public:
    explicit TQRDOptionsForm(QWidget *parent = nullptr);

    void fill(const DesignerOptions &options, const TQuickRep *report);
    // The OK step: the report's ruler and units, then the designer's settings. An edit
    // that does not hold a whole number leaves its setting as it was.
    void apply(DesignerOptions &options, TQuickRep *report) const;

private:
    KeyFilteredEdit *addNumberRow(class QGridLayout *grid, int row, const QString &caption, const QString &editName,
                                  const QString &upName, const QString &downName);
    void chooseFont();
    void chooseColor();

    QCheckBox *m_bandNames;
    QCheckBox *m_frames;
    QButtonGroup *m_style;
    QComboBox *m_units;
    QCheckBox *m_ruler;
    QCheckBox *m_showGrid;
    KeyFilteredEdit *m_gridX;
    KeyFilteredEdit *m_gridY;
    KeyFilteredEdit *m_keyX;
    KeyFilteredEdit *m_keyY;
    KeyFilteredEdit *m_undo;
    QFont m_font;
    TColor m_color = Colors::clGray;
};

// Shows the dialog over `parent` and applies its values to `options` and `report` when
// the user confirms. True on OK.
bool EditDesignerOptions(TQuickRep *report, DesignerOptions &options, QWidget *parent = nullptr);
