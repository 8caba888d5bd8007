#include "pagesearch.h"

#include "referencemetrics.h"

#include <QStringList>
#include <QTextDocumentFragment>

namespace {
// The box of characters [from, from + length) of `line`, the `index`th line of a text
// item; the line's own placement follows the item's alignment as the painter places it.
QRectF matchBox(const DrawItem &item, const QString &line, int index, qsizetype from, qsizetype length)
{
    const double height = ReferenceMetrics::lineHeight(item.font);
    const double lineWidth = ReferenceMetrics::textWidth(item.font, line);
    double left = item.rect.left();
    if (item.align == TextAlign::Right)
        left = item.rect.right() - lineWidth;
    else if (item.align == TextAlign::Center)
        left = item.rect.center().x() - lineWidth / 2;
    const double x = left + ReferenceMetrics::textWidth(item.font, line.left(from));
    const double w = ReferenceMetrics::textWidth(item.font, line.mid(from, length));
    return QRectF(x, item.rect.top() + index * height, w, height);
}
} // namespace

namespace PageSearch {
QList<SearchHit> find(const PrintedPage &page, int pageNumber, const QString &text)
{
    QList<SearchHit> hits;
    if (text.isEmpty())
        return hits;
    for (const DrawItem &item : page.items) {
        if (item.kind == DrawKind::RichText) {
            if (QTextDocumentFragment::fromHtml(item.text).toPlainText().contains(text, Qt::CaseInsensitive))
                hits << SearchHit{pageNumber, item.rect};
            continue;
        }
        if (item.kind != DrawKind::Text)
            continue;
        const QStringList lines = item.text.split(QLatin1Char('\n'));
        for (int i = 0; i < lines.size(); ++i) {
            for (qsizetype at = lines[i].indexOf(text, 0, Qt::CaseInsensitive); at >= 0;
                 at = lines[i].indexOf(text, at + text.size(), Qt::CaseInsensitive)) {
                // A rotated line is found, and marked by its whole box.
                const QRectF box = item.angle != 0 ? item.rect : matchBox(item, lines[i], i, at, text.size());
                hits << SearchHit{pageNumber, box};
            }
        }
    }
    return hits;
}
} // namespace PageSearch
