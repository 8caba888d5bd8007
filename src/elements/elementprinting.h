#pragma once

#include <QString>

#include <functional>

class DesignElementState;
class QTextDocument;
class TQRPrintable;
struct PrintContext;
class TQuickRep;

// The print-time rules of the design-time elements, as renderers of the engine's fill
// registered for each element class (registerElementClasses calls this). Every element
// follows its band's growth in the final pass: FixBottomPosition moves it down by the
// band's expansion (whole pixels, halves to even), StretchHeightWithBand makes it that
// much taller for the print only. On top of that:
// - labels and calculated values with a Degree print rotated (rotatedprint.cpp);
// - a data field filters its value before the user's OnPrint sees it (suppressed repeats,
//   blank if zero) and takes the printed text as its Caption;
// - a memo prints its lines through ExpandTextTemplate; a rich text expands "%%" marks
//   and "%DEL" marks in its document for the print and gets its content back afterwards;
// - a picture from a data field that is no blob field is loaded from the file it names.
void registerElementRenderers();

// The rich text template rules on a document: "%%expr%%" replaced by ExpressionAsText (at
// most the first 255 characters of the expression), a lone "%%" removed, lines that are
// "%DEL" apart from blanks deleted, remaining "%DEL" removed. Case-sensitive. Returns
// whether anything changed.
bool ExpandDocumentTemplate(QTextDocument *document, const TQuickRep *report);

// Print-time anchoring around `body` (FixBottomPosition, StretchHeightWithBand, as above);
// the element's Height is the same afterwards. For element kinds that print themselves.
void printAnchored(TQRPrintable *printable, const DesignElementState &state, PrintContext &context,
                   const std::function<void(PrintContext &)> &body);
