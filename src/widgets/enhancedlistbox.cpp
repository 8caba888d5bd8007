/*
 * Moves list entries by taking them out and inserting them again, within one list or from another.
 * Because each removal shifts the rows behind it, the loops choose their direction so that the row
 * numbers still to be handled stay valid. Changes of the current row pass through
 * noteCurrentRow(), which compares them with the remembered row before emitting changed().
 */
#include "enhancedlistbox.h"

#include <algorithm>

TEnhancedListbox::TEnhancedListbox(QWidget *parent) : QListWidget(parent)
{
    connect(this, &QListWidget::currentRowChanged, this, &TEnhancedListbox::noteCurrentRow);
}

bool TEnhancedListbox::isMultiSelect() const
{
    return selectionMode() == MultiSelection || selectionMode() == ExtendedSelection;
}

void TEnhancedListbox::noteCurrentRow(int row)
{
    if (row == m_rememberedRow)
        return;
    m_rememberedRow = row;
    Q_EMIT changed();
}

QList<int> TEnhancedListbox::selectedRows() const
{
    // Walking the rows gives ascending order, on which the move and transfer loops rely.
    QList<int> rows;
    for (int i = 0; i < count(); ++i) {
        if (item(i)->isSelected())
            rows.append(i);
    }
    return rows;
}

void TEnhancedListbox::moveSelectedUp()
{
    moveSelectedBy(-1);
}

void TEnhancedListbox::moveSelectedDown()
{
    moveSelectedBy(+1);
}

void TEnhancedListbox::moveSelectedBy(int step)
{
    if (!isMultiSelect()) {
        const int row = currentRow();
        if (row < 0 || row + step < 0 || row + step >= count())
            return;
        insertItem(row + step, takeItem(row));
        setCurrentRow(row + step);
        return;
    }
    // Rows 1 and 2 moving up go 1 to 0, then 2 to 1. Starting with 2 would push the other selected
    // entry to row 2, and the next step would move the wrong one.
    const QList<int> rows = selectedRows();
    auto moveOne = [this, step](int row) {
        if (row + step < 0 || row + step >= count())
            return false;
        QListWidgetItem *entry = takeItem(row);
        insertItem(row + step, entry);
        // Taking an entry out loses its selection, so it is set again.
        entry->setSelected(true);
        return true;
    };
    if (step < 0) {
        for (int row : rows) {
            // Stopping here keeps a block together: with rows 0 and 1 selected, moving up changes
            // nothing instead of swapping them.
            if (!moveOne(row))
                break;
        }
    } else {
        for (auto it = rows.crbegin(); it != rows.crend(); ++it) {
            if (!moveOne(*it))
                break;
        }
    }
}

void TEnhancedListbox::moveSelectedTo(int position)
{
    if (!isMultiSelect()) {
        const int row = currentRow();
        if (row < 0)
            return;
        QListWidgetItem *entry = takeItem(row);
        const int to = std::clamp(position, 0, count());
        insertItem(to, entry);
        setCurrentRow(to);
        return;
    }
    const QList<int> rows = selectedRows();
    QList<QListWidgetItem *> taken;
    // Taking from the last row keeps the earlier numbers valid, and prepending restores the order.
    // With B and D selected in A B C D E and position 1, A C E remains and the result is A B D C
    // E.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        taken.prepend(takeItem(*it));
    int to = std::clamp(position, 0, count());
    for (QListWidgetItem *entry : taken) {
        insertItem(to++, entry);
        entry->setSelected(true);
    }
}

void TEnhancedListbox::copySelectedFrom(const TEnhancedListbox *source, int position)
{
    if (!source || source == this)
        return;
    int to = (position < 0 || position > count()) ? count() : position;
    for (int row : source->selectedRows())
        insertItem(to++, source->item(row)->clone());
}

void TEnhancedListbox::moveSelectedFrom(TEnhancedListbox *source, int position)
{
    if (!source || source == this)
        return;
    copySelectedFrom(source, position);
    const QList<int> rows = source->selectedRows();
    // takeItem() hands over ownership, so the originals are deleted here; the target list holds
    // clones.
    for (auto it = rows.crbegin(); it != rows.crend(); ++it)
        delete source->takeItem(*it);
}
