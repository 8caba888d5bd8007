#include "reportdesignerform.h"

#include "datafieldwindow.h"

#include "designer/engine/qrepdesigner.h"

#include <QAction>

// The data-field window follows the engine's list; View ▸ "Data fields" and the window's
// own close button switch the engine's option.
void TReportDesignerForm::buildDatafieldWindow()
{
    TQRepDesigner *engine = designer();
    m_datafieldWindow = new DatafieldWindow(engine, this);
    engine->OnDatafieldListChanged.setHandler([this](TQRepDesigner *) { m_datafieldWindow->refresh(); });
    QAction *toggle = m_actions["DatafieldsListbox"];
    connect(toggle, &QAction::toggled, this, [this](bool on) { designer()->SetShowDatafieldListbox(on); });
    connect(m_datafieldWindow, &DatafieldWindow::closedByUser, this, [toggle] { toggle->setChecked(false); });
    engine->RefreshDatafieldWindow();
}
