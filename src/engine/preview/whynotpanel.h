#pragma once

#include "engine/fill/filltrace.h"

#include <QTreeWidget>

class TQuickRep;

// The preview's "Why not?" list: every band of the report with what became of it (how
// often it printed, or that it never did) and below it the decisions the fill kept, in
// order. A point clicked on a page shows the decision of the band printed there. Object
// name whyNotList.
class WhyNotPanel : public QTreeWidget
{
    Q_OBJECT

public:
    explicit WhyNotPanel(QWidget *parent = nullptr);

    void show(const TQuickRep *report, const FillTrace &trace);
    void clearTrace();
    // Selects the band that printed at `point` (points) on `page` and its decision there;
    // false when no band printed there.
    bool showAt(int page, const QPointF &point);

private:
    QList<TraceDecision> m_decisions;
    QHash<QString, QTreeWidgetItem *> m_bandItems;   // upper-case band name
};
