/*
 * Checks the arguments of a designer function against a string of kind letters, and turns
 * exceptions from its body into error results. checkArguments compares the count first, then walks
 * the arguments from left to right and stops at the first fault; fits decides and kindWanted
 * supplies the wording. An empty optional tells the caller that it may read its arguments.
 */
#include "functionarguments.h"

#include "data/dataerror.h"

#include <exception>

namespace {

QString argumentCount(int n)
{
    return n == 1 ? QStringLiteral("1 argument") : QStringLiteral("%1 arguments").arg(n);
}

QString kindWanted(QChar letter)
{
    switch (letter.unicode()) {
    case u'S': return QStringLiteral("text");
    case u'I': return QStringLiteral("an integer");
    case u'F': return QStringLiteral("a floating-point number");
    case u'N': return QStringLiteral("a number");
    case u'B': return QStringLiteral("logical");
    default: return QString();
    }
}

bool fits(QChar letter, const TQREvResult &a)
{
    switch (letter.unicode()) {
    case u'S': return a.kind == resString;
    case u'I': return a.kind == resInt;
    case u'F': return a.kind == resDouble;
    case u'N': return a.isNumber();
    case u'B': return a.kind == resBool;
    default: return true;
    }
}

} // namespace

std::optional<TQREvResult> checkArguments(const char *name, const TQREvArguments &args, const char *letters)
{
    const QString kinds = QString::fromLatin1(letters);
    if (args.size() != kinds.size())
        return TQREvResult::error(
            QStringLiteral("%1 expects %2").arg(QLatin1String(name), argumentCount(int(kinds.size()))));
    for (int i = 0; i < args.size(); ++i) {
        const QChar k = kinds.at(i);
        // Must stay ahead of the error test: V hands an error on to the function instead of
        // returning it here.
        if (k == u'V')
            continue;
        const TQREvResult &a = args.at(i);
        // Tested before fits, so the original error is returned and not replaced by a complaint
        // about its kind.
        if (a.isError())
            return a;
        if (!fits(k, a))
            return TQREvResult::error(
                QStringLiteral("%1: argument %2 must be %3").arg(QLatin1String(name)).arg(i + 1).arg(kindWanted(k)));
    }
    return std::nullopt;
}

TQREvResult calculateGuarded(TQREvResult (*function)(const TQREvArguments &), const TQREvArguments &args)
{
    try {
        return function(args);
    } catch (const EDatabaseError &e) {
        return TQREvResult::error(e.message());
    } catch (const std::exception &e) {
        return TQREvResult::error(QString::fromLocal8Bit(e.what()));
    } catch (...) {
        return TQREvResult::error(QString());
    }
}
