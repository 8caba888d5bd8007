/*
 * Builds the row of typed cells that one print of a band yields. bandRow() goes through the band's
 * enabled labels, takes each printed text, and has fieldValue() or expressionValue() add a value
 * and a format for data texts and expressions. It then compares the printed text with the text
 * from before the print handler, and a difference replaces the typed value. rowRoleOf() supplies
 * the row's kind from the band type.
 */
#include "bandrow.h"

#include "engine/bands.h"
#include "engine/expr.h"
#include "engine/labels.h"
#include "engine/page/drawitem.h"

#include "data/dataerror.h"
#include "data/field.h"

#include <algorithm>

namespace {
// A field's value as a spreadsheet wants it, with the format its display uses.
void fieldValue(const TQRDBText *element, PrintedCell &cell)
{
    TDataSet *dataSet = element->dataSet();
    // With no open dataset, an unknown field or a null value the function returns early, so the
    // cell keeps its text but gets no value or format here.
    if (!dataSet || !dataSet->active())
        return;
    const TField *field = dataSet->findField(element->dataField());
    if (!field)
        return;
    try {
        if (field->isNull())
            return;
        switch (field->dataType()) {
        // All the integer types are widened to one 64-bit type, so the mask test further down
        // needs to look for only LongLong and Double.
        case Db::ftSmallint: case Db::ftInteger: case Db::ftWord: case Db::ftAutoInc: case Db::ftLargeint:
            cell.value = field->value().toLongLong();
            break;
        case Db::ftFloat: case Db::ftCurrency: case Db::ftBCD:
            cell.value = field->value().toDouble();
            break;
        case Db::ftBoolean:
            cell.value = field->value().toBool();
            break;
        // Read as stored: a trip through local time would ask the time zone each record.
        case Db::ftDate:
            cell.value = field->value().toDate();
            break;
        case Db::ftTime:
            cell.value = field->value().toTime();
            break;
        case Db::ftDateTime:
            cell.value = field->value().toDateTime();
            break;
        // Other field types hand over the printed text as the value and return before a format is
        // set.
        default:
            cell.value = cell.text;
            return;
        }
    } catch (const EDatabaseError &) {
        cell.value = cell.text;
        return;
    }
    if (const auto *numeric = qobject_cast<const TNumericField *>(field))
        cell.format = numeric->displayFormat();
    else if (const auto *moment = qobject_cast<const TDateTimeField *>(field))
        cell.format = moment->displayFormat();
    // The element's own mask wins over the field's display format, but only for numbers. With a
    // display format of "0.00" and a mask of "0.0", a float cell gets "0.0", while a date keeps
    // its display format.
    if (!element->mask().isEmpty() && (cell.value.typeId() == QMetaType::LongLong || cell.value.typeId() == QMetaType::Double))
        cell.format = element->mask();
    if (const auto *floating = qobject_cast<const TFloatField *>(field))
        cell.currency = floating->currency();
    else if (const auto *bcd = qobject_cast<const TBCDField *>(field))
        cell.currency = bcd->currency();
}

void expressionValue(TQRExpr *element, PrintedCell &cell)
{
    const TQREvResult r = element->value();
    switch (r.kind) {
    // Widened to 64 bits so that integer expressions and integer fields give cells of the same
    // type.
    case resInt: cell.value = qint64(r.intResult); break;
    case resDouble: cell.value = r.dblResult; break;
    case resBool: cell.value = r.booResult; break;
    case resString: case resError: cell.value = r.strResult; break;
    }
    if (r.isNumber())
        cell.format = element->mask();
}

// The text the element would print without an OnPrint handler, to tell whether one
// changed it.
QString unchangedText(TQRPrintable *element)
{
    if (auto *field = qobject_cast<TQRDBText *>(element))
        return field->fieldText();
    if (auto *expr = qobject_cast<TQRExpr *>(element))
        return expr->valueText();
    // Other labels have no typed value to protect, and bandRow() does not ask about them.
    return QString();
}
} // namespace

RowRole rowRoleOf(const TQRCustomBand *band)
{
    // A child band continues its parent's row kind.
    QList<const TQRCustomBand *> seen;
    // `seen` ends the walk when child bands name each other as parents in a ring. The band left
    // over is then still a child and counts as Detail, as does a child with no parent.
    while (band && band->bandType() == QR::rbChild && !seen.contains(band)) {
        seen << band;
        const auto *child = qobject_cast<const TQRChildBand *>(band);
        band = child ? child->parentBand() : nullptr;
    }
    if (!band)
        return RowRole::Detail;
    switch (band->bandType()) {
    case QR::rbTitle: return RowRole::Title;
    case QR::rbPageHeader: return RowRole::PageHeader;
    case QR::rbDetail: return RowRole::Detail;
    case QR::rbPageFooter: return RowRole::PageFooter;
    case QR::rbSummary: return RowRole::Summary;
    case QR::rbGroupHeader: return RowRole::GroupHeader;
    case QR::rbGroupFooter: return RowRole::GroupFooter;
    case QR::rbSubDetail: return RowRole::SubDetail;
    case QR::rbColumnHeader: return RowRole::ColumnHeader;
    case QR::rbOverlay: return RowRole::Overlay;
    case QR::rbChild: break;
    }
    return RowRole::Detail;
}

PrintedRow bandRow(TQRCustomBand *band, int page, const QHash<TQRPrintable *, QString> &texts,
                   const QHash<TQRPrintable *, QString> &rawTexts)
{
    PrintedRow row;
    row.role = rowRoleOf(band);
    row.page = page;
    for (TQRPrintable *p : band->printables()) {
        if (!p->enabled() || !qobject_cast<TQRCustomLabel *>(p))
            continue;
        PrintedCell cell;
        const QRectF box = p->designRect();
        cell.left = PageUnits::fromDesignPixels(box.left());
        cell.width = PageUnits::fromDesignPixels(box.width());
        cell.text = texts.value(p);
        if (auto *field = qobject_cast<TQRDBText *>(p))
            fieldValue(field, cell);
        else if (auto *expr = qobject_cast<TQRExpr *>(p))
            expressionValue(expr, cell);
        else
            cell.value = cell.text;
        const auto raw = rawTexts.constFind(p);
        const bool typed = qobject_cast<TQRDBText *>(p) || qobject_cast<TQRExpr *>(p);
        // The raw text recorded during the print is preferred; unchangedText() works it out again
        // only when none was recorded. If a field holding 12.5 has the raw text "12.50" and prints
        // as "12.50", the cell keeps the number. If a handler made it "n/a", the value becomes
        // that text and the number format is dropped.
        if (typed && cell.text != (raw != rawTexts.constEnd() ? *raw : unchangedText(p))) {
            cell.value = cell.text;
            cell.format.clear();
        }
        row.cells << cell;
    }
    // Cells run from left to right whatever order the elements have in the band; the stable sort
    // keeps that order for elements with the same left edge.
    std::stable_sort(row.cells.begin(), row.cells.end(),
                     [](const PrintedCell &a, const PrintedCell &b) { return a.left < b.left; });
    return row;
}

QString rowRoleName(RowRole role)
{
    // The role's number is the index, so the names must stay in the order of RowRole's values, and
    // a new role needs its entry here or the lookup reads past the end.
    static const char *const names[] = {"title", "page-header", "column-header", "detail", "group-header",
                                        "group-footer", "sub-detail", "summary", "page-footer", "overlay"};
    return QString::fromLatin1(names[int(role)]);
}
