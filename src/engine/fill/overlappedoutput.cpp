#include "overlappedoutput.h"

#include "engine/page/pagemodel.h"
#include "engine/page/pdfoutputthread.h"

namespace OverlappedOutput {
namespace {
constexpr int kPagesAhead = 8;
constexpr qint64 kMemoryBudget = 1024 * 1024;
} // namespace

FillRun::Outcome fillToPdf(FillRun &run, PageModel &pages, const QString &fileName, bool *pdfOk, QString *error,
                           const QString &title, bool keepInterrupted, QString *bookmarkProblem)
{
    // The fill runs ahead of the PDF writer: a few pages waiting for it are enough to keep
    // it busy, and what it has written goes to the spill file, so memory stays the same
    // whatever the number of records.
    pages.setReadAhead(kPagesAhead);
    pages.setMemoryBudget(kMemoryBudget);
    PdfOutputThread output(pages, fileName, title);
    FillRun::Outcome outcome;
    try {
        outcome = run.run(pages);
    } catch (...) {
        // The output thread waits for pages until the model is finished, so it must be
        // finished also when the fill raises; the half-written file is dropped.
        output.discard();
        pages.finish();
        output.wait(nullptr);
        throw;
    }
    if (!keepInterrupted && !run.interruption().isEmpty())
        output.discard();
    output.setOutline(run.outline().entries());
    pages.finish();
    const bool ok = output.wait(error);
    if (bookmarkProblem)
        *bookmarkProblem = output.bookmarkProblem();
    if (pdfOk)
        *pdfOk = ok;
    return outcome;
}
} // namespace OverlappedOutput
