#include "reportdesignerform.h"

#include "designer/structure/structurewindow.h"

#include <QAction>
#include <QMenu>

// The structure window and View ▸ "Report structure", which sits right below "Data
// fields": the two windows beside the page. The window's own close button takes the tick
// away.
void TReportDesignerForm::buildStructureWindow()
{
    m_structureWindow = new StructureWindow(designer(), this);
    QAction *toggle = action("ReportStructureMI", QStringLiteral("Report structure"));
    toggle->setCheckable(true);
    toggle->setChecked(true);
    QAction *datafields = m_actions.value(QStringLiteral("DatafieldsListbox"));
    for (QObject *holder : datafields ? datafields->associatedObjects() : QObjectList())
        if (auto *menu = qobject_cast<QMenu *>(holder)) {
            const QList<QAction *> entries = menu->actions();
            const qsizetype at = entries.indexOf(datafields);
            menu->insertAction(entries.value(at + 1), toggle);
            break;
        }
    connect(toggle, &QAction::toggled, m_structureWindow, &QWidget::setVisible);
    connect(m_structureWindow, &StructureWindow::closedByUser, toggle, [toggle] { toggle->setChecked(false); });
}

void TReportDesignerForm::setStructureWindowShown(bool shown)
{
    m_actions["ReportStructureMI"]->setChecked(shown);
    m_structureWindow->setVisible(shown);
}
