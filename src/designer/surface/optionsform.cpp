/*
 * Builds the options dialog and carries values between its widgets and the settings.
 * EditDesignerOptions runs the cycle: fill copies the settings into the widgets, the dialog runs
 * modally, and apply copies them back after OK. The chosen font and colour have no widget that
 * shows them, so m_font and m_color hold them in between. The unit list and the line buttons are
 * tied to the constant arrays by position alone.
 */
#include "optionsform.h"

#include "keyfilterededit.h"

#include "engine/quickrep.h"
#include "engine/reportpage.h"
#include "platform/userinteraction.h"
#include "widgets/language.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
// The units the list offers, in its order.
const QR::TQRUnit kUnits[] = {QR::MM, QR::Inches, QR::Characters};
// The position in this array is the button's id in m_style and matches styleNames in the
// constructor. Changing one order without the other would store a different line than the one
// picked.
const Vcl::TPenStyle kStyles[] = {Vcl::psSolid, Vcl::psDash, Vcl::psDot};

// Counts the edit up or down by one step. An edit without a readable number is left alone, and
// stepping down stops at zero: 1 becomes 0, and 0 stays 0.
void step(QLineEdit *edit, int by)
{
    bool ok = false;
    const int value = edit->text().toInt(&ok);
    if (!ok)
        return;
    if (by < 0 && value <= 0)
        return;
    edit->setText(QString::number(value + by));
}

// An empty edit fails the conversion, so clearing a field keeps the old setting rather than
// storing zero. A typed 0 does get stored, as no range is checked here.
void applyNumber(const QLineEdit *edit, int &setting)
{
    bool ok = false;
    const int value = edit->text().toInt(&ok);
    if (ok)
        setting = value;
}
} // namespace

// Lays out the dialog from top to bottom without any values, so fill has to run before it is
// shown. The widgets belong to Qt parents and go with the dialog.
TQRDOptionsForm::TQRDOptionsForm(QWidget *parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("OptionsForm"));
    setWindowTitle(QStringLiteral("Options"));
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint);

    auto *layout = new QVBoxLayout(this);

    auto *bandRow = new QHBoxLayout;
    m_bandNames = new QCheckBox(QStringLiteral("Show band-names"), this);
    m_bandNames->setObjectName(QStringLiteral("BandnameCheckBox"));
    auto *fontButton = new QPushButton(QStringLiteral("&Font..."), this);
    fontButton->setObjectName(QStringLiteral("BandnameFontButton"));
    // Push buttons in a dialog become the default button when they get the focus. Turning that off
    // lets Enter confirm with OK instead of opening the chooser.
    fontButton->setAutoDefault(false);
    connect(fontButton, &QPushButton::clicked, this, &TQRDOptionsForm::chooseFont);
    bandRow->addWidget(m_bandNames, 1);
    bandRow->addWidget(fontButton);
    layout->addLayout(bandRow);

    m_frames = new QCheckBox(QStringLiteral("Show component frames at design time"), this);
    m_frames->setObjectName(QStringLiteral("FrameCheckBox"));
    layout->addWidget(m_frames);

    auto *frameRow = new QHBoxLayout;
    auto *styleBox = new QGroupBox(QStringLiteral("Line"), this);
    styleBox->setObjectName(QStringLiteral("StyleRadioGroup"));
    auto *styleLayout = new QHBoxLayout(styleBox);
    m_style = new QButtonGroup(this);
    const QString styleNames[] = {QStringLiteral("Solid"), QStringLiteral("Dashed"), QStringLiteral("Dotted")};
    for (int i = 0; i < 3; ++i) {
        auto *radio = new QRadioButton(styleNames[i], styleBox);
        radio->setObjectName(QStringLiteral("StyleRadioGroup%1").arg(i));
        // The id given here is the index that fill and apply use on kStyles.
        m_style->addButton(radio, i);
        styleLayout->addWidget(radio);
    }
    frameRow->addWidget(styleBox, 1);
    auto *colorButton = new QPushButton(QStringLiteral("&Color..."), this);
    colorButton->setObjectName(QStringLiteral("BitBtn7"));
    colorButton->setAutoDefault(false);
    connect(colorButton, &QPushButton::clicked, this, &TQRDOptionsForm::chooseColor);
    frameRow->addWidget(colorButton, 0, Qt::AlignBottom);
    layout->addLayout(frameRow);

    auto *unitRow = new QHBoxLayout;
    auto *unitLabel = new QLabel(QStringLiteral("&Units:"), this);
    unitLabel->setObjectName(QStringLiteral("UnitsLabel"));
    m_units = new QComboBox(this);
    m_units->setObjectName(QStringLiteral("UnitsComboBox"));
    // These entries must stay in the order of kUnits, because apply takes the current index
    // straight into that array.
    m_units->addItems({QStringLiteral("MM"), QStringLiteral("Inches"), QStringLiteral("Characters")});
    unitLabel->setBuddy(m_units);
    m_ruler = new QCheckBox(QStringLiteral("Show band-ruler"), this);
    m_ruler->setObjectName(QStringLiteral("RulerCheckBox"));
    unitRow->addWidget(unitLabel);
    unitRow->addWidget(m_units);
    unitRow->addSpacing(12);
    unitRow->addWidget(m_ruler, 1);
    layout->addLayout(unitRow);

    auto *gridBox = new QGroupBox(QStringLiteral("Automatically align elements to grid:"), this);
    gridBox->setObjectName(QStringLiteral("GridGroupBox"));
    auto *grid = new QGridLayout(gridBox);
    m_gridX = addNumberRow(grid, 0, QStringLiteral("Grid size &X:"), QStringLiteral("GridXEdit"),
                           QStringLiteral("SpeedButton19"), QStringLiteral("SpeedButton20"));
    m_gridY = addNumberRow(grid, 1, QStringLiteral("Grid size &Y:"), QStringLiteral("GridYEdit"),
                           QStringLiteral("SpeedButton3"), QStringLiteral("SpeedButton4"));
    m_keyX = addNumberRow(grid, 2, QStringLiteral("Keyboard grid size X:"), QStringLiteral("KeyXEdit"),
                          QStringLiteral("SpeedButton1"), QStringLiteral("SpeedButton2"));
    m_keyY = addNumberRow(grid, 3, QStringLiteral("Keyboard grid size Y:"), QStringLiteral("KeyYEdit"),
                          QStringLiteral("SpeedButton5"), QStringLiteral("SpeedButton6"));
    m_showGrid = new QCheckBox(QStringLiteral("Show &grid"), gridBox);
    m_showGrid->setObjectName(QStringLiteral("ShowGridCheckBox"));
    // Spans the four columns that addNumberRow fills: label, edit, up and down.
    grid->addWidget(m_showGrid, 4, 0, 1, 4);
    layout->addWidget(gridBox);

    auto *undoGrid = new QGridLayout;
    m_undo = addNumberRow(undoGrid, 0, QStringLiteral("U&ndo levels:"), QStringLiteral("UndoLevelsEdit"),
                          QStringLiteral("UndoUpButton"), QStringLiteral("UndoDownButton"));
    layout->addLayout(undoGrid);

    auto *buttons = new QDialogButtonBox(this);
    auto *ok = buttons->addButton(QStringLiteral("OK"), QDialogButtonBox::AcceptRole);
    ok->setObjectName(QStringLiteral("Button3"));
    ok->setDefault(true);
    auto *cancel = buttons->addButton(QStringLiteral("Cancel"), QDialogButtonBox::RejectRole);
    cancel->setObjectName(QStringLiteral("Button4"));
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
    // The dialog keeps to the size its layout asks for, so it follows a caption that gets longer
    // and cannot be resized by hand.
    layout->setSizeConstraint(QLayout::SetFixedSize);
    // Comes last, when all widgets exist and carry their object names.
    applyLanguage(this, QStringLiteral("OptionsForm"));
}

// Fills one grid row with a label, a digits-only edit and two arrow buttons, and returns the edit
// for fill and apply to use. The widgets start as children of the dialog; a grid that sits on a
// group box makes them children of that box.
KeyFilteredEdit *TQRDOptionsForm::addNumberRow(QGridLayout *grid, int row, const QString &caption,
                                               const QString &editName, const QString &upName,
                                               const QString &downName)
{
    auto *label = new QLabel(caption, this);
    label->setObjectName(editName + QStringLiteral("Label"));
    auto *edit = new KeyFilteredEdit(KeyFilteredEdit::digits(), this);
    edit->setObjectName(editName);
    // Four digits cap typed input at 9999, well inside the range of int. The width below leaves
    // room for a fifth.
    edit->setMaxLength(4);
    edit->setFixedWidth(fontMetrics().horizontalAdvance(QStringLiteral("00000")) + 12);
    label->setBuddy(edit);
    auto *up = new QToolButton(this);
    up->setObjectName(upName);
    up->setArrowType(Qt::UpArrow);
    up->setAutoRaise(true);
    auto *down = new QToolButton(this);
    down->setObjectName(downName);
    down->setArrowType(Qt::DownArrow);
    down->setAutoRaise(true);
    // The edit is the context object of both connections, so Qt drops them when it is destroyed
    // and the captured pointer is not used afterwards.
    connect(up, &QToolButton::clicked, edit, [edit] { step(edit, +1); });
    connect(down, &QToolButton::clicked, edit, [edit] { step(edit, -1); });
    grid->addWidget(label, row, 0);
    grid->addWidget(edit, row, 1);
    grid->addWidget(up, row, 2);
    grid->addWidget(down, row, 3);
    grid->setColumnStretch(0, 1);
    return edit;
}

// Loads the widgets and the two members without a widget. Without a report, the ruler box keeps
// its state and the unit list shows no choice.
void TQRDOptionsForm::fill(const DesignerOptions &options, const TQuickRep *report)
{
    m_bandNames->setChecked(options.showBandNames);
    m_font = options.bandNameFont;
    m_frames->setChecked(options.showComponentFrames);
    m_gridX->setText(QString::number(options.gridSizeX));
    m_gridY->setText(QString::number(options.gridSizeY));
    m_keyX->setText(QString::number(options.keyboardMoveX));
    m_keyY->setText(QString::number(options.keyboardMoveY));
    m_undo->setText(QString::number(options.undoLevels));
    m_showGrid->setChecked(options.showGrid);
    // An exclusive group does not let its checked button be cleared, so exclusivity is lifted for
    // the reset. A frame style outside kStyles then leaves no button checked, and apply keeps that
    // style.
    m_style->setExclusive(false);
    for (QAbstractButton *b : m_style->buttons())
        b->setChecked(false);
    m_style->setExclusive(true);
    for (int i = 0; i < 3; ++i)
        if (kStyles[i] == options.componentFrameStyle)
            m_style->button(i)->setChecked(true);
    m_color = options.componentFrameColor;
    // No selection stands for a unit the list does not offer. Index -1 tells apply to leave the
    // report's units alone.
    m_units->setCurrentIndex(-1);
    if (report) {
        m_ruler->setChecked(report->page()->ruler());
        for (int i = 0; i < 3; ++i)
            if (kUnits[i] == report->units())
                m_units->setCurrentIndex(i);
    }
}

void TQRDOptionsForm::apply(DesignerOptions &options, TQuickRep *report) const
{
    // The designer's settings below are stored even when there is no report.
    if (report) {
        report->page()->setRuler(m_ruler->isChecked());
        if (m_units->currentIndex() >= 0)
            report->setUnits(kUnits[m_units->currentIndex()]);
    }
    options.bandNameFont = m_font;
    applyNumber(m_gridX, options.gridSizeX);
    applyNumber(m_gridY, options.gridSizeY);
    applyNumber(m_keyX, options.keyboardMoveX);
    applyNumber(m_keyY, options.keyboardMoveY);
    applyNumber(m_undo, options.undoLevels);
    options.componentFrameColor = m_color;
    options.showBandNames = m_bandNames->isChecked();
    options.showComponentFrames = m_frames->isChecked();
    // The checked id is -1 when no button is on, which must not index the array. The second button
    // has id 1 and gives psDash.
    if (m_style->checkedId() >= 0)
        options.componentFrameStyle = kStyles[m_style->checkedId()];
    options.showGrid = m_showGrid->isChecked();
}

void TQRDOptionsForm::chooseFont()
{
    // The current font is the chooser's starting point. An empty result keeps it, so a chooser
    // closed without a choice changes nothing.
    if (const auto font = userInteraction().chooseFont(m_font))
        m_font = *font;
}

void TQRDOptionsForm::chooseColor()
{
    // Handled like the font: only the member changes, and apply passes it on.
    if (const auto color = userInteraction().chooseColor(m_color))
        m_color = *color;
}

bool EditDesignerOptions(TQuickRep *report, DesignerOptions &options, QWidget *parent)
{
    TQRDOptionsForm form(parent);
    form.fill(options, report);
    // Cancel, Escape and closing the window all leave here, before apply has touched the options
    // or the report.
    if (form.exec() != QDialog::Accepted)
        return false;
    form.apply(options, report);
    return true;
}
