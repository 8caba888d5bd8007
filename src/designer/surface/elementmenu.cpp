// The context menu of a selected element and its protection dialog.
#include "designsurface.h"

#include "blockform.h"

#include "designer/engine/qrepdesigner.h"

#include "core/propertyaccess.h"
#include "reportfile/messagecatalogue.h"

#include <QMenu>

namespace {
enum class MenuAction { Enabled, Separator, Properties, Options, BringToFront, SendToBack, Group, Ungroup,
                        UngroupAll, Scripts };

using Layout = QList<MenuAction>;
const Layout kGrouped{MenuAction::Enabled,      MenuAction::Separator,  MenuAction::Properties,
                      MenuAction::Options,      MenuAction::Separator,  MenuAction::BringToFront,
                      MenuAction::SendToBack,   MenuAction::Separator,  MenuAction::Group,
                      MenuAction::Ungroup,      MenuAction::UngroupAll};
const Layout kSeveral = kGrouped.mid(0, 9);
const Layout kBandWithScripts{MenuAction::Enabled,    MenuAction::Separator, MenuAction::Properties,
                              MenuAction::Options,    MenuAction::Separator, MenuAction::Scripts,
                              MenuAction::Separator,  MenuAction::BringToFront, MenuAction::SendToBack};
const Layout kSingle = kGrouped.mid(0, 7);

// The state the "Enabled" check item shows: EditorEnabled (bands), else Enabled; an
// element with neither shows it ticked and greyed.
QChar enabledState(const QObject *element)
{
    if (HasProperty(element, QStringLiteral("EditorEnabled")))
        return GetBoolProperty(element, QStringLiteral("EditorEnabled")) ? u'Y' : u'N';
    if (HasProperty(element, QStringLiteral("Enabled")))
        return GetBoolProperty(element, QStringLiteral("Enabled")) ? u'Y' : u'N';
    return u'D';
}
} // namespace

int DesignSurface::ShowContextMenu(const QStringList &items, const QPoint &globalPos)
{
    QMenu menu(this);
    menu.setObjectName(QStringLiteral("ElementPopupMenu"));
    for (int i = 0; i < items.size(); ++i) {
        const QString &item = items.at(i);
        if (item == QLatin1String("-")) {
            menu.addSeparator()->setData(i);
            continue;
        }
        QAction *action = nullptr;
        if (!item.isEmpty() && item.at(0) == QChar(0)) {
            const QChar state = item.size() > 1 ? item.at(1) : QChar();
            action = menu.addAction(item.mid(2));
            action->setCheckable(true);
            action->setChecked(state == u'Y' || state == u'D');
            action->setEnabled(state != u'D');
        } else {
            action = menu.addAction(item);
        }
        action->setData(i);
    }
    bool show = true;
    OnShowPopupMenu(&menu, show);
    if (!show)
        return -1;
    QAction *chosen = m_popupRunner ? m_popupRunner(menu, globalPos) : menu.exec(globalPos);
    return chosen && !chosen->isSeparator() ? chosen->data().toInt() : -1;
}

void DesignSurface::elementContextMenu(TQRModelObject *element, const QPoint &globalPos)
{
    const TStretch_Handle *handle = m_designer->handle();
    const TStringList &catalogue = m_designer->catalogue();
    const auto text = [&catalogue](const char *key, const char *fallback) {
        return RuntimeText(catalogue, QString::fromLatin1(key), QString::fromLatin1(fallback));
    };
    Layout layout = kSingle;
    if (GetOrdProperty(element, QStringLiteral("GroupID")) != 0)
        layout = kGrouped;
    else if (handle->count() >= 2)
        layout = kSeveral;
    else if (HasProperty(element, QStringLiteral("DesignBackground")) && m_designer->scriptsEnabled()
             && m_designer->scriptEditByUser())
        layout = kBandWithScripts;

    QStringList items;
    for (MenuAction action : layout) {
        switch (action) {
        case MenuAction::Enabled:
            items << QString(QChar(0)) + enabledState(element) + text("PopupMenuEnabled", "Enabled");
            break;
        case MenuAction::Separator:
            items << QStringLiteral("-");
            break;
        case MenuAction::Properties:
            items << text("PopupMenuProperties", "Properties");
            break;
        case MenuAction::Options:
            items << text("PopupMenuOptions", "Options");
            break;
        case MenuAction::BringToFront:
            items << text("PopupMenuBringToFront", "Bring to front");
            break;
        case MenuAction::SendToBack:
            items << text("PopupMenuSendToBack", "Send to back");
            break;
        case MenuAction::Group:
            items << text("PopupMenuGroup", "Group");
            break;
        case MenuAction::Ungroup:
            items << text("PopupMenuUngroup", "Ungroup");
            break;
        case MenuAction::UngroupAll:
            items << text("PopupMenuUngroupAll", "Ungroup all");
            break;
        case MenuAction::Scripts:
            items << text("PopupMenuScripts", "Scripts");
            break;
        }
    }

    const int chosen = ShowContextMenu(items, globalPos);
    if (chosen < 0 || chosen >= layout.size())
        return;
    switch (layout.at(chosen)) {
    case MenuAction::Enabled:
        m_designer->ToggleElementEnabled(element);
        break;
    case MenuAction::Properties:
        m_designer->EditElement(element);
        break;
    case MenuAction::Options:
        editElementOptions(element);
        break;
    case MenuAction::BringToFront:
        m_designer->BringToFront();
        break;
    case MenuAction::SendToBack:
        m_designer->SendToBack();
        break;
    case MenuAction::Group:
        m_designer->GroupSelection();
        break;
    case MenuAction::Ungroup:
        m_designer->UngroupElement(element);
        break;
    case MenuAction::UngroupAll:
        m_designer->UngroupSelection();
        break;
    case MenuAction::Scripts:
        m_designer->OnEditScript(m_designer, element);
        break;
    case MenuAction::Separator:
        break;
    }
    update();
}

bool DesignSurface::editElementOptions(TQRModelObject *element)
{
    TQRepDesigner *designer = m_designer;
    ElementOptionsHost host;
    host.allowBlockEdit = designer->allowBlockEdit();
    for (TQRModelObject *e : designer->handle()->selection())
        host.selection << e;
    host.catalogue = &designer->catalogue();
    host.setModified = [designer] { designer->SetModified(true); };
    host.selectOnly = [designer](Component *c) {
        if (auto *o = qobject_cast<TQRModelObject *>(c))
            designer->SelectComponent(true, o);
    };
    host.updateCommandStates = [designer] { designer->UpdateCommandStates(); };
    const bool shown = EditElementOptions(host, element, this);
    update();
    return shown;
}
