#pragma once

#include "environment.h"
#include "modelobject.h"
#include "printersettings.h"
#include "qrenums.h"
#include "reportpage.h"

#include "core/event.h"
#include "core/font.h"
#include "core/stringlist.h"
#include "data/dataset.h"

#include <QList>
#include <QPointer>

#include <utility>

class FaultList;
class FillTrace;
class RecordAggregator;
class TQRExpr;
class TQRCustomBand;

// A banded report: page and printer settings, the report-wide frame and font, the dataset
// whose records drive the detail band, and the bands (its children, with elements on
// them). It also holds the state of a print run that expressions and elements read: the
// page number, the vertical print position, the record counters.
//
// Only the report record of a report file stores it; its bands and elements are stored
// as components, with the report as their parent.
class TQuickRep : public TQRBasePanel
{
    Q_OBJECT
    // Units and Zoom come first: a stream sets properties in this order, and the page's
    // measures are read in the units that precede them.
    Q_PROPERTY(QR::TQRUnit Units READ units WRITE setUnits)
    Q_PROPERTY(int Zoom READ zoom WRITE setZoom)
    Q_PROPERTY(TDataSet *DataSet READ dataSet WRITE setDataSet)
    Q_PROPERTY(QString Description READ description WRITE setDescription STORED false)
    Q_PROPERTY(TFont *Font READ font WRITE setFont)
    Q_PROPERTY(TQREnvironment *Functions READ functions WRITE setFunctions)
    Q_PROPERTY(QString Hint READ hint WRITE setHint)
    Q_PROPERTY(QR::TQuickRepOptions Options READ options WRITE setOptions)
    Q_PROPERTY(TQRPage *Page READ page WRITE setPage)
    Q_PROPERTY(TQRPrinterSettings *PrinterSettings READ printerSettings WRITE setPrinterSettings)
    Q_PROPERTY(bool PrintIfEmpty READ printIfEmpty WRITE setPrintIfEmpty)
    Q_PROPERTY(QString ReportTitle READ reportTitle WRITE setReportTitle)
    Q_PROPERTY(bool SnapToGrid READ snapToGrid WRITE setSnapToGrid)
    Q_CLASSINFO("Default:Options", "3")
    Q_CLASSINFO("Default:PrintIfEmpty", "True")
    Q_CLASSINFO("Default:SnapToGrid", "True")
    Q_CLASSINFO("Default:Units", "0")
    Q_CLASSINFO("Default:Zoom", "100")

public:
    explicit TQuickRep(Component *owner = nullptr);
    ~TQuickRep() override;

    // Events, as published. BeforePrint may cancel the run by clearing PrintReport;
    // OnNeedData, used when the report has no dataset, says whether another detail
    // record follows.
    Event<void(TQuickRep *sender, bool &printReport)> BeforePrint;
    Event<void(TQuickRep *sender)> AfterPrint;
    Event<void(TQuickRep *sender)> OnStartPage;
    Event<void(TQuickRep *sender)> OnEndPage;
    Event<void(TQuickRep *sender)> AfterPreview;
    Event<void(TQuickRep *sender, bool &moreData)> OnNeedData;

    TDataSet *dataSet() const { return m_dataSet; }
    void setDataSet(TDataSet *dataSet);
    TStringList *descriptionLines() const { return m_description; }
    QString description() const;                // lines joined with CR LF
    void setDescription(const QString &text);
    TFont *font() const { return m_font; }
    void setFont(TFont *font);
    TQREnvironment *functions() const { return m_functions; }
    void setFunctions(TQREnvironment *functions);
    QString hint() const { return m_hint; }
    void setHint(const QString &hint);
    QR::TQuickRepOptions options() const { return m_options; }
    void setOptions(QR::TQuickRepOptions options);
    TQRPage *page() const { return m_page; }
    void setPage(TQRPage *page);
    TQRPrinterSettings *printerSettings() const { return m_printerSettings; }
    void setPrinterSettings(TQRPrinterSettings *settings);
    bool printIfEmpty() const { return m_printIfEmpty; }
    void setPrintIfEmpty(bool on);
    QString reportTitle() const { return m_reportTitle; }
    void setReportTitle(const QString &title);
    bool snapToGrid() const { return m_snapToGrid; }
    void setSnapToGrid(bool on);
    QR::TQRUnit units() const { return m_units; }
    // Changes how measures are published; nothing moves.
    void setUnits(QR::TQRUnit units);
    int zoom() const { return m_zoom; }
    // Changes the integer geometry of everything on the report; nothing moves on paper.
    // Kept within 1..1000.
    void setZoom(int zoom);

    // The report's geometry is its page: (0, 0) and the oriented paper size.
    QRectF designRect() const override;
    void setDesignRect(const QRectF &) override {}
    TQuickRep *report() const override { return const_cast<TQuickRep *>(this); }

    // The bands among the children, back to front.
    QList<TQRCustomBand *> bands() const;
    // The first band of that type; null when none.
    TQRCustomBand *bandOfType(QR::TQRBandType type) const;

    // The datasets expressions of this report may name (besides DataSet).
    QList<TDataSet *> dataSets() const;
    void setDataSets(const QList<TDataSet *> &dataSets);
    // What an evaluator for this report gets: DataSet first (so bare field names find
    // its fields before others'), then dataSets(), each once.
    QList<TDataSet *> expressionDataSets() const;

    // Grouping of change announcements: between beginUpdate and the matching endUpdate,
    // changes of the report and of everything on it are collected; the last endUpdate
    // announces them at once (modelChanged, and each object's `changed` with its own).
    void beginUpdate();
    void endUpdate();
    bool updating() const { return m_updateDepth > 0; }

    // --- state of a print run, set by the fill and read by elements and expressions ---
    int pageNumber() const { return m_pageNumber; }
    void setPageNumber(int page) { m_pageNumber = page; }
    // Vertical print position on the current page, in design pixels from the paper's top.
    double currentY() const { return m_currentY; }
    void setCurrentY(double y) { m_currentY = y; }
    // The same in the engine's own units (QR::Native, tenths of a millimetre), rounded.
    int verticalPrintPosition() const;
    // Detail records printed so far in this run, and the number of the current one.
    int recordCount() const { return m_recordCount; }
    void setRecordCount(int count) { m_recordCount = count; }
    int recordNumber() const { return m_recordNumber; }
    void setRecordNumber(int number) { m_recordNumber = number; }
    bool finalPass() const { return m_finalPass; }
    void setFinalPass(bool on) { m_finalPass = on; }
    // Asks the running fill to start a new page before the next band.
    void newPage() { m_newPageRequested = true; }
    bool takeNewPageRequest() { return std::exchange(m_newPageRequested, false); }
    // The trace of the running fill when it keeps one (see FillRun::setTrace), else null.
    FillTrace *runTrace() const { return m_runTrace; }
    void setRunTrace(FillTrace *trace) { m_runTrace = trace; }
    // Notes why `band` (or its `element`) printed or not, at the current page and record,
    // when the running fill keeps a trace; nothing otherwise.
    void explain(const QString &band, const QString &element, const QString &text);
    bool explaining(const QString &band) const;

    // A record of `master` (this report, or a sub-detail band) has printed: every
    // calculated field of this report whose Master it is accumulates its aggregates. An
    // aggregate that could not take the record in is noted in `faults` (when given).
    void recordPrinted(Component *master, FaultList *faults = nullptr);
    // What takes every record in: the calculated fields and the elements that aggregate
    // records. A fill finds them once and hands them to each record (the report's tree
    // walked for every record was a tenth of a list's fill); one removed meanwhile is
    // passed over.
    struct RecordTakers {
        QList<QPointer<TQRExpr>> calculated;
        QList<std::pair<QPointer<TQRModelObject>, RecordAggregator *>> aggregators;
    };
    RecordTakers recordTakers() const;
    void recordPrinted(Component *master, FaultList *faults, const RecordTakers &takers);
    // Resets the aggregates of every calculated field whose Master is `master` (all of
    // them when null).
    void resetAggregates(Component *master = nullptr);

Q_SIGNALS:
    // Changes of the report and of everything on it, one at a time or grouped.
    void modelChanged(const ModelChanges &changes);

protected:
    void clearReferencesTo(Component *component) override;

private:
    friend class TQRModelObject;
    // Called for every change of an object on this report.
    void deliver(TQRModelObject *source, const ModelChange &change);

    TDataSet *m_dataSet = nullptr;
    TStringList *m_description;
    TFont *m_font;
    TQREnvironment *m_functions;
    QString m_hint;
    QR::TQuickRepOptions m_options = QR::FirstPageHeader | QR::LastPageFooter;
    TQRPage *m_page;
    TQRPrinterSettings *m_printerSettings;
    bool m_printIfEmpty = true;
    QString m_reportTitle;
    bool m_snapToGrid = true;
    QR::TQRUnit m_units = QR::MM;
    int m_zoom = 100;
    QList<QPointer<TDataSet>> m_dataSets;

    int m_updateDepth = 0;
    QList<std::pair<QPointer<TQRModelObject>, ModelChange>> m_pending;

    int m_pageNumber = 0;
    double m_currentY = 0;
    int m_recordCount = 0;
    int m_recordNumber = 0;
    bool m_finalPass = true;
    bool m_newPageRequested = false;
    FillTrace *m_runTrace = nullptr;
};

// Groups the report's change announcements for the lifetime of this object.
class ModelUpdateBatch
{
public:
    explicit ModelUpdateBatch(TQuickRep *report) : m_report(report)
    {
        if (m_report)
            m_report->beginUpdate();
    }
    ~ModelUpdateBatch()
    {
        if (m_report)
            m_report->endUpdate();
    }
    ModelUpdateBatch(const ModelUpdateBatch &) = delete;
    ModelUpdateBatch &operator=(const ModelUpdateBatch &) = delete;

private:
    QPointer<TQuickRep> m_report;
};
