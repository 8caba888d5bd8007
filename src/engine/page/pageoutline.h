#pragma once

#include <QList>
#include <QMutex>
#include <QString>

// One entry of a filled report's outline: a group header as it printed, with the text of
// its group value, the page (from 1) and the height on it (points from the paper's top).
// `level` is 0 for the outermost group.
struct OutlineEntry {
    int level = 0;
    QString title;
    int page = 1;
    double top = 0;

    bool operator==(const OutlineEntry &) const = default;
};

// The outline of a filled report, in print order: what the preview lists to jump to a
// group and what a PDF writer can turn into bookmarks. The fill appends while readers
// (the preview, an output thread) take copies.
class PageOutline
{
public:
    void append(const OutlineEntry &entry);
    QList<OutlineEntry> entries() const;
    int size() const;
    void clear();

private:
    mutable QMutex m_lock;
    QList<OutlineEntry> m_entries;
};
