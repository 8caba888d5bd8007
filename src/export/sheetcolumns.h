#pragma once

#include "engine/fill/printedrow.h"

#include <QList>

#include <optional>

// The columns of a data export, taken from the elements' horizontal positions as the rows
// come: a cell joins the column it overlaps most (elements that overlap in x share a
// column); a cell that overlaps none opens a new column to the right of the others. The
// first row (the column header, when the report has one) so fixes the order.
class SheetColumns
{
public:
    struct Column {
        double left = 0;
        double right = 0;
    };

    int columnOf(const PrintedCell &cell);
    int count() const { return int(m_columns.size()); }
    const Column &column(int index) const { return m_columns[index]; }

    // The row's cells by column: one entry per column up to the last one used; cells that
    // share a column in one row are joined as text with a space.
    QList<std::optional<PrintedCell>> place(const PrintedRow &row);

private:
    QList<Column> m_columns;
};

// Which printed rows a data export keeps: the first column header (as the header row),
// details, sub-details, group headers and footers and the summary within the page range;
// not titles, page headers and footers or overlays, which belong to the look of pages.
bool keepsDataRow(const PrintedRow &row, bool *headerTaken);
