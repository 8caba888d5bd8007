#include "designerfunctionbodies.h"
#include "functionarguments.h"

#include "core/form.h"
#include "core/propertyaccess.h"
#include "elements/designtextelements.h"
#include "platform/inifile.h"
#include "platform/registrystore.h"

#include <QDir>

#include <algorithm>

namespace DesignerFunctions {

// READINI(file, section, key): the file taken against the current folder; anything
// missing gives the empty text. A file that is there but is not read (not a regular
// file, larger than an ini file may be, no right to read it) gives an error that says so.
TQREvResult readIni(const Args &args)
{
    if (auto e = checkArguments("READINI", args, "SSS"))
        return *e;
    const QString file = QDir::current().absoluteFilePath(args.at(0).strResult);
    const IniFile ini(file);
    const QString value = ini.readString(args.at(1).strResult, args.at(2).strResult, QString());
    if (!ini.errorString().isEmpty())
        return TQREvResult::error(QStringLiteral("READINI: ") + ini.errorString());
    return TQREvResult::text(value);
}

// READREGISTRY(S1, S2, S3): S1 is a root name, or else the start of a key path under
// HKEY_CURRENT_USER; S2 continues the path; S3 names the value, which must be a string.
TQREvResult readRegistry(const Args &args)
{
    if (auto e = checkArguments("READREGISTRY", args, "SSS"))
        return *e;
    const QString first = args.at(0).strResult;
    QString root = QStringLiteral("HKEY_CURRENT_USER");
    QString path;
    if (RegistryStore::isRootName(first)) {
        root = first.toUpper();
    } else {
        path = first;
        if (!path.endsWith(u'\\'))
            path += u'\\';
    }
    QString rest = args.at(1).strResult;
    if (!path.isEmpty() && rest.startsWith(u'\\'))
        rest.remove(0, 1);
    path = QString(path + rest).left(TQREvResult::kMaxText);

    QString value;
    switch (RegistryStore().readString(root, path, args.at(2).strResult, value)) {
    case RegistryStore::ReadStatus::Ok: return TQREvResult::text(value);
    case RegistryStore::ReadStatus::NoKeyOrValue: return TQREvResult::text(QString());
    case RegistryStore::ReadStatus::NotAString: break;
    }
    return TQREvResult::error(QStringLiteral("READREGISTRY: value '%1' is not a string").arg(args.at(2).strResult));
}

// VAR: reserved for values the application would calculate; always an error.
TQREvResult var(const Args &)
{
    return TQREvResult::error(QStringLiteral("VAR has no value"));
}

// GETCAPTION(name): over the windows from the last opened back, the first component of
// that name with a Caption (a calculated field: the text it shows at this moment).
TQREvResult getCaption(const Args &args)
{
    if (auto e = checkArguments("GETCAPTION", args, "S"))
        return *e;
    QList<Form *> windows = Form::openForms(Form::Kind::Window);
    std::reverse(windows.begin(), windows.end());
    for (Form *form : windows) {
        Component *c = form->findComponent(args.at(0).strResult);
        if (!c)
            continue;
        if (auto *expr = qobject_cast<TVARazeraExpr *>(c))
            return TQREvResult::text(expr->caption());
        if (HasProperty(c, QStringLiteral("Caption")))
            return TQREvResult::text(GetStrProperty(c, QStringLiteral("Caption")));
    }
    return TQREvResult::error(QStringLiteral("GETCAPTION: no component '%1' with a caption").arg(args.at(0).strResult));
}

} // namespace DesignerFunctions
