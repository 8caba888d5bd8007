/*
 * Turns a command into its published handler name with a single switch and no state, so the result
 * depends on the argument alone.
 */
#include "designercommand.h"

QString designerCommandHandlerName(DesignerCommand command)
{
    // There is no default label, which lets a compiler warn when a new enumerator has no case
    // here.
    switch (command) {
    case DesignerCommand::None: return {};
    case DesignerCommand::Undo: return QStringLiteral("Undo");
    case DesignerCommand::TextLeftAlign: return QStringLiteral("OnTextLeftAlign");
    case DesignerCommand::TextRightAlign: return QStringLiteral("OnTextRightAlign");
    case DesignerCommand::TextCenter: return QStringLiteral("OnTextCenter");
    case DesignerCommand::CopyToClipboard: return QStringLiteral("OnCopyToClipboard");
    case DesignerCommand::CutToClipboard: return QStringLiteral("OnCutToClipboard");
    case DesignerCommand::PasteFromClipboard: return QStringLiteral("OnPasteFromClipboard");
    case DesignerCommand::Delete: return QStringLiteral("OnDelete");
    case DesignerCommand::SendToBack: return QStringLiteral("OnSendToBack");
    case DesignerCommand::BringToFront: return QStringLiteral("OnBringToFront");
    // The names cannot be built by putting "On" before the enumerator: AlignLeft gives
    // "OnLeftAlign", whereas TextLeftAlign gives "OnTextLeftAlign". A new command therefore needs
    // its name spelled out.
    case DesignerCommand::AlignLeft: return QStringLiteral("OnLeftAlign");
    case DesignerCommand::AlignRight: return QStringLiteral("OnRightAlign");
    case DesignerCommand::AlignTop: return QStringLiteral("OnTopAlign");
    case DesignerCommand::AlignBottom: return QStringLiteral("OnBottomAlign");
    case DesignerCommand::AlignCenterHorizontal: return QStringLiteral("OnHorizontalCenter");
    case DesignerCommand::AlignCenterVertical: return QStringLiteral("OnVerticalCenter");
    case DesignerCommand::AlignParentCenterHorizontal: return QStringLiteral("OnHorizontalParentCenter");
    case DesignerCommand::AlignParentCenterVertical: return QStringLiteral("OnVerticalParentCenter");
    case DesignerCommand::AlignEqualSpaceHorizontal: return QStringLiteral("OnHorizontalSpaceEqual");
    case DesignerCommand::AlignEqualSpaceVertical: return QStringLiteral("OnVerticalSpaceEqual");
    case DesignerCommand::FontBold: return QStringLiteral("OnBold");
    case DesignerCommand::FontItalic: return QStringLiteral("OnItalic");
    case DesignerCommand::FontUnderline: return QStringLiteral("OnUnderline");
    case DesignerCommand::NormalDesign: return QStringLiteral("OnNormalDesign");
    }
    // Reached for a value outside the enumerators, such as one cast from an integer. The result is
    // empty as it is for None, so a caller cannot tell the two apart by the name.
    return {};
}
