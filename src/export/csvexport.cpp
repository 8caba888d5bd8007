/*
 * Writes printed rows as CSV text: open() comes first, then addRow() for each row, then close(). A
 * row that passes the page and data filters is set out in columns by SheetColumns, turned into
 * text cell by cell and gathered in a byte buffer that goes to the file in large pieces. A failed
 * write sets a flag that is not reset, so later rows are refused and close() returns false.
 */
#include "rowexport.h"
#include "sheetcolumns.h"

#include <QDateTime>
#include <QFile>

#include <cmath>

namespace {
// RFC 4180: records end in CRLF; a field holding the separator, a quote, CR or LF is quoted,
// its quotes doubled. Numbers carry the chosen decimal mark and no grouping; dates and
// times are written as ISO 8601 so that every program reads them the same way.
class CsvExport : public RowExport
{
public:
    bool open(const QString &path, const ExportOptions &options, QString *error) override
    {
        m_options = options;
        m_file.setFileName(path);
        if (!m_file.open(QIODevice::WriteOnly | QIODevice::Truncate)) {
            *error = QStringLiteral("cannot write the CSV file: %1").arg(m_file.errorString());
            return false;
        }
        // The mark goes through the buffer, so it stands before the first record and is written
        // even when no row is kept.
        if (options.byteOrderMark)
            m_buffer = QByteArray("\xEF\xBB\xBF");
        return true;
    }

    bool addRow(const PrintedRow &row) override
    {
        // A row left out is no failure: the answer is true unless an earlier write failed. The
        // page test comes before keepsDataRow(), so a row outside the range cannot change
        // m_headerTaken.
        if (m_failed || !m_options.pages.contains(row.page) || !keepsDataRow(row, &m_headerTaken))
            return !m_failed;
        const QList<std::optional<PrintedCell>> cells = m_columns.place(row);
        QString line;
        for (int c = 0; c < cells.size(); ++c) {
            if (c > 0)
                line += m_options.separator;
            // An empty place still got its separator above, so the cells after it keep their
            // column.
            if (cells[c])
                line += quoted(fieldText(*cells[c]));
        }
        m_buffer += line.toUtf8();
        m_buffer += "\r\n";
        if (m_buffer.size() >= kFlushBytes)
            flush();
        return !m_failed;
    }

    bool close(QString *error) override
    {
        // The last records may be fewer than kFlushBytes, so they are written here before the flag
        // is read.
        flush();
        m_file.close();
        if (m_failed) {
            *error = QStringLiteral("cannot write the CSV file: %1").arg(m_file.errorString());
            return false;
        }
        return true;
    }

private:
    static constexpr qsizetype kFlushBytes = 256 * 1024;

    void flush()
    {
        // A short write counts as a failure too.
        if (!m_buffer.isEmpty() && m_file.write(m_buffer) != m_buffer.size())
            m_failed = true;
        m_buffer.clear();
    }

    QString number(double value) const
    {
        if (!std::isfinite(value))
            return QString::number(value);
        QString text = QString::number(value, 'g', 15);
        if (text.contains(u'e')) // keep plain notation where the value allows it
        {
            // Decimals are chosen to keep 15 significant digits. 0.00001234 has the exponent -5,
            // so 15 + 5 - 1 = 19 decimals are written and the zeros at the end cut off; 1e20 would
            // need -6 and gets 0. Zero has no exponent form, so its logarithm is not taken.
            text = QString::number(value, 'f', qMax(0, 15 - int(std::floor(std::log10(std::fabs(value)))) - 1));
            if (text.contains(u'.')) {
                // Zeros are cut only behind a decimal point; in a whole number such as
                // 100000000000000000000 they count.
                while (text.endsWith(u'0'))
                    text.chop(1);
                if (text.endsWith(u'.'))
                    text.chop(1);
            }
        }
        // The mark is replaced last because the trimming above looks for a point.
        if (m_options.decimalMark != u'.')
            text.replace(u'.', m_options.decimalMark);
        return text;
    }

    QString fieldText(const PrintedCell &cell) const
    {
        const QVariant &v = cell.value;
        switch (v.typeId()) {
        case QMetaType::LongLong: return QString::number(v.toLongLong());
        case QMetaType::Double: return number(v.toDouble());
        case QMetaType::QDate: return v.toDate().toString(Qt::ISODate);
        case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
        case QMetaType::QDateTime: return v.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));
        // A value of another type, or none, falls back to the text as printed.
        default: return cell.text;
        }
    }

    QString quoted(const QString &field) const
    {
        // Numbers pass through here as well: with a comma as both separator and decimal mark, 1,5
        // is written in quotes and stays one field.
        const bool needs = field.contains(m_options.separator) || field.contains(u'"') || field.contains(u'\r')
                           || field.contains(u'\n');
        if (!needs)
            return field;
        QString q = field;
        q.replace(u'"', QStringLiteral("\"\""));
        return u'"' + q + u'"';
    }

    ExportOptions m_options;
    QFile m_file;
    QByteArray m_buffer;
    SheetColumns m_columns;
    bool m_headerTaken = false;
    bool m_failed = false;
};
} // namespace

std::unique_ptr<RowExport> makeCsvExport()
{
    return std::make_unique<CsvExport>();
}
