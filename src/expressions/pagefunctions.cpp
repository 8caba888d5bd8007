#include "componentlookup.h"
#include "designerfunctionbodies.h"
#include "functionarguments.h"

#include "elements/designbands.h"
#include "elements/designquickreport.h"
#include "elements/designtextelements.h"
#include "data/dataerror.h"

namespace DesignerFunctions {

namespace {

// The design-time report of the designer window or the print window: both name it so.
TDesignQuickReport *runningReport()
{
    return ComponentLookup::typed<TDesignQuickReport>(QStringLiteral("QuickReport"));
}

TQREvResult noReport(const char *name)
{
    return TQREvResult::error(QStringLiteral("%1: no report is running").arg(QLatin1String(name)));
}

} // namespace

// NEWPAGE: asks the running report for a page feed before its next band; an empty text.
TQREvResult newPage(const Args &args)
{
    if (auto e = checkArguments("NEWPAGE", args, ""))
        return *e;
    TDesignQuickReport *report = runningReport();
    if (!report)
        return noReport("NEWPAGE");
    report->newPage();
    return TQREvResult::text(QString());
}

// VERTPRINTPOS: the vertical print position in the engine's units (tenths of a millimetre).
TQREvResult vertPrintPos(const Args &args)
{
    if (auto e = checkArguments("VERTPRINTPOS", args, ""))
        return *e;
    TDesignQuickReport *report = runningReport();
    return report ? TQREvResult::integer(report->verticalPrintPosition()) : noReport("VERTPRINTPOS");
}

TQREvResult pageNumber(const Args &args)
{
    if (auto e = checkArguments("PAGENUMBER", args, ""))
        return *e;
    TDesignQuickReport *report = runningReport();
    return report ? TQREvResult::integer(report->pageNumber()) : noReport("PAGENUMBER");
}

// RESETEXPR(name): the aggregates of the first calculated field of that name over the
// windows start again. Always an empty text, even when called wrongly.
TQREvResult resetExpr(const Args &args)
{
    if (!checkArguments("RESETEXPR", args, "S")) {
        try {
            if (auto *expr = ComponentLookup::inWindows<TVARazeraExpr>(args.at(0).strResult))
                expr->reset();
        } catch (const EDatabaseError &) {
            // Nothing to report: the function's value is the empty text whatever happens.
        }
    }
    return TQREvResult::text(QString());
}

// GROUPPRINTED(name): whether the group band's latest before-print decision was to print.
TQREvResult groupPrinted(const Args &args)
{
    if (auto e = checkArguments("GROUPPRINTED", args, "S"))
        return *e;
    auto *group = ComponentLookup::inWindows<TVARazeraGroup>(args.at(0).strResult);
    if (!group)
        return TQREvResult::error(QStringLiteral("GROUPPRINTED: no group band '%1'").arg(args.at(0).strResult));
    return TQREvResult::boolean(group->lastPrintDecision());
}

} // namespace DesignerFunctions
