#include "reportdesignerform.h"

#include "designer/engine/qrepdesigner.h"
#include "designer/inspector/objectinspector.h"

#include <QAction>
#include <QMenu>

// The object inspector docks beside the page; View ▸ "Object inspector" and the dock's
// own close button show and hide it, and the ini file keeps whether it is shown.
void TReportDesignerForm::buildInspector()
{
    m_inspector = new ObjectInspector(
        designer(),
        [this] {
            const TQRepDesigner *engine = designer();
            InspectorRights rights;
            rights.sql = engine->allowSQLEdit();
            rights.script = engine->scriptEditByUser();
            rights.datasets = datasetsAllowed();
            rights.protection = engine->allowBlockEdit();
            return rights;
        },
        this);
    addDockWidget(Qt::RightDockWidgetArea, m_inspector);
    QAction *toggle = m_inspector->toggleViewAction();
    toggle->setObjectName(QStringLiteral("InspectorMI"));
    m_actions.insert(toggle->objectName(), toggle);
    QAction *dataFields = m_actions["DatafieldsListbox"];
    auto *view = findChild<QMenu *>(QStringLiteral("ViewMenu"));
    const QList<QAction *> entries = view ? view->actions() : QList<QAction *>();
    const qsizetype at = entries.indexOf(dataFields);
    if (view)
        view->insertAction(entries.value(at + 1), toggle);
}
