#pragma once

#include "chartdata.h"
#include "chartpainter.h"
#include "designelement.h"

#include "engine/printable.h"
#include "engine/recordaggregator.h"

#include "core/font.h"
#include "core/stringlist.h"
#include "data/dataset.h"

#include <memory>

class TQREvaluator;

// A chart of records: per value of Category (an expression; a field name is one), one
// figure per line of Series ("Title=SUM(Hours)", see chartdata.h). Without a DataSet, or
// with the report's own, it gathers the report's records as they print and starts again
// after each print, so in a group footer it shows that group, in the summary the whole
// report. With another dataset, or on the title band, it reads that dataset's records
// (all of them) when it prints.
class TVARazeraChart : public TQRPrintable, public DesignElementState, public RecordAggregator
{
    Q_OBJECT
    QUILLON_DESIGN_ELEMENT_PROPERTIES
    Q_PROPERTY(Charts::TChartKind ChartKind READ chartKind WRITE setChartKind)
    Q_PROPERTY(TDataSet *DataSet READ dataSet WRITE setDataSet)
    Q_PROPERTY(QString Category READ category WRITE setCategory)
    Q_PROPERTY(TStringList *Series READ series WRITE setSeries)
    Q_PROPERTY(QString Title READ title WRITE setTitle)
    Q_PROPERTY(QString CategoryAxisTitle READ categoryAxisTitle WRITE setCategoryAxisTitle)
    Q_PROPERTY(QString ValueAxisTitle READ valueAxisTitle WRITE setValueAxisTitle)
    Q_PROPERTY(bool ShowLegend READ showLegend WRITE setShowLegend)
    Q_PROPERTY(bool ShowValues READ showValues WRITE setShowValues)
    Q_PROPERTY(TFont *Font READ font WRITE setFont)
    Q_CLASSINFO("Default:ChartKind", "0")
    Q_CLASSINFO("Default:ShowLegend", "True")
    Q_CLASSINFO("Default:ShowValues", "True")

public:
    explicit TVARazeraChart(Component *owner = nullptr);
    ~TVARazeraChart() override;

    Charts::TChartKind chartKind() const { return m_kind; }
    void setChartKind(Charts::TChartKind v);
    TDataSet *dataSet() const { return m_dataSet; }
    void setDataSet(TDataSet *dataSet);
    QString category() const { return m_category; }
    void setCategory(const QString &v);
    TStringList *series() const { return m_series; }
    void setSeries(TStringList *lines);
    QString title() const { return m_title; }
    void setTitle(const QString &v);
    QString categoryAxisTitle() const { return m_categoryAxisTitle; }
    void setCategoryAxisTitle(const QString &v);
    QString valueAxisTitle() const { return m_valueAxisTitle; }
    void setValueAxisTitle(const QString &v);
    bool showLegend() const { return m_showLegend; }
    void setShowLegend(bool v);
    bool showValues() const { return m_showValues; }
    void setShowValues(bool v);
    TFont *font() const { return m_font; }
    void setFont(TFont *font);

    // The figures to draw now: read from the dataset, or gathered so far. A Series line that
    // does not parse gives its message in `error` (the others still count).
    Charts::ChartData chartData(QString *error = nullptr);
    // Made-up figures with the element's series, for the design surface.
    Charts::ChartData designData() const;
    // After a print: the gathered records start again.
    void printed();
    Charts::ChartLook look() const;

    void aggregateRecord(Component *master) override;
    void resetRecords(Component *master) override;

protected:
    void notification(Component *component, Operation operation) override;
    void clearReferencesTo(Component *component) override;

private:
    bool readsDataSet() const;
    QList<Charts::ChartSeries> parsedSeries(QString *error) const;
    void prepare();
    void addCurrentRecord();

    Charts::TChartKind m_kind = Charts::ckBar;
    TDataSet *m_dataSet = nullptr;
    QString m_category;
    TStringList *m_series;
    QString m_title, m_categoryAxisTitle, m_valueAxisTitle;
    bool m_showLegend = true;
    bool m_showValues = true;
    TFont *m_font;
    Charts::ChartAccumulator m_gathered;
    bool m_prepared = false;
    QString m_seriesError;
    std::unique_ptr<TQREvaluator> m_categoryEvaluator;
    std::vector<std::unique_ptr<TQREvaluator>> m_valueEvaluators;
};
