#include "designerfunctionbodies.h"
#include "functionarguments.h"
#include "textconversion.h"
#include "variablestore.h"

#include "platform/userinteraction.h"

#include <QLocale>

namespace DesignerFunctions {

namespace {

using Buttons = UserInteraction::Buttons;
using Answer = UserInteraction::Answer;

// A modal box with the information symbol; true for `yes`.
TQREvResult box(const char *name, const Args &args, Buttons buttons, Answer yes)
{
    if (auto e = checkArguments(name, args, "S"))
        return *e;
    const Answer answer = userInteraction().message(UserInteraction::Kind::Information, args.at(0).strResult, buttons);
    return TQREvResult::boolean(answer == yes);
}

// The input box's default: the variable's value as text; empty for an error or none.
QString defaultText(const TQREvResult *value)
{
    if (!value)
        return QString();
    switch (value->kind) {
    case resInt: return QString::number(value->intResult);
    case resDouble: return formatGeneral(value->dblResult).replace(u'.', QLocale().decimalPoint());
    case resString: return value->strResult;
    case resBool: return value->booResult ? QStringLiteral("True") : QStringLiteral("False");
    case resError: break;
    }
    return QString();
}

// The entry converted to the variable's kind; a text when it does not convert.
TQREvResult entryAs(TQREvResultType kind, const QString &entry)
{
    switch (kind) {
    case resInt:
        if (auto v = TextConversion::toInteger(entry))
            return TQREvResult::integer(*v);
        break;
    case resDouble:
        if (auto v = TextConversion::toFloat(entry, u'.'))
            return TQREvResult::floating(*v);
        break;
    case resBool:
        if (entry.compare(QLatin1String("TRUE"), Qt::CaseInsensitive) == 0 || entry == QLatin1String("1"))
            return TQREvResult::boolean(true);
        if (entry.compare(QLatin1String("FALSE"), Qt::CaseInsensitive) == 0 || entry == QLatin1String("0"))
            return TQREvResult::boolean(false);
        break;
    case resString:
    case resError:
        break;
    }
    return TQREvResult::text(entry);
}

} // namespace

TQREvResult okBox(const Args &args)
{
    return box("OKBOX", args, Buttons::Ok, Answer::Ok);
}

TQREvResult okCancelBox(const Args &args)
{
    return box("OKCANCELBOX", args, Buttons::OkCancel, Answer::Ok);
}

TQREvResult yesNoBox(const Args &args)
{
    return box("YESNOBOX", args, Buttons::YesNo, Answer::Yes);
}

// INPUTBOX(TITLE, TEXT, VARNAME): asks with the variable's value as default. Cancel:
// false, nothing changes. OK: true; a missing variable is made a text first, and the
// entry is stored in the variable's kind (a text when it does not convert); a variable
// of the error kind keeps its value.
TQREvResult inputBox(const Args &args)
{
    if (auto e = checkArguments("INPUTBOX", args, "SSS"))
        return *e;
    VariableStore &store = VariableStore::instance();
    const QString name = args.at(2).strResult;
    const auto entry = userInteraction().inputBox(args.at(0).strResult, args.at(1).strResult,
                                                  defaultText(store.find(name)));
    if (!entry)
        return TQREvResult::boolean(false);
    if (!store.contains(name))
        store.set(name, TQREvResult::text(QString()));
    const TQREvResultType kind = store.find(name)->kind;
    if (kind != resError)
        store.set(name, entryAs(kind, *entry));
    return TQREvResult::boolean(true);
}

} // namespace DesignerFunctions
