/*
 * Sums up a report's faults in a coloured strip with a fold-out list. setFaults passes the faults
 * to the list, which is their only store here, then updates the summary and the bar's visibility.
 * A choice made in the list is passed on as the bar's own faultChosen signal.
 */
#include "faultbar.h"

#include "faultlistview.h"

#include "previewtexts.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

FaultBar::FaultBar(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("faultBar"));
    // Without this the widget would not paint the Window colour set below.
    setAutoFillBackground(true);
    QPalette warm = palette();
    warm.setColor(QPalette::Window, QColor(0xff, 0xf1, 0xc4));
    setPalette(warm);

    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("faultSummary"));
    m_toggle = new QToolButton(this);
    m_toggle->setObjectName(QStringLiteral("faultListButton"));
    m_toggle->setText(PreviewTexts::text("ShowFaults", QStringLiteral("Show faults")));
    m_toggle->setCheckable(true);
    m_list = new FaultListView(this);
    m_list->setMaximumHeight(160);
    m_list->hide();
    // Both the list and the button's text follow the toggled signal, so unchecking the button in
    // code closes the list too.
    connect(m_toggle, &QToolButton::toggled, this, [this](bool on) {
        m_list->setVisible(on);
        m_toggle->setText(on ? PreviewTexts::text("HideFaults", QStringLiteral("Hide faults")) : PreviewTexts::text("ShowFaults", QStringLiteral("Show faults")));
    });
    connect(m_list, &FaultListView::faultChosen, this, &FaultBar::faultChosen);

    auto *line = new QHBoxLayout;
    line->setContentsMargins(6, 3, 6, 3);
    line->addWidget(m_summary, 1);
    line->addWidget(m_toggle);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(line);
    layout->addWidget(m_list);
    hide();
}

void FaultBar::setFaults(const FaultList &faults)
{
    m_list->setFaults(faults);
    m_summary->setText(PreviewTexts::text("HasFaults", QStringLiteral("This report has faults: %1")).arg(FaultListView::summary(faults)));
    setVisible(!faults.isEmpty());
    // Folds the list up, so that the next faults start with it closed.
    if (faults.isEmpty())
        m_toggle->setChecked(false);
}

const FaultList &FaultBar::faults() const
{
    return m_list->faults();
}
