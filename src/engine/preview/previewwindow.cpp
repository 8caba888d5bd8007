/*
 * Shows a report's pages while they are still being filled, and prints or saves them once they are
 * complete. fillAndShow runs the fill on the caller's stack; its progress handler lets window
 * events through, so paging, zoom and Cancel work in the middle of it. m_fill being set marks that
 * time: pages not yet there are awaited, the print and save buttons are disabled and closing is
 * put off. showPage sets m_current and the view, and updateControls then derives the controls from
 * that state.
 */
#include "previewwindow.h"

#include "outlineview.h"

#include "engine/runcancellation.h"

#include "faultbar.h"
#include "engine/fill/filltrace.h"
#include "pageview.h"
#include "reportprinter.h"

#include "export/printedrowstore.h"
#include "export/window/windowlanguage.h"

#include "engine/page/pageexport.h"
#include "engine/page/pagemodel.h"
#include "engine/printersettings.h"
#include "engine/quickrep.h"

#include "platform/userinteraction.h"

#include <QCloseEvent>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHBoxLayout>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrinter>
#include <QProgressBar>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

namespace {
constexpr double kMinZoom = 0.1;
constexpr double kMaxZoom = 8.0;
constexpr double kZoomStep = 1.25;
constexpr int kViewportMargin = 16;   // pixels kept around the page when fitting
constexpr int kEventSliceMs = 50;     // fill time between two looks at the window's events
// While a fill runs the page entry accepts pages not yet filled, up to this.
constexpr int kMaxAwaitablePage = 999999;
} // namespace

// Builds the parts in order of need: buttons are looked up by the object names given here,
// connectFinding needs the view, scroll area and side panel, and updateControls comes last.
// m_pages starts as an empty model, so pageCount works before the first report.
PreviewWindow::PreviewWindow(QWidget *parent)
    : QWidget(parent), m_pages(std::make_shared<PageModel>()), m_rows(std::make_unique<PrintedRowStore>()),
      m_language(std::make_unique<WindowLanguage>())
{
    setObjectName(QStringLiteral("previewWindow"));
    setWindowTitle(tr("Preview"));
    setAttribute(Qt::WA_DeleteOnClose, false);

    auto *tools = new QHBoxLayout;
    tools->setContentsMargins(4, 4, 4, 4);
    auto add = [&](const QString &name, const QString &text, void (PreviewWindow::*slot)()) {
        tools->addWidget(addButton(name, text, slot));
    };
    // No slot for the four paging buttons: their handlers pass a page number and are connected as
    // lambdas below.
    add(QStringLiteral("firstButton"), tr("First"), nullptr);
    add(QStringLiteral("previousButton"), tr("Previous"), nullptr);
    m_pageSpin = new QSpinBox(this);
    m_pageSpin->setObjectName(QStringLiteral("pageSpin"));
    // A typed number counts only once the entry is finished; typing 120 would otherwise go to
    // pages 1 and 12 first.
    m_pageSpin->setKeyboardTracking(false);
    tools->addWidget(m_pageSpin);
    add(QStringLiteral("nextButton"), tr("Next"), nullptr);
    add(QStringLiteral("lastButton"), tr("Last"), nullptr);
    add(QStringLiteral("zoomInButton"), tr("Zoom in"), &PreviewWindow::zoomIn);
    add(QStringLiteral("zoomOutButton"), tr("Zoom out"), &PreviewWindow::zoomOut);
    add(QStringLiteral("fitWidthButton"), tr("Page width"), &PreviewWindow::fitWidth);
    add(QStringLiteral("wholePageButton"), tr("Whole page"), &PreviewWindow::fitWholePage);
    add(QStringLiteral("printButton"), tr("Print"), &PreviewWindow::printInteractive);
    add(QStringLiteral("printSetupButton"), tr("Printer setup"), &PreviewWindow::printerSetup);
    add(QStringLiteral("saveButton"), tr("Save as PDF"), &PreviewWindow::saveAsPdfInteractive);
    add(QStringLiteral("saveAsButton"), tr("Save as..."), &PreviewWindow::saveAsInteractive);
    m_cancel = addButton(QStringLiteral("cancelButton"), tr("Cancel"), &PreviewWindow::cancelFill);
    m_cancel->hide();
    tools->addWidget(m_cancel);
    tools->addStretch();
    auto *close = addButton(QStringLiteral("closeButton"), tr("Close"), nullptr);
    connect(close, &QToolButton::clicked, this, &QWidget::close);
    tools->addWidget(close);

    connect(findChild<QToolButton *>(QStringLiteral("firstButton")), &QToolButton::clicked, this, [this] { showPage(1); });
    connect(findChild<QToolButton *>(QStringLiteral("previousButton")), &QToolButton::clicked, this,
            [this] { showPage(m_current - 1); });
    connect(findChild<QToolButton *>(QStringLiteral("nextButton")), &QToolButton::clicked, this,
            [this] { showPage(m_current + 1); });
    connect(findChild<QToolButton *>(QStringLiteral("lastButton")), &QToolButton::clicked, this,
            [this] { m_fill ? awaitPage(kLastPage) : showPage(pageCount()); });
    connect(m_pageSpin, &QSpinBox::valueChanged, this, [this](int page) {
        if (page != m_current)
            showPage(page);
    });

    m_view = new PageView;
    m_scroll = new QScrollArea(this);
    m_scroll->setObjectName(QStringLiteral("pageScroll"));
    m_scroll->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    m_scroll->setBackgroundRole(QPalette::Dark);
    m_scroll->setWidget(m_view);

    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("statusLabel"));
    m_progress = new QProgressBar(this);
    m_progress->setObjectName(QStringLiteral("progressBar"));
    m_progress->setMaximumWidth(240);
    m_progress->hide();
    auto *statusLine = new QHBoxLayout;
    statusLine->setContentsMargins(4, 0, 4, 0);
    statusLine->addWidget(m_status, 1);
    statusLine->addWidget(m_progress);

    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addLayout(tools);
    layout->addLayout(buildFinding());
    m_faultBar = new FaultBar(this);
    connect(m_faultBar, &FaultBar::faultChosen, this, &PreviewWindow::faultChosen);
    layout->addWidget(m_faultBar);
    auto *middle = new QSplitter(this);
    middle->setObjectName(QStringLiteral("previewSplitter"));
    middle->addWidget(buildSidePanel());
    middle->addWidget(m_scroll);
    middle->setStretchFactor(1, 1);
    middle->setSizes({230, 770});
    layout->addWidget(middle, 1);
    layout->addLayout(statusLine);
    resize(1000, 720);
    connectFinding();
    updateControls();
}

// Defaulted here, where the types behind the unique_ptr members are fully included, since deleting
// them needs their complete definitions.
PreviewWindow::~PreviewWindow() = default;

void PreviewWindow::setFaults(const FaultList &faults)
{
    m_faultBar->setFaults(faults);
}

const FaultList &PreviewWindow::faults() const
{
    return m_faultBar->faults();
}

QToolButton *PreviewWindow::addButton(const QString &name, const QString &text, void (PreviewWindow::*slot)())
{
    auto *b = new QToolButton(this);
    b->setObjectName(name);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    if (slot)
        connect(b, &QToolButton::clicked, this, slot);
    return b;
}

// Replaces the model shown, with an empty one for null, so m_pages can be used without a check.
// The stored rows belong to the former pages and go with them.
void PreviewWindow::setPages(std::shared_ptr<PageModel> pages)
{
    m_pages = pages ? std::move(pages) : std::make_shared<PageModel>();
    m_rows->clear();
    m_current = 0;
    resetFinding();
    showPage(1);
}

int PreviewWindow::pageCount() const
{
    return m_pages->pageCount();
}

// Outside a fill the number is clamped: of 5 pages, 9 shows 5 and 0 shows 1; without pages
// m_current becomes 0. During a fill a page past the count is awaited instead.
void PreviewWindow::showPage(int page)
{
    const int count = pageCount();
    if (m_fill && page > count) {
        awaitPage(page);
        return;
    }
    // A page that can be shown ends any earlier wait, so the fill does not pull the user away from
    // it later.
    m_awaited = 0;
    const int wanted = count == 0 ? 0 : qBound(1, page, count);
    if (wanted != m_current || (wanted > 0 && m_view->page().size.isEmpty())) {
        m_current = wanted;
        m_view->setPage(wanted > 0 ? m_pages->page(wanted - 1) : PrintedPage(), wanted);
    }
    findingPageShown();
    updateControls();
}

// The fill is below us on the stack and goes on only when this returns: the page is shown
// by showProgress once it is there.
void PreviewWindow::awaitPage(int page)
{
    m_awaited = page;
    updateControls();
    if (page == kLastPage)
        m_status->setText(tr("Waiting for the last page"));
    else
        m_status->setText(tr("Waiting for page %1").arg(page));
}

double PreviewWindow::zoom() const
{
    return m_view->zoom();
}

void PreviewWindow::setZoom(double zoom)
{
    // Fitting and stepping may pass values outside the limits; they are enforced here.
    m_view->setZoom(qBound(kMinZoom, zoom, kMaxZoom));
    findingPageShown();
    updateControls();
}

void PreviewWindow::zoomIn()
{
    setZoom(zoom() * kZoomStep);
}

void PreviewWindow::zoomOut()
{
    setZoom(zoom() / kZoomStep);
}

void PreviewWindow::fitWidth()
{
    const QSizeF paper = m_view->page().size.isEmpty() ? QSizeF(595.28, 841.89) : m_view->page().size;
    // The scroll bar's width is left free whether it shows or not. With 870 pixels left and 1.25
    // pixels per point, A4 gives 870 / 744.1, a zoom of about 1.17.
    const int room = m_scroll->viewport()->width() - kViewportMargin - m_scroll->verticalScrollBar()->sizeHint().width();
    setZoom(qMax(1, room) / (paper.width() * m_view->pixelsPerPoint()));
}

void PreviewWindow::fitWholePage()
{
    const QSizeF paper = m_view->page().size.isEmpty() ? QSizeF(595.28, 841.89) : m_view->page().size;
    const QSize room = m_scroll->viewport()->size() - QSize(kViewportMargin, kViewportMargin);
    const double ppp = m_view->pixelsPerPoint();
    // The tighter direction decides: for A4 at 1.25 pixels per point, 800 by 600 pixels allow 1.08
    // and 0.57, so 0.57 is used. At least 1 pixel is assumed, which keeps the zoom positive in a
    // tiny window.
    setZoom(qMin(qMax(1, room.width()) / (paper.width() * ppp), qMax(1, room.height()) / (paper.height() * ppp)));
}

void PreviewWindow::updateControls()
{
    const int count = pageCount();
    // setRange and setValue would otherwise emit valueChanged and lead back into showPage.
    const QSignalBlocker block(m_pageSpin);
    // The lower end is 0 without pages, to match m_current; during a fill the upper end lets the
    // user ask for pages still to come.
    m_pageSpin->setRange(count > 0 ? 1 : 0, m_fill ? kMaxAwaitablePage : count);
    m_pageSpin->setValue(m_current);
    // While filling there is always a page after the current one, or the fill says so soon.
    const bool notFirst = m_current > 1, notLast = m_current < count || (m_fill && m_awaited != kLastPage);
    findChild<QToolButton *>(QStringLiteral("firstButton"))->setEnabled(notFirst);
    findChild<QToolButton *>(QStringLiteral("previousButton"))->setEnabled(notFirst);
    findChild<QToolButton *>(QStringLiteral("nextButton"))->setEnabled(notLast);
    findChild<QToolButton *>(QStringLiteral("lastButton"))->setEnabled(notLast);
    findChild<QToolButton *>(QStringLiteral("zoomInButton"))->setEnabled(zoom() < kMaxZoom);
    findChild<QToolButton *>(QStringLiteral("zoomOutButton"))->setEnabled(zoom() > kMinZoom);
    const bool ready = count > 0 && !m_fill;
    findChild<QToolButton *>(QStringLiteral("printButton"))->setEnabled(ready);
    findChild<QToolButton *>(QStringLiteral("saveButton"))->setEnabled(ready);
    // An export handles events while it runs, so its own button has to stay off until it ends.
    findChild<QToolButton *>(QStringLiteral("saveAsButton"))->setEnabled(ready && !m_exporting);
    if (!m_fill)
        m_status->setText(count > 0 ? tr("Page %1 of %2").arg(m_current).arg(count) : tr("No pages"));
}

void PreviewWindow::showProgress(const FillProgress &progress)
{
    if (progress.totalRecords > 0) {
        m_progress->setRange(0, progress.totalRecords);
        m_progress->setValue(qMin(progress.records, progress.totalRecords));
        m_status->setText(tr("Preparing: page %1, record %2 of %3")
                              .arg(progress.pages + 1).arg(progress.records).arg(progress.totalRecords));
    } else {
        // An empty range turns the bar into a busy indicator, as the record total is not known.
        m_progress->setRange(0, 0);
        m_status->setText(tr("Preparing: page %1").arg(progress.pages + 1));
    }
    // Done before any showPage below, so the thumbnails know of the page that is to be marked.
    findingPagesAdded();
    if (m_awaited == kLastPage)
        m_status->setText(m_status->text() + QStringLiteral(" - ") + tr("waiting for the last page"));
    else if (m_awaited > 0)
        m_status->setText(m_status->text() + QStringLiteral(" - ") + tr("waiting for page %1").arg(m_awaited));
    const int count = pageCount();
    // The first page appears as soon as it exists, an awaited one once the count reaches it; a
    // wait for the last page is settled by fillAndShow after the run.
    if (m_current == 0 && count > 0)
        showPage(1);
    else if (m_awaited > 0 && m_awaited <= count)
        showPage(m_awaited);
    else
        updateControls();
}

// Fills the report and shows its pages as they come; returns when the fill has ended. The report
// is not owned and has to live until the window is closed, as saving, printing and closeEvent
// still use m_report. A call while a fill runs, possible through the handled events, returns
// Cancelled and changes nothing.
FillRun::Outcome PreviewWindow::fillAndShow(TQuickRep *report, const QDateTime &clock)
{
    if (m_fill)
        return FillRun::Outcome::Cancelled;
    m_report = report;
    m_pages = std::make_shared<PageModel>();
    m_current = 0;
    m_awaited = 0;
    // setPages below leaves the view alone while there are no pages and m_current is 0, so the
    // former page is taken off here.
    m_view->setPage(PrintedPage());
    setFaults(FaultList());
    setPages(m_pages);
    m_clock = clock;
    FillRun run(report);
    if (clock.isValid())
        run.setClock(clock);
    m_rows->clear();
    run.setRowHandler([this](const PrintedRow &row) { m_rows->append(row); });
    if (whyNotMode()) {
        // The trace is a member because showTrace and later clicks on a page read it after run is
        // gone.
        m_trace = std::make_unique<FillTrace>();
        run.setTrace(m_trace.get());
    }
    QElapsedTimer sinceEvents;
    sinceEvents.start();
    run.setProgressHandler([this, &sinceEvents, &run](const FillProgress &progress) {
        // Keeps the window alive (and Cancel clickable) without spending the fill's time on
        // events after every few records; the first page and an awaited one show at once.
        const bool arrived = (m_current == 0 && progress.pages > 0) || (m_awaited > 0 && progress.pages >= m_awaited);
        if (arrived || sinceEvents.elapsed() >= kEventSliceMs) {
            setOutline(run.outline().entries());
            showProgress(progress);
            // Whatever the user does arrives here, inside the fill: paging, Cancel, closing, even
            // a second fillAndShow. Those paths check m_fill for that reason.
            QCoreApplication::processEvents();
            sinceEvents.restart();
        }
        if (m_progressWatcher)
            m_progressWatcher(progress);
        return true;
    });
    // Points at a local object, so it has to be cleared below before the function returns.
    m_fill = &run;
    m_progress->setRange(0, 0);
    m_progress->show();
    m_cancel->show();
    updateControls();
    // Scripts that run long keep the window alive too, so Cancel can reach them.
    RunCancellation::setEventPump([] { QCoreApplication::processEvents(); });
    const FillRun::Outcome outcome = run.run(*m_pages);
    // After a cancelled fill exportTo refuses the formats that read rows.
    m_rows->setComplete(outcome != FillRun::Outcome::Cancelled);
    RunCancellation::setEventPump({});
    // Cleared before the paging below: showPage would otherwise wait for pages that no longer
    // come, and updateControls would keep print and save disabled.
    m_fill = nullptr;
    setFaults(run.faults());
    setOutline(run.outline().entries());
    showTrace();
    findingPagesAdded();
    m_cancel->hide();
    m_progress->hide();
    // A wait the fill did not fulfil ends at the last page: awaiting 12 with 9 pages shows 9. With
    // no wait and nothing shown yet it is page 1.
    if (m_current == 0 || m_awaited != 0)
        showPage(m_awaited == kLastPage || m_awaited > pageCount() ? pageCount() : qMax(1, m_awaited));
    updateControls();
    // Set after updateControls, which has just written the page count into the status line.
    if (outcome == FillRun::Outcome::Cancelled)
        m_status->setText(tr("Cancelled after %1 pages").arg(pageCount()));
    if (const QString reason = run.interruption(); !reason.isEmpty()) {
        m_status->setText(tr("Incomplete: stopped after %1 pages").arg(pageCount()));
        userInteraction().showError(
            tr("The report stopped before its end, so these pages are not all of it: %1").arg(reason));
    }
    if (m_closeAfterFill) {
        m_closeAfterFill = false;
        close();
    }
    return outcome;
}

// Serves the fill, the work before it and an export. For an export it only sets a flag, which the
// next call of step answers with false.
void PreviewWindow::cancelFill()
{
    if (m_fill)
        m_fill->cancel();
    else if (m_beforeFill)
        RunCancellation::request();
    if (m_exporting)
        m_exportCancelled = true;
}

// Runs work that comes before fillAndShow, with Cancel and the event pump available. Returns false
// when cancelled, even if the work itself succeeded; an exception from it is passed on.
bool PreviewWindow::runBeforeFill(const std::function<bool()> &work)
{
    RunCancellation::clear();
    m_beforeFill = true;
    m_progress->setRange(0, 0);
    m_progress->show();
    m_cancel->show();
    RunCancellation::setEventPump([] { QCoreApplication::processEvents(); });
    bool done = false;
    try {
        done = work();
    } catch (...) {
        RunCancellation::setEventPump({});
        // Left set, it would make closeEvent turn down every later close.
        m_beforeFill = false;
        throw;
    }
    RunCancellation::setEventPump({});
    m_beforeFill = false;
    m_cancel->hide();
    m_progress->hide();
    if (RunCancellation::requested()) {
        m_status->setText(tr("Cancelled before the first page"));
        if (m_closeAfterFill) {
            m_closeAfterFill = false;
            close();
        }
        return false;
    }
    return done;
}

bool PreviewWindow::saveAsPdf(const QString &fileName, QString *error)
{
    const QString title = m_report ? m_report->reportTitle() : QString();
    return PageExport::writePdf(*m_pages, fileName, error, title, m_outline->entries());
}

void PreviewWindow::saveAsPdfInteractive()
{
    const QString suggested = (m_report && !m_report->reportTitle().isEmpty() ? m_report->reportTitle()
                                                                              : QStringLiteral("report"))
        + QStringLiteral(".pdf");
    const std::optional<QString> file = userInteraction().chooseSaveFile(tr("Save as PDF"), suggested,
                                                                         tr("PDF files (*.pdf)"));
    if (!file || file->isEmpty())
        return;
    QString error;
    if (!saveAsPdf(*file, &error))
        userInteraction().showError(tr("The PDF could not be saved: %1").arg(error));
}

// Created on first use and kept. The report's settings are applied only then, so choices made in
// the setup or print dialog stay for the next print.
QPrinter &PreviewWindow::printer()
{
    if (!m_printer) {
        m_printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
        if (m_report && m_report->printerSettings())
            ReportPrinter::applySettings(*m_printer, *m_report->printerSettings());
    }
    return *m_printer;
}

void PreviewWindow::printInteractive()
{
    QPrinter &p = printer();
    // Drops the page range of an earlier print, as the printer is kept; 0, 0 stands for all pages.
    p.setFromTo(0, 0);
    QPrintDialog dialog(&p, this);
    dialog.setMinMax(1, qMax(1, pageCount()));
    if (dialog.exec() != QDialog::Accepted)
        return;
    QString error;
    if (!ReportPrinter::print(p, *m_pages, &error))
        userInteraction().showError(tr("The report could not be printed: %1").arg(error));
}

void PreviewWindow::printerSetup()
{
    QPageSetupDialog dialog(&printer(), this);
    dialog.exec();
}

void PreviewWindow::closeEvent(QCloseEvent *event)
{
    if (m_fill || m_beforeFill) {
        // The fill is on the stack below us: stop it, and close once it has returned.
        cancelFill();
        m_closeAfterFill = true;
        // fillAndShow or runBeforeFill calls close again once its work has returned; the window
        // must live until then, as both still use it.
        event->ignore();
        return;
    }
    event->accept();
    if (m_report) {
        TQuickRep *report = m_report;
        // Cleared before the call, so closing again does not call AfterPreview a second time for
        // this preview.
        m_report = nullptr;
        report->AfterPreview(report);
    }
}
