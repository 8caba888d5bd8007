#pragma once

#include "fillrun.h"

#include "engine/page/printedpage.h"
#include "engine/quickrep.h"
#include "filltrace.h"

#include <QHash>
#include <QList>
#include <QSizeF>

class Component;
class TDataSet;
class TQRCustomBand;
class TQRGroup;
class TQRPrintable;
class TQRSubDetail;
class TQREvaluator;

// Whether a band spans the page between the margins or one column.
enum class BandSpan { Page, Column };

// The state of one fill run: the report's bands sorted by role, the page being filled and
// the position on it. All lengths in design pixels from the paper's top-left.
struct FillRun::Private {
    TQuickRep *report = nullptr;
    QDateTime now;
    std::function<bool(const FillProgress &)> progressHandler;
    PrintedRowHandler rowHandler;
    QHash<TQRPrintable *, QString> rawTexts;   // of the band printing, for the row handler
    bool cancelled = false;
    QString interruption;   // the first error that ended a list of records early
    FaultList faults;
    PageOutline outline;
    FillTrace *trace = nullptr;
    void explain(TQRCustomBand *band, const QString &text, const QRectF &box = QRectF());
    // Why a band did not print when no print rule said why: switched off, or a handler.
    static QString notPrintedReason(const TQRCustomBand *band);
    double lastBandTop = 0;     // where the band printed last by printBand began
    FillProgress progress;
    PageModel *pages = nullptr;

    // Bands by role; null when the report has none.
    TQRCustomBand *title = nullptr;
    TQRCustomBand *pageHeader = nullptr;
    TQRCustomBand *pageFooter = nullptr;
    TQRCustomBand *columnHeader = nullptr;
    TQRCustomBand *summary = nullptr;
    TQRCustomBand *overlay = nullptr;
    TQRCustomBand *detail = nullptr;
    QList<TQRGroup *> groups;           // outer first
    QList<TQRSubDetail *> subDetails;   // in print order
    QHash<TQRGroup *, TQREvaluator *> groupEvaluators;
    QList<TQRGroup *> openGroups;       // headers printed, footers not yet
    TQuickRep::RecordTakers recordTakers;   // found once per run

    // Page geometry.
    QSizeF paper;
    double leftMargin = 0, topMargin = 0, rightMargin = 0, bottomMargin = 0;
    int columns = 1;
    double columnWidth = 0, columnSpace = 0;

    // Position.
    bool pageOpen = false;
    PrintedPage page;
    int pageNumber = 0;
    int column = 0;
    double y = 0;
    double columnTop = 0;       // where columns start on this page (below header and title)
    bool bandsInColumn = false; // a flowing band has printed in the current column
    bool titlePrinted = false;
    int recordsSinceProgress = 0;

    // fillbands.cpp
    void collectBands();
    QList<TQRGroup *> groupsOf(Component *master) const;
    QList<TQRSubDetail *> subDetailsOf(Component *master, bool before) const;
    QString groupValue(TQRGroup *group);
    QString groupTitle(TQRGroup *group);

    // fillpages.cpp
    void readPageGeometry();
    double contentWidth() const;
    double bandLeft(BandSpan span) const;
    double bandWidth(BandSpan span) const;
    double flowLimit() const;            // lowest y a flowing band may reach
    void ensurePage();
    void startPage();
    void endPage(bool lastPage);
    void newColumn();
    void newPage();
    // Prints a band at a fixed place, outside the flow; returns its printed height (0 when
    // it did not print).
    double placeBand(TQRCustomBand *band, double x, double top, double width, double clipBottom);

    // fillband.cpp
    // Prints a band in the flow (with its child bands); false when it did not print.
    bool printBand(TQRCustomBand *band, BandSpan span);
    double measureBand(TQRCustomBand *band, double width, QHash<TQRPrintable *, QString> &texts);
    // The height from the boxes of the band's printables, its expansion set, when none of
    // them can change it (fixedheight.h): the band then prints in one pass. False otherwise,
    // nothing set.
    bool fixedBandHeight(TQRCustomBand *band, double &height);
    // fixedBandHeight where it applies, else measureBand.
    double bandHeight(TQRCustomBand *band, double width, QHash<TQRPrintable *, QString> &texts);
    void emitBand(TQRCustomBand *band, double x, double top, double width, double height, double clipBottom,
                  QHash<TQRPrintable *, QString> &texts);
    double linkedHeight(TQRCustomBand *band) const;

    // fillrun.cpp
    void printRecords(Component *master, TDataSet *dataSet, TQRCustomBand *detailBand);
    void printRecord(Component *master, TQRCustomBand *detailBand);
    void printSubDetail(TQRSubDetail *sub);
    void openGroupHeaders(const QList<TQRGroup *> &groups, int from);
    void closeGroupFooters(const QList<TQRGroup *> &groups, int from);
    bool reportProgress(bool force);
    // Opens (when closed) and goes to the first record; false, with the fault noted, when
    // the dataset cannot open: it then prints as an empty one.
    bool openDataSet(TDataSet *dataSet);
    bool atEnd(TDataSet *dataSet);
    int currentRecord() const { return progress.records; }
    void noteInterruption(const QString &reason);
};
