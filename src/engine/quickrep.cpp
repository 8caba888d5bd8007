/*
 * Holds a report's settings and the counters of a print run, and passes changes on the report to
 * listeners. A change arrives in deliver, which emits it at once or, inside an update batch,
 * queues it until the outermost endUpdate sends the queue out grouped by object. For printing,
 * recordTakers walks the tree of children for whatever accumulates records, recordPrinted feeds
 * those takers after a record, and resetAggregates clears them.
 */
#include "quickrep.h"
#include "recordaggregator.h"

#include "bands.h"
#include "environment.h"
#include "expr.h"
#include "printersettings.h"
#include "reportfault.h"
#include "fill/filltrace.h"
#include "reportpage.h"
#include "units.h"

#include "data/dataset.h"

// Members are initialised in declaration order, so m_units and m_zoom, declared after m_page, hold
// no value yet while the TQRPage constructor runs with this report.
TQuickRep::TQuickRep(Component *owner)
    : TQRBasePanel(owner), m_description(new TStringList(this)), m_font(new TFont(this)),
      m_functions(new TQREnvironment(this)), m_page(new TQRPage(this)),
      m_printerSettings(new TQRPrinterSettings(this))
{
    m_font->setName(QStringLiteral("Arial"));
    m_font->setSize(10);
    m_font->setColor(Colors::clBlack);
    watchPersistent(m_description, "Description");
    watchPersistent(m_font, "Font");
    watchPersistent(m_functions, "Functions");
    watchPersistent(m_page, "Page");
    watchPersistent(m_printerSettings, "PrinterSettings");
    publishEvent("BeforePrint", BeforePrint);
    publishEvent("AfterPrint", AfterPrint);
    publishEvent("OnStartPage", OnStartPage);
    publishEvent("OnEndPage", OnEndPage);
    publishEvent("AfterPreview", AfterPreview);
    publishEvent("OnNeedData", OnNeedData);
}

TQuickRep::~TQuickRep()
{
    // From here on deliver drops every change, so children torn down by the base destructors
    // cannot make a half-destroyed report emit modelChanged.
    setState(Destroying);
}

void TQuickRep::setDataSet(TDataSet *dataSet)
{
    setReference(m_dataSet, dataSet, "DataSet");
}

QString TQuickRep::description() const
{
    QString text = m_description->text();
    // Only one line end is removed: "a\r\n\r\n" becomes "a\r\n", which keeps a deliberate empty
    // last line.
    if (text.endsWith(QLatin1String("\r\n")))
        text.chop(2);
    return text;
}

void TQuickRep::setDescription(const QString &text)
{
    m_description->setText(text);
}

void TQuickRep::setFont(TFont *font)
{
    // The report keeps its own font object and takes over the contents of the given one, so the
    // watch set in the constructor stays attached. Null is ignored.
    if (font)
        m_font->assign(font);
}

void TQuickRep::setFunctions(TQREnvironment *functions)
{
    if (functions)
        m_functions->assign(functions);
}

void TQuickRep::setHint(const QString &hint)
{
    if (hint == m_hint)
        return;
    m_hint = hint;
    announceProperty(QStringLiteral("Hint"));
}

void TQuickRep::setOptions(QR::TQuickRepOptions options)
{
    if (options == m_options)
        return;
    m_options = options;
    announceProperty(QStringLiteral("Options"));
}

void TQuickRep::setPage(TQRPage *page)
{
    if (page)
        m_page->assign(page);
}

void TQuickRep::setPrinterSettings(TQRPrinterSettings *settings)
{
    if (settings)
        m_printerSettings->assign(settings);
}

void TQuickRep::setPrintIfEmpty(bool on)
{
    if (on == m_printIfEmpty)
        return;
    m_printIfEmpty = on;
    announceProperty(QStringLiteral("PrintIfEmpty"));
}

void TQuickRep::setReportTitle(const QString &title)
{
    if (title == m_reportTitle)
        return;
    m_reportTitle = title;
    announceProperty(QStringLiteral("ReportTitle"));
}

void TQuickRep::setSnapToGrid(bool on)
{
    if (on == m_snapToGrid)
        return;
    m_snapToGrid = on;
    announceProperty(QStringLiteral("SnapToGrid"));
}

void TQuickRep::setUnits(QR::TQRUnit units)
{
    // A stream or cast can supply an ordinal outside the enumeration; such a value leaves the
    // units as they are.
    if (units < QR::MM || units > QR::Native || units == m_units)
        return;
    m_units = units;
    announceProperty(QStringLiteral("Units"));
}

void TQuickRep::setZoom(int zoom)
{
    // Clamping comes before the comparison, so asking for 5000 when the zoom is already 1000
    // announces nothing.
    zoom = ReportUnits::clampZoom(zoom);
    if (zoom == m_zoom)
        return;
    m_zoom = zoom;
    announceProperty(QStringLiteral("Zoom"));
}

QRectF TQuickRep::designRect() const
{
    return QRectF(QPointF(0, 0), m_page->designPaperSize());
}

QList<TQRCustomBand *> TQuickRep::bands() const
{
    QList<TQRCustomBand *> list;
    for (TQRModelObject *c : children())
        if (auto *b = qobject_cast<TQRCustomBand *>(c))
            list << b;
    return list;
}

TQRCustomBand *TQuickRep::bandOfType(QR::TQRBandType type) const
{
    for (TQRCustomBand *b : bands())
        if (b->bandType() == type)
            return b;
    return nullptr;
}

QList<TDataSet *> TQuickRep::dataSets() const
{
    QList<TDataSet *> list;
    // The entries are weak pointers, so a dataset destroyed since setDataSets is skipped here.
    for (const QPointer<TDataSet> &d : m_dataSets)
        if (d)
            list << d.data();
    return list;
}

QList<TDataSet *> TQuickRep::expressionDataSets() const
{
    QList<TDataSet *> list;
    if (m_dataSet)
        list << m_dataSet;
    for (TDataSet *d : dataSets())
        if (!list.contains(d))
            list << d;
    return list;
}

void TQuickRep::setDataSets(const QList<TDataSet *> &dataSets)
{
    m_dataSets.clear();
    for (TDataSet *d : dataSets)
        if (d)
            m_dataSets << QPointer<TDataSet>(d);
}

void TQuickRep::beginUpdate()
{
    ++m_updateDepth;
}

void TQuickRep::endUpdate()
{
    // The zero test absorbs an endUpdate without a beginUpdate, keeping the depth from going
    // negative. With two nested batches the inner call lowers 2 to 1 and returns; the outer one
    // reaches 0 and announces.
    if (m_updateDepth == 0 || --m_updateDepth > 0)
        return;
    // The queue is emptied before anything is emitted, so a handler that opens its own batch
    // starts with a fresh one and no change is announced twice.
    const auto pending = std::exchange(m_pending, {});
    if (pending.isEmpty())
        return;
    ModelChanges all;
    // Each object hears its own changes once, in the order they happened.
    QList<TQRModelObject *> sources;
    // The hash has no dependable order, hence the separate list of sources. Changes A1, B1, A2
    // give A its [A1, A2], then B its [B1], and modelChanged all three in their original order.
    QHash<TQRModelObject *, ModelChanges> bySource;
    for (const auto &[source, change] : pending) {
        all << change;
        // The object was destroyed while the batch was open; its change still reaches
        // modelChanged, but nothing is left to emit its own signal.
        if (!source)
            continue;
        if (!bySource.contains(source))
            sources << source.data();
        bySource[source.data()] << change;
    }
    for (TQRModelObject *s : sources)
        s->emitChanges(bySource.value(s));
    Q_EMIT modelChanged(all);
}

void TQuickRep::deliver(TQRModelObject *source, const ModelChange &change)
{
    if (hasState(Destroying))
        return;
    if (m_updateDepth > 0) {
        m_pending.append({QPointer<TQRModelObject>(source), change});
        return;
    }
    const ModelChanges one{change};
    source->emitChanges(one);
    Q_EMIT modelChanged(one);
}

int TQuickRep::verticalPrintPosition() const
{
    // Passing 100 instead of m_zoom keeps the position independent of the zoom on screen.
    return ReportUnits::toZoomed(ReportUnits::fromDesign(m_currentY, QR::Native, ReportUnits::Axis::Vertical), 100);
}

namespace {
// Every calculated field on the report, on any band or directly on it.
QList<TQRExpr *> calculatedFields(const TQRBasePanel *panel)
{
    QList<TQRExpr *> list;
    for (TQRModelObject *c : panel->children()) {
        if (auto *e = qobject_cast<TQRExpr *>(c))
            list << e;
        else if (auto *p = qobject_cast<TQRBasePanel *>(c))
            list << calculatedFields(p);
    }
    return list;
}

QList<RecordAggregator *> recordAggregators(const TQRBasePanel *panel)
{
    QList<RecordAggregator *> list;
    for (TQRModelObject *c : panel->children()) {
        // RecordAggregator is not a QObject, so qobject_cast cannot find it. A panel that is
        // itself an aggregator is taken as one and its children are not searched.
        if (auto *a = dynamic_cast<RecordAggregator *>(c))
            list << a;
        else if (auto *p = qobject_cast<TQRBasePanel *>(c))
            list << recordAggregators(p);
    }
    return list;
}
}

TQuickRep::RecordTakers TQuickRep::recordTakers() const
{
    RecordTakers takers;
    for (TQRExpr *e : calculatedFields(this))
        takers.calculated << e;
    // The cast crosses from the interface to the model object behind it, because only a QPointer
    // to that object can tell later whether the aggregator still exists.
    for (RecordAggregator *a : recordAggregators(this))
        takers.aggregators.append({dynamic_cast<TQRModelObject *>(a), a});
    return takers;
}

void TQuickRep::recordPrinted(Component *master, FaultList *faults)
{
    recordPrinted(master, faults, recordTakers());
}

void TQuickRep::recordPrinted(Component *master, FaultList *faults, const RecordTakers &takers)
{
    for (TQRExpr *e : takers.calculated) {
        // A null entry is a field deleted after the takers were collected.
        if (!e || !e->isAggregatedBy(master))
            continue;
        // Aggregation runs before the check for a fault list, so totals accumulate even when the
        // caller wants no faults.
        const QStringList failures = e->aggregate();
        if (!faults)
            continue;
        const TQRCustomBand *band = e->parentBand();
        for (const QString &failure : failures)
            faults->add(FaultSeverity::Error, failure, band ? band->name() : QString(), e->name(), QString(),
                        recordNumber());
    }
    // Unlike the calculated fields, aggregators are called for every master and have to decide for
    // themselves whether the record concerns them.
    for (const auto &[object, a] : takers.aggregators)
        if (object)
            a->aggregateRecord(master);
}

void TQuickRep::explain(const QString &band, const QString &element, const QString &text)
{
    // Whether the trace wants this band is not asked here; callers can ask explaining first and
    // spare themselves building the text.
    if (m_runTrace)
        m_runTrace->note(TraceDecision{band, element, pageNumber(), recordNumber(), text, QRectF()});
}

bool TQuickRep::explaining(const QString &band) const
{
    return m_runTrace && m_runTrace->wants(band);
}

void TQuickRep::resetAggregates(Component *master)
{
    // A null master short-circuits the test and resets every calculated field, while aggregators
    // receive the null itself.
    for (TQRExpr *e : calculatedFields(this))
        if (!master || e->isAggregatedBy(master))
            e->reset();
    for (RecordAggregator *a : recordAggregators(this))
        a->resetRecords(master);
}

void TQuickRep::clearReferencesTo(Component *component)
{
    // The m_dataSets list needs no clearing, since its QPointers turn null when a dataset is
    // destroyed.
    if (component == m_dataSet)
        setDataSet(nullptr);
}
