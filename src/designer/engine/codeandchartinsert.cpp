#include "codeandchartinsert.h"

#include "designercontrols.h"

#include "data/dataset.h"
#include "data/field.h"
#include "elements/barcodeelement.h"
#include "elements/chartelement.h"
#include "engine/bands.h"

#include <algorithm>

namespace CodeAndChartInsert {

namespace {

// The first field a user would pick: visible and not internal.
TField *firstField(TDataSet *dataSet)
{
    if (!dataSet)
        return nullptr;
    for (TField *f : dataSet->fields())
        if (f->visible() && !f->fieldName().startsWith(QLatin1String("__")))
            return f;
    return nullptr;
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

// A band shorter than the new element grows to hold it, so that it prints whole.
QSize fitted(TQRBasePanel *target, const QPoint &at, const QSize &size)
{
    if (auto *band = qobject_cast<TQRCustomBand *>(target))
        band->setHeight(std::max(band->height(), at.y() + size.height()));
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
    if (!chart)
        return QSize(60, 20);
    chart->setChartKind(Charts::ckBar);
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
