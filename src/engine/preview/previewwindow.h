#pragma once

#include <functional>

#include "engine/fill/fillrun.h"

#include <QDateTime>
#include <QPointer>

#include <functional>
#include <QWidget>

#include <memory>

class FaultBar;
class OutlineView;
class PageModel;
class PageThumbnails;
class PageView;
class PrintedRowStore;
struct ExportOptions;
struct WindowLanguage;
class PreviewFinder;
class FillTrace;
class QTabWidget;
class WhyNotPanel;
struct OutlineEntry;
struct SearchHit;
class QLabel;
class QPrinter;
class QProgressBar;
class QScrollArea;
class QSpinBox;
class QToolButton;
class TQuickRep;

// The preview of a filled report: one page at a time at a zoom, with first / previous /
// next / last page, a page number entry, zoom in / out / fit width / whole page, print,
// printer setup, save as PDF and close. It can run the fill itself and show pages while
// they come: the first page shows as soon as it is filled, the page count and the progress
// bar grow while the fill goes on in slices between window events, and moving to a page
// not yet filled (Next, Last, the page entry) shows it when it arrives. Its Cancel button
// (and closing the window) stops that fill. Closing fires the report's AfterPreview.
// Controls carry object names for tests: firstButton, previousButton, nextButton,
// lastButton, pageSpin, zoomInButton, zoomOutButton, fitWidthButton, wholePageButton,
// printButton, printSetupButton, saveButton, closeButton, cancelButton, statusLabel,
// progressBar; the fault bar (faultBar) shows when the fill met faults, opens their list
// (faultList), and a row chosen there is announced by faultChosen.
// Finding (previewfinding.cpp): a search over all pages as they fill (searchEdit,
// findNextButton, findPreviousButton, searchStatus) with every hit marked; page pictures
// (thumbnailList) and the outline of the group headers (outlineTree) in a side panel
// (sidePanel); continuous scrolling (continuousButton); the zoom shown (zoomLabel).
// Keys: Page Up / Page Down, Ctrl+Home / Ctrl+End, Ctrl++ / Ctrl+-, Ctrl+F, F3 /
// Shift+F3; Ctrl with the mouse wheel zooms.
class PreviewWindow : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewWindow(QWidget *parent = nullptr);
    ~PreviewWindow() override;

    // Shows pages that are already filled.
    void setPages(std::shared_ptr<PageModel> pages);
    std::shared_ptr<PageModel> pages() const { return m_pages; }
    // Fills `report` into a new page model while showing the pages as they come; returns
    // when the fill has finished or was cancelled. The report's AfterPreview fires when the
    // window closes. `clock` fixes what time and date printables show (tests).
    FillRun::Outcome fillAndShow(TQuickRep *report, const QDateTime &clock = QDateTime());
    bool filling() const { return m_fill != nullptr; }
    // The faults of the last fill (or given with pages filled elsewhere); the fault bar
    // shows them.
    void setFaults(const FaultList &faults);
    const FaultList &faults() const;

    // previewfinding.cpp
    void setContinuous(bool on);
    bool continuous() const;
    PreviewFinder *finder() const { return m_finder; }
    OutlineView *outline() const { return m_outline; }
    PageThumbnails *thumbnails() const { return m_thumbnails; }
    // Called on the fill's stack after every progress report the window takes (tests hold
    // the fill there to look at the window half-way).
    void setProgressWatcher(std::function<void(const FillProgress &)> watcher);
    // previewwhynot.cpp: "Why not?" mode fills again keeping the decisions, lists them by
    // band (whyNotList) and shows, for a point clicked on a page, the band printed there.
    void setWhyNotMode(bool on);
    bool whyNotMode() const;
    WhyNotPanel *whyNot() const { return m_whyNot; }
    // The outline of the pages shown (the fill gives it as it goes).
    void setOutline(const QList<OutlineEntry> &entries);
    void cancelFill();
    // Runs what comes before the fill (reading the report's datasets, whose queries may
    // run long) with Cancel offered: a click, or closing the window, stops a running
    // script or query statement. False when it was stopped so; else what `work` returns.
    bool runBeforeFill(const std::function<bool()> &work);

    int pageCount() const;
    int currentPage() const { return m_current; }   // from 1; 0 without pages
    // Kept within 1..pageCount; during a fill a page beyond the filled ones is awaited.
    void showPage(int page);
    // The page a fill is awaited for: 0 for none, kLastPage for the report's last page.
    int awaitedPage() const { return m_awaited; }
    static constexpr int kLastPage = -1;
    double zoom() const;
    void setZoom(double zoom);                      // 1.0 = actual size; kept within 0.1..8
    void zoomIn();
    void zoomOut();
    void fitWidth();
    void fitWholePage();

    bool saveAsPdf(const QString &fileName, QString *error);
    // File > Save as...: the export dialog, then the export with progress and Cancel in the
    // status line (previewexport.cpp). Data formats use the rows of the preview's own fill.
    void saveAsInteractive();
    // False with a reason; a cancel returns false with an empty reason. No file appears
    // at `fileName` unless the export is whole.
    bool exportTo(const ExportOptions &options, const QString &fileName, QString *error);
    bool exporting() const { return m_exporting; }
    // Puts the windows the preview opens into the user's language (the designer sets it).
    void setWindowLanguage(const WindowLanguage &language);
    // Asks for a file name (through the user interaction service) and saves.
    void saveAsPdfInteractive();
    // The print dialog, then printing with the report's printer settings.
    void printInteractive();
    void printerSetup();

Q_SIGNALS:
    // A fault of the list was chosen: the designer selects the element it names.
    void faultChosen(const ReportFault &fault);

protected:
    void closeEvent(QCloseEvent *event) override;
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    QToolButton *addButton(const QString &name, const QString &text, void (PreviewWindow::*slot)());
    void updateControls();
    // previewfinding.cpp
    // The second line of tools: zoom shown, continuous, "Why not?", the search.
    QLayout *buildFinding();
    QWidget *buildSidePanel();
    void connectFinding();
    void resetFinding();
    void findingPagesAdded();
    void findingPageShown();
    void showHit(const SearchHit &hit);
    void showOutlineEntry(const OutlineEntry &entry);
    void followScroll();
    // The outline shown as the PDF's bookmarks.
    void pageClicked(int page, const QPointF &point);
    void showTrace();
    void showProgress(const FillProgress &progress);
    void awaitPage(int page);
    QPrinter &printer();

    std::shared_ptr<PageModel> m_pages;
    QPointer<TQuickRep> m_report;
    FillRun *m_fill = nullptr;
    bool m_closeAfterFill = false;
    bool m_beforeFill = false;   // runBeforeFill is on the stack below us
    int m_current = 0;
    int m_awaited = 0;
    std::unique_ptr<QPrinter> m_printer;

    PageView *m_view;
    QScrollArea *m_scroll;
    QSpinBox *m_pageSpin;
    QLabel *m_status;
    QProgressBar *m_progress;
    QToolButton *m_cancel;

    std::unique_ptr<PrintedRowStore> m_rows;
    bool m_exporting = false;
    bool m_exportCancelled = false;
    std::unique_ptr<WindowLanguage> m_language;
    FaultBar *m_faultBar;
    PreviewFinder *m_finder = nullptr;
    PageThumbnails *m_thumbnails = nullptr;
    OutlineView *m_outline = nullptr;
    QToolButton *m_continuous = nullptr;
    QLabel *m_zoomLabel = nullptr;
    std::function<void(const FillProgress &)> m_progressWatcher;
    bool m_scrolling = false;
    QTabWidget *m_side = nullptr;
    QToolButton *m_whyNotButton = nullptr;
    WhyNotPanel *m_whyNot = nullptr;
    std::unique_ptr<FillTrace> m_trace;   // kept by the last fill in "Why not?" mode
    QDateTime m_clock;   // moving the view to a page: the scroll does not choose one
};
