/*
 * Builds a tree from a flat list of entries with levels, and extends it while the list grows. Each
 * item stores its entry's index, which a click turns back into the entry.
 */
#include "outlineview.h"

OutlineView::OutlineView(QWidget *parent) : QTreeWidget(parent)
{
    setObjectName(QStringLiteral("outlineTree"));
    setHeaderHidden(true);
    setColumnCount(2);
    connect(this, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem *item) {
        const int index = item->data(0, Qt::UserRole).toInt();
        if (index >= 0 && index < m_entries.size())
            emit entryChosen(m_entries.at(index));
    });
}

void OutlineView::setEntries(const QList<OutlineEntry> &entries)
{
    // The size test must come first, as std::equal reads as many new entries as are already shown.
    if (entries.size() < m_entries.size() || !std::equal(m_entries.cbegin(), m_entries.cend(), entries.cbegin())) {
        clear();
        m_entries.clear();
        m_openAtLevel.clear();
    }
    for (qsizetype i = m_entries.size(); i < entries.size(); ++i) {
        const OutlineEntry &e = entries.at(i);
        // A level can go only one below the open ones: with one level open, 3 becomes 1.
        const int level = qMax(0, qMin(e.level, int(m_openAtLevel.size())));
        auto *item = new QTreeWidgetItem(QStringList{e.title, QString::number(e.page)});
        item->setData(0, Qt::UserRole, int(i));
        item->setTextAlignment(1, Qt::AlignRight);
        if (level == 0)
            addTopLevelItem(item);
        else
            m_openAtLevel.at(level - 1)->addChild(item);
        // Drops deeper items, so later entries cannot attach to a closed branch.
        m_openAtLevel.resize(level + 1);
        m_openAtLevel[level] = item;
        m_entries << e;
    }
    resizeColumnToContents(1);
}
