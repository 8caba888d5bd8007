/*
 * Ties a host window's tool buttons to designer commands through a fixed table handed to the
 * CommandBindings base. accepts() decides which objects may be bound, and prepareControl() adapts
 * the font buttons so that each can be switched on and off alone. Controls of other commands are
 * left as they are.
 */
#include "speedbuttons.h"

#include <QAbstractButton>
#include <QAction>
#include <QActionGroup>
#include <QButtonGroup>

namespace {
// Pairs a reference name with its command; Ruler has an entry but carries None.
const CommandBindings::Binding kSpeedButtons[] = {
    {"TextLeftAlign", DesignerCommand::TextLeftAlign},
    {"TextRightAlign", DesignerCommand::TextRightAlign},
    {"TextCenter", DesignerCommand::TextCenter},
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
    {"AlignCenterHorizontal", DesignerCommand::AlignCenterHorizontal},
    {"AlignCenterVertical", DesignerCommand::AlignCenterVertical},
    {"AlignParentCenterHorizontal", DesignerCommand::AlignParentCenterHorizontal},
    {"AlignParentCenterVertical", DesignerCommand::AlignParentCenterVertical},
    {"AlignEqualSpaceHorizontal", DesignerCommand::AlignEqualSpaceHorizontal},
    {"AlignEqualSpaceVertical", DesignerCommand::AlignEqualSpaceVertical},
    {"FontBold", DesignerCommand::FontBold},
    {"FontItalic", DesignerCommand::FontItalic},
    {"Ruler", DesignerCommand::None},
    {"FontUnderline", DesignerCommand::FontUnderline},
    {"NormalDesign", DesignerCommand::NormalDesign},
};

bool isFontToggle(DesignerCommand command)
{
    return command == DesignerCommand::FontBold || command == DesignerCommand::FontItalic
        || command == DesignerCommand::FontUnderline;
}
} // namespace

TQRSpeedButtons::TQRSpeedButtons(QObject *parent) : CommandBindings(kSpeedButtons, parent) {}

bool TQRSpeedButtons::accepts(const QObject *control) const
{
    // qobject_cast gives null for a null pointer, so a null control is refused.
    return qobject_cast<const QAbstractButton *>(control) || qobject_cast<const QAction *>(control);
}

void TQRSpeedButtons::prepareControl(DesignerCommand command, QObject *control)
{
    if (!isFontToggle(command))
        return;
    if (auto *button = qobject_cast<QAbstractButton *>(control)) {
        button->setCheckable(true);
        // Auto-exclusive siblings switch each other off, so Bold and Italic could not be on
        // together.
        button->setAutoExclusive(false);
        // An exclusive group keeps one button checked, so a click could not switch a checked Bold
        // off again; a non-exclusive group is kept.
        if (QButtonGroup *group = button->group(); group && group->exclusive())
            group->removeButton(button);
    } else if (auto *action = qobject_cast<QAction *>(control)) {
        action->setCheckable(true);
        // ExclusiveOptional would allow switching off but would still let only one action be on,
        // so just the None policy is kept.
        if (QActionGroup *group = action->actionGroup();
            group && group->exclusionPolicy() != QActionGroup::ExclusionPolicy::None)
            group->removeAction(action);
    }
}
