#pragma once

#include <functional>

#include "engine/fill/fillrun.h"

#include <QPointer>
#include <QWidget>

#include <memory>

class PageModel;
class PageView;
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
// progressBar.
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
    // Asks for a file name (through the user interaction service) and saves.
    void saveAsPdfInteractive();
    // The print dialog, then printing with the report's printer settings.
    void printInteractive();
    void printerSetup();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    QToolButton *addButton(const QString &name, const QString &text, void (PreviewWindow::*slot)());
    void updateControls();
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
};
