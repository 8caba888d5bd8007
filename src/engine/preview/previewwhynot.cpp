// "Why not?" mode of the preview: the fill runs again keeping its decisions (a fill
// without the mode keeps none), and the side panel lists them by band.
#include "previewwindow.h"

#include "whynotpanel.h"

#include "engine/fill/filltrace.h"
#include "engine/quickrep.h"

#include <QTabWidget>
#include <QToolButton>

bool PreviewWindow::whyNotMode() const
{
    return m_whyNotButton->isChecked();
}

void PreviewWindow::setWhyNotMode(bool on)
{
    if (on != m_whyNotButton->isChecked()) {
        m_whyNotButton->setChecked(on);   // comes back here through toggled
        return;
    }
    if (!on) {
        m_trace.reset();
        m_whyNot->clearTrace();
        return;
    }
    m_side->setCurrentWidget(m_whyNot);
    // The decisions are taken while filling: without a report to fill there are none.
    if (!m_report || m_fill)
        return;
    const int page = qMax(1, m_current);
    fillAndShow(m_report, m_clock);
    showPage(page);
}

void PreviewWindow::showTrace()
{
    if (m_trace)
        m_whyNot->show(m_report, *m_trace);
}

void PreviewWindow::pageClicked(int page, const QPointF &point)
{
    if (!whyNotMode() || !m_trace)
        return;
    m_side->setCurrentWidget(m_whyNot);
    m_whyNot->showAt(page, point);
}
