/*
 * Turns an archive entry's name into folder components that stay below the destination, and tests
 * whether one path lies within another. Both work on the text alone and never look at the disk.
 */
#include "entrypath.h"

std::optional<QStringList> SafeEntryComponents(const QString &name, QString *why)
{
    auto refuse = [why](const QString &reason) -> std::optional<QStringList> {
        if (why)
            *why = reason;
        return std::nullopt;
    };
    for (const QChar c : name)
        if (c.unicode() < 0x20 || c.unicode() == 0x7f)
            return refuse(QStringLiteral("its name holds control characters"));
    // The leading slash has to be tested before the split, which drops empty parts and would turn
    // /etc/x into etc/x.
    QString normalised = name;
    normalised.replace(u'\\', u'/');
    if (normalised.startsWith(u'/'))
        return refuse(QStringLiteral("its path is absolute"));
    if (normalised.size() >= 2 && normalised[1] == u':' && normalised[0].isLetter())
        return refuse(QStringLiteral("its path names a drive"));
    QStringList components;
    // Whole components are compared: a//./b gives a and b, and a..b is an ordinary name, while
    // a/../b is refused.
    for (const QString &part : normalised.split(u'/', Qt::SkipEmptyParts)) {
        if (part == QLatin1String("."))
            continue;
        if (part == QLatin1String(".."))
            return refuse(QStringLiteral("its path climbs out with \"..\""));
        components << part;
    }
    if (components.isEmpty())
        return refuse(QStringLiteral("it has no name"));
    return components;
}

bool IsInsideFolder(const QString &path, const QString &root)
{
    if (path.isEmpty() || root.isEmpty())
        return false;
    if (path == root)
        return true;
    // The separator keeps /opt/app2 from counting as inside /opt/app. A root of "/" already ends
    // with one.
    const QString prefix = root.endsWith(u'/') ? root : root + u'/';
    return path.startsWith(prefix);
}
