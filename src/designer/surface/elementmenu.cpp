// The popup builder of the context menus and the element protection dialog.
#include "designsurface.h"

#include "blockform.h"

#include "designer/engine/qrepdesigner.h"

#include <QMenu>

// Turns a list of strings into a popup menu and returns the index of the chosen string, or -1.
// Each action stores its list position as data, and separators take a position too, so the result
// indexes the caller's list directly. The element options dialog is reached through a host struct
// that carries the designer's selection, catalogue and callbacks.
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
        // A leading null character marks a checkable entry: the second character is its state and
        // the caption starts at the third. Y is checked, D is checked but greyed out, and another
        // state is unchecked.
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
    // A set m_popupRunner replaces the blocking exec. The index is read from the returned action's
    // data, so it has to hand back an action of this menu, or null for no choice.
    QAction *chosen = m_popupRunner ? m_popupRunner(menu, globalPos) : menu.exec(globalPos);
    return chosen && !chosen->isSeparator() ? chosen->data().toInt() : -1;
}

void DesignSurface::elementContextMenu(TQRModelObject *element, const QPoint &globalPos)
{
    // The engine decides the items and runs the choice; the popup comes back here.
    m_menuPos = globalPos;
    m_designer->ShowElementContextMenu(element);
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
