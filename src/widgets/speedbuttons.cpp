#include "speedbuttons.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>

namespace {
const CommandBindings::Binding kSpeedButtons[] = {
    {"TextLeftAlign", BoundCommand::TextLeftAlign},
    {"TextRightAlign", BoundCommand::TextRightAlign},
    {"TextCenter", BoundCommand::TextCenter},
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
    {"AlignCenterHorizontal", BoundCommand::AlignCenterHorizontal},
    {"AlignCenterVertical", BoundCommand::AlignCenterVertical},
    {"AlignParentCenterHorizontal", BoundCommand::AlignParentCenterHorizontal},
    {"AlignParentCenterVertical", BoundCommand::AlignParentCenterVertical},
    {"AlignEqualSpaceHorizontal", BoundCommand::AlignEqualSpaceHorizontal},
    {"AlignEqualSpaceVertical", BoundCommand::AlignEqualSpaceVertical},
    {"FontBold", BoundCommand::FontBold},
    {"FontItalic", BoundCommand::FontItalic},
    {"Ruler", BoundCommand::None},
    {"FontUnderline", BoundCommand::FontUnderline},
    {"NormalDesign", BoundCommand::NormalDesign},
};

bool isFontToggle(BoundCommand command)
{
    return command == BoundCommand::FontBold || command == BoundCommand::FontItalic
        || command == BoundCommand::FontUnderline;
}
} // namespace

TQRSpeedButtons::TQRSpeedButtons(QObject *parent) : CommandBindings(kSpeedButtons, parent) {}

bool TQRSpeedButtons::accepts(const QObject *control) const
{
    return qobject_cast<const QAbstractButton *>(control) || qobject_cast<const QAction *>(control);
}

void TQRSpeedButtons::prepareControl(BoundCommand command, QObject *control)
{
    if (!isFontToggle(command))
        return;
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        button->setCheckable(true);
        button->setAutoExclusive(false);
        if (QButtonGroup *group = button->group(); group && group->exclusive())
            group->removeButton(button);
    } else if (auto *action = qobject_cast<QAction *>(control)) {
        action->setCheckable(true);
        if (QActionGroup *group = action->actionGroup();
            group && group->exclusionPolicy() != QActionGroup::ExclusionPolicy::None)
            group->removeAction(action);
    }
}
