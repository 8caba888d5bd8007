/*
 * Collects a chart's figures from records and offers them as ChartData. Setters that change what
 * is gathered drop m_prepared; prepare() then parses the series, empties the gathered figures and
 * builds the evaluators anew. Records come in one of two ways, chosen by readsDataSet():
 * aggregateRecord() takes them one by one as it is called, or chartData() walks the dataset
 * itself. Both go through addCurrentRecord(), which evaluates the expressions and feeds the
 * accumulator.
 */
#include "chartelement.h"

#include "engine/bands.h"
#include "engine/evaluator.h"
#include "engine/quickrep.h"

#include "data/dataerror.h"

TVARazeraChart::TVARazeraChart(Component *owner)
    : TQRPrintable(owner), m_series(new TStringList(this)), m_font(new TFont(this)),
      m_categoryEvaluator(std::make_unique<TQREvaluator>())
{
    m_font->setName(QStringLiteral("Arial"));
    m_font->setSize(8);
    m_font->setColor(Colors::clBlack);
    watchPersistent(m_font, "Font");
    watchPersistent(m_series, "Series");
    findLoader(owner);
}

TVARazeraChart::~TVARazeraChart() = default;

void TVARazeraChart::setChartKind(Charts::TChartKind v)
{
    if (v < Charts::ckBar || v > Charts::ckPie || v == m_kind)
        return;
    m_kind = v;
    announceProperty(QStringLiteral("ChartKind"));
}

void TVARazeraChart::setDataSet(TDataSet *dataSet)
{
    if (setReference(m_dataSet, dataSet, "DataSet"))
        m_prepared = false;
}

void TVARazeraChart::setCategory(const QString &v)
{
    if (v == m_category)
        return;
    m_category = v;
    // The evaluator still holds the old expression; the next prepare() replaces it and starts the
    // figures again.
    m_prepared = false;
    announceProperty(QStringLiteral("Category"));
}

void TVARazeraChart::setSeries(TStringList *lines)
{
    if (lines)
        m_series->assign(lines);
    m_prepared = false;
}

void TVARazeraChart::setTitle(const QString &v)
{
    if (v == m_title)
        return;
    m_title = v;
    announceProperty(QStringLiteral("Title"));
}

void TVARazeraChart::setCategoryAxisTitle(const QString &v)
{
    if (v == m_categoryAxisTitle)
        return;
    m_categoryAxisTitle = v;
    announceProperty(QStringLiteral("CategoryAxisTitle"));
}

void TVARazeraChart::setValueAxisTitle(const QString &v)
{
    if (v == m_valueAxisTitle)
        return;
    m_valueAxisTitle = v;
    announceProperty(QStringLiteral("ValueAxisTitle"));
}

void TVARazeraChart::setShowLegend(bool v)
{
    if (v == m_showLegend)
        return;
    m_showLegend = v;
    announceProperty(QStringLiteral("ShowLegend"));
}

void TVARazeraChart::setShowValues(bool v)
{
    if (v == m_showValues)
        return;
    m_showValues = v;
    announceProperty(QStringLiteral("ShowValues"));
}

void TVARazeraChart::setFont(TFont *font)
{
    if (font)
        m_font->assign(font);
}

Charts::ChartLook TVARazeraChart::look() const
{
    Charts::ChartLook look;
    look.title = m_title;
    look.categoryAxisTitle = m_categoryAxisTitle;
    look.valueAxisTitle = m_valueAxisTitle;
    look.showLegend = m_showLegend;
    look.showValues = m_showValues;
    return look;
}

// Blank lines are skipped and lines that do not parse are left out. `error`, which may be null,
// keeps the first message, provided it comes in empty.
QList<Charts::ChartSeries> TVARazeraChart::parsedSeries(QString *error) const
{
    QList<Charts::ChartSeries> parsed;
    for (int i = 0; i < m_series->count(); ++i) {
        if (m_series->at(i).trimmed().isEmpty())
            continue;
        Charts::ChartSeries series;
        QString message;
        if (Charts::parseSeries(m_series->at(i), &series, &message))
            parsed << series;
        else if (error && error->isEmpty())
            *error = message;
    }
    return parsed;
}

bool TVARazeraChart::readsDataSet() const
{
    if (!m_dataSet)
        return false;
    const TQuickRep *r = report();
    if (!r || m_dataSet != r->dataSet())
        return true;
    // The report's own dataset is walked just for the title band, which prints before the records
    // have passed.
    const TQRCustomBand *band = parentBand();
    return band && band->bandType() == QR::rbTitle;
}

void TVARazeraChart::prepare()
{
    QList<TDataSet *> dataSets;
    if (TQuickRep *r = report())
        dataSets = r->expressionDataSets();
    // Added when the report's list lacks it, which also covers a chart without a report.
    if (m_dataSet && !dataSets.contains(m_dataSet))
        dataSets.prepend(m_dataSet);
    TQREnvironment *environment = report() ? report()->functions() : nullptr;
    if (!m_prepared) {
        m_seriesError.clear();
        const QList<Charts::ChartSeries> parsed = parsedSeries(&m_seriesError);
        m_gathered.setSeries(parsed);
        // An empty category becomes the literal '', which puts the records together under one
        // nameless category.
        m_categoryEvaluator->prepare(m_category.trimmed().isEmpty() ? QStringLiteral("''") : m_category);
        m_valueEvaluators.clear();
        for (const Charts::ChartSeries &s : parsed) {
            // A bare COUNT gets an evaluator too, left unprepared, so that evaluator and series
            // indexes stay equal.
            m_valueEvaluators.push_back(std::make_unique<TQREvaluator>());
            if (!s.expression.isEmpty())
                m_valueEvaluators.back()->prepare(s.expression);
        }
        m_prepared = true;
    }
    // Set on each call, as they come from the report and can change while m_prepared stays true.
    m_categoryEvaluator->setDataSets(dataSets);
    m_categoryEvaluator->setEnvironment(environment);
    for (const auto &e : m_valueEvaluators) {
        e->setDataSets(dataSets);
        e->setEnvironment(environment);
    }
}

void TVARazeraChart::addCurrentRecord()
{
    const TQREvResult category = m_categoryEvaluator->value();
    QString name;
    switch (category.kind) {
    case resInt: name = QString::number(category.intResult); break;
    // Fifteen digits hide binary rounding: 0.1 + 0.2 and 0.3 both become "0.3" and share a
    // category.
    case resDouble: name = QString::number(category.dblResult, 'g', 15); break;
    case resBool: name = category.booResult ? QStringLiteral("True") : QStringLiteral("False"); break;
    case resString: name = category.strResult; break;
    case resError:
        // A category that cannot be worked out is no category: the record is left out, the run told.
        if (m_seriesError.isEmpty())
            m_seriesError = category.strResult;
        return;
    }
    QList<std::optional<double>> values;
    for (const auto &e : m_valueEvaluators) {
        // Unprepared means a bare COUNT: it needs no value, as the accumulator counts its records.
        if (!e->prepared()) {
            values << std::nullopt;
            continue;
        }
        // Results other than numbers, errors included, count as no value.
        const TQREvResult v = e->value();
        if (v.kind == resInt)
            values << std::optional<double>(double(v.intResult));
        else if (v.kind == resDouble)
            values << std::optional<double>(v.dblResult);
        else
            values << std::nullopt;
    }
    m_gathered.add(name, values);
}

void TVARazeraChart::aggregateRecord(Component *master)
{
    // A null master is taken as the report itself; records of another master are not gathered.
    if (readsDataSet() || (master && master != report()))
        return;
    prepare();
    addCurrentRecord();
}

void TVARazeraChart::resetRecords(Component *master)
{
    if (!master || master == report()) {
        m_prepared = false;
        m_gathered.clear();
    }
}

void TVARazeraChart::printed()
{
    // A chart that reads its dataset needs no clearing here, as chartData() does it before
    // reading.
    if (!readsDataSet())
        m_gathered.clear();
}

Charts::ChartData TVARazeraChart::chartData(QString *error)
{
    // Also needed when no record has come, so that the series titles are known.
    prepare();
    if (readsDataSet()) {
        m_gathered.clear();
        try {
            if (!m_dataSet->active())
                m_dataSet->open();
            // The walk moves the dataset's current record; the bookmark puts it back afterwards.
            const QVariant mark = m_dataSet->bookmark();
            for (m_dataSet->first(); !m_dataSet->eof(); m_dataSet->next())
                addCurrentRecord();
            m_dataSet->gotoBookmark(mark);
        } catch (const EDatabaseError &e) {
            if (error)
                *error = e.message();
        }
    }
    // A dataset error goes before a series or category error, since there is room for one message.
    if (error && error->isEmpty())
        *error = m_seriesError;
    return m_gathered.result();
}

Charts::ChartData TVARazeraChart::designData() const
{
    Charts::ChartData data;
    data.categories = QStringList{QStringLiteral("A"), QStringLiteral("B"), QStringLiteral("C")};
    const QList<Charts::ChartSeries> parsed = parsedSeries(nullptr);
    static const double kSample[] = {3, 5, 2, 4, 2, 3, 1, 3, 4};
    // At least one series is shown even when no line parses. The nine samples are dealt three to a
    // series: the second gets 4, 2, 3 and the fourth starts again with 3, 5, 2.
    for (qsizetype s = 0; s < qMax<qsizetype>(1, parsed.size()); ++s) {
        data.seriesTitles << (s < parsed.size() ? parsed.at(s).title : QStringLiteral("Series"));
        QList<double> column;
        for (int c = 0; c < 3; ++c)
            column << kSample[(s * 3 + c) % 9];
        data.values << column;
    }
    return data;
}

void TVARazeraChart::notification(Component *component, Operation operation)
{
    TQRPrintable::notification(component, operation);
    followLoader(component, operation);
}

void TVARazeraChart::clearReferencesTo(Component *component)
{
    // Going through the setter drops the pointer before the component is gone and has the chart
    // prepared again if need be.
    if (component == m_dataSet)
        setDataSet(nullptr);
}
