// File > Save as... of the preview: the export dialog and the export with its progress.
#include "previewwindow.h"

#include "export/printedrowstore.h"
#include "export/reportexport.h"
#include "export/window/exportdialog.h"
#include "export/window/windowlanguage.h"

#include "engine/page/pagemodel.h"
#include "engine/quickrep.h"
#include "platform/osservices.h"
#include "platform/userinteraction.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QLabel>
#include <QProgressBar>
#include <QToolButton>

namespace {
constexpr int kEventSliceMs = 50;   // export time between two looks at the window's events
}

void PreviewWindow::setWindowLanguage(const WindowLanguage &language)
{
    *m_language = language;
}

// Asks for the options and a file name, then runs exportTo and reports its result in the status
// line or an error box. exportTo returning false with an empty error means the user cancelled.
void PreviewWindow::saveAsInteractive()
{
    // Events are still handled during a fill or an export, so this can be called in the middle of
    // one.
    if (m_fill || m_exporting || pageCount() == 0)
        return;
    const QString title = m_report && !m_report->reportTitle().isEmpty() ? m_report->reportTitle()
                                                                           : QStringLiteral("report");
    // A name beside the user's other documents rather than in the program's working folder.
    ExportDialog dialog(pageCount(), m_current, m_rows->complete(), QDir::home().filePath(title + QStringLiteral(".pdf")),
                        this);
    dialog.setLanguage(*m_language);
    const auto text = [this](const char *key, const QString &builtIn) {
        return m_language->textOf(ExportDialog::kSection, QString::fromLatin1(key), builtIn);
    };
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    if (exportTo(dialog.options(), dialog.fileName(), &error)) {
        m_status->setText(text("SavedAs", tr("Saved as %1")).arg(QDir::toNativeSeparators(dialog.fileName())));
        return;
    }
    if (error.isEmpty())
        m_status->setText(text("SaveCancelled", tr("Saving cancelled; no file was written")));
    else
        userInteraction().showError(text("SaveFailed", tr("The report could not be saved: %1")).arg(error));
}

// Writes the file in two passes: first the stored rows, if the format reads them, then finish with
// the pages. It blocks until done but handles events through step. error must point to a string,
// since a refusal and a cancel write to it directly.
bool PreviewWindow::exportTo(const ExportOptions &chosen, const QString &fileName, QString *error)
{
    ExportOptions options = chosen;
    if (m_report) {
        options.info.title = m_report->reportTitle();
        options.info.subject = m_report->description();
    }
    options.info.author = CurrentUserName();
    // Checked before any state changes, so this early return has no controls to restore.
    if (options.readsRows() && !m_rows->complete()) {
        *error = m_language->textOf(ExportDialog::kSection, QStringLiteral("NeedsRecords"),
                                    tr("this format needs the report's records, which this preview does not hold"));
        return false;
    }
    m_exporting = true;
    m_exportCancelled = false;
    m_progress->setRange(0, 100);
    m_progress->setValue(0);
    m_progress->show();
    m_cancel->show();
    updateControls();
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    // The status line shows how far the export is; the preview's Cancel stops it.
    const auto step = [&](int done, int total) {
        // Events are looked at once per slice rather than for each row; the last step gets through
        // regardless, so the bar reaches 100.
        if (sinceEvents.elapsed() >= kEventSliceMs || done == total) {
            // The 64-bit product keeps large reports from overflowing int: 30,000,000 rows times
            // 100 is beyond its range. 30 of 120 gives 25, and a total of 0 gives 0.
            m_progress->setValue(total > 0 ? int(qint64(done) * 100 / total) : 0);
            // A click on Cancel is delivered here and sets m_exportCancelled, which the return
            // value then reports.
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
        return !m_exportCancelled;
    };

    ReportExport exporter(options, fileName);
    bool ok = exporter.begin(error);
    if (ok && options.readsRows()) {
        const PrintedRowHandler take = exporter.rowHandler();
        int done = 0;
        const int total = m_rows->count();
        ok = m_rows->forEach([&](const PrintedRow &row) {
            take(row);
            return step(++done, total);
        });
        if (!ok)
            *error = m_language->textOf(ExportDialog::kSection, QStringLiteral("RowsUnreadable"),
                                        tr("the report's records could not be read back"));
        else if (m_exportCancelled) {
            // The cleared error is how saveAsInteractive tells a cancel from a failure.
            ok = false;
            error->clear();
        }
    }
    if (ok)
        ok = exporter.finish(*m_pages, step, error);
    // Success, failure and cancel all pass here, so the window leaves its export state in one
    // place.
    m_exporting = false;
    m_progress->hide();
    m_cancel->hide();
    updateControls();
    return ok;
}
