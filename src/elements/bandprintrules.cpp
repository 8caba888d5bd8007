/*
 * Works out whether a band prints by carrying one flag through script, switch, condition, page
 * rule and loader event. The steps have side effects, so their order matters: the last-page flag
 * is set before anything can decide against the band, and a group's data fields are restarted only
 * while the band is still due to print. Steps that turn the band down hand their reason to the
 * report, if there is one.
 */
#include "bandprintrules.h"

#include "designbands.h"
#include "designquickreport.h"
#include "designtextelements.h"
#include "expressionroutines.h"
#include "reportloaderlink.h"

#include "engine/quickrep.h"

#include "core/propertyaccess.h"
#include "core/propertytraits.h"

#include <QHash>
#include <QMetaProperty>

namespace BandPrintRules {

// Zeros are rewritten into a plain rule: first page 1, a very high last page, step 1. With start
// 2, end 0 and step 3 the band prints on pages 2, 5 and 8: page 5 gives (5 - 2) % 3 = 0, while
// page 4 gives 2 and is left out.
bool pageAllows(int page, int start, int end, int step, bool notOnFirstPage)
{
    if (start == 0 && end == 0 && step <= 1 && !notOnFirstPage)
        return true;
    if (start == 0)
        start = 1;
    if (end == 0)
        end = 9999999;
    if (step == 0)
        step = 1;
    return !(page < start) && !(page > end) && !(page == 1 && notOnFirstPage) && (page - start) % step == 0;
}

namespace {
// The band whose data fields a group header restarts: the report's detail band when the
// group's master is the report, else the master itself.
TQRCustomBand *groupMasterBand(TQRGroup *group)
{
    Component *master = group->master();
    TQuickRep *report = group->report();
    if (!master || master == report)
        return report ? report->bandOfType(QR::rbDetail) : nullptr;
    // A master that is not a band gives null here, and the caller then restarts nothing.
    return qobject_cast<TQRCustomBand *>(master);
}

void restartGroupFields(TQRGroup *group)
{
    TQRCustomBand *container = groupMasterBand(group);
    if (!container)
        return;
    for (TQRPrintable *p : container->printables())
        if (auto *field = qobject_cast<TVARazeraDBText *>(p); field && field->reprintOnNewGroup())
            field->clearLastPrintedValue();
}
// The page rule's properties of a band class. Found by name, so the rule applies to any
// band that publishes them; once per class, since every band of a run asks.
struct PageRuleProperties {
    QMetaProperty start, end, step, notOnFirstPage;
};

PageRuleProperties pageRuleProperties(const QMetaObject *bandClass)
{
    // Per thread: fills may run on more than one.
    thread_local QHash<const QMetaObject *, PageRuleProperties> known;
    auto it = known.constFind(bandClass);
    if (it == known.constEnd())
        it = known.insert(bandClass, {PropertyTraits::find(bandClass, QStringLiteral("StartPageNum")),
                                      PropertyTraits::find(bandClass, QStringLiteral("EndPageNum")),
                                      PropertyTraits::find(bandClass, QStringLiteral("PageStep")),
                                      PropertyTraits::find(bandClass, QStringLiteral("NotOnFirstPage"))});
    return *it;
}
} // namespace

void beforePrint(ReportLoaderLink &loader, TQRCustomBand *band, bool &printBand)
{
    if (!band)
        return;
    TQuickRep *report = band->report();
    auto *designReport = qobject_cast<TDesignQuickReport *>(report);
    const auto why = [report, band](const QString &text) {
        if (report)
            report->explain(band->name(), QString(), text);
    };
    // Set before the script runs, so a summary band that ends up not printing still marks the last
    // page for the footer test below.
    if (band->bandType() == QR::rbSummary && designReport)
        designReport->setLastPage(true);

    if (loader.scriptsEnabled()) {
        const TQREvResult script = loader.runScriptEvent(band->name(), QStringLiteral("BeforePrint"));
        // A result of another kind leaves the flag alone. True is not final, since the switch and
        // the condition below assign the flag again.
        if (script.kind == resBool) {
            printBand = script.booResult;
            if (!printBand) {
                why(QStringLiteral("not printed: its BeforePrint script gave False"));
                return;
            }
        }
    }

    DesignBandState *design = designBandState(band);
    if (design && !design->editorEnabled()) {
        printBand = false;
        why(QStringLiteral("not printed: EditorEnabled is off"));
    } else if (!band->enabled()) {
        printBand = false;
        why(QStringLiteral("not printed: the band is switched off (Enabled)"));
    } else {
        const QString condition = design ? design->printCondition() : QString();
        // As ExpressionIsTrue: what is no Boolean counts as true.
        const TQREvResult r = EvaluateExpression(condition, report);
        // An evaluation error is not Boolean either, so a condition that fails lets the band
        // print.
        printBand = r.kind == resBool ? r.booResult : true;
        if (!condition.trimmed().isEmpty() && report && report->explaining(band->name()))
            why(QStringLiteral("print condition '%1' gave %2")
                    .arg(condition, r.kind == resBool ? resultValueText(r)
                                                      : resultToKindValue(r) + QStringLiteral(", counted as True")));
    }

    if (printBand) {
        auto *plain = qobject_cast<TVARazeraBand *>(band);
        if (plain && plain->bandType() == QR::rbPageFooter && plain->notOnLastPage() && designReport
            && designReport->lastPage()) {
            // Returns before the loader's event, so the loader cannot bring this footer back.
            printBand = false;
            why(QStringLiteral("not printed: NotOnLastPage is on and this is the last page"));
            return;
        }
        // Comes before the page rule, so a header that its page rule leaves out still restarts the
        // fields.
        if (auto *group = qobject_cast<TQRGroup *>(band))
            restartGroupFields(group);
        if (report) {
            const PageRuleProperties rule = pageRuleProperties(band->metaObject());
            const int start = int(GetOrdProperty(band, rule.start));
            const int end = int(GetOrdProperty(band, rule.end));
            const int step = int(GetOrdProperty(band, rule.step));
            const bool notFirst = GetBoolProperty(band, rule.notOnFirstPage);
            printBand = pageAllows(report->pageNumber(), start, end, step, notFirst);
            if (!printBand)
                why(QStringLiteral("not printed: its page rule leaves out page %1").arg(report->pageNumber()));
        }
    }

    const bool before = printBand;
    // Also called after a False from the switch, the condition or the page rule, so the loader can
    // turn such a band back on.
    loader.BandBeforePrint(band, printBand);
    if (before != printBand)
        why(printBand ? QStringLiteral("printed: the loader's BandBeforePrint event said yes")
                      : QStringLiteral("not printed: the loader's BandBeforePrint event said no"));
}

} // namespace BandPrintRules
