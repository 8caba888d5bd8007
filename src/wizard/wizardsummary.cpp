/*
 * Adds the closing band and, on request, a bar chart that sums one numeric field, grouped by a
 * text field if there is one. The band is made at a plain height first and grows only once a
 * number to chart is found, so a missing dataset or number still leaves an ordinary summary.
 */
#include "wizardlayout.h"

#include "reportwizardchoices.h"

#include "data/dataset.h"
#include "data/field.h"
#include "designer/engine/qrepdesigner.h"
#include "elements/chartelement.h"
#include "engine/bands.h"
#include "reportfile/componentnames.h"

namespace {

// A figure worth adding up; an automatic number counts records, it measures nothing.
bool isNumber(const TField *field)
{
    switch (field->dataType()) {
    case Db::ftSmallint:
    case Db::ftInteger:
    case Db::ftWord:
    case Db::ftFloat:
    case Db::ftCurrency:
    case Db::ftBCD:
    case Db::ftLargeint: return true;
    default: return false;
    }
}

bool isText(const TField *field)
{
    const auto type = field->dataType();
    return type == Db::ftString || type == Db::ftFixedChar || type == Db::ftWideString;
}

QString labelOf(const TField *field)
{
    return field->displayLabel().isEmpty() ? field->fieldName() : field->displayLabel();
}

constexpr int kChartHeight = 200;

} // namespace

void WizardLayoutBuilder::addSummary(const ReportWizardChoices &choices, TDataSet *dataset)
{
    // Asking for the chart alone is enough to get the band, since the chart needs it as its
    // parent.
    if (!choices.summary && !choices.summaryChart)
        return;
    TQRCustomBand *summary = addNamedBand(QR::rbSummary, QStringLiteral("Summary"), 50);
    announce(summary);
    if (!choices.summaryChart || !dataset)
        return;
    const QList<WizardField> fields = usedFields(choices, dataset, -1);
    const TField *value = nullptr;
    const TField *category = nullptr;
    for (const WizardField &f : fields) {
        // The first match of each sort wins: from Name, City, Amount and Quantity the chart takes
        // Amount by Name.
        if (!value && isNumber(f.field))
            value = f.field;
        else if (!category && isText(f.field))
            category = f.field;
    }
    // Without a number there is nothing to chart: the summary stays as asked for.
    if (!value)
        return;
    // The height covers the chart and a margin of 5 above and below it; the bands are stacked
    // again because this one grew from 50 to 210.
    summary->setHeight(kChartHeight + 10);
    stackBands();
    auto *chart = new TVARazeraChart(m_designer.owner());
    chart->trySetName(UniqueComponentName(m_designer.owner(), QStringLiteral("Chart"), true));
    chart->setLoader(&m_designer);
    chart->setParentPanel(summary);
    chart->setBounds(5, 5, bandWidth(QR::rbSummary) - 10, kChartHeight);
    chart->setChartKind(Charts::ckBar);
    if (category) {
        chart->setCategory(category->fieldName());
        chart->setCategoryAxisTitle(labelOf(category));
    }
    // The entry has the form label=expression, so any equals sign is taken out of the label first:
    // label "A=B" on field Amount gives "AB=SUM(Amount)".
    chart->series()->add(labelOf(value).remove(QLatin1Char('=')) + QStringLiteral("=SUM(") + value->fieldName() +
                         QLatin1Char(')'));
    chart->setValueAxisTitle(labelOf(value));
    chart->setTitle(labelOf(value) + (category ? QStringLiteral(" / ") + labelOf(category) : QString()));
    announce(chart);
}
