#include "reportwizardchoices.h"
#include "wizardlayout.h"

#include "designer/engine/qrepdesigner.h"

#include "core/rounding.h"
#include "data/dataset.h"
#include "data/field.h"
#include "elements/designbands.h"
#include "elements/designgraphicelements.h"
#include "elements/designtextelements.h"

#include "reportfile/componentnames.h"

#include "engine/units.h"

#include <algorithm>
#include <cstdlib>
#include <functional>

// The form layouts: each field on a line of its own, its label on the left and its value
// beside the widest label. "Form style" gives every record a page, "Tabular" lists the
// records one after another, "Single form" shows one record on one page.

namespace {

using Announce = std::function<void(Component *)>;

struct FormGeometry
{
    int h;        // the pitch of half a line: the larger font size plus 7
    int offset;   // how far below the band's top the form starts
};

// Labels and data fields of a form on `band`; returns the first data field's left (0
// without fields).
int placeFields(WizardLayoutBuilder &builder, const ReportWizardChoices &choices, TDataSet *dataset, TQRCustomBand *band,
                const QList<WizardField> &fields, const FormGeometry &g, const Announce &announce)
{
    const int h = g.h;
    const int n = int(fields.size());
    int widest = 0;
    for (int i = 0; i < n; ++i) {
        TVARazeraLabel *label = builder.AddLabel(band, fields[i].entry, h, i * 2 * h + h + g.offset, &choices.labelFont);
        widest = std::max(widest, label->width());
        announce(label);
    }
    // The sizes keep their signs here: a font given by cell height has a negative size.
    const int shift = choices.labelFont.size() - choices.dataFont.size();
    QList<TVARazeraDBText *> dataFields;
    for (int i = 0; i < n; ++i) {
        TVARazeraDBText *e = builder.AddDataField(band, dataset, fields[i].field->fieldName(), 2 * h + widest,
                                                  shift + i * 2 * h + h + g.offset, &choices.dataFont);
        announce(e);
        dataFields.append(e);
    }
    return dataFields.isEmpty() ? 0 : dataFields.first()->left();
}

// The lines of a form of `n` fields; `lineWidth` is the width box and horizontal lines span.
void placeLines(WizardLayoutBuilder &builder, const ReportWizardChoices &choices, TQRCustomBand *band, int n,
                int firstFieldLeft, const FormGeometry &g, int lineWidth, const Announce &announce)
{
    const int h = g.h;
    auto line = [&](QR::TQRShapeType shape, int left, int top, int width, int height) {
        announce(builder.AddShape(band, shape, left, top, width, height));
    };
    const int half = int(RoundHalfEven(0.5 * h));
    const int boxHeight = int(RoundHalfEven(0.5 * h + 2.0 * h * n - 0.5 * h));
    if (choices.horizontalLines && n >= 2)
        for (int i = 1; i < n; ++i)
            line(QR::qrsHorLine, 3, int(RoundHalfEven(0.5 * h + 2.0 * i * h)) + g.offset, lineWidth - 6, 5);
    if (choices.boxLines) {
        line(QR::qrsHorLine, 3, half + g.offset, lineWidth - 6, 5);
        line(QR::qrsHorLine, 3, int(RoundHalfEven(0.5 * h + 2.0 * h * n)) + g.offset, lineWidth - 6, 5);
        line(QR::qrsVertLine, 1, half + 3 + g.offset, 5, boxHeight);
        line(QR::qrsVertLine, lineWidth - 6, half + 3 + g.offset, 5, boxHeight);
    }
    if (choices.verticalLines && n >= 1)
        line(QR::qrsVertLine, firstFieldLeft - h, half + 3 + g.offset, 5, boxHeight);
}

} // namespace

void WizardLayoutBuilder::BuildFormLayout(const ReportWizardChoices &choices, TDataSet *dataset)
{
    TQuickRep *report = m_designer.report();
    report->setDataSet(dataset);
    const int h = std::max(std::abs(choices.labelFont.size()), std::abs(choices.dataFont.size())) + 7;
    const QList<WizardField> fields = usedFields(choices, dataset, -1);

    TQRCustomBand *detail = addNamedBand(QR::rbDetail, QStringLiteral("Detailband"), (int(fields.size()) + 1) * 2 * h);
    detail->setForceNewPage(choices.kind == WizardReportKind::Form);
    announce(detail);
    const Announce tell = [this](Component *c) { announce(c); };
    const FormGeometry geometry{h, 0};
    const int firstLeft = placeFields(*this, choices, dataset, detail, fields, geometry, tell);
    placeLines(*this, choices, detail, int(fields.size()), firstLeft, geometry, detail->width(), tell);

    if (choices.pageHeader) {
        TQRCustomBand *header = addNamedBand(QR::rbPageHeader, QStringLiteral("Pageheader"), 30);
        if (auto *state = designBandState(header))
            state->setNotOnFirstPage(choices.title);
        announce(header);
        addTitleLabel(header, choices.titleText, choices.labelFont, 12);
    }
    if (choices.title) {
        TQRCustomBand *titleBand = addNamedBand(QR::rbTitle, QStringLiteral("Titleband"), 50);
        announce(titleBand);
        addTitleLabel(titleBand, choices.titleText, choices.labelFont, 18);
    }
    if (choices.pageFooter)
        announce(addNamedBand(QR::rbPageFooter, QStringLiteral("Pagefooter"), 50));
    addSummary(choices, dataset);
}

void WizardLayoutBuilder::BuildSingleFormLayout(const ReportWizardChoices &choices, TDataSet *dataset)
{
    TQuickRep *report = m_designer.report();
    report->setDataSet(nullptr);
    const int h = std::max(std::abs(choices.labelFont.size()), std::abs(choices.dataFont.size())) + 7;
    const QList<WizardField> fields = usedFields(choices, dataset, -1);

    // One page: the band fills the page between its margins. As tall as the whole paper
    // it would never fit on a page and each page would push it on to the next.
    const TQRPage *page = report->page();
    const double usable = page->designPaperSize().height() - page->designTopMargin() - page->designBottomMargin();
    TQRCustomBand *band = AddBand(QR::rbTitle, std::max(2, ReportUnits::toZoomed(usable, report->zoom()) - 1));
    band->trySetName(UniqueComponentName(m_designer.owner(), QStringLiteral("Titleband"), true));
    announce(band);

    const Announce tell = [this](Component *c) { announce(c); };
    const FormGeometry geometry{h, 50};
    const int firstLeft = placeFields(*this, choices, dataset, band, fields, geometry, tell);
    addTitleLabel(band, choices.titleText, choices.labelFont, 18);
    placeLines(*this, choices, band, int(fields.size()), firstLeft, geometry, band->width(), tell);
}
