#pragma once

#include <QList>

#include <QRegularExpression>
#include <QString>
#include <QStringList>

#include <algorithm>

// For round trips of report files: the first line of the `before` dump (quillon-cli dump)
// that a line diff against `after` shows as removed; empty when every line is kept. A save
// may add lines (fields made from the table's columns), so the dataset section's stated
// length is not compared; `ignored` lines (trimmed) may rightly go.
inline QString FirstDumpLineLost(const QString &before, const QString &after, const QStringList &ignored = {})
{
    static const QRegularExpression sectionLength(QStringLiteral("^datasets \\d+ bytes$"));
    QStringList was;
    for (const QString &line : before.split(u'\n'))
        if (!sectionLength.match(line).hasMatch() && !ignored.contains(line.trimmed()))
            was << line;
    const QStringList is = after.split(u'\n');
    // Longest common subsequence, kept from the end so the walk below goes forwards.
    const qsizetype n = was.size(), m = is.size();
    QList<QList<int>> common(n + 1, QList<int>(m + 1, 0));
    for (qsizetype i = n - 1; i >= 0; --i)
        for (qsizetype j = m - 1; j >= 0; --j)
            common[i][j] = was.at(i) == is.at(j) ? common[i + 1][j + 1] + 1
                                                 : std::max(common[i + 1][j], common[i][j + 1]);
    qsizetype i = 0, j = 0;
    while (i < n) {
        if (j < m && was.at(i) == is.at(j)) {
            ++i;
            ++j;
        } else if (j < m && common[i][j + 1] >= common[i + 1][j]) {
            ++j;
        } else {
            return was.at(i);
        }
    }
    return QString();
}
