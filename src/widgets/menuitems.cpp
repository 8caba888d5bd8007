/*
 * Pairs the names of menu entries with designer commands in one fixed table and hands it to
 * CommandBindings, while accepts() narrows the controls to QActions.
 */
#include "menuitems.h"

#include <QAction>

namespace {
// The text and the enumerator need not match: "CenterHorizontal" goes with AlignCenterHorizontal,
// so a change to one side does not imply a change to the other.
const CommandBindings::Binding kMenuItems[] = {
    {"Undo", DesignerCommand::Undo},
    {"CopyToClipboard", DesignerCommand::CopyToClipboard},
    {"CutToClipboard", DesignerCommand::CutToClipboard},
    {"PasteFromClipboard", DesignerCommand::PasteFromClipboard},
    {"Delete", DesignerCommand::Delete},
    {"SendToBack", DesignerCommand::SendToBack},
    {"BringToFront", DesignerCommand::BringToFront},
    {"AlignLeft", DesignerCommand::AlignLeft},
    {"AlignRight", DesignerCommand::AlignRight},
    {"AlignTop", DesignerCommand::AlignTop},
    {"AlignBottom", DesignerCommand::AlignBottom},
    {"CenterHorizontal", DesignerCommand::AlignCenterHorizontal},
    {"CenterVertical", DesignerCommand::AlignCenterVertical},
    {"ParentCenterHorizontal", DesignerCommand::AlignParentCenterHorizontal},
    {"ParentCenterVertical", DesignerCommand::AlignParentCenterVertical},
    {"EqualSpaceHorizontal", DesignerCommand::AlignEqualSpaceHorizontal},
    {"EqualSpaceVertical", DesignerCommand::AlignEqualSpaceVertical},
};
} // namespace

TQRMenuItems::TQRMenuItems(QObject *parent) : CommandBindings(kMenuItems, parent) {}

// qobject_cast yields null for a null pointer as well as for an object of another class, so both
// are refused.
bool TQRMenuItems::accepts(const QObject *control) const
{
    return qobject_cast<const QAction *>(control);
}
