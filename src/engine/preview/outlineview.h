#pragma once

#include "engine/page/pageoutline.h"

#include <QTreeWidget>

// The outline of a filled report as a tree: each group header with its value, inner
// groups below the outer one they printed in; a click goes to its page. Object name
// outlineTree.
class OutlineView : public QTreeWidget
{
    Q_OBJECT

public:
    explicit OutlineView(QWidget *parent = nullptr);

    // Shows `entries`; only the ones after those already shown are added.
    void setEntries(const QList<OutlineEntry> &entries);
    int entryCount() const { return int(m_entries.size()); }
    const QList<OutlineEntry> &entries() const { return m_entries; }

Q_SIGNALS:
    void entryChosen(const OutlineEntry &entry);

private:
    QList<OutlineEntry> m_entries;
    QList<QTreeWidgetItem *> m_openAtLevel;   // the last item of each level
};
