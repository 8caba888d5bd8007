/*
 * Fills the brush style, pen mode and pen style choosers and converts between a chosen row and the
 * drawing value behind it. Brush styles and pen modes go through value tables that are indexed one
 * way and searched the other, while a pen style's row is the enumeration's own number. Item texts
 * come from catalogue keys listed in row order, so keys and values have to be changed together.
 */
#include "choicelists.h"

#include "messagecatalogue.h"

#include <iterator>

namespace ChoiceLists {

namespace {
const char *const kBrushKeys[] = {"BrushEmpty", "BrushSolid", "BrushCross", "BrushDiagCross",
                                  "BrushDiagLinesBT", "BrushDiagLinesTB", "BrushHorLines", "BrushVertLines"};
// Entry n belongs to kBrushKeys[n]: row 4 shows the BrushDiagLinesBT text and yields bsBDiagonal.
const Vcl::TBrushStyle kBrushValues[] = {Vcl::bsClear, Vcl::bsSolid, Vcl::bsCross, Vcl::bsDiagCross,
                                         Vcl::bsBDiagonal, Vcl::bsFDiagonal, Vcl::bsHorizontal, Vcl::bsVertical};
// Item 0 is the default mode; items 1 to 4 the four that precede it in the class
// library's order; from item 5 on, item n is mode n.
const Vcl::TPenMode kPenModeValues[] = {
    Vcl::pmCopy, Vcl::pmBlack, Vcl::pmWhite, Vcl::pmNop, Vcl::pmNot, Vcl::pmNotCopy, Vcl::pmMergePenNot,
    Vcl::pmMaskPenNot, Vcl::pmMergeNotPen, Vcl::pmMaskNotPen, Vcl::pmMerge, Vcl::pmNotMerge, Vcl::pmMask,
    Vcl::pmNotMask, Vcl::pmXor, Vcl::pmNotXor};
const char *const kPenStyleKeys[] = {"PenStyleSolid", "PenStyleDashed", "PenStyleDot", "PenStyleDashDot",
                                     "PenStyleDashDotDot", "PenStyleHiddenMark", "PenStyleInsideFrame"};

QStringList texts(const TStringList &catalogue, const QStringList &keys)
{
    QStringList items;
    for (const QString &k : keys)
        items << MessageCatalogue::lookup(catalogue, k);
    return items;
}

template <typename T, std::size_t N>
int indexIn(const T (&values)[N], T value)
{
    // A value missing from the table ends in 0, the same result as a match on the first entry, so
    // callers cannot tell the two apart.
    for (std::size_t i = 0; i < N; ++i)
        if (values[i] == value)
            return int(i);
    return 0;
}
}

QStringList brushStyleItems(const TStringList &catalogue)
{
    QStringList keys;
    for (const char *k : kBrushKeys)
        keys << QString::fromLatin1(k);
    return texts(catalogue, keys);
}

Vcl::TBrushStyle brushStyleOfIndex(int index)
{
    return index >= 0 && index < int(std::size(kBrushValues)) ? kBrushValues[index] : Vcl::bsClear;
}

int indexOfBrushStyle(Vcl::TBrushStyle style)
{
    return indexIn(kBrushValues, style);
}

QStringList penModeItems(const TStringList &catalogue)
{
    QStringList keys;
    // The keys count from 1 and the rows from 0: row 0 shows PenMode1, row 15 PenMode16. The limit
    // has to equal the length of kPenModeValues.
    for (int i = 1; i <= 16; ++i)
        keys << QStringLiteral("PenMode%1").arg(i);
    return texts(catalogue, keys);
}

Vcl::TPenMode penModeOfIndex(int index)
{
    return index >= 0 && index < int(std::size(kPenModeValues)) ? kPenModeValues[index] : Vcl::pmCopy;
}

int indexOfPenMode(Vcl::TPenMode mode)
{
    return indexIn(kPenModeValues, mode);
}

QStringList penStyleItems(const TStringList &catalogue)
{
    QStringList keys;
    for (const char *k : kPenStyleKeys)
        keys << QString::fromLatin1(k);
    return texts(catalogue, keys);
}

Vcl::TPenStyle penStyleOfIndex(int index)
{
    // The cast needs kPenStyleKeys to follow the order of the enumeration, since no table
    // translates between them.
    return index >= 0 && index <= int(Vcl::psInsideFrame) ? Vcl::TPenStyle(index) : Vcl::psSolid;
}

int indexOfPenStyle(Vcl::TPenStyle style)
{
    return style >= Vcl::psSolid && style <= Vcl::psInsideFrame ? int(style) : 0;
}

} // namespace ChoiceLists
