/*
 * Fills a flat three-column tree from a fault list and reports the fault behind a chosen row. The
 * view keeps its own copy of the list, and a row's position is its index there, so rows must stay
 * in the order setFaults adds them. The static summary needs no view and works from the counts
 * alone.
 */
#include "faultlistview.h"

#include "previewtexts.h"

#include <QHeaderView>

FaultListView::FaultListView(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("faultList"));
    setRootIsDecorated(false);
    // Lets Qt measure one row instead of each of them.
    setUniformRowHeights(true);
    setColumnCount(3);
    setHeaderLabels({PreviewTexts::text("FaultKind", QStringLiteral("Kind")), PreviewTexts::text("FaultPlace", QStringLiteral("Where")),
                     PreviewTexts::text("FaultText", QStringLiteral("Fault"))});
    header()->setStretchLastSection(true);
    connect(this, &QTreeWidget::itemActivated, this, [this](QTreeWidgetItem *item) {
        const int row = indexOfTopLevelItem(item);
        if (row >= 0 && row < m_faults.size())
            emit faultChosen(m_faults.faults().at(row));
    });
    // Clicks are forwarded as activations, so both reach the handler above.
    connect(this, &QTreeWidget::itemClicked, this, &QTreeWidget::itemActivated);
}

void FaultListView::setFaults(const FaultList &faults)
{
    m_faults = faults;
    clear();
    for (const ReportFault &f : faults.faults()) {
        QString message = f.message;
        // The count leaves out the first occurrence: a fault met four times has 3 repeats.
        if (f.repeats > 0)
            message += QStringLiteral(" ") + PreviewTexts::text("FaultRepeats", QStringLiteral("(and %1 more times)")).arg(f.repeats);
        auto *item = new QTreeWidgetItem(
            QStringList{f.severity == FaultSeverity::Error ? PreviewTexts::text("Error", QStringLiteral("Error"))
                                                   : PreviewTexts::text("Warning", QStringLiteral("Warning")), f.place(), message});
        // The message column may be too narrow for the text, so the tooltip carries it in full.
        item->setToolTip(2, message);
        addTopLevelItem(item);
    }
    resizeColumnToContents(0);
    resizeColumnToContents(1);
}

QString FaultListView::summary(const FaultList &faults)
{
    const int errors = faults.count(FaultSeverity::Error), warnings = faults.count(FaultSeverity::Warning);
    QStringList parts;
    // A zero count adds no part: 0 errors and 3 warnings give "3 warnings" without a comma.
    if (errors > 0)
        parts << (errors == 1 ? PreviewTexts::text("OneError", QStringLiteral("1 error"))
                              : PreviewTexts::text("Errors", QStringLiteral("%1 errors")).arg(errors));
    if (warnings > 0)
        parts << (warnings == 1 ? PreviewTexts::text("OneWarning", QStringLiteral("1 warning"))
                                : PreviewTexts::text("Warnings", QStringLiteral("%1 warnings")).arg(warnings));
    return parts.join(QStringLiteral(", "));
}
