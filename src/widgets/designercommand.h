#pragma once

#include <QString>

#include <functional>

// The commands the designer engine runs when a bound tool button or menu entry is
// pressed. Buttons and menu entries of the same meaning carry the same command, so the
// engine has one place per command.
enum class DesignerCommand {
    None,   // the ruler button: kept for the host window, the engine attaches nothing
    Undo,
    TextLeftAlign,
    TextRightAlign,
    TextCenter,
    CopyToClipboard,
    CutToClipboard,
    PasteFromClipboard,
    Delete,
    SendToBack,
    BringToFront,
    AlignLeft,
    AlignRight,
    AlignTop,
    AlignBottom,
    AlignCenterHorizontal,
    AlignCenterVertical,
    AlignParentCenterHorizontal,
    AlignParentCenterVertical,
    AlignEqualSpaceHorizontal,
    AlignEqualSpaceVertical,
    FontBold,
    FontItalic,
    FontUnderline,
    NormalDesign,
};

// The engine's handler for a command: `down` is the button's state after the press
// (meaningful for the three font toggles; false for plain buttons and menu entries).
using DesignerCommandHandler = std::function<void(DesignerCommand command, bool down)>;

// The published handler name of a command ("OnTextLeftAlign", "OnLeftAlign" ...);
// empty for None. Undo has no button, so its name is the menu command's, "Undo".
QString designerCommandHandlerName(DesignerCommand command);
