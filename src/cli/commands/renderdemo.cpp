/*
 * Builds the bookings list over a demo database, fills it into an in-memory page model and writes
 * that out, then prints page and record counts with timings. DemoRenderOptions stands at both
 * ends: it supplies the data folder before the report is built and writes the files after the
 * fill. A step that reports failure ends the command with its exit code.
 */
#include "../cliarguments.h"
#include "../clicommand.h"
#include "../demorender.h"

#include "data/dataerror.h"
#include "data/table.h"
#include "engine/fill/demoreport.h"
#include "engine/fill/fillrun.h"
#include "engine/page/pageexport.h"
#include "engine/page/pagemodel.h"
#include "engine/quickrep.h"

#include "core/component.h"

#include <QDir>
#include <QElapsedTimer>

namespace {
int run(const CliArguments &args);
const CliCommand kCommand{QStringLiteral("render-demo"),
                          QStringLiteral("render-demo --pdf OUT.pdf [--png-prefix P] [--data FOLDER]"),
                          QStringLiteral("Renders the bookings list over the demo database (made in a temporary "
                                         "folder unless FOLDER holds one) to a PDF and optionally one PNG per page."),
                          &DemoRenderOptions::declare, &run};
const CliCommandRegistration registration(kCommand);

int run(const CliArguments &args)
{
    // Declared before the owner so that it is destroyed after it: a temporary database folder
    // outlives the report that reads from it.
    DemoRenderOptions options;
    if (const int code = options.read(args))
        return code;
    const QString &data = options.data;

    Component owner;
    TQuickRep *report = DemoReport::buildBookingsList(&owner, data);
    // The report itself would print an empty list over a missing table; here that is a
    // wrong folder, and worth saying.
    auto *bookings = qobject_cast<TDBISAMTable *>(report->dataSet());
    try {
        // A dataset of another class casts to null and gets the same message as a missing table.
        if (!bookings || !bookings->exists())
            return cliFail(QStringLiteral("no bookings table in '%1'").arg(QDir::toNativeSeparators(data)));
    } catch (const EDatabaseError &e) {
        return cliFail(e.message());
    }
    PageModel pages;
    FillRun fill(report);
    QElapsedTimer timer;
    timer.start();
    fill.run(pages);
    // Restarting returns the fill time and zeroes the clock, so the later elapsed() covers the
    // output alone.
    const qint64 fillMs = timer.restart();
    if (const int code = options.write(pages, report->reportTitle()))
        return code;
    cliPrint(QStringLiteral("%1 pages, %2 records: fill %3 ms, output %4 ms")
                 .arg(pages.pageCount()).arg(fill.progress().records).arg(fillMs).arg(timer.elapsed()));
    return 0;
}
} // namespace
