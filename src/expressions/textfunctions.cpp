#include "designerfunctionbodies.h"
#include "functionarguments.h"
#include "textconversion.h"

#include "core/cp1252.h"

#include <QLocale>

namespace DesignerFunctions {

namespace {

constexpr int kMaxText = TQREvResult::kMaxText;

// The wanted length of the padding functions: at most a whole text.
int paddedLength(qint32 wanted)
{
    return qBound(0, wanted, kMaxText);
}

} // namespace

TQREvResult currency(const Args &)
{
    return TQREvResult::text(QLocale().currencySymbol());
}

TQREvResult strToInt(const Args &args)
{
    if (auto e = checkArguments("STRTOINT", args, "S"))
        return *e;
    if (auto value = TextConversion::toInteger(args.at(0).strResult))
        return TQREvResult::integer(*value);
    return TQREvResult::error(QStringLiteral("'%1' is not a valid integer value").arg(args.at(0).strResult));
}

// STRTONUM: the regional decimal separator; the empty text is 0.
TQREvResult strToNum(const Args &args)
{
    if (auto e = checkArguments("STRTONUM", args, "S"))
        return *e;
    const QString text = args.at(0).strResult;
    if (text.isEmpty())
        return TQREvResult::floating(0.0);
    if (auto value = TextConversion::toFloat(text, QLocale().decimalPoint().at(0)))
        return TQREvResult::floating(*value);
    return TQREvResult::error(QStringLiteral("'%1' is not a valid floating point value").arg(text));
}

// TRIM: blanks (character 32) only; tabs stay.
TQREvResult trim(const Args &args)
{
    if (auto e = checkArguments("TRIM", args, "S"))
        return *e;
    QString s = args.at(0).strResult;
    while (s.endsWith(u' '))
        s.chop(1);
    qsizetype start = 0;
    while (start < s.size() && s.at(start) == u' ')
        ++start;
    return TQREvResult::text(s.mid(start));
}

TQREvResult strLen(const Args &args)
{
    if (auto e = checkArguments("STRLEN", args, "S"))
        return *e;
    return TQREvResult::integer(qint32(args.at(0).strResult.size()));
}

// STRETCHSTR(S, L): each character followed by L blanks, cut to a whole text, then the
// blanks at the end removed.
TQREvResult stretchStr(const Args &args)
{
    if (auto e = checkArguments("STRETCHSTR", args, "SI"))
        return *e;
    const QString s = args.at(0).strResult;
    const int gap = qBound(0, args.at(1).intResult, kMaxText);
    QString out;
    for (QChar c : s) {
        if (out.size() >= kMaxText)
            break;
        out += c;
        out += QString(gap, u' ');
    }
    out.truncate(kMaxText);
    while (out.endsWith(u' '))
        out.chop(1);
    return TQREvResult::text(out);
}

// CHR(I): the character of the lowest 8 bits, in the Windows-1252 code page of report texts.
TQREvResult chr(const Args &args)
{
    if (auto e = checkArguments("CHR", args, "I"))
        return *e;
    return TQREvResult::text(QString(QChar(Cp1252::byteToUnicode(quint8(args.at(0).intResult & 0xFF)))));
}

TQREvResult padLeft(const Args &args)
{
    if (auto e = checkArguments("PADLEFT", args, "SI"))
        return *e;
    return TQREvResult::text(args.at(0).strResult.rightJustified(paddedLength(args.at(1).intResult), u' '));
}

TQREvResult padRight(const Args &args)
{
    if (auto e = checkArguments("PADRIGHT", args, "SI"))
        return *e;
    return TQREvResult::text(args.at(0).strResult.leftJustified(paddedLength(args.at(1).intResult), u' '));
}

// PADLEFTZERO(S, Len): S a text or an integer (written in decimal); zeros in front.
TQREvResult padLeftZero(const Args &args)
{
    if (auto e = checkArguments("PADLEFTZERO", args, "VI"))
        return *e;
    const TQREvResult &s = args.at(0);
    QString text;
    if (s.kind == resString)
        text = s.strResult;
    else if (s.kind == resInt)
        text = QString::number(s.intResult);
    else if (s.isError())
        return s;
    else
        return TQREvResult::error(QStringLiteral("PADLEFTZERO: argument 1 must be text or an integer"));
    return TQREvResult::text(text.rightJustified(paddedLength(args.at(1).intResult), u'0'));
}

// INSERTSTR(Source, Insert): Source as a format template taking Insert as its one text.
TQREvResult insertStr(const Args &args)
{
    if (auto e = checkArguments("INSERTSTR", args, "SS"))
        return *e;
    if (auto out = TextConversion::formatWithOneText(args.at(0).strResult, args.at(1).strResult))
        return TQREvResult::text(*out);
    return TQREvResult::error(
        QStringLiteral("Format '%1' invalid or incompatible with argument").arg(args.at(0).strResult));
}

// ABS: of the same kind; the integer -2147483648 gives a floating 2147483648.
TQREvResult absolute(const Args &args)
{
    if (auto e = checkArguments("ABS", args, "N"))
        return *e;
    const TQREvResult &a = args.at(0);
    if (a.kind == resInt)
        return TQREvResult::wholeNumber(qAbs(qint64(a.intResult)));
    return TQREvResult::floating(qAbs(a.dblResult));
}

} // namespace DesignerFunctions
