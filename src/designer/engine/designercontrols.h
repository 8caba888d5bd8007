#pragma once

#include <QString>

// The insert tools of the designer (its design state). 1 is not used.
namespace DesignState {
enum : int {
    Normal = 0,
    Band = 2,
    Label = 3,
    DataField = 4,
    Expression = 5,
    SystemField = 6,
    Shape = 7,
    Image = 8,
    DataImage = 9,
    Memo = 10,
    RichText = 11,
    DataRichText = 12,
    SubDetailBand = 13,
    GroupBand = 14,
    ChildBand = 15,
    Chart = 16,
};
}

// The commands a window shows as menu entries and tool buttons. The designer says which
// are enabled (TQRepDesigner::commandEnabled); a window binds its controls to them.
enum class DesignerCommand {
    Undo,
    Redo,
    Copy,
    Cut,
    Paste,
    Delete,
    SendToBack,
    BringToFront,
    ParentCenterHorizontal,
    ParentCenterVertical,
    TextAlignLeft,
    TextAlignRight,
    TextAlignCenter,
    AlignLeft,
    AlignRight,
    AlignTop,
    AlignBottom,
    CenterHorizontal,
    CenterVertical,
    EqualSpaceHorizontal,
    EqualSpaceVertical,
};
inline constexpr int kDesignerCommandCount = int(DesignerCommand::EqualSpaceVertical) + 1;

// Tool buttons that stay down: the three text alignments, the three font styles and the
// normal design state.
enum class DesignerToggle {
    TextLeftAlign,
    TextRightAlign,
    TextCenter,
    FontBold,
    FontItalic,
    FontUnderline,
    NormalDesign,
};
inline constexpr int kDesignerToggleCount = int(DesignerToggle::NormalDesign) + 1;

// What the font box and the size box show: a blank text stands for "the selected
// elements differ" (the box's item index −1).
struct FontBoxState
{
    QString name;
    QString size;
};
