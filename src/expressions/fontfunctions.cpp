/*
 * Lets report expressions change the font of a printable element and build colour numbers. Each
 * function first passes its arguments to checkArguments and returns an error from there at once,
 * so the later reads of strResult, intResult and booResult rely on the kinds being right. The font
 * setters share elementFont and answer true when it found a font; otherwise they change nothing
 * and answer false.
 */
#include "componentlookup.h"
#include "designerfunctionbodies.h"
#include "functionarguments.h"

#include "core/font.h"
#include "core/propertyaccess.h"
#include "engine/printable.h"

namespace DesignerFunctions {

namespace {

// The font of a printable element over the windows; null when there is none. A missing
// element is an answer (false), not an error.
TFont *elementFont(const QString &element)
{
    // The cast gives null both for a null pointer and for an object of another class, so a missing
    // element and a non-printable one end alike.
    auto *printable = qobject_cast<TQRPrintable *>(ComponentLookup::reportElement(element, true));
    return printable ? GetFontProperty(printable) : nullptr;
}

} // namespace

TQREvResult setFontColor(const Args &args)
{
    if (auto e = checkArguments("SETFONTCOLOR", args, "SI"))
        return *e;
    TFont *font = elementFont(args.at(0).strResult);
    if (font)
        font->setColor(args.at(1).intResult);
    return TQREvResult::boolean(font != nullptr);
}

TQREvResult setFontSize(const Args &args)
{
    if (auto e = checkArguments("SETFONTSIZE", args, "SI"))
        return *e;
    TFont *font = elementFont(args.at(0).strResult);
    if (font)
        font->setSize(args.at(1).intResult);
    return TQREvResult::boolean(font != nullptr);
}

TQREvResult setFont(const Args &args)
{
    if (auto e = checkArguments("SETFONT", args, "SS"))
        return *e;
    TFont *font = elementFont(args.at(0).strResult);
    if (font)
        font->setName(args.at(1).strResult);
    return TQREvResult::boolean(font != nullptr);
}

// SETFONTSTYLE(Element, Bold, Italic, Underl, Strikeout): the style is replaced.
TQREvResult setFontStyle(const Args &args)
{
    if (auto e = checkArguments("SETFONTSTYLE", args, "SBBBB"))
        return *e;
    TFont *font = elementFont(args.at(0).strResult);
    if (!font)
        return TQREvResult::boolean(false);
    // Starts empty, so four false arguments give plain text, and a caller must repeat the styles
    // it wants to keep.
    Vcl::TFontStyles style;
    if (args.at(1).booResult)
        style |= Vcl::fsBold;
    if (args.at(2).booResult)
        style |= Vcl::fsItalic;
    if (args.at(3).booResult)
        style |= Vcl::fsUnderline;
    if (args.at(4).booResult)
        style |= Vcl::fsStrikeOut;
    font->setStyle(style);
    return TQREvResult::boolean(true);
}

// RGBCOLOR(R, G, B): each 0 to 255; red in the lowest byte.
TQREvResult rgbColor(const Args &args)
{
    if (auto e = checkArguments("RGBCOLOR", args, "III"))
        return *e;
    for (int i = 0; i < 3; ++i)
        if (args.at(i).intResult < 0 || args.at(i).intResult > 255)
            return TQREvResult::error(QStringLiteral("RGBCOLOR: %1 is out of the range 0..255").arg(args.at(i).intResult));
    // 255, 128, 0 gives 255 + 32768 + 0 = 33023. The range check above keeps a colour from
    // spilling into the next byte.
    return TQREvResult::integer(args.at(0).intResult + 256 * args.at(1).intResult + 65536 * args.at(2).intResult);
}

} // namespace DesignerFunctions
