/*
 * Answers questions about paper sizes from one table whose row index is the enum's ordinal.
 * Lookups by size go through paper(), while names() and fromName() walk the rows directly. Sizes
 * stay in the unit they were entered in and become millimetres only on request.
 */
#include "papersizes.h"

namespace PaperSizes {

namespace {
struct Paper {
    const char *name;
    double width;    // portrait, in `inches` ? inches : millimetres
    double length;
    bool inches;
};

// Ordinal order of QR::TQRPaperSize. Sizes given in inches are converted exactly.
const Paper kPapers[] = {
    {"Default size", 210, 297, false},
    {"Letter 8 1/2 x 11 in", 8.5, 11, true},
    {"Letter Small 8 1/2 x 11 in", 8.5, 11, true},
    {"Tabloid 11 x 17 in", 11, 17, true},
    {"Ledger 17 x 11 in", 17, 11, true},
    {"Legal 8 1/2 x 14 in", 8.5, 14, true},
    {"Statement 5 1/2 x 8 1/2 in", 5.5, 8.5, true},
    {"Executive7 1/2 x 10 in", 7.25, 10.5, true},
    {"A3 297 x 420 mm", 297, 420, false},
    {"A4 210 x 297 mm", 210, 297, false},
    {"A4 Small 210 x 297 mm", 210, 297, false},
    {"A5 148 x 210 mm", 148, 210, false},
    {"B4 250 x 354 mm", 250, 354, false},
    {"B5 182 x 257 mm", 182, 257, false},
    {"Folio 8 1/2 x 13 in", 8.5, 13, true},
    {"Quarto 215 x 275 mm", 215, 275, false},
    {"10x14 in", 10, 14, true},
    {"11x17 in", 11, 17, true},
    {"Note 8 1/2 x 11 in", 8.5, 11, true},
    {"Envelope #9 3 7/8 x 8 7/8", 3.875, 8.875, true},
    {"Envelope #10 4 1/8 x 9 1/2", 4.125, 9.5, true},
    {"Envelope #11 4 1/2 x 10 3/8", 4.5, 10.375, true},
    {"Envelope #12 4 3/4 x 11", 4.75, 11, true},
    {"Envelope #14 5 x 11 1/2", 5, 11.5, true},
    {"C size sheet", 17, 22, true},
    {"D size sheet", 22, 34, true},
    {"E size sheet", 34, 44, true},
    {"Custom Size", 0, 0, false},
};
// Stops the build when the number of rows and the enum drift apart; the order of the rows is not
// checked, so a new one must go at its ordinal.
static_assert(sizeof(kPapers) / sizeof(kPapers[0]) == QR::Custom + 1);

const Paper &paper(QR::TQRPaperSize size)
{
    // A value outside the enum gets the Custom row, so it yields "Custom Size" and 0 × 0 instead
    // of reading beyond the table.
    const int i = (size >= 0 && size <= QR::Custom) ? int(size) : int(QR::Custom);
    return kPapers[i];
}
} // namespace

QString name(QR::TQRPaperSize size)
{
    return QString::fromLatin1(paper(size).name);
}

QStringList names()
{
    QStringList list;
    for (const Paper &p : kPapers)
        list << QString::fromLatin1(p.name);
    return list;
}

bool fromName(const QString &text, QR::TQRPaperSize &size)
{
    // The match is exact, including case; without one, `size` keeps the caller's value.
    for (int i = 0; i <= QR::Custom; ++i)
        if (text == QLatin1String(kPapers[i].name)) {
            size = QR::TQRPaperSize(i);
            return true;
        }
    return false;
}

QSizeF millimetres(QR::TQRPaperSize size)
{
    const Paper &p = paper(size);
    // Letter becomes 8.5 × 25.4 = 215.9 by 11 × 25.4 = 279.4 mm.
    const double f = p.inches ? 25.4 : 1.0;
    return QSizeF(p.width * f, p.length * f);
}

} // namespace PaperSizes
