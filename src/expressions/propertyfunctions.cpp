/*
 * Gives report expressions access to report elements and their properties by name. Each function
 * checks its arguments, looks the element up and leaves the property itself to the calls of
 * core/propertyaccess.h. The four SET...PROP functions go through changeableElement, which refuses
 * an element with BlockEdit set, and return the value they were given; the GET functions use
 * readableElement. The two existence tests answer false for a missing element, where the others
 * return an error.
 */
#include "componentlookup.h"
#include "designerfunctionbodies.h"
#include "functionarguments.h"

#include "core/propertyaccess.h"
#include "engine/modelobject.h"
#include "engine/printable.h"

#include <QStringList>

#include <limits>

namespace DesignerFunctions {

namespace {

const QString kBlockEdit = QStringLiteral("BlockEdit");

TQREvResult noElement(const char *name, const QString &element)
{
    return TQREvResult::error(QStringLiteral("%1: no report element '%2'").arg(QLatin1String(name), element));
}

TQREvResult protectedElement(const char *name, const QString &element)
{
    return TQREvResult::error(QStringLiteral("%1: '%2' is protected against changes").arg(QLatin1String(name), element));
}

// The element a SET function may change: found over windows and data modules and not
// protected by BlockEdit. Null (and `error` set) otherwise.
Component *changeableElement(const char *name, const QString &element, TQREvResult &error)
{
    Component *c = ComponentLookup::reportElement(element, false);
    if (!c) {
        error = noElement(name, element);
        return nullptr;
    }
    // The null test above has to come first, since the flag is read from the element itself.
    if (GetBoolProperty(c, kBlockEdit)) {
        error = protectedElement(name, element);
        return nullptr;
    }
    return c;
}

// Does not look at BlockEdit, and passes the opposite lookup flag to the one in changeableElement,
// so a name found by one is not sure to be found by the other.
Component *readableElement(const QString &element)
{
    return ComponentLookup::reportElement(element, true);
}

} // namespace

TQREvResult elementExists(const Args &args)
{
    if (auto e = checkArguments("ELEMENTEXISTS", args, "S"))
        return *e;
    return TQREvResult::boolean(readableElement(args.at(0).strResult) != nullptr);
}

TQREvResult propExists(const Args &args)
{
    if (auto e = checkArguments("PROPEXISTS", args, "SS"))
        return *e;
    Component *c = readableElement(args.at(0).strResult);
    // The null test guards HasProperty, so a missing element and a missing property both give
    // false.
    return TQREvResult::boolean(c && HasProperty(c, args.at(1).strResult));
}

// SETCOLOR(Element, Color): printables, bands, panels and the report only.
TQREvResult setColor(const Args &args)
{
    if (auto e = checkArguments("SETCOLOR", args, "SI"))
        return *e;
    Component *c = readableElement(args.at(0).strResult);
    // A null c fails both casts, so an unknown name and an element of an unsuitable class get the
    // same error.
    if (!qobject_cast<TQRPrintable *>(c) && !qobject_cast<TQRBasePanel *>(c))
        return noElement("SETCOLOR", args.at(0).strResult);
    SetOrdProperty(c, QStringLiteral("Color"), args.at(1).intResult);
    return TQREvResult::boolean(true);
}

// SETBOOLPROP: the protection flags themselves can never be set by an expression.
TQREvResult setBoolProp(const Args &args)
{
    if (auto e = checkArguments("SETBOOLPROP", args, "SSB"))
        return *e;
    // Written in capitals because the property name is compared after toUpper: "BlockMove" becomes
    // "BLOCKMOVE" and is refused. An entry added in mixed case would never match.
    static const QStringList kProtection{QStringLiteral("BLOCKEDIT"), QStringLiteral("BLOCKCHANGE"),
                                         QStringLiteral("BLOCKDELETE"), QStringLiteral("BLOCKMOVE")};
    const QString property = args.at(1).strResult;
    // Tested before the lookup, so the refusal is the same whether or not the element exists.
    if (kProtection.contains(property.toUpper()))
        return TQREvResult::error(QStringLiteral("SETBOOLPROP: '%1' cannot be set").arg(property));
    // changeableElement fills this just when it returns null, so it is meaningful only on that
    // path.
    TQREvResult error;
    Component *c = changeableElement("SETBOOLPROP", args.at(0).strResult, error);
    if (!c)
        return error;
    SetBoolProperty(c, property, args.at(2).booResult);
    // The result is the value passed in, not one read back from the element.
    return args.at(2);
}

TQREvResult setIntProp(const Args &args)
{
    if (auto e = checkArguments("SETINTPROP", args, "SSI"))
        return *e;
    TQREvResult error;
    Component *c = changeableElement("SETINTPROP", args.at(0).strResult, error);
    if (!c)
        return error;
    SetOrdProperty(c, args.at(1).strResult, args.at(2).intResult);
    return args.at(2);
}

// SETFLOATPROP: the value must be floating; an integer is refused.
TQREvResult setFloatProp(const Args &args)
{
    if (auto e = checkArguments("SETFLOATPROP", args, "SSF"))
        return *e;
    TQREvResult error;
    Component *c = changeableElement("SETFLOATPROP", args.at(0).strResult, error);
    if (!c)
        return error;
    SetFloatProperty(c, args.at(1).strResult, args.at(2).dblResult);
    return args.at(2);
}

// SETSTRPROP: in addition, BlockChange keeps the data field of an element.
TQREvResult setStrProp(const Args &args)
{
    if (auto e = checkArguments("SETSTRPROP", args, "SSS"))
        return *e;
    TQREvResult error;
    Component *c = changeableElement("SETSTRPROP", args.at(0).strResult, error);
    if (!c)
        return error;
    const QString property = args.at(1).strResult;
    // The data field has a lock of its own: with BlockChange set and BlockEdit clear, other text
    // properties can still be written while this one is refused. The name is compared in capitals,
    // so "DataField" and "datafield" are both caught.
    if (property.toUpper() == QLatin1String("DATAFIELD") && GetBoolProperty(c, QStringLiteral("BlockChange")))
        return protectedElement("SETSTRPROP", args.at(0).strResult);
    SetStrProperty(c, property, args.at(2).strResult);
    return args.at(2);
}

TQREvResult getBoolProp(const Args &args)
{
    if (auto e = checkArguments("GETBOOLPROP", args, "SS"))
        return *e;
    Component *c = readableElement(args.at(0).strResult);
    if (!c)
        return noElement("GETBOOLPROP", args.at(0).strResult);
    return TQREvResult::boolean(GetBoolProperty(c, args.at(1).strResult));
}

// GETINTPROP: ordinals wider than 32 bits keep their low 32 bits.
TQREvResult getIntProp(const Args &args)
{
    if (auto e = checkArguments("GETINTPROP", args, "SS"))
        return *e;
    Component *c = readableElement(args.at(0).strResult);
    if (!c)
        return noElement("GETINTPROP", args.at(0).strResult);
    // For example 4294967297, which is 2^32 + 1, comes back as 1, and 4294967295 as -1.
    return TQREvResult::integer(qint32(GetOrdProperty(c, args.at(1).strResult)));
}

TQREvResult getFloatProp(const Args &args)
{
    if (auto e = checkArguments("GETFLOATPROP", args, "SS"))
        return *e;
    Component *c = readableElement(args.at(0).strResult);
    if (!c)
        return noElement("GETFLOATPROP", args.at(0).strResult);
    return TQREvResult::floating(GetFloatProperty(c, args.at(1).strResult));
}

TQREvResult getStrProp(const Args &args)
{
    if (auto e = checkArguments("GETSTRPROP", args, "SS"))
        return *e;
    Component *c = readableElement(args.at(0).strResult);
    if (!c)
        return noElement("GETSTRPROP", args.at(0).strResult);
    return TQREvResult::text(GetStrProperty(c, args.at(1).strResult));
}

} // namespace DesignerFunctions
