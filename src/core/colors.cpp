/*
 * Translates colour integers to and from stream names and Qt colours. One table serves both name
 * directions, and a second one supplies RGB values for system colours when painting. Conversion to
 * Qt loses information: system colours become plain RGB and do not turn back into their index.
 */
#include "colors.h"

namespace Colors {

namespace {
struct NamedColor {
    const char *name;
    TColor value;
};

// Standard and system colours under the names streams use for them.
const NamedColor kNamedColors[] = {
    {"clBlack", clBlack}, {"clMaroon", clMaroon}, {"clGreen", clGreen}, {"clOlive", clOlive},
    {"clNavy", clNavy}, {"clPurple", clPurple}, {"clTeal", clTeal}, {"clGray", clGray},
    {"clSilver", clSilver}, {"clRed", clRed}, {"clLime", clLime}, {"clYellow", clYellow},
    {"clBlue", clBlue}, {"clFuchsia", clFuchsia}, {"clAqua", clAqua}, {"clWhite", clWhite},
    {"clScrollBar", clSystem | 0}, {"clBackground", clSystem | 1},
    {"clActiveCaption", clSystem | 2}, {"clInactiveCaption", clSystem | 3},
    {"clMenu", clSystem | 4}, {"clWindow", clSystem | 5}, {"clWindowFrame", clSystem | 6},
    {"clMenuText", clSystem | 7}, {"clWindowText", clSystem | 8},
    {"clCaptionText", clSystem | 9}, {"clActiveBorder", clSystem | 10},
    {"clInactiveBorder", clSystem | 11}, {"clAppWorkSpace", clSystem | 12},
    {"clHighlight", clSystem | 13}, {"clHighlightText", clSystem | 14},
    {"clBtnFace", clSystem | 15}, {"clBtnShadow", clSystem | 16}, {"clGrayText", clSystem | 17},
    {"clBtnText", clSystem | 18}, {"clInactiveCaptionText", clSystem | 19},
    {"clBtnHighlight", clSystem | 20}, {"cl3DDkShadow", clSystem | 21},
    {"cl3DLight", clSystem | 22}, {"clInfoText", clSystem | 23}, {"clInfoBk", clSystem | 24},
    {"clNone", clNone}, {"clDefault", clDefault},
};

// The classic Windows defaults for the system colour indexes 0..24.
const quint32 kSystemRgb[25] = {
    0xC8C8C8, 0x000000, 0x000080, 0x808080, 0xC0C0C0, 0xFFFFFF, 0x000000, 0x000000,
    0x000000, 0xFFFFFF, 0xC0C0C0, 0xC0C0C0, 0x808080, 0x000080, 0xFFFFFF, 0xC0C0C0,
    0x808080, 0x808080, 0x000000, 0xC0C0C0, 0xFFFFFF, 0x000000, 0xDFDFDF, 0x000000, 0xFFFFE1,
};
} // namespace

// On an unknown name the caller's colour is left untouched, so a default set beforehand survives.
bool identToColor(const QString &ident, TColor &color)
{
    for (const NamedColor &c : kNamedColors)
        if (ident.compare(QLatin1String(c.name), Qt::CaseInsensitive) == 0) {
            color = c.value;
            return true;
        }
    return false;
}

QString colorToIdent(TColor color)
{
    for (const NamedColor &c : kNamedColors)
        if (c.value == color)
            return QString::fromLatin1(c.name);
    // A colour without a name, such as 0x123456, gives an empty string, and the caller has to
    // write the number instead.
    return QString();
}

QColor toQColor(TColor color)
{
    // Needs its own test: clNone is positive, and its low three bytes are all 0xFF, so it would
    // otherwise paint as opaque white.
    if (color == clNone)
        return QColor(Qt::transparent);
    quint32 v = quint32(color);
    // The system flag is the top bit, which makes the signed value negative.
    if (color < 0) {
        const quint32 index = v & 0xFF;
        // The table is written as 0xRRGGBB, so red and blue are swapped into the integer's order.
        // Index 2 holds 0x000080, becomes 0x800000, and is then read as red 0, green 0, blue 128.
        // Indexes from 25 up give black.
        v = index < 25 ? ((kSystemRgb[index] >> 16) & 0xFF) | (kSystemRgb[index] & 0xFF00) | ((kSystemRgb[index] & 0xFF) << 16) : 0;
    }
    return QColor(int(v & 0xFF), int((v >> 8) & 0xFF), int((v >> 16) & 0xFF));
}

TColor fromQColor(const QColor &color)
{
    // Alpha is dropped, so the transparent colour made from clNone comes back as black.
    return rgb(color.red(), color.green(), color.blue());
}

} // namespace Colors
