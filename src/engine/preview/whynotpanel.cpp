/*
 * Turns a fill's trace into a two-level tree, bands above their decisions, and finds the decision
 * under a point on a page. Filling the tree copies the decision list and stores in each child row
 * its decision's index in that copy; the point search runs over the copy and uses the index to
 * find the row. List, band map and tree items must therefore change together.
 */
#include "whynotpanel.h"

#include "previewtexts.h"

#include "engine/bands.h"
#include "engine/quickrep.h"

WhyNotPanel::WhyNotPanel(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("whyNotList"));
    setHeaderHidden(true);
    setWordWrap(true);
}

void WhyNotPanel::clearTrace()
{
    // This deletes the tree items, so the map holding pointers to them has to be emptied too.
    clear();
    m_decisions.clear();
    m_bandItems.clear();
}

void WhyNotPanel::show(const TQuickRep *report, const FillTrace &trace)
{
    clearTrace();
    m_decisions = trace.decisions();
    // The report's bands come first, in its order, then bands known only from the trace, such as
    // all of them when report is null. Names are compared without case, so a band is not added
    // again for its spelling.
    QStringList bands;
    if (report)
        for (const TQRCustomBand *b : report->bands())
            bands << b->name();
    for (const TraceDecision &d : std::as_const(m_decisions))
        if (!bands.contains(d.band, Qt::CaseInsensitive))
            bands << d.band;
    for (const QString &band : std::as_const(bands)) {
        const QList<TraceDecision> own = trace.decisionsFor(band);
        // Only decisions with a non-empty box count as printings: three decisions of which two
        // have boxes give "printed 2 times".
        int printed = 0;
        for (const TraceDecision &d : own)
            printed += d.box.isEmpty() ? 0 : 1;
        QString summary;
        if (own.isEmpty())
            summary = PreviewTexts::text("NeverReached", QStringLiteral("%1: never printed; the run never came to it (a band of no group or dataset?)")).arg(band);
        else if (printed == 0)
            summary = PreviewTexts::text("NeverPrinted", QStringLiteral("%1: never printed")).arg(band);
        else if (printed == 1)
            summary = PreviewTexts::text("PrintedOnce", QStringLiteral("%1: printed once")).arg(band);
        else
            summary = PreviewTexts::text("PrintedTimes", QStringLiteral("%1: printed %2 times")).arg(band).arg(printed);
        if (const int left = trace.dropped(band))
            summary += QStringLiteral(" ") + PreviewTexts::text("NotKept", QStringLiteral("(%1 later decisions not kept)")).arg(left);
        auto *item = new QTreeWidgetItem(QStringList{summary});
        item->setToolTip(0, summary);
        // Walks the full list rather than own, because the row must keep the index in m_decisions.
        for (int i = 0; i < m_decisions.size(); ++i) {
            const TraceDecision &d = m_decisions.at(i);
            if (d.band.compare(band, Qt::CaseInsensitive) != 0)
                continue;
            QString text = PreviewTexts::text("DecisionPage", QStringLiteral("page %1")).arg(d.page);
            if (d.record > 0)
                text += QStringLiteral(", ") + PreviewTexts::text("DecisionRecord", QStringLiteral("record %1")).arg(d.record);
            if (!d.element.isEmpty())
                text += QStringLiteral(", ") + d.element;
            auto *child = new QTreeWidgetItem(QStringList{text + QStringLiteral(": ") + d.text});
            child->setToolTip(0, child->text(0));
            child->setData(0, Qt::UserRole, i);
            item->addChild(child);
        }
        addTopLevelItem(item);
        m_bandItems.insert(band.toUpper(), item);
    }
}

bool WhyNotPanel::showAt(int page, const QPointF &point)
{
    // Searches from the newest decision back, so where boxes overlap on a page the later one wins:
    // if decisions 4 and 9 both hold the point, 9 is selected.
    for (int i = int(m_decisions.size()) - 1; i >= 0; --i) {
        const TraceDecision &d = m_decisions.at(i);
        if (d.page != page || !d.box.contains(point))
            continue;
        // The key is upper-cased just as when the map was filled.
        QTreeWidgetItem *band = m_bandItems.value(d.band.toUpper());
        if (!band)
            return false;
        for (int c = 0; c < band->childCount(); ++c) {
            if (band->child(c)->data(0, Qt::UserRole).toInt() == i) {
                band->setExpanded(true);
                setCurrentItem(band->child(c));
                scrollToItem(band->child(c));
                return true;
            }
        }
    }
    return false;
}
