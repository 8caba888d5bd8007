#pragma once

#include "printedrow.h"

#include <QHash>

class TQRCustomBand;
class TQRPrintable;

// The row a band prints: one cell per enabled text element, at its place on the paper.
// `bandLeft` is the band's left edge on the paper in design pixels; `texts` the texts the
// band's print gave its elements (after OnPrint). Expressions are asked for their value
// here, so the call belongs before the band's print resets them.
PrintedRow bandRow(TQRCustomBand *band, double bandLeft, int page, const QHash<TQRPrintable *, QString> &texts);

RowRole rowRoleOf(const TQRCustomBand *band);
