/*
 * Supplies the account name and temporary folder from the system, plus small tests and fixes for
 * path and location strings. Both sources of the user name pass through the same length rule.
 */
#include "osservices.h"

#include <QDir>

#include <pwd.h>
#include <unistd.h>

namespace {
constexpr int kUserNameBuffer = 254;   // including the terminating zero
}

QString UserNameOrUnknown(const QString &name)
{
    // Length is counted in local 8-bit bytes, not characters; 253 bytes still fit beside the
    // terminating zero.
    if (name.isEmpty() || name.toLocal8Bit().size() >= kUserNameBuffer)
        return QStringLiteral("Unknown");
    return name;
}

QString CurrentUserName()
{
    // The effective user's account entry comes first; USER is consulted only without one.
    if (const struct passwd *pw = getpwuid(geteuid()); pw && pw->pw_name)
        return UserNameOrUnknown(QString::fromLocal8Bit(pw->pw_name));
    return UserNameOrUnknown(qEnvironmentVariable("USER"));
}

QString TempFolder()
{
    return WithTrailingBackslash(QDir::toNativeSeparators(QDir::tempPath()));
}

QString WithTrailingBackslash(const QString &path)
{
    if (path.isEmpty())
        return path;
    const QChar last = path.back();
    if (last == u'/' || last == u'\\')
        return path;
    return path + QDir::separator();
}

bool IsServerLocation(const QString &location)
{
    return location.startsWith(QLatin1String("postgresql://"), Qt::CaseInsensitive)
        || location.startsWith(QLatin1String("postgres://"), Qt::CaseInsensitive);
}
