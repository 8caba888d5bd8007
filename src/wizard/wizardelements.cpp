/*
 * Creates the bands, labels, data fields and shapes that the layouts place, and keeps the bands
 * stacked in printing order. Each element helper names its element, gives it the designer as
 * loader and parents it to a band; AddBand() does the same without a name, which addNamedBand()
 * adds. Apart from addTitleLabel(), these helpers leave announce() to the caller, who can finish
 * setting up the element first. Element bounds are pixels at the report's zoom, while stackBands()
 * works in unzoomed design units.
 */
#include "wizardlayout.h"

#include "reportfile/componentnames.h"
#include "reportfile/fieldlists.h"

#include "designer/engine/qrepdesigner.h"

#include "core/font.h"
#include "core/rounding.h"
#include "data/dataerror.h"
#include "data/dataset.h"
#include "elements/designbands.h"
#include "elements/designgraphicelements.h"
#include "elements/designtextelements.h"
#include "engine/fill/printcontext.h"
#include "engine/page/referencemetrics.h"
#include "engine/units.h"

#include <algorithm>
#include <cmath>

// The element helpers of the layouts and the placing of their bands.

namespace {

// Every element of a report file carries a name; new ones take their class's stem, as
// the designer's inserts do.
template <typename T>
T *createNamed(Component *form)
{
    auto *created = new T(form);
    // The class name without its first letter is the stem of the new name.
    created->trySetName(UniqueComponentName(form, created->className().mid(1), false));
    return created;
}

int bandRank(const TQRCustomBand *band)
{
    switch (band->bandType()) {
    case QR::rbTitle: return 0;
    case QR::rbPageHeader: return 1;
    case QR::rbColumnHeader: return 2;
    case QR::rbGroupHeader: return 3;
    case QR::rbDetail: return 4;
    case QR::rbSubDetail: return 5;
    case QR::rbGroupFooter: return 6;
    case QR::rbSummary: return 7;
    case QR::rbPageFooter: return 8;
    // Other types, child bands among them, sort behind the page footer.
    default: return 9;
    }
}

// An automatic size is the text's, measured as the printed page measures it.
void fitToText(TVARazeraLabel *label, int zoom)
{
    const FontSpec font = fontSpecOf(label->font());
    const double scale = zoom / 100.0;
    const QString text = label->caption();
    // The text is measured in design pixels, scaled by the zoom and rounded up so the box is never
    // narrower than the measured text: 50.2 pixels at zoom 150 give 75.3, hence 76.
    label->setWidth(int(std::ceil(PageUnits::toDesignPixels(ReferenceMetrics::textWidth(font, text)) * scale)));
    label->setHeight(int(std::ceil(PageUnits::toDesignPixels(ReferenceMetrics::lineHeight(font)) * scale)));
}

} // namespace

WizardLayoutBuilder::WizardLayoutBuilder(TQRepDesigner &designer) : m_designer(designer) {}

void WizardLayoutBuilder::announce(Component *component)
{
    m_designer.AfterReportComponentCreated(component);
}

int WizardLayoutBuilder::bandWidth(QR::TQRBandType type) const
{
    const TQRPage *page = m_designer.report()->page();
    const bool column = type == QR::rbDetail || type == QR::rbColumnHeader;
    const double design = column ? page->designColumnWidth() : page->designContentWidth();
    return ReportUnits::toZoomed(design, m_designer.report()->zoom());
}

TQRCustomBand *WizardLayoutBuilder::AddBand(QR::TQRBandType type, int height)
{
    Component *form = m_designer.owner();
    TQRCustomBand *band = nullptr;
    // Group, sub-detail and child bands have classes of their own; for the remaining types the
    // plain band must be told its type, which bandRank() later reads.
    switch (type) {
    case QR::rbGroupHeader: band = new TVARazeraGroup(form); break;
    case QR::rbSubDetail: band = new TVARazeraSubdetail(form); break;
    case QR::rbChild: band = new TVARazeraChildBand(form); break;
    default: {
        auto *plain = new TVARazeraBand(form);
        plain->setBandType(type);
        band = plain;
        break;
    }
    }
    if (auto *state = designBandState(band))
        state->setLoader(&m_designer);
    band->setParentPanel(m_designer.report());
    // The position is provisional, since stackBands() moves the band at once. The width is taken
    // from the page now, so page columns and orientation must be set before bands are added.
    band->setBounds(0, 0, bandWidth(type), height == -1 ? band->height() : height);
    stackBands();
    return band;
}

TVARazeraDBText *WizardLayoutBuilder::AddDataField(TQRCustomBand *band, TDataSet *dataset, const QString &fieldName,
                                                   int left, int top, const TFont *font)
{
    auto *field = createNamed<TVARazeraDBText>(m_designer.owner());
    field->setLoader(&m_designer);
    field->setParentPanel(band);
    field->setDataSet(dataset);
    field->setDataField(fieldName);
    field->setBounds(left, top, 60, 20);
    if (font)
        field->font()->assign(font);
    // The display label is looked up through the dataset, which can throw; the field is created
    // either way, and an empty label also leaves the default caption.
    try {
        const QString label = LabelOfFieldName(dataset, fieldName);
        if (!label.isEmpty())
            field->setCaption(label);
    } catch (const EDatabaseError &) {
        // A field that cannot say its label keeps the default caption.
    }
    field->setAutoSize(true);
    return field;
}

TVARazeraLabel *WizardLayoutBuilder::AddLabel(TQRCustomBand *band, const QString &caption, int left, int top,
                                              const TFont *font)
{
    auto *label = createNamed<TVARazeraLabel>(m_designer.owner());
    label->setLoader(&m_designer);
    label->setParentPanel(band);
    label->setAutoSize(true);
    label->setCaption(caption);
    if (font)
        label->font()->assign(font);
    // The zero size is replaced at once by fitToText(), which needs the caption and font already
    // set to measure the right text.
    label->setBounds(left, top, 0, 0);
    fitToText(label, m_designer.report()->zoom());
    return label;
}

TVARazeraShape *WizardLayoutBuilder::AddShape(TQRCustomBand *band, QR::TQRShapeType shape, int left, int top,
                                              int width, int height)
{
    auto *line = createNamed<TVARazeraShape>(m_designer.owner());
    line->setLoader(&m_designer);
    line->setParentPanel(band);
    line->setShape(shape);
    line->setBounds(left, top, width, height);
    return line;
}

TQRCustomBand *WizardLayoutBuilder::addNamedBand(QR::TQRBandType type, const QString &name, int height)
{
    TQRCustomBand *band = AddBand(type, height);
    // AddBand() has already parented and stacked the band; naming it afterwards does not affect
    // its place.
    band->trySetName(UniqueComponentName(m_designer.owner(), name, true));
    return band;
}

void WizardLayoutBuilder::addTitleLabel(TQRCustomBand *band, const QString &title, const TFont &labelFont, int points)
{
    TVARazeraLabel *label = AddLabel(band, title, 5, 5, &labelFont);
    label->font()->setSize(points);
    // AddLabel() measured the text at the size of labelFont, so the label is fitted again after
    // its own font gets the title size.
    fitToText(label, m_designer.report()->zoom());
    announce(label);
}

void WizardLayoutBuilder::stackBands()
{
    TQuickRep *report = m_designer.report();
    QList<TQRCustomBand *> bands = report->bands();
    // Layouts may create bands in any order, such as the detail band before the title. The stable
    // sort keeps bands of equal rank, such as several groups, in the order the report lists them.
    std::stable_sort(bands.begin(), bands.end(),
                     [](const TQRCustomBand *a, const TQRCustomBand *b) { return bandRank(a) < bandRank(b); });
    const TQRPage *page = report->page();
    double top = page->designTopMargin();
    for (TQRCustomBand *band : bands) {
        QRectF rect = band->designRect();
        rect.moveTo(page->designLeftMargin(), top);
        band->setDesignRect(rect);
        // One unit is left between bands: with a top margin of 38 and heights 50 and 30, the tops
        // are 38 and 89, and a third band would start at 120.
        top += rect.height() + 1;
    }
}
