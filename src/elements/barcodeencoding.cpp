/*
 * Turns a value into a list of dark rectangles measured in modules, with zint doing the encoding.
 * encodeBarcode checks the value, sets up a zint symbol, encodes, asks for the vector drawing and
 * copies it out, in that order, because the drawing is made from the encoded symbol. A failure on
 * the way returns early with a message in the result's error, so callers must check ok() before
 * using the geometry.
 */
#include "barcodeencoding.h"

#include <QCoreApplication>
#include <QRegularExpression>

#include <zint.h>

#include <algorithm>
#include <memory>

using namespace Barcodes;

namespace {
QString tr(const char *text)
{
    return QCoreApplication::translate("Barcode", text);
}

bool allDigits(const QString &s)
{
    // Only ASCII 0 to 9 pass, not the digits of other scripts that QChar::isDigit accepts. An
    // empty string passes.
    for (QChar c : s)
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return false;
    return true;
}

// The retail codes hold a fixed count of digits and a check digit. zint pads short values
// with zeros and takes some long ones, so the length and the check digit are checked here,
// and zint always gets the digits without the check digit (it adds it).
QString retailDigits(TBarcodeType type, const QString &value, QString *error)
{
    int digits = 0;
    switch (type) {
    case bcEAN13: digits = 12; break;
    case bcEAN8: digits = 7; break;
    case bcUPCA: digits = 11; break;
    case bcITF14: digits = 13; break;
    default: return value;
    }
    const QString name = QString::fromLatin1(symbology(type).name);
    if (!allDigits(value)) {
        *error = tr("%1 takes digits only").arg(name);
        return QString();
    }
    if (value.size() != digits && value.size() != digits + 1) {
        *error = tr("%1 takes %2 digits, or %3 with the check digit; this value has %4")
                     .arg(name).arg(digits).arg(digits + 1).arg(value.size());
        return QString();
    }
    // A given check digit must match: for EAN-8, 1234567 needs 0, so 12345670 passes and is cut
    // back to 1234567, while 12345678 is refused.
    if (value.size() == digits + 1) {
        const int expected = gs1CheckDigit(value.left(digits));
        if (value.back().digitValue() != expected) {
            *error = tr("%1 check digit is %2, the value ends in %3")
                         .arg(name).arg(expected).arg(value.back());
            return QString();
        }
    }
    return value.left(digits);
}

int zintErrorLevel(TBarcodeType type, TBarcodeErrorLevel level)
{
    if (level == elDefault)
        return -1;
    switch (type) {
    case bcQRCode:
    case bcAztec:
        return int(level); // 1 (low) ... 4 (high)
    case bcPDF417: {
        // Indexed by the level, so low to high become 2, 4, 5 and 6; the first entry only fills
        // the place of the default, which has already returned.
        static const int kPdfLevels[] = {-1, 2, 4, 5, 6};
        return kPdfLevels[int(level)];
    }
    default:
        return -1;
    }
}

// zint's own messages start "Error 123: "; the number means nothing to a user.
QString zintMessage(const char *errtxt)
{
    QString text = QString::fromUtf8(errtxt);
    text.remove(QRegularExpression(QStringLiteral("^(Error|Warning) \\d+: ")));
    return text;
}

struct SymbolDeleter {
    // zint allocates the symbol, so zint must free it, on the early returns too.
    void operator()(zint_symbol *s) const { ZBarcode_Delete(s); }
};
} // namespace

int gs1CheckDigit(const QString &digits)
{
    if (!allDigits(digits))
        return -1;
    int sum = 0;
    // Weights run 3, 1, 3 from the right-hand digit, so the length does not matter. For 1234567
    // the sum is 21 + 6 + 15 + 4 + 9 + 2 + 3 = 60, and the outer % 10 turns 10 - 0 into 0.
    for (int i = 0; i < digits.size(); ++i) {
        const int d = digits.at(digits.size() - 1 - i).digitValue();
        sum += i % 2 == 0 ? 3 * d : d;
    }
    return (10 - sum % 10) % 10;
}

BarcodeSymbol encodeBarcode(TBarcodeType type, const QString &value, TBarcodeErrorLevel level)
{
    BarcodeSymbol out;
    const Symbology &kind = symbology(type);
    const QString name = QString::fromLatin1(kind.name);
    if (value.isEmpty()) {
        out.error = tr("No value to encode in %1").arg(name);
        return out;
    }
    const QString input = retailDigits(type, value, &out.error);
    if (!out.ok())
        return out;

    const std::unique_ptr<zint_symbol, SymbolDeleter> symbol(ZBarcode_Create());
    if (!symbol) {
        out.error = tr("Not enough memory for the barcode");
        return out;
    }
    symbol->symbology = kind.zintSymbology;
    // Must agree with the UTF-8 bytes passed to the encoder below.
    symbol->input_mode = UNICODE_MODE;
    symbol->show_hrt = 0;
    symbol->output_options |= BARCODE_QUIET_ZONES;
    if (const int ecc = zintErrorLevel(type, level); ecc >= 0)
        symbol->option_1 = ecc;
    // Beyond ASCII a 2D code says that it holds UTF-8 (ECI 26), so scanners read the
    // accents back instead of guessing a code page.
    constexpr int kEciUtf8 = 26;
    if (kind.twoDimensional && std::any_of(input.begin(), input.end(), [](QChar c) { return c.unicode() > 0x7f; }))
        symbol->eci = kEciUtf8;
    const QByteArray bytes = input.toUtf8();
    const int encoded = ZBarcode_Encode(symbol.get(), reinterpret_cast<const unsigned char *>(bytes.constData()),
                                        int(bytes.size()));
    // Lower nonzero codes are zint's warnings, and the symbol is still usable then.
    if (encoded >= ZINT_ERROR) {
        out.error = tr("%1 cannot hold this value: %2").arg(name, zintMessage(symbol->errtxt));
        return out;
    }
    if (ZBarcode_Buffer_Vector(symbol.get(), 0) >= ZINT_ERROR || !symbol->vector) {
        out.error = tr("%1 cannot hold this value: %2").arg(name, zintMessage(symbol->errtxt));
        return out;
    }
    // zint's vector output draws one module two units wide.
    constexpr double kUnitsPerModule = 2.0;
    out.extent = QSizeF(symbol->vector->width / kUnitsPerModule, symbol->vector->height / kUnitsPerModule);
    constexpr int kZintWhite = 8;
    // The list belongs to the symbol and is freed with it on return, so the rectangles are copied.
    // A bar at x 10, 4 units wide, becomes one at module 5, 2 modules wide.
    for (const zint_vector_rect *r = symbol->vector->rectangles; r; r = r->next)
        if (r->colour != kZintWhite)
            out.modules.append(QRectF(r->x / kUnitsPerModule, r->y / kUnitsPerModule, r->width / kUnitsPerModule,
                                  r->height / kUnitsPerModule));
    out.twoDimensional = kind.twoDimensional;
    // A linear code shows the text zint made, not the input, which for the retail codes has lost
    // its check digit here.
    out.readableText = kind.twoDimensional ? value : QString::fromUtf8(reinterpret_cast<const char *>(symbol->text));
    return out;
}
