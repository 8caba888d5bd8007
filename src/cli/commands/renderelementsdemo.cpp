/*
 * Renders the design elements demo to a PDF and optional PNGs. The shared options object checks
 * the arguments and readies the data folder, the report prints itself into a page model, and the
 * options object then writes those pages. Nothing is written unless the report could be printed.
 */
#include "../cliarguments.h"
#include "../clicommand.h"
#include "../demorender.h"

#include "elements/designquickreport.h"
#include "elements/elementsdemo.h"
#include "engine/page/pageexport.h"
#include "engine/page/pagemodel.h"

#include "core/component.h"

#include <QDir>

namespace {
int run(const CliArguments &args);
const CliCommand kCommand{QStringLiteral("render-elements-demo"),
                          QStringLiteral("render-elements-demo --pdf OUT.pdf [--png-prefix P] [--data FOLDER]"),
                          QStringLiteral("Renders the design elements demo (rotated text, memo templates, suppressed "
                                         "repeats) over the demo database (made in a temporary folder unless FOLDER "
                                         "holds one) to a PDF and optionally one PNG per page."),
                          &DemoRenderOptions::declare, &run};
const CliCommandRegistration registration(kCommand);

int run(const CliArguments &args)
{
    // Must outlive the form below, since it may own the temporary folder the report's data lies
    // in; locals are destroyed in reverse order.
    DemoRenderOptions options;
    if (const int code = options.read(args))
        return code;

    Component form;
    TDesignQuickReport *report = BuildElementsDemo(&form, options.data);
    PageModel pages;
    FillRun::Outcome outcome = FillRun::Outcome::Finished;
    // Filling happens inside this call, so no separate FillRun is needed here.
    if (!report->printToPages(pages, &outcome))
        return cliFail(QStringLiteral("the report's datasets could not be prepared"));
    if (const int code = options.write(pages, report->reportTitle()))
        return code;
    cliPrint(QStringLiteral("%1 pages written to %2").arg(pages.pageCount()).arg(QDir::toNativeSeparators(options.pdf)));
    return 0;
}
} // namespace
