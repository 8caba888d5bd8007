/*
 * Script functions over the process-wide VariableStore, through which one expression leaves values
 * for later ones. Each checks its arguments first and returns that check's error unchanged,
 * without touching the store.
 */
#include "designerfunctionbodies.h"
#include "functionarguments.h"
#include "variablestore.h"

namespace DesignerFunctions {

// SETVAR(Name, Value): the value of any kind, errors included, is stored and returned.
TQREvResult setVar(const Args &args)
{
    if (auto e = checkArguments("SETVAR", args, "SV"))
        return *e;
    VariableStore::instance().set(args.at(0).strResult, args.at(1));
    return args.at(1);
}

TQREvResult getVar(const Args &args)
{
    if (auto e = checkArguments("GETVAR", args, "S"))
        return *e;
    // The pointer leads into the store's list, so the value is copied out at once.
    if (const TQREvResult *value = VariableStore::instance().find(args.at(0).strResult))
        return *value;
    return TQREvResult::error(QStringLiteral("GETVAR: no variable '%1'").arg(args.at(0).strResult));
}

TQREvResult varExists(const Args &args)
{
    if (auto e = checkArguments("VAREXISTS", args, "S"))
        return *e;
    // A variable that holds an error result exists too.
    return TQREvResult::boolean(VariableStore::instance().contains(args.at(0).strResult));
}

TQREvResult deleteVar(const Args &args)
{
    if (auto e = checkArguments("DELETEVAR", args, "S"))
        return *e;
    // Deleting an unknown name gives false, not an error.
    return TQREvResult::boolean(VariableStore::instance().remove(args.at(0).strResult));
}

} // namespace DesignerFunctions
