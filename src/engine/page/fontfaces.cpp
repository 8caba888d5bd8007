/*
 * Font names from reports become installed families by a fixed alias table, then the name itself,
 * then the fallback, and toQFont builds the finished QFont on that result.
 */
#include "fontfaces.h"

#include <QFontDatabase>
#include <QHash>

namespace FontFaces {

QString resolvedFamily(const QString &family)
{
    // Each thread keeps its own cache, so lookups need no lock; a family installed after its name
    // was first resolved is not noticed by that thread.
    thread_local QHash<QString, QString> cache;
    const QString key = family.trimmed().toLower();
    const auto it = cache.constFind(key);
    if (it != cache.constEnd())
        return *it;

    static const QHash<QString, QString> aliases = {
        {QStringLiteral("arial"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("helvetica"), QStringLiteral("Liberation Sans")},
        {QStringLiteral("arial narrow"), QStringLiteral("Liberation Sans Narrow")},
        {QStringLiteral("times new roman"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("times"), QStringLiteral("Liberation Serif")},
        {QStringLiteral("courier new"), QStringLiteral("Liberation Mono")},
        {QStringLiteral("courier"), QStringLiteral("Liberation Mono")},
    };
    QString resolved = aliases.value(key);
    // An alias counts only if its face is installed. Otherwise the requested name is tried, then
    // kFallbackFamily, which is returned without a check.
    if (resolved.isEmpty() || !QFontDatabase::hasFamily(resolved))
        resolved = QFontDatabase::hasFamily(family.trimmed()) ? family.trimmed() : kFallbackFamily;
    cache.insert(key, resolved);
    return resolved;
}

QFont toQFont(const FontSpec &fontSpec, double pointSize)
{
    QFont f(resolvedFamily(fontSpec.family));
    // Qt rejects point sizes of zero or below, so those become 0.01.
    f.setPointSizeF(pointSize > 0 ? pointSize : 0.01);
    f.setBold(fontSpec.bold);
    f.setItalic(fontSpec.italic);
    f.setUnderline(fontSpec.underline);
    f.setStrikeOut(fontSpec.strikeOut);
    f.setHintingPreference(QFont::PreferNoHinting);
    return f;
}

} // namespace FontFaces
