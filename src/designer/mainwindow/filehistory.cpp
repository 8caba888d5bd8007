/*
 * Keeps a most-recent-first list without repeats by sending each insertion through moveToTop,
 * which removes, prepends and then trims.
 */
#include "filehistory.h"

#include <QDir>

namespace {

bool sameFile(const QString &a, const QString &b)
{
    return QDir::cleanPath(a) == QDir::cleanPath(b);
}

} // namespace

void FileHistory::moveToTop(const QString &fileName)
{
    if (fileName.isEmpty())
        return;
    remove(fileName);
    m_names.prepend(fileName);
    while (m_names.size() > kMaxInMemory)
        m_names.removeLast();
}

void FileHistory::remove(const QString &fileName)
{
    m_names.removeIf([&](const QString &n) { return sameFile(n, fileName); });
}

void FileHistory::setNames(const QStringList &names)
{
    m_names.clear();
    // Goes backwards because each name is put first: A, B, A grows as [A], [B, A], [A, B], so a
    // repeated name keeps its earliest place.
    for (auto n = names.crbegin(); n != names.crend(); ++n)
        moveToTop(*n);
}
