#include "fillstate.h"

#include "engine/bands.h"
#include "engine/evaluator.h"
#include "engine/quickrep.h"

#include "data/dataset.h"

#include <QSet>

#include <algorithm>

namespace {
Component *masterOrReport(Component *master, TQuickRep *report)
{
    return master ? master : report;
}
} // namespace

void FillRun::Private::collectBands()
{
    QList<TQRCustomBand *> bands = report->bands();
    // Bands print in the order they are laid out from the top of the page.
    std::stable_sort(bands.begin(), bands.end(), [](const TQRCustomBand *a, const TQRCustomBand *b) {
        return a->designRect().top() < b->designRect().top();
    });

    // Bands that print only through another band: group footers, sub-detail headers and
    // footers, child bands.
    QSet<TQRCustomBand *> attached;
    for (TQRCustomBand *b : bands) {
        if (auto *g = qobject_cast<TQRGroup *>(b))
            attached.insert(g->footerBand());
        if (auto *s = qobject_cast<TQRSubDetail *>(b)) {
            attached.insert(s->headerBand());
            attached.insert(s->footerBand());
        }
        if (qobject_cast<TQRChildBand *>(b))
            attached.insert(b);
    }

    for (TQRCustomBand *b : bands) {
        if (attached.contains(b))
            continue;
        if (auto *g = qobject_cast<TQRGroup *>(b)) {
            groups << g;
            continue;
        }
        if (auto *s = qobject_cast<TQRSubDetail *>(b)) {
            subDetails << s;
            continue;
        }
        TQRCustomBand **slot = nullptr;
        switch (b->bandType()) {
        case QR::rbTitle: slot = &title; break;
        case QR::rbPageHeader: slot = &pageHeader; break;
        case QR::rbPageFooter: slot = &pageFooter; break;
        case QR::rbColumnHeader: slot = &columnHeader; break;
        case QR::rbSummary: slot = &summary; break;
        case QR::rbOverlay: slot = &overlay; break;
        case QR::rbDetail: slot = &detail; break;
        default: break;   // a group footer of no group, a stray header: on no page
        }
        if (slot && !*slot)
            *slot = b;
    }

    QList<TDataSet *> dataSets = report->dataSets();
    if (report->dataSet() && !dataSets.contains(report->dataSet()))
        dataSets.prepend(report->dataSet());
    for (TQRSubDetail *s : std::as_const(subDetails))
        if (s->dataSet() && !dataSets.contains(s->dataSet()))
            dataSets << s->dataSet();
    for (TQRGroup *g : std::as_const(groups)) {
        auto *ev = new TQREvaluator;
        ev->setDataSets(dataSets);
        ev->setEnvironment(report->functions());
        ev->prepare(g->expression());
        groupEvaluators.insert(g, ev);
    }
}

QList<TQRGroup *> FillRun::Private::groupsOf(Component *master) const
{
    QList<TQRGroup *> list;
    for (TQRGroup *g : groups)
        if (masterOrReport(g->master(), report) == master)
            list << g;
    return list;
}

QList<TQRSubDetail *> FillRun::Private::subDetailsOf(Component *master, bool before) const
{
    QList<TQRSubDetail *> list;
    for (TQRSubDetail *s : subDetails)
        if (masterOrReport(s->master(), report) == master && s->printBefore() == before)
            list << s;
    return list;
}

// The group's expression for the current record, kind and value, so that 1 and '1' differ.
// An expression that does not evaluate gives its error, the same for every record: such a
// group prints its header once.
// The group's value as a reader sees it, for the outline; the band's name when the
// expression gives nothing readable.
QString FillRun::Private::groupTitle(TQRGroup *group)
{
    TQREvaluator *ev = groupEvaluators.value(group);
    const TQREvResult r = ev && ev->prepared() ? ev->value() : TQREvResult::error(QString());
    const QString text = r.isError() ? QString() : resultValueText(r).trimmed();
    return text.isEmpty() ? group->name() : text;
}

QString FillRun::Private::groupValue(TQRGroup *group)
{
    TQREvaluator *ev = groupEvaluators.value(group);
    if (!ev || !ev->prepared())
        return QString();
    return resultToKindValue(ev->value());
}
