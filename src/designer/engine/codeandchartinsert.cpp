/*
 * Makes the barcode and chart elements for the insert tools and fills in their first content. The
 * tool state selects the class in create, and applyDefaults then sets content by the element's
 * actual class, with the state only telling the two barcode tools apart. On the way out the target
 * band is enlarged if the element would not fit.
 */
#include "codeandchartinsert.h"

#include "designercontrols.h"

#include "data/dataset.h"
#include "data/field.h"
#include "elements/barcodeelement.h"
#include "elements/chartelement.h"
#include "engine/bands.h"
#include "engine/quickrep.h"

#include <algorithm>

namespace CodeAndChartInsert {

namespace {

// The field a user would pick first: the first visible text field (a room, a name), else
// the first visible one; never an internal one.
TField *firstField(TDataSet *dataSet)
{
    if (!dataSet)
        return nullptr;
    TField *first = nullptr;
    for (TField *f : dataSet->fields()) {
        if (!f->visible() || f->fieldName().startsWith(QLatin1String("__")))
            continue;
        // A text field ends the search at once; any other visible field is only remembered, and
        // the first of them is returned if no text field follows.
        const auto type = f->dataType();
        if (type == Db::ftString || type == Db::ftFixedChar || type == Db::ftWideString)
            return f;
        if (!first)
            first = f;
    }
    return first;
}

constexpr QSize kCode128Size(160, 50);
constexpr QSize kQrSize(80, 80);
constexpr QSize kChartSize(320, 180);

} // namespace

bool isTool(int state)
{
    return state == DesignState::Chart || state == DesignState::Barcode || state == DesignState::DataBarcode;
}

bool needsDataSource(int state)
{
    return state == DesignState::DataBarcode;
}

TQRModelObject *create(int state, Component *form)
{
    switch (state) {
    case DesignState::Chart: return new TVARazeraChart(form);
    case DesignState::Barcode:
    case DesignState::DataBarcode: return new TVARazeraBarcode(form);
    default: return nullptr;
    }
}

namespace {

// A band shorter than the new element grows to hold it, so that it prints whole; the
// bands below it move down as far, so that none hides part of it on the page.
QSize fitted(TQRBasePanel *target, const QPoint &at, const QSize &size)
{
    auto *band = qobject_cast<TQRCustomBand *>(target);
    if (!band)
        return size;
    // The old bottom is taken before anything moves, as it tells which bands lie below. Example: a
    // band at top 100, height 40, gets a 50 high element at y 10, so grow is 20; bands with a top
    // of 140 or more move down 20 and the band becomes 60 high.
    const int oldBottom = band->top() + band->height();
    const int grow = at.y() + size.height() - band->height();
    if (grow <= 0)
        return size;
    if (auto *report = qobject_cast<TQuickRep *>(band->parentPanel()))
        for (TQRCustomBand *below : report->bands())
            if (below != band && below->top() >= oldBottom)
                below->setTop(below->top() + grow);
    band->setHeight(band->height() + grow);
    return size;
}

} // namespace

QSize applyDefaults(TQRModelObject *element, int state, TDataSet *dataSet, TQRBasePanel *target, const QPoint &at)
{
    if (auto *barcode = qobject_cast<TVARazeraBarcode *>(element)) {
        if (state == DesignState::DataBarcode) {
            barcode->setBarcodeType(Barcodes::bcQRCode);
            barcode->setDataSet(dataSet);
            if (TField *f = firstField(dataSet))
                barcode->setDataField(f->fieldName());
            barcode->setShowText(false);
            return fitted(target, at, kQrSize);
        }
        barcode->setBarcodeType(Barcodes::bcCode128);
        barcode->setText(QStringLiteral("ABC-12345"));
        return fitted(target, at, kCode128Size);
    }
    auto *chart = qobject_cast<TVARazeraChart *>(element);
    // An element of another class gets a plain size, and the band is not enlarged for it.
    if (!chart)
        return QSize(60, 20);
    chart->setChartKind(Charts::ckBar);
    // Without a usable field the chart gets neither data set nor category.
    if (TField *f = firstField(dataSet)) {
        chart->setDataSet(dataSet);
        chart->setCategory(f->fieldName());
        chart->setCategoryAxisTitle(f->displayLabel());
    }
    chart->series()->clear();
    chart->series()->add(QStringLiteral("Count=COUNT"));
    chart->setValueAxisTitle(QStringLiteral("Count"));
    return fitted(target, at, kChartSize);
}

} // namespace CodeAndChartInsert
