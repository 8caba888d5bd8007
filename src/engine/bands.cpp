/*
 * Keeps the properties of the report's bands and the references between them. Plain setters return
 * early on an unchanged value, so a property is announced only when it really changes. References
 * to other components go through setReference after checks that refuse a band pointing at itself
 * or, for parents and masters, a cycle. When a component must be forgotten, clearReferencesTo runs
 * down the class chain and nulls each matching pointer through its setter. A refused value is
 * dropped silently and the old one stays.
 */
#include "bands.h"

#include "printable.h"
#include "quickrep.h"

#include "data/dataset.h"

namespace {
// The masters a group or sub-detail band accepts: the report, or a sub-detail band
// other than the band itself.
bool acceptableMaster(const Component *band, const Component *master)
{
    // Null has to pass, since clearReferencesTo drops a master by calling setMaster(nullptr).
    if (!master)
        return true;
    if (master == band)
        return false;
    return qobject_cast<const TQuickRep *>(master) || qobject_cast<const TQRSubDetail *>(master);
}
}

TQRCustomBand::TQRCustomBand(Component *owner) : TQRBasePanel(owner)
{
    publishEvent("BeforePrint", BeforePrint);
    publishEvent("AfterPrint", AfterPrint);
}

void TQRCustomBand::setAlignToBottom(bool v)
{
    if (v == m_alignToBottom) return;
    m_alignToBottom = v;
    announceProperty(QStringLiteral("AlignToBottom"));
}

void TQRCustomBand::setBandType(QR::TQRBandType type)
{
    // The range test relies on rbTitle being the first and rbChild the last value of the
    // enumeration.
    if (type < QR::rbTitle || type > QR::rbChild || type == m_bandType)
        return;
    m_bandType = type;
    announceProperty(QStringLiteral("BandType"));
}

void TQRCustomBand::setColor(TColor v)
{
    if (v == m_color) return;
    m_color = v;
    announceProperty(QStringLiteral("Color"));
}

void TQRCustomBand::setEnabled(bool v)
{
    if (v == m_enabled) return;
    m_enabled = v;
    announceProperty(QStringLiteral("Enabled"));
}

void TQRCustomBand::setForceNewColumn(bool v)
{
    if (v == m_forceNewColumn) return;
    m_forceNewColumn = v;
    announceProperty(QStringLiteral("ForceNewColumn"));
}

void TQRCustomBand::setForceNewPage(bool v)
{
    if (v == m_forceNewPage) return;
    m_forceNewPage = v;
    announceProperty(QStringLiteral("ForceNewPage"));
}

void TQRCustomBand::setLinkBand(TQRCustomBand *band)
{
    if (band == this)
        return;
    setReference(m_linkBand, band, "LinkBand");
}

QList<TQRPrintable *> TQRCustomBand::printables() const
{
    QList<TQRPrintable *> list;
    for (TQRModelObject *c : children())
        if (auto *p = qobject_cast<TQRPrintable *>(c))
            list << p;
    return list;
}

// The link is stored only in the child, so it is found by searching the panel that holds this
// band. If several child bands name this one as parent, the first in the panel's order wins; a
// band without a panel has none.
TQRChildBand *TQRCustomBand::childBand() const
{
    const TQRBasePanel *panel = parentPanel();
    if (!panel)
        return nullptr;
    for (TQRModelObject *c : panel->children())
        if (auto *child = qobject_cast<TQRChildBand *>(c))
            if (child->parentBand() == this)
                return child;
    return nullptr;
}

bool TQRCustomBand::decideToPrint()
{
    // The handler also runs for a disabled band and may set the flag to true, so Enabled is only
    // the starting value, not a veto.
    bool print = m_enabled;
    BeforePrint(this, print);
    return print;
}

void TQRCustomBand::clearReferencesTo(Component *component)
{
    if (component == m_linkBand)
        setLinkBand(nullptr);
}

TQRBand::TQRBand(Component *owner) : TQRCustomBand(owner)
{
    m_bandType = QR::rbTitle;
}

// --- TQRChildBand ---

TQRChildBand::TQRChildBand(Component *owner) : TQRCustomBand(owner)
{
    m_bandType = QR::rbChild;
}

// Does nothing, so the type set by the constructor stays; that is why the constructor writes
// m_bandType directly.
void TQRChildBand::setBandType(QR::TQRBandType) {}

// A null band skips the walk and clears the parent. If B already has parent A, A.setParentBand(B)
// walks from B to A, meets itself and returns with A's parent unchanged.
void TQRChildBand::setParentBand(TQRCustomBand *band)
{
    // Following the parents from `band` must never come back here.
    for (TQRCustomBand *b = band; b;) {
        if (b == this)
            return;
        auto *child = qobject_cast<TQRChildBand *>(b);
        b = child ? child->parentBand() : nullptr;
    }
    setReference(m_parentBand, band, "ParentBand");
}

void TQRChildBand::clearReferencesTo(Component *component)
{
    // The base class must run too, or a LinkBand to the same component would be left behind.
    TQRCustomBand::clearReferencesTo(component);
    if (component == m_parentBand)
        setParentBand(nullptr);
}

// --- TQRSubDetail ---

TQRSubDetail::TQRSubDetail(Component *owner) : TQRCustomBand(owner)
{
    m_bandType = QR::rbSubDetail;
}

void TQRSubDetail::setBandType(QR::TQRBandType) {}

void TQRSubDetail::setDataSet(TDataSet *dataSet)
{
    setReference(m_dataSet, dataSet, "DataSet");
}

void TQRSubDetail::setFooterBand(TQRCustomBand *band)
{
    if (band == this)
        return;
    setReference(m_footerBand, band, "FooterBand");
}

void TQRSubDetail::setHeaderBand(TQRCustomBand *band)
{
    if (band == this)
        return;
    setReference(m_headerBand, band, "HeaderBand");
}

void TQRSubDetail::setMaster(Component *master)
{
    if (!acceptableMaster(this, master))
        return;
    // Two sub-details may not be each other's master, directly or further up.
    for (Component *m = master; m;) {
        // The walk ends at the report or at a sub-detail without a master. It terminates because
        // each accepted master has passed this same test, so the existing chain holds no cycle.
        auto *sub = qobject_cast<TQRSubDetail *>(m);
        if (!sub)
            break;
        if (sub == this)
            return;
        m = sub->master();
    }
    setReference(m_master, master, "Master");
}

void TQRSubDetail::setPrintBefore(bool v)
{
    if (v == m_printBefore) return;
    m_printBefore = v;
    announceProperty(QStringLiteral("PrintBefore"));
}

void TQRSubDetail::setPrintIfEmpty(bool v)
{
    if (v == m_printIfEmpty) return;
    m_printIfEmpty = v;
    announceProperty(QStringLiteral("PrintIfEmpty"));
}

void TQRSubDetail::clearReferencesTo(Component *component)
{
    TQRCustomBand::clearReferencesTo(component);
    // Separate tests rather than a chain of else, because one band may be both header and footer
    // and then both pointers have to go.
    if (component == m_dataSet) setDataSet(nullptr);
    if (component == m_footerBand) setFooterBand(nullptr);
    if (component == m_headerBand) setHeaderBand(nullptr);
    if (component == m_master) setMaster(nullptr);
}

// --- TQRGroup ---

TQRGroup::TQRGroup(Component *owner) : TQRCustomBand(owner)
{
    m_bandType = QR::rbGroupHeader;
}

void TQRGroup::setBandType(QR::TQRBandType) {}

void TQRGroup::setExpression(const QString &expression)
{
    if (expression == m_expression) return;
    m_expression = expression;
    announceProperty(QStringLiteral("Expression"));
}

void TQRGroup::setFooterBand(TQRCustomBand *band)
{
    if (band == this)
        return;
    setReference(m_footerBand, band, "FooterBand");
}

// No walk up the masters is needed here: a group is never accepted as a master, so it cannot be
// part of a cycle.
void TQRGroup::setMaster(Component *master)
{
    if (!acceptableMaster(this, master))
        return;
    setReference(m_master, master, "Master");
}

void TQRGroup::setReprintOnNewPage(bool v)
{
    if (v == m_reprintOnNewPage) return;
    m_reprintOnNewPage = v;
    announceProperty(QStringLiteral("ReprintOnNewPage"));
}

void TQRGroup::clearReferencesTo(Component *component)
{
    TQRCustomBand::clearReferencesTo(component);
    if (component == m_footerBand) setFooterBand(nullptr);
    if (component == m_master) setMaster(nullptr);
}
