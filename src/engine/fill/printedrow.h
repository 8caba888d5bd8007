#pragma once

#include <QList>
#include <QString>
#include <QVariant>

#include <functional>

// What a band printed, as values rather than drawing: the fill hands one row per printed
// band to a row handler beside the pages, so that data exports (spreadsheets, CSV) keep
// numbers as numbers without reading the design.
enum class RowRole : quint8 {
    Title, PageHeader, ColumnHeader, Detail, GroupHeader, GroupFooter, SubDetail, Summary, PageFooter, Overlay
};

// One printed text element of a band.
// - `left`, `width`: the element's box from the band's left edge, in points.
// - `value`: typed as its source gives it: qint64 or double for numbers, QDate, QTime or
//   QDateTime, bool, QString; a null QVariant for an empty field. When an OnPrint handler
//   changed the printed text, the value is that text.
// - `text`: as printed; `format`: the field's display format or the element's mask in the
//   class library's notation ("#,##0.00", "dd.mm.yyyy hh:nn"), empty for none.
struct PrintedCell {
    double left = 0;
    double width = 0;
    QVariant value;
    QString text;
    QString format;
    bool currency = false;

    bool operator==(const PrintedCell &) const = default;
};

// `page` counts from 1; `cells` are in the band's order of elements, left to right.
struct PrintedRow {
    RowRole role = RowRole::Detail;
    int page = 0;
    QList<PrintedCell> cells;
};

// Called on the fill's thread as each band prints.
using PrintedRowHandler = std::function<void(const PrintedRow &row)>;

// "detail", "group-header", ...: for dumps and tests.
QString rowRoleName(RowRole role);
