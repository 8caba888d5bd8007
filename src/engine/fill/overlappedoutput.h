#pragma once

#include "fillrun.h"

#include <QString>

class PageModel;

// A fill with its output running beside it: the fill stays on the calling thread (the one
// that owns the report's data connections and scripts) and a second thread writes each page
// as soon as it is finished, so that on two cores the whole takes about as long as the
// slower of the two. The output is the one a fill followed by the sequential writer gives.
namespace OverlappedOutput {
// Fills `run` into `pages` (which must be empty and is finished on return, whatever
// happened) and writes the pages to the PDF `fileName`. A cancelled fill writes the pages it
// finished. The PDF's failure comes back in `pdfOk`/`error`; the fill's outcome is returned.
// A fill that raises passes its error on and writes no file (an earlier one stays).
// Unless `keepInterrupted`, a fill whose records ended early (FillRun::interruption) writes
// no file either. The run's outline becomes the PDF's bookmarks; a file written without them
// says why in `bookmarkProblem`.
FillRun::Outcome fillToPdf(FillRun &run, PageModel &pages, const QString &fileName, bool *pdfOk, QString *error,
                           const QString &title = QString(), bool keepInterrupted = true,
                           QString *bookmarkProblem = nullptr);
} // namespace OverlappedOutput
