#include "overlappedoutput.h"

#include "engine/page/pagemodel.h"
#include "engine/page/pdfoutputthread.h"

namespace OverlappedOutput {
namespace {
// The output thread waits for pages until the model is finished: it must be, also when the
// fill raises.
struct FinishOnExit {
    PageModel &pages;
    ~FinishOnExit() { pages.finish(); }
};
} // namespace

FillRun::Outcome fillToPdf(FillRun &run, PageModel &pages, const QString &fileName, bool *pdfOk, QString *error,
                           const QString &title)
{
    PdfOutputThread output(pages, fileName, title);
    FillRun::Outcome outcome;
    {
        const FinishOnExit finish{pages};
        outcome = run.run(pages);
    }
    const bool ok = output.wait(error);
    if (pdfOk)
        *pdfOk = ok;
    return outcome;
}
} // namespace OverlappedOutput
