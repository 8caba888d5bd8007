#include "menuitems.h"

#include <QAction>

namespace {
const CommandBindings::Binding kMenuItems[] = {
    {"Undo", BoundCommand::Undo},
    {"CopyToClipboard", BoundCommand::CopyToClipboard},
    {"CutToClipboard", BoundCommand::CutToClipboard},
    {"PasteFromClipboard", BoundCommand::PasteFromClipboard},
    {"Delete", BoundCommand::Delete},
    {"SendToBack", BoundCommand::SendToBack},
    {"BringToFront", BoundCommand::BringToFront},
    {"AlignLeft", BoundCommand::AlignLeft},
    {"AlignRight", BoundCommand::AlignRight},
    {"AlignTop", BoundCommand::AlignTop},
    {"AlignBottom", BoundCommand::AlignBottom},
    {"CenterHorizontal", BoundCommand::AlignCenterHorizontal},
    {"CenterVertical", BoundCommand::AlignCenterVertical},
    {"ParentCenterHorizontal", BoundCommand::AlignParentCenterHorizontal},
    {"ParentCenterVertical", BoundCommand::AlignParentCenterVertical},
    {"EqualSpaceHorizontal", BoundCommand::AlignEqualSpaceHorizontal},
    {"EqualSpaceVertical", BoundCommand::AlignEqualSpaceVertical},
};
} // namespace

TQRMenuItems::TQRMenuItems(QObject *parent) : CommandBindings(kMenuItems, parent) {}

bool TQRMenuItems::accepts(const QObject *control) const
{
    return qobject_cast<const QAction *>(control);
}
