#pragma once

#include "designbitmap.h"
#include "designtimestate.h"
#include "reportloaderlink.h"

#include "engine/bands.h"

#include <QPointer>

// What every design-time band adds to its engine class: the loader it reports to, the
// switch that keeps it from printing while it stays in the designer (EditorEnabled), a
// print condition, a page rule, a background shown only while designing, and the
// designer's protection flags.
//
// The engine's BeforePrint and AfterPrint of a design band hold the band's own routing:
// the loader's hooks decide (ReportLoaderLink::doBandBeforePrint) and then the user's
// handlers, held by the band class's re-declared events of the same names, run.
class DesignBandState : public DesignTimeState
{
public:
    // The band prints only when true; it stays in the designer either way.
    bool editorEnabled() const { return m_editorEnabled; }
    void setEditorEnabled(bool v) { m_editorEnabled = v; }
    // "Only print if expression is true" (PrintExpression on a group, Expression on the
    // others); at most 255 characters.
    QString printCondition() const { return m_printCondition; }
    void setPrintCondition(const QString &expression) { m_printCondition = expression.left(255); }
    // The page rule: pages StartPageNum..EndPageNum (0: no limit), every PageStep-th page
    // counted from the start (0 or 1: every page), never page 1 with NotOnFirstPage.
    // Values are 16-bit unsigned.
    int startPageNum() const { return m_startPageNum; }
    void setStartPageNum(int v) { m_startPageNum = v & 0xFFFF; }
    int endPageNum() const { return m_endPageNum; }
    void setEndPageNum(int v) { m_endPageNum = v & 0xFFFF; }
    int pageStep() const { return m_pageStep; }
    void setPageStep(int v) { m_pageStep = v & 0xFFFF; }
    bool notOnFirstPage() const { return m_notOnFirstPage; }
    void setNotOnFirstPage(bool v) { m_notOnFirstPage = v; }
    // Stored, never interpreted.
    int bandNum() const { return m_bandNum; }
    void setBandNum(int v) { m_bandNum = v & 0xFFFF; }
    // Drawn behind the band while designing, at the offset in unzoomed pixels. Setting
    // copies the picture.
    TDesignBitmap *designBackground() const { return m_designBackground; }
    void setDesignBackground(TDesignBitmap *bitmap)
    {
        if (bitmap && m_designBackground)
            m_designBackground->assign(bitmap);
    }
    int designBackgroundDX() const { return m_designBackgroundDX; }
    void setDesignBackgroundDX(int v) { m_designBackgroundDX = v; }
    int designBackgroundDY() const { return m_designBackgroundDY; }
    void setDesignBackgroundDY(int v) { m_designBackgroundDY = v; }
    // The mouse does not select the band.
    bool blockSelection() const { return m_blockSelection; }
    void setBlockSelection(bool v) { m_blockSelection = v; }

protected:
    void initDesignBand(QObject *self, const Component *owner)
    {
        m_designBackground = new TDesignBitmap(self);
        findLoader(owner);
    }

private:
    bool m_editorEnabled = true;
    QString m_printCondition;
    int m_startPageNum = 0;
    int m_endPageNum = 0;
    int m_pageStep = 0;
    bool m_notOnFirstPage = false;
    int m_bandNum = 0;
    TDesignBitmap *m_designBackground = nullptr;
    int m_designBackgroundDX = 0;
    int m_designBackgroundDY = 0;
    bool m_blockSelection = false;
};

// The published properties of DesignBandState, in stored order. The sub-detail band
// stores its background offsets always; the other bands add their defaults of 0.
#define QUILLON_DESIGN_BAND_PROPERTIES                                                                 \
    Q_PROPERTY(ReportLoaderLink *VARazeraer READ loader WRITE setLoader)                               \
    Q_PROPERTY(bool EditorEnabled READ editorEnabled WRITE setEditorEnabled)                           \
    Q_PROPERTY(int StartPageNum READ startPageNum WRITE setStartPageNum)                               \
    Q_PROPERTY(int EndPageNum READ endPageNum WRITE setEndPageNum)                                     \
    Q_PROPERTY(int PageStep READ pageStep WRITE setPageStep)                                           \
    Q_PROPERTY(bool NotOnFirstPage READ notOnFirstPage WRITE setNotOnFirstPage)                        \
    Q_PROPERTY(int BandNum READ bandNum WRITE setBandNum)                                              \
    Q_PROPERTY(TDesignBitmap *DesignBackground READ designBackground WRITE setDesignBackground)        \
    Q_PROPERTY(int DesignBackgroundDX READ designBackgroundDX WRITE setDesignBackgroundDX)             \
    Q_PROPERTY(int DesignBackgroundDY READ designBackgroundDY WRITE setDesignBackgroundDY)             \
    QUILLON_BLOCK_FLAG_PROPERTIES                                                                      \
    QUILLON_BLOCK_CHANGE_PROPERTY                                                                      \
    Q_PROPERTY(bool BlockSelection READ blockSelection WRITE setBlockSelection)                        \
    Q_CLASSINFO("Default:StartPageNum", "0")                                                           \
    Q_CLASSINFO("Default:EndPageNum", "0")                                                             \
    Q_CLASSINFO("Default:PageStep", "0")                                                               \
    Q_CLASSINFO("Default:NotOnFirstPage", "False")                                                     \
    Q_CLASSINFO("Default:BlockSelection", "False")

// A band of any type; NotOnLastPage keeps a page footer off the page the summary prints on.
class TVARazeraBand : public TQRBand, public DesignBandState
{
    Q_OBJECT
    QUILLON_DESIGN_BAND_PROPERTIES
    Q_CLASSINFO("Default:DesignBackgroundDX", "0")
    Q_CLASSINFO("Default:DesignBackgroundDY", "0")
    Q_PROPERTY(QString Expression READ printCondition WRITE setPrintCondition)
    Q_PROPERTY(bool NotOnLastPage READ notOnLastPage WRITE setNotOnLastPage)
    Q_CLASSINFO("Default:NotOnLastPage", "False")

public:
    explicit TVARazeraBand(Component *owner = nullptr);

    // The user's handlers only: the band's own routing runs first (see DesignBandState).
    Event<void(TQRCustomBand *sender, bool &printBand)> BeforePrint;
    Event<void(TQRCustomBand *sender, bool bandPrinted)> AfterPrint;

    bool notOnLastPage() const { return m_notOnLastPage; }
    void setNotOnLastPage(bool v) { m_notOnLastPage = v; }

protected:
    void notification(Component *component, Operation operation) override;

private:
    void routeBeforePrint(bool &printBand);
    void routeAfterPrint(bool printed);
    bool m_notOnLastPage = false;
};

class TVARazeraChildBand : public TQRChildBand, public DesignBandState
{
    Q_OBJECT
    QUILLON_DESIGN_BAND_PROPERTIES
    Q_CLASSINFO("Default:DesignBackgroundDX", "0")
    Q_CLASSINFO("Default:DesignBackgroundDY", "0")
    Q_PROPERTY(QString Expression READ printCondition WRITE setPrintCondition)

public:
    explicit TVARazeraChildBand(Component *owner = nullptr);

    // The user's handlers only: the band's own routing runs first (see DesignBandState).
    Event<void(TQRCustomBand *sender, bool &printBand)> BeforePrint;
    Event<void(TQRCustomBand *sender, bool bandPrinted)> AfterPrint;

protected:
    void notification(Component *component, Operation operation) override;

private:
    void routeBeforePrint(bool &printBand);
    void routeAfterPrint(bool printed);
};

// Its background offsets are always stored.
class TVARazeraSubdetail : public TQRSubDetail, public DesignBandState
{
    Q_OBJECT
    QUILLON_DESIGN_BAND_PROPERTIES
    Q_PROPERTY(QString Expression READ printCondition WRITE setPrintCondition)

public:
    explicit TVARazeraSubdetail(Component *owner = nullptr);

    // The user's handlers only: the band's own routing runs first (see DesignBandState).
    Event<void(TQRCustomBand *sender, bool &printBand)> BeforePrint;
    Event<void(TQRCustomBand *sender, bool bandPrinted)> AfterPrint;

protected:
    void notification(Component *component, Operation operation) override;

private:
    void routeBeforePrint(bool &printBand);
    void routeAfterPrint(bool printed);
};

// The inherited Expression stays the grouping expression; PrintExpression is the print
// condition. LastPrintDecision is what the last before-print event decided (false until
// the band first decides).
class TVARazeraGroup : public TQRGroup, public DesignBandState
{
    Q_OBJECT
    QUILLON_DESIGN_BAND_PROPERTIES
    Q_CLASSINFO("Default:DesignBackgroundDX", "0")
    Q_CLASSINFO("Default:DesignBackgroundDY", "0")
    Q_PROPERTY(QString PrintExpression READ printCondition WRITE setPrintCondition)

public:
    explicit TVARazeraGroup(Component *owner = nullptr);

    // The user's handlers only: the band's own routing runs first (see DesignBandState).
    Event<void(TQRCustomBand *sender, bool &printBand)> BeforePrint;
    Event<void(TQRCustomBand *sender, bool bandPrinted)> AfterPrint;

    bool lastPrintDecision() const { return m_lastPrintDecision; }

protected:
    void notification(Component *component, Operation operation) override;

private:
    void routeBeforePrint(bool &printBand);
    void routeAfterPrint(bool printed);
    bool m_lastPrintDecision = false;
};

// The design band's parts when `band` is one of the four classes; null otherwise.
DesignBandState *designBandState(TQRCustomBand *band);
