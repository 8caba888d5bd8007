/*
 * Builds a list of menu items to fit the element's properties and group state, hands their texts
 * to OnShowContextMenu and runs the action at the index that comes back. Text and action sit
 * together in one Item, so the list can vary from element to element without the switch having to
 * know positions. Enabled, Properties, Options, Ungroup and Scripts act on the element given; the
 * z-order items, Group and UngroupAll act on the whole selection.
 */
#include "qrepdesigner.h"

#include "reportfile/messagecatalogue.h"

#include "core/propertyaccess.h"

// The context menu of a selected element: which items it offers and what each does. A
// surface pops it up through OnShowContextMenu.

namespace {

enum class Action { None, Enabled, Properties, Options, BringToFront, SendToBack, Group, Ungroup, UngroupAll, Scripts };

struct Item
{
    QString text;
    Action action;
};

} // namespace

void TQRepDesigner::ShowElementContextMenu(TQRModelObject *element)
{
    if (!element)
        return;
    auto text = [this](const char *key) { return MessageCatalogue::lookup(catalogue(), QString::fromLatin1(key)); };
    const Item separator{QStringLiteral("-"), Action::None};

    // "Enabled" is a check item: code 0, then Y (ticked), D (ticked and greyed) or N.
    QString check(QChar(0));
    // D is left for an element with neither property, where choosing the item changes nothing.
    if (HasProperty(element, QStringLiteral("EditorEnabled")))
        check += GetBoolProperty(element, QStringLiteral("EditorEnabled")) ? QLatin1Char('Y') : QLatin1Char('N');
    else if (HasProperty(element, QStringLiteral("Enabled")))
        check += GetBoolProperty(element, QStringLiteral("Enabled")) ? QLatin1Char('Y') : QLatin1Char('N');
    else
        check += QLatin1Char('D');

    QList<Item> items = {{check + text("PopupMenuEnabled"), Action::Enabled},
                         separator,
                         {text("PopupMenuProperties"), Action::Properties},
                         {text("PopupMenuOptions"), Action::Options},
                         separator};
    const Item front{text("PopupMenuBringToFront"), Action::BringToFront};
    const Item back{text("PopupMenuSendToBack"), Action::SendToBack};
    const bool grouped = GetOrdProperty(element, QStringLiteral("GroupID")) != 0;
    // Two selected elements can be grouped even if this one has no group yet; the ungroup items
    // need an element already in a group.
    if (grouped || m_handle->count() >= 2) {
        items << front << back << separator << Item{text("PopupMenuGroup"), Action::Group};
        if (grouped)
            items << Item{text("PopupMenuUngroup"), Action::Ungroup}
                  << Item{text("PopupMenuUngroupAll"), Action::UngroupAll};
    } else if (HasProperty(element, QStringLiteral("DesignBackground")) && scriptsEnabled() && m_scriptEditByUser) {
        items << Item{RuntimeText(catalogue(), QStringLiteral("PopupMenuScripts"), QStringLiteral("Scripts")),
                      Action::Scripts}
              << separator << front << back;
    } else {
        items << front << back;
    }

    // Separators go into the texts too, so the chosen index fits items one to one.
    QStringList texts;
    for (const Item &item : items)
        texts.append(item.text);
    const int chosen = OnShowContextMenu.isAssigned() ? OnShowContextMenu(texts) : -1;
    // A missing handler gives -1, which ends here like any index outside the list.
    if (chosen < 0 || chosen >= items.size())
        return;
    switch (items[chosen].action) {
    case Action::None: break;
    case Action::Enabled: ToggleElementEnabled(element); break;
    case Action::Properties: EditElement(element); break;
    case Action::Options: OnEditProtection(this, element); break;
    case Action::BringToFront: BringToFront(); break;
    case Action::SendToBack: SendToBack(); break;
    case Action::Group: GroupSelection(); break;
    case Action::Ungroup: UngroupElement(element); break;
    case Action::UngroupAll: UngroupSelection(); break;
    case Action::Scripts: OnEditScript(this, element); break;
    }
}
