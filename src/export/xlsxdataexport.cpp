/*
 * Turns printed rows into typed spreadsheet cells, so that numbers, dates and times can be
 * calculated with instead of being mere text. RowExport::create() picks the exporter; for the
 * spreadsheet's data mode, addRow() filters each row, places its cells in columns and gives them
 * the look of the row's role, and write() chooses the cell type from the value. A full sheet is
 * finished and followed by another, with the column placement shared by all sheets. The first
 * failed write sets m_failed, after which addRow() takes no more rows, and close() passes on the
 * book's error.
 */
#include "rowexport.h"
#include "sheetcolumns.h"
#include "xlsxbook.h"

#include <QDateTime>

#include <xlsxwriter.h>

namespace {
// Days since the spreadsheet's day zero (1899-12-30, which also absorbs its 1900 leap-year
// slip for every date from March 1900 on); earlier dates have no serial.
std::optional<double> serialOf(const QDate &date)
{
    static const QDate zero(1899, 12, 30);
    // 1 March 1900 is the first date converted and gives 61. An empty result makes write() fall
    // back to the printed text.
    if (!date.isValid() || date < QDate(1900, 3, 1))
        return std::nullopt;
    return double(zero.daysTo(date));
}

double dayFraction(const QTime &time)
{
    // A time is a part of one day: 18:00 is 64800000 / 86400000 = 0.75. Added to a date's serial
    // it makes a date with time, such as 61.75 for 1 March 1900 at 18:00.
    return time.msecsSinceStartOfDay() / 86400000.0;
}

// The look of a row by the band that printed it.
XlsxBook::Look lookOf(RowRole role)
{
    XlsxBook::Look look;
    switch (role) {
    case RowRole::ColumnHeader:
        look.bold = true;
        look.borderBelow = true;
        break;
    case RowRole::GroupHeader:
        look.bold = true;
        look.fill = 0xEAF1FB;
        break;
    case RowRole::GroupFooter:
        look.italic = true;
        look.borderAbove = true;
        break;
    case RowRole::Summary:
        look.bold = true;
        look.borderAbove = true;
        break;
    // Other roles keep the default look, which needs no library format unless the cell brings a
    // number format.
    default:
        break;
    }
    return look;
}

QByteArray numberFormatOf(const PrintedCell &cell)
{
    switch (cell.value.typeId()) {
    case QMetaType::LongLong: case QMetaType::Double:
        // A format set on the cell goes before the currency default; a plain number without either
        // stays in the general format.
        if (!cell.format.isEmpty())
            return spreadsheetFormat(cell.format).toUtf8();
        return cell.currency ? QByteArray("#,##0.00") : QByteArray();
    case QMetaType::QDate:
        // Dates and times need a format even when the cell has none, because their cells hold bare
        // numbers and would show as such.
        return cell.format.isEmpty() ? QByteArray("yyyy-mm-dd") : spreadsheetFormat(cell.format).toUtf8();
    case QMetaType::QTime:
        return cell.format.isEmpty() ? QByteArray("hh:mm:ss") : spreadsheetFormat(cell.format).toUtf8();
    case QMetaType::QDateTime:
        return cell.format.isEmpty() ? QByteArray("yyyy-mm-dd hh:mm:ss") : spreadsheetFormat(cell.format).toUtf8();
    default:
        return QByteArray();
    }
}

class XlsxDataExport : public RowExport
{
public:
    bool open(const QString &path, const ExportOptions &options, QString *error) override
    {
        m_options = options;
        return m_book.open(path, options.info, error);
    }

    bool addRow(const PrintedRow &row) override
    {
        // The page is tested first, so a row outside the chosen pages never reaches keepsDataRow()
        // and cannot affect m_headerTaken. A row left out is no failure: the result is still true
        // unless an earlier write failed.
        if (m_failed || !m_options.pages.contains(row.page) || !keepsDataRow(row, &m_headerTaken))
            return !m_failed;
        // Kept so that nextSheet() can repeat the header at the top of a further sheet.
        if (row.role == RowRole::ColumnHeader)
            m_header = row;
        // m_row is the zero-based row to be written next, so 1048575 is the last that fits and
        // 1048576 calls for a new sheet.
        if (m_row >= XlsxBook::kMaxRows && !nextSheet())
            return false;
        const QList<std::optional<PrintedCell>> cells = m_columns.place(row);
        const XlsxBook::Look look = lookOf(row.role);
        // Cells past the last column the format allows are dropped. After a refused cell the rest
        // of the row is still tried, but the row counts as failed.
        for (int c = 0; c < cells.size() && c < XlsxBook::kMaxColumns; ++c)
            if (cells[c] && !write(c, *cells[c], look))
                m_failed = true;
        // Counts the rows down to and including the header: a header at row 3 gives 4, so the rows
        // above it are frozen too.
        if (row.role == RowRole::ColumnHeader)
            m_headerRows = m_row + 1;
        ++m_row;
        return !m_failed;
    }

    bool close(QString *error) override
    {
        // This needs the current worksheet, so it must come before the book is closed and its
        // sheets are gone.
        finishSheet();
        if (!m_book.close(error))
            return false;
        return true;
    }

private:
    bool write(int column, const PrintedCell &cell, XlsxBook::Look look)
    {
        // The look is this method's own copy, so a number format set for one cell does not carry
        // over to the next cell of the row.
        look.numberFormat = numberFormatOf(cell);
        lxw_format *format = m_book.format(look);
        const QVariant &v = cell.value;
        switch (v.typeId()) {
        case QMetaType::LongLong:
            // Spreadsheet numbers are doubles, so integers beyond 2^53 can lose their last digits.
            return m_book.writeNumber(m_row, column, double(v.toLongLong()), format);
        case QMetaType::Double:
            return m_book.writeNumber(m_row, column, v.toDouble(), format);
        case QMetaType::Bool:
            return m_book.writeBoolean(m_row, column, v.toBool(), format);
        case QMetaType::QDate:
            if (const auto day = serialOf(v.toDate()))
                return m_book.writeNumber(m_row, column, *day, format);
            break;
        case QMetaType::QTime:
            if (v.toTime().isValid())
                return m_book.writeNumber(m_row, column, dayFraction(v.toTime()), format);
            break;
        case QMetaType::QDateTime:
            if (const auto day = serialOf(v.toDateTime().date()))
                return m_book.writeNumber(m_row, column, *day + dayFraction(v.toDateTime().time()), format);
            break;
        default:
            break;
        }
        // Reached by texts, other value types, and dates or times that have no serial. They are
        // written as printed, without the number format chosen for a numeric cell.
        look.numberFormat.clear();
        return m_book.writeText(m_row, column, cell.text, m_book.format(look));
    }

    // Widths, the frozen header and the filter are kept per sheet and written with it.
    void finishSheet()
    {
        lxw_worksheet *sheet = m_book.sheet();
        const int columns = qMin(m_columns.count(), XlsxBook::kMaxColumns);
        for (int c = m_widthsSet; c < columns; ++c) {
            const SheetColumns::Column &col = m_columns.column(c);
            worksheet_set_column(sheet, lxw_col_t(c), lxw_col_t(c), XlsxBook::widthInCharacters(col.right - col.left),
                                 nullptr);
        }
        if (m_headerRows > 0)
            worksheet_freeze_panes(sheet, lxw_row_t(m_headerRows), 0);
        // The filter starts at the header row and ends at the last row written: with one header
        // row and m_row at 10 it covers rows 0 to 9. Without a header it starts at row 0.
        if (m_row > 0 && columns > 0)
            worksheet_autofilter(sheet, lxw_row_t(qMax(0, m_headerRows - 1)), 0, lxw_row_t(m_row - 1),
                                 lxw_col_t(columns - 1));
    }

    // A sheet is full: the rows go on in a new one under the same header.
    bool nextSheet()
    {
        // Must run before addSheet(), which makes the new sheet current and so puts the full one
        // out of reach.
        finishSheet();
        QString error;
        if (!m_book.addSheet(&error)) {
            m_failed = true;
            return false;
        }
        m_row = 0;
        if (m_headerRows > 0) {
            const QList<std::optional<PrintedCell>> cells = m_columns.place(m_header);
            for (int c = 0; c < cells.size() && c < XlsxBook::kMaxColumns; ++c)
                if (cells[c])
                    write(c, *cells[c], lookOf(RowRole::ColumnHeader));
            // Row 0 now holds the repeated header, so the waiting row goes to row 1.
            m_row = 1;
        }
        return true;
    }

    ExportOptions m_options;
    XlsxBook m_book;
    SheetColumns m_columns;
    PrintedRow m_header;
    bool m_headerTaken = false;
    bool m_failed = false;
    int m_row = 0;
    int m_headerRows = 0;
    int m_widthsSet = 0;
};

} // namespace

std::unique_ptr<RowExport> makeCsvExport();

std::unique_ptr<RowExport> RowExport::create(const ExportOptions &options)
{
    if (options.format == ExportFormat::Csv)
        return makeCsvExport();
    if (options.format == ExportFormat::Xlsx && options.sheetMode == ExportOptions::SheetMode::Data)
        return std::make_unique<XlsxDataExport>();
    // Other choices have no row exporter, so callers must be ready for null.
    return nullptr;
}

QString spreadsheetFormat(const QString &format)
{
    QString out;
    // A null quote means the scan is outside quoted text; otherwise it holds the character that
    // opened the quotation and must also close it.
    QChar quote;
    for (qsizetype i = 0; i < format.size(); ++i) {
        const QChar c = format[i];
        if (!quote.isNull()) {
            out += c == u'\'' ? u'"' : c;
            if (c == quote)
                quote = QChar();
            continue;
        }
        if (c == u'"' || c == u'\'') {
            quote = c;
            out += u'"';
            continue;
        }
        // Minutes are n in the incoming notation and m in the spreadsheet's, so hh:nn becomes
        // hh:mm. Quoted text has been dealt with above, so an n in a literal word stays.
        if (c == u'n' || c == u'N') {
            out += u'm';
            continue;
        }
        const QStringView rest = QStringView(format).mid(i);
        if (rest.startsWith(u"am/pm", Qt::CaseInsensitive)) {
            out += QStringLiteral("AM/PM");
            // The marker is five characters long; four are skipped here and the loop's own step
            // takes the fifth. The shorter form below works likewise with three and one.
            i += 4;
            continue;
        }
        if (rest.startsWith(u"ampm", Qt::CaseInsensitive)) {
            out += QStringLiteral("AM/PM");
            i += 3;
            continue;
        }
        out += c;
    }
    return out;
}
