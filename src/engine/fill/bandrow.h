#pragma once

#include "printedrow.h"

#include <QHash>

class TQRCustomBand;
class TQRPrintable;

// The row a band prints: one cell per enabled text element, at its place in the band (so
// that the columns of a multi-column page give the same cells); `texts` the texts the
// band's print gave its elements (after OnPrint), `rawTexts` those before it. Expressions are asked for their value
// here, so the call belongs before the band's print resets them.
PrintedRow bandRow(TQRCustomBand *band, int page, const QHash<TQRPrintable *, QString> &texts,
                   const QHash<TQRPrintable *, QString> &rawTexts);

RowRole rowRoleOf(const TQRCustomBand *band);
