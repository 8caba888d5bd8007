/*
 * Finds component names that are still free within an owner and offers two small text helpers. The
 * default dataset name is put together first and then numbered by the same search.
 */
#include "componentnames.h"

#include "messagecatalogue.h"

#include "core/component.h"

QString UniqueComponentName(const Component *owner, const QString &baseName, bool keepIfFree)
{
    // Without an owner no name counts as taken, so the first candidate is returned.
    const auto taken = [owner](const QString &name) { return owner && owner->findComponent(name); };
    if (keepIfFree && !taken(baseName))
        return baseName;
    for (int n = 1;; ++n) {
        const QString candidate = baseName + QString::number(n);
        if (!taken(candidate))
            return candidate;
    }
}

QString DefaultDatasetName(const TStringList &catalogue, const Component *owner, const QString &tableName)
{
    const QString text = RuntimeText(catalogue, QStringLiteral("DefaultTableName"), QString());
    // "bookings.dat" is cut to "bookings"; a name starting with a dot leaves an empty part and
    // gets the catalogue text alone.
    const int dot = tableName.indexOf(u'.');
    const QString part = dot < 0 ? tableName : tableName.left(dot);
    return UniqueComponentName(owner, part.isEmpty() ? text : part + u'_' + text, false);
}

QString TrimSpaces(const QString &text)
{
    qsizetype start = 0, end = text.size();
    while (start < end && text.at(start) == u' ')
        ++start;
    while (end > start && text.at(end - 1) == u' ')
        --end;
    return text.mid(start, end - start);
}

bool ContainsIgnoreCase(const QStringList &list, const QString &text)
{
    return list.contains(text, Qt::CaseInsensitive);
}
