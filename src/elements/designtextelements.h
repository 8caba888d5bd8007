#pragma once

#include "designelement.h"

#include "engine/expr.h"
#include "engine/labels.h"

#include "core/stringlist.h"

// The design-time text elements. Each keeps its engine class's printing and adds the
// print-time rules of its kind (see elementprinting.h); all follow their band's growth
// with FixBottomPosition and StretchHeightWithBand.

// Fixed text, optionally rotated by Degree.
class TVARazeraLabel : public TQRLabel, public DesignElementState
{
    Q_OBJECT
    QUILLON_DESIGN_LABEL_PROPERTIES
    Q_PROPERTY(int Degree READ degree WRITE setDegree)
    Q_CLASSINFO("Default:Degree", "0")

public:
    explicit TVARazeraLabel(Component *owner = nullptr);

    // Tenths of a degree, counter-clockwise; 0 prints as the engine's label does.
    int degree() const { return m_degree; }
    // Another value than the current one: a non-zero value switches AutoSize off, values
    // above 3600 come down by 3600 until they are at most 3600 (3600 stays).
    void setDegree(int degree);

protected:
    void notification(Component *component, Operation operation) override;

private:
    int m_degree = 0;
};

// A field of the current record, with repeated values suppressed on demand.
class TVARazeraDBText : public TQRDBText, public DesignElementState
{
    Q_OBJECT
    QUILLON_DESIGN_ELEMENT_PROPERTIES
    Q_PROPERTY(bool SuppressRepeatedValues READ suppressRepeatedValues WRITE setSuppressRepeatedValues)
    Q_PROPERTY(bool ReprintOnNewPage READ reprintOnNewPage WRITE setReprintOnNewPage)
    Q_PROPERTY(bool ReprintOnNewGroup READ reprintOnNewGroup WRITE setReprintOnNewGroup)
    Q_PROPERTY(bool BlankIfZero READ blankIfZero WRITE setBlankIfZero)
    Q_PROPERTY(TStringList *MapList READ mapList WRITE setMapList)
    Q_CLASSINFO("Default:SuppressRepeatedValues", "False")
    Q_CLASSINFO("Default:ReprintOnNewPage", "False")
    Q_CLASSINFO("Default:ReprintOnNewGroup", "False")
    Q_CLASSINFO("Default:BlankIfZero", "False")

public:
    explicit TVARazeraDBText(Component *owner = nullptr);

    bool suppressRepeatedValues() const { return m_suppress; }
    void setSuppressRepeatedValues(bool v) { m_suppress = v; }
    bool reprintOnNewPage() const { return m_reprintOnNewPage; }
    void setReprintOnNewPage(bool v) { m_reprintOnNewPage = v; }
    bool reprintOnNewGroup() const { return m_reprintOnNewGroup; }
    void setReprintOnNewGroup(bool v) { m_reprintOnNewGroup = v; }
    bool blankIfZero() const { return m_blankIfZero; }
    void setBlankIfZero(bool v) { m_blankIfZero = v; }
    // Stored with the element; printing does not consult it.
    TStringList *mapList() const { return m_mapList; }
    void setMapList(TStringList *list);

    // The value printed last and the page it printed on (run time only).
    QString lastPrintedValue() const { return m_lastPrintedValue; }
    int lastPrintedPage() const { return m_lastPrintedPage; }
    // Forgets the value printed last, so the next one prints (a run or a group starts).
    void clearLastPrintedValue();

    // The value filter: what `text` becomes before the user's OnPrint sees it, for a print
    // on `page`. Suppression counts once the band has really printed: the fill may measure
    // a band, move it to the next page and measure it again, and only the last measure
    // stands (see commitPrintedValue).
    void filterValue(QString &text, int page);
    // The band's final pass: the last filtered value becomes the value printed last.
    void commitPrintedValue();

protected:
    void notification(Component *component, Operation operation) override;

private:
    bool m_suppress = false;
    bool m_reprintOnNewPage = false;
    bool m_reprintOnNewGroup = false;
    bool m_blankIfZero = false;
    TStringList *m_mapList;
    QString m_lastPrintedValue;
    int m_lastPrintedPage = 0;
    bool m_pending = false;
    QString m_pendingValue;
    int m_pendingPage = 0;
};

// A calculated value, optionally rotated by Degree.
class TVARazeraExpr : public TQRExpr, public DesignElementState
{
    Q_OBJECT
    QUILLON_DESIGN_ELEMENT_PROPERTIES
    Q_PROPERTY(int Degree READ degree WRITE setDegree)
    Q_CLASSINFO("Default:Degree", "0")

public:
    explicit TVARazeraExpr(Component *owner = nullptr);

    int degree() const { return m_degree; }
    // As TVARazeraLabel::setDegree.
    void setDegree(int degree);

    // The value as a rotated expression prints it: numbers through FormatFloat with Mask,
    // texts as they are, Booleans "True"/"False", an error as the expression's own text.
    QString rotatedCaption();

protected:
    void notification(Component *component, Operation operation) override;

private:
    int m_degree = 0;
};

class TVARazeraSysdata : public TQRSysData, public DesignElementState
{
    Q_OBJECT
    QUILLON_DESIGN_ELEMENT_PROPERTIES

public:
    explicit TVARazeraSysdata(Component *owner = nullptr);

protected:
    void notification(Component *component, Operation operation) override;
};

// Lines of text in which "%%expression%%" prints the expression's value and "%DEL" lines
// disappear (ExpandTextTemplate).
class TVARazeraMemo : public TQRMemo, public DesignElementState
{
    Q_OBJECT
    QUILLON_DESIGN_ELEMENT_PROPERTIES

public:
    explicit TVARazeraMemo(Component *owner = nullptr);

protected:
    void notification(Component *component, Operation operation) override;
};

// The common rule of a new degree value (TVARazeraLabel and TVARazeraExpr).
int NormalisedDegree(int degree);
