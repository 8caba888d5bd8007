#include "pageexports.h"
#include "xlsxbook.h"

#include "engine/page/pagemodel.h"

#include <QMap>
#include <QSet>
#include <QTextDocument>

#include <xlsxwriter.h>

#include <algorithm>

namespace {
// Edges closer than this share a grid line, so that texts aligned by eye share a cell.
constexpr double kSnap = 2.0;   // points

// Sorted grid lines from edge positions, merging edges within kSnap of the line before.
QList<double> gridLines(QList<double> edges)
{
    std::sort(edges.begin(), edges.end());
    QList<double> lines;
    for (double e : edges)
        if (lines.isEmpty() || e - lines.last() > kSnap)
            lines << e;
    return lines;
}

int lineIndex(const QList<double> &lines, double at)
{
    const auto it = std::upper_bound(lines.begin(), lines.end(), at + kSnap);
    return qMax(0, int(it - lines.begin()) - 1);
}

// The texts a page shows, rich texts as their plain text.
QList<DrawItem> textsOf(const PrintedPage &page)
{
    QList<DrawItem> texts;
    for (const DrawItem &d : page.items) {
        if (d.kind == DrawKind::Text && !d.text.isEmpty()) {
            texts << d;
        } else if (d.kind == DrawKind::RichText) {
            QTextDocument doc;
            doc.setHtml(d.text);
            DrawItem plain = d;
            plain.text = doc.toPlainText().trimmed();
            if (!plain.text.isEmpty())
                texts << plain;
        }
    }
    return texts;
}

XlsxBook::Look lookOf(const DrawItem &d)
{
    XlsxBook::Look look;
    look.bold = d.font.bold;
    look.italic = d.font.italic;
    look.fontSize = d.font.pointSize;
    look.wrap = d.text.contains(u'\n');
    look.align = d.align == TextAlign::Right ? 2 : (d.align == TextAlign::Center ? 3 : 0);
    if (d.brush.style != Qt::NoBrush)
        look.fill = d.brush.color & 0xffffff;
    return look;
}
} // namespace

// Each page's texts on one sheet, the pages one below the other: the columns are the
// distinct left edges of all texts in the range, the rows each page's distinct tops, so
// that what stands side by side or one above the other on paper does so in the sheet.
bool PageExports::writeSheetLayout(const PageModel &pages, const PageRange &range, const DocumentInfo &info,
                                   const QString &path, const ExportProgress &progress, QString *error)
{
    const auto [from, to] = range.within(pages.pageCount());
    // Distinct edges only (to a hundredth of a point), so that a long report's columns take
    // no more memory than a page's.
    QSet<qint64> edges;
    double pageWidth = 0;
    for (int p = from; p <= to; ++p) {
        const PrintedPage page = pages.page(p - 1);
        pageWidth = qMax(pageWidth, page.size.width());
        for (const DrawItem &d : textsOf(page))
            edges.insert(qRound64(d.rect.left() * 100));
    }
    QList<double> lefts;
    for (qint64 e : std::as_const(edges))
        lefts << e / 100.0;
    const QList<double> columns = gridLines(lefts);

    XlsxBook book;
    if (!book.open(path, info, error))
        return false;
    for (int c = 0; c < columns.size() && c < XlsxBook::kMaxColumns; ++c) {
        const double right = c + 1 < columns.size() ? columns[c + 1] : qMax(columns[c] + 40, pageWidth - columns[c]);
        worksheet_set_column(book.sheet(), lxw_col_t(c), lxw_col_t(c), XlsxBook::widthInCharacters(right - columns[c]),
                             nullptr);
    }
    int row = 0;
    for (int p = from; p <= to; ++p) {
        const QList<DrawItem> texts = textsOf(pages.page(p - 1));
        QList<double> tops;
        for (const DrawItem &d : texts)
            tops << d.rect.top();
        const QList<double> rows = gridLines(tops);
        if (row + rows.size() + 1 > XlsxBook::kMaxRows) {
            book.close(error);
            *error = QStringLiteral("the pages have more lines than a sheet holds");
            return false;
        }
        // Rows are written in order (the book keeps constant memory): cells sorted first.
        // Texts that fall into one cell share it, joined by a space.
        QMap<std::pair<int, int>, DrawItem> cells;
        for (const DrawItem &d : texts) {
            const auto key = std::make_pair(lineIndex(rows, d.rect.top()), lineIndex(columns, d.rect.left()));
            if (const auto known = cells.find(key); known != cells.end())
                known->text += u' ' + d.text;
            else
                cells.insert(key, d);
        }
        int heightSet = -1;
        for (auto it = cells.cbegin(); it != cells.cend(); ++it) {
            const int r = it.key().first;
            if (r != heightSet) {
                const double height = r + 1 < rows.size() ? rows[r + 1] - rows[r] : it.value().rect.height();
                worksheet_set_row(book.sheet(), lxw_row_t(row + r), qMax(1.0, height), nullptr);
                heightSet = r;
            }
            if (it.key().second < XlsxBook::kMaxColumns)
                book.writeText(row + r, it.key().second, it.value().text, book.format(lookOf(it.value())));
        }
        row += int(rows.size()) + 1;   // an empty line between pages
        if (progress && !progress(p - from + 1, to - from + 1)) {
            error->clear();
            return false;
        }
    }
    return book.close(error);
}
