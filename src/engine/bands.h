#pragma once

#include "modelobject.h"
#include "qrenums.h"

#include "core/colors.h"
#include "core/event.h"
#include "data/dataset.h"

class TQRChildBand;
class TQRPrintable;
class TQuickRep;

// A horizontal strip of a report that carries printables. What the band is for is its
// BandType; the fill decides from it when the band prints (title once, detail per record,
// page header and footer on every page ...).
class TQRCustomBand : public TQRBasePanel
{
    Q_OBJECT
    Q_PROPERTY(bool AlignToBottom READ alignToBottom WRITE setAlignToBottom)
    Q_PROPERTY(QR::TQRBandType BandType READ bandType WRITE setBandType)
    Q_PROPERTY(int Color READ color WRITE setColor)
    Q_PROPERTY(bool Enabled READ enabled WRITE setEnabled)
    Q_PROPERTY(bool ForceNewColumn READ forceNewColumn WRITE setForceNewColumn)
    Q_PROPERTY(bool ForceNewPage READ forceNewPage WRITE setForceNewPage)
    Q_PROPERTY(TQRCustomBand *LinkBand READ linkBand WRITE setLinkBand)
    Q_CLASSINFO("Default:AlignToBottom", "False")
    Q_CLASSINFO("Default:Color", "16777215")
    Q_CLASSINFO("Color:Color", "")
    Q_CLASSINFO("Default:Enabled", "True")
    Q_CLASSINFO("Default:ForceNewColumn", "False")
    Q_CLASSINFO("Default:ForceNewPage", "False")

public:
    explicit TQRCustomBand(Component *owner = nullptr);

    // BeforePrint may suppress this print by clearing PrintBand; AfterPrint learns
    // whether the band printed.
    Event<void(TQRCustomBand *sender, bool &printBand)> BeforePrint;
    Event<void(TQRCustomBand *sender, bool bandPrinted)> AfterPrint;

    bool alignToBottom() const { return m_alignToBottom; }
    void setAlignToBottom(bool v);
    QR::TQRBandType bandType() const { return m_bandType; }
    virtual void setBandType(QR::TQRBandType type);
    TColor color() const { return m_color; }
    void setColor(TColor v);
    bool enabled() const { return m_enabled; }
    void setEnabled(bool v);
    bool forceNewColumn() const { return m_forceNewColumn; }
    void setForceNewColumn(bool v);
    bool forceNewPage() const { return m_forceNewPage; }
    void setForceNewPage(bool v);
    // A band printed together with this one (kept on the same page). Never itself.
    TQRCustomBand *linkBand() const { return m_linkBand; }
    void setLinkBand(TQRCustomBand *band);

    // The printables on this band, back to front.
    QList<TQRPrintable *> printables() const;
    // The child band that follows this one (a TQRChildBand whose ParentBand this is,
    // among the report's bands); null when none.
    TQRChildBand *childBand() const;

    // The extra height the fill has added to the band in the current print (stretching
    // elements), in design pixels; 0 outside a print.
    double expansion() const { return m_expansion; }
    void setExpansion(double designPixels) { m_expansion = designPixels; }

    // Runs BeforePrint with PrintBand true to start with (disabled bands start false);
    // the result is the decision.
    bool decideToPrint();

protected:
    void clearReferencesTo(Component *component) override;
    QR::TQRBandType m_bandType = QR::rbTitle;

private:
    bool m_alignToBottom = false;
    TColor m_color = Colors::clWhite;
    bool m_enabled = true;
    bool m_forceNewColumn = false;
    bool m_forceNewPage = false;
    TQRCustomBand *m_linkBand = nullptr;
    double m_expansion = 0;
};

// A band of any type but child, sub-detail and group header.
class TQRBand : public TQRCustomBand
{
    Q_OBJECT

public:
    explicit TQRBand(Component *owner = nullptr);
};

// A band printed right after its ParentBand, whenever that band prints. Its type is
// always rbChild.
class TQRChildBand : public TQRCustomBand
{
    Q_OBJECT
    Q_PROPERTY(TQRCustomBand *ParentBand READ parentBand WRITE setParentBand)

public:
    explicit TQRChildBand(Component *owner = nullptr);

    void setBandType(QR::TQRBandType type) override;
    TQRCustomBand *parentBand() const { return m_parentBand; }
    // Refuses itself and any band that would make a cycle of parents.
    void setParentBand(TQRCustomBand *band);

protected:
    void clearReferencesTo(Component *component) override;

private:
    TQRCustomBand *m_parentBand = nullptr;
};

// A detail band over a dataset of its own, printed for every record of that dataset
// each time a record of its Master (the report, or another sub-detail band) prints;
// before the master's detail band with PrintBefore. Its optional header and footer
// bands print around the records, also for an empty dataset when PrintIfEmpty.
class TQRSubDetail : public TQRCustomBand
{
    Q_OBJECT
    Q_PROPERTY(TDataSet *DataSet READ dataSet WRITE setDataSet)
    Q_PROPERTY(TQRCustomBand *FooterBand READ footerBand WRITE setFooterBand)
    Q_PROPERTY(TQRCustomBand *HeaderBand READ headerBand WRITE setHeaderBand)
    Q_PROPERTY(Component *Master READ master WRITE setMaster)
    Q_PROPERTY(bool PrintBefore READ printBefore WRITE setPrintBefore)
    Q_PROPERTY(bool PrintIfEmpty READ printIfEmpty WRITE setPrintIfEmpty)
    Q_CLASSINFO("Default:PrintBefore", "False")
    Q_CLASSINFO("Default:PrintIfEmpty", "True")

public:
    explicit TQRSubDetail(Component *owner = nullptr);

    void setBandType(QR::TQRBandType type) override;
    TDataSet *dataSet() const { return m_dataSet; }
    void setDataSet(TDataSet *dataSet);
    TQRCustomBand *footerBand() const { return m_footerBand; }
    void setFooterBand(TQRCustomBand *band);
    TQRCustomBand *headerBand() const { return m_headerBand; }
    void setHeaderBand(TQRCustomBand *band);
    // The report or another sub-detail band (never itself); anything else is refused.
    Component *master() const { return m_master; }
    void setMaster(Component *master);
    bool printBefore() const { return m_printBefore; }
    void setPrintBefore(bool v);
    bool printIfEmpty() const { return m_printIfEmpty; }
    void setPrintIfEmpty(bool v);

protected:
    void clearReferencesTo(Component *component) override;

private:
    TDataSet *m_dataSet = nullptr;
    TQRCustomBand *m_footerBand = nullptr;
    TQRCustomBand *m_headerBand = nullptr;
    Component *m_master = nullptr;
    bool m_printBefore = false;
    bool m_printIfEmpty = true;
};

// A group header: printed when the value of Expression changes from one record of its
// Master to the next (and at the first record); its FooterBand prints before the next
// group starts and at the end. ReprintOnNewPage repeats the header at the top of a page
// the group runs on to.
class TQRGroup : public TQRCustomBand
{
    Q_OBJECT
    Q_PROPERTY(QString Expression READ expression WRITE setExpression)
    Q_PROPERTY(TQRCustomBand *FooterBand READ footerBand WRITE setFooterBand)
    Q_PROPERTY(Component *Master READ master WRITE setMaster)
    Q_PROPERTY(bool ReprintOnNewPage READ reprintOnNewPage WRITE setReprintOnNewPage)
    Q_CLASSINFO("Default:ReprintOnNewPage", "False")

public:
    explicit TQRGroup(Component *owner = nullptr);

    void setBandType(QR::TQRBandType type) override;
    QString expression() const { return m_expression; }
    void setExpression(const QString &expression);
    TQRCustomBand *footerBand() const { return m_footerBand; }
    void setFooterBand(TQRCustomBand *band);
    // The report or a sub-detail band; anything else is refused.
    Component *master() const { return m_master; }
    void setMaster(Component *master);
    bool reprintOnNewPage() const { return m_reprintOnNewPage; }
    void setReprintOnNewPage(bool v);

protected:
    void clearReferencesTo(Component *component) override;

private:
    QString m_expression;
    TQRCustomBand *m_footerBand = nullptr;
    Component *m_master = nullptr;
    bool m_reprintOnNewPage = false;
};
