/*
 * Sorts the cells of printed rows into sheet columns by their position. `place` asks `columnOf`
 * for each cell, which may add to `m_columns`, so the result depends on the order in which rows
 * come. `keepsDataRow` stands apart and judges a row by its cells and role, not by its page.
 */
#include "sheetcolumns.h"

#include <optional>

int SheetColumns::columnOf(const PrintedCell &cell)
{
    const double left = cell.left;
    const double right = cell.left + qMax(0.0, cell.width);
    int best = -1;
    double bestOverlap = 0;
    for (int i = 0; i < m_columns.size(); ++i) {
        // With columns 0 to 100 and 100 to 200, a cell from 90 to 150 overlaps them by 10 and 50
        // and goes to the second. Equal overlaps keep the earlier column.
        const double overlap = qMin(right, m_columns[i].right) - qMax(left, m_columns[i].left);
        // A zero-width element overlaps when it lies inside the column.
        const bool inside = cell.width <= 0 && left >= m_columns[i].left && left < m_columns[i].right;
        if (overlap > bestOverlap || (inside && best < 0)) {
            best = i;
            bestOverlap = qMax(overlap, 0.0);
        }
    }
    if (best >= 0)
        return best;
    // At least one point wide, so that a later zero-width cell at the same place finds this column
    // again.
    m_columns << Column{left, qMax(right, left + 1)};
    return int(m_columns.size()) - 1;
}

QList<std::optional<PrintedCell>> SheetColumns::place(const PrintedRow &row)
{
    QList<std::optional<PrintedCell>> placed;
    for (const PrintedCell &cell : row.cells) {
        const int c = columnOf(cell);
        if (placed.size() <= c)
            placed.resize(c + 1);
        if (!placed[c]) {
            placed[c] = cell;
        } else if (!cell.text.isEmpty()) {
            PrintedCell &joined = *placed[c];
            joined.text = joined.text.isEmpty() ? cell.text : joined.text + u' ' + cell.text;
            // Joined cells, say "12" and "kg", are text, so the value becomes that text and the
            // display format goes.
            joined.value = joined.text;
            joined.format.clear();
        }
    }
    return placed;
}

bool keepsDataRow(const PrintedRow &row, bool *headerTaken)
{
    // Tested before the role, so that an empty header row does not use up `headerTaken`.
    if (row.cells.isEmpty())
        return false;
    switch (row.role) {
    case RowRole::ColumnHeader:
        if (*headerTaken)
            return false;
        *headerTaken = true;
        return true;
    case RowRole::Detail: case RowRole::SubDetail: case RowRole::GroupHeader: case RowRole::GroupFooter:
    case RowRole::Summary:
        return true;
    case RowRole::Title: case RowRole::PageHeader: case RowRole::PageFooter: case RowRole::Overlay:
        break;
    }
    return false;
}
