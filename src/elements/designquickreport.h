#pragma once

#include "designbands.h"
#include "designbitmap.h"

#include "engine/evresult.h"
#include "engine/fill/fillrun.h"
#include "engine/quickrep.h"

#include <QDateTime>
#include <QPointer>

#include <functional>

class PageModel;
class ReportLoaderLink;

// The design-time report: the page the user draws on and the report that previews and
// prints with scripts. Around every preview or print run it
// 1. prepares (once): the loader prepares the datasets (a refusal stops the run); the
//    elements that follow their band's growth come to the front; a temporary summary
//    band of height 2 is added when some band has NotOnLastPage and no band is a summary
//    (so the last page can be recognised); its BeforePrint, AfterPrint, OnStartPage,
//    OnEndPage and AfterPreview are replaced by hooks that run the report's script event
//    of the same kind and then the user's handler; the BeforePrint hook also clears the
//    data fields' printed values and the last-page flag, hands the form's datasets to the
//    report, and lets a script that yields false refuse the run (the user's handler then
//    does not run);
// 2. runs the fill, the preview or the print;
// 3. finishes: the user's handlers come back, the loader cleans up its datasets, the
//    temporary summary band goes, and after a preview the data fields show their field's
//    display label again.
// Painting and the mouse belong to the designer's view of this model.
class TDesignQuickReport : public TQuickRep
{
    Q_OBJECT
    // A loader takes a report that arrives (see Component::notification).
    Q_CLASSINFO("AnnouncedOnInsert", "True")
    Q_PROPERTY(TDesignBitmap *DesignBackground READ designBackground WRITE setDesignBackground)
    Q_PROPERTY(int DesignBackgroundDX READ designBackgroundDX WRITE setDesignBackgroundDX)
    Q_PROPERTY(int DesignBackgroundDY READ designBackgroundDY WRITE setDesignBackgroundDY)
    Q_CLASSINFO("Default:DesignBackgroundDX", "0")
    Q_CLASSINFO("Default:DesignBackgroundDY", "0")

public:
    explicit TDesignQuickReport(Component *owner = nullptr);
    ~TDesignQuickReport() override;

    TDesignBitmap *designBackground() const { return m_designBackground; }
    // Copies the picture.
    void setDesignBackground(TDesignBitmap *bitmap);
    int designBackgroundDX() const { return m_designBackgroundDX; }
    void setDesignBackgroundDX(int v);
    int designBackgroundDY() const { return m_designBackgroundDY; }
    void setDesignBackgroundDY(int v);

    // The first loader of the owner's components; cleared when it goes.
    ReportLoaderLink *loader() const { return m_loader; }
    void loaderInserted(ReportLoaderLink *loader);

    // Set once the summary band is about to print; cleared when a run starts.
    bool lastPage() const { return m_lastPage; }
    void setLastPage(bool on) { m_lastPage = on; }

    bool prepared() const { return m_prepared; }
    TVARazeraBand *temporarySummaryBand() const { return m_temporarySummary; }

    // Step 1; false (nothing changed) when the loader refuses. Does nothing when prepared.
    bool preparePrint();
    // Step 3; `afterPreview` resets the data fields' captions.
    void finishPrint(bool afterPreview);

    // A whole run into a page model: prepare, fill, finish. False when the loader refused;
    // `outcome` tells how the fill ended, `interruption` why its records ended early (empty
    // when they did not; see FillRun::interruption), `faults` receives the run's faults.
    bool printToPages(PageModel &pages, FillRun::Outcome *outcome = nullptr, const QDateTime &now = QDateTime(),
                      QString *interruption = nullptr, FaultList *faults = nullptr);
    // The same with the fill left to `fill` (which runs it, e.g. with its output beside it).
    bool printRun(const std::function<void(FillRun &)> &fill, const QDateTime &now = QDateTime());
    // Preview: prepare, `show` (the preview window, which fills and fires AfterPreview),
    // finish. An error raised while it shows ends it: `cancel` (the print job's clean-up)
    // runs and the error is noted in `faults` (when given). False when the loader refused.
    bool preview(const std::function<void()> &show, const std::function<void()> &cancel = {},
                 FaultList *faults = nullptr);
    // Print: prepare, `printJob` (fill and send to the printer), finish. Errors pass on.
    bool print(const std::function<void()> &printJob);

protected:
    void notification(Component *component, Operation operation) override;

private:
    void installHooks();
    void restoreHooks();
    // Runs the report's script event through the loader; the error result without one.
    TQREvResult runScript(const QString &event);
    void collectDataSets();
    void addTemporarySummaryBand();

    TDesignBitmap *m_designBackground;
    int m_designBackgroundDX = 0;
    int m_designBackgroundDY = 0;
    QPointer<ReportLoaderLink> m_loader;
    bool m_prepared = false;
    bool m_lastPage = false;
    QPointer<TVARazeraBand> m_temporarySummary;

    struct SavedHandlers {
        MethodRef beforePrint, afterPrint, startPage, endPage, afterPreview;
    } m_saved;
};
