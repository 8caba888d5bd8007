/*
 * Maps editing and layout commands to the names of their handlers through one switch, with an
 * empty string where there is no name.
 */
#include "boundcommand.h"

// The names are spelled out because they cannot be derived from the enumerators: Undo has no On
// prefix, AlignLeft becomes OnLeftAlign, and FontBold becomes OnBold. A caller should test for an
// empty result before using it as a name.
QString boundCommandHandlerName(BoundCommand command)
{
    // There is no default label, so a compiler that warns about unhandled enumerators can point
    // out a command added without a name.
    switch (command) {
    case BoundCommand::None: return {};
    case BoundCommand::Undo: return QStringLiteral("Undo");
    case BoundCommand::TextLeftAlign: return QStringLiteral("OnTextLeftAlign");
    case BoundCommand::TextRightAlign: return QStringLiteral("OnTextRightAlign");
    case BoundCommand::TextCenter: return QStringLiteral("OnTextCenter");
    case BoundCommand::CopyToClipboard: return QStringLiteral("OnCopyToClipboard");
    case BoundCommand::CutToClipboard: return QStringLiteral("OnCutToClipboard");
    case BoundCommand::PasteFromClipboard: return QStringLiteral("OnPasteFromClipboard");
    case BoundCommand::Delete: return QStringLiteral("OnDelete");
    case BoundCommand::SendToBack: return QStringLiteral("OnSendToBack");
    case BoundCommand::BringToFront: return QStringLiteral("OnBringToFront");
    case BoundCommand::AlignLeft: return QStringLiteral("OnLeftAlign");
    case BoundCommand::AlignRight: return QStringLiteral("OnRightAlign");
    case BoundCommand::AlignTop: return QStringLiteral("OnTopAlign");
    case BoundCommand::AlignBottom: return QStringLiteral("OnBottomAlign");
    case BoundCommand::AlignCenterHorizontal: return QStringLiteral("OnHorizontalCenter");
    case BoundCommand::AlignCenterVertical: return QStringLiteral("OnVerticalCenter");
    case BoundCommand::AlignParentCenterHorizontal: return QStringLiteral("OnHorizontalParentCenter");
    case BoundCommand::AlignParentCenterVertical: return QStringLiteral("OnVerticalParentCenter");
    case BoundCommand::AlignEqualSpaceHorizontal: return QStringLiteral("OnHorizontalSpaceEqual");
    case BoundCommand::AlignEqualSpaceVertical: return QStringLiteral("OnVerticalSpaceEqual");
    case BoundCommand::FontBold: return QStringLiteral("OnBold");
    case BoundCommand::FontItalic: return QStringLiteral("OnItalic");
    case BoundCommand::FontUnderline: return QStringLiteral("OnUnderline");
    case BoundCommand::NormalDesign: return QStringLiteral("OnNormalDesign");
    }
    // Reached by a value that matches no case, such as a number cast to BoundCommand; it gives the
    // same empty result as None.
    return {};
}
