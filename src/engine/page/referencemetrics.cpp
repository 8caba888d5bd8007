#include "referencemetrics.h"

#include "fontfaces.h"

#include <QFontMetricsF>
#include <QHash>
#include <QImage>
#include <QTextLayout>

#include <memory>

namespace ReferenceMetrics {
namespace {
constexpr double kPointsPerDot = 72.0 / kDotsPerInch;

struct Entry {
    FontSpec fontSpec;
    QFont font;
    std::unique_ptr<QFontMetricsF> metrics;
    // Asked for every text painted and measured; Qt looks the font engine up each time.
    double lineHeight = 0;
    double ascent = 0;
    // Reports print the same short texts over and over (dates, rooms, times); measuring
    // shapes the text, so widths are remembered, up to a bound.
    QHash<QString, double> widths;
};

constexpr qsizetype kMaxRememberedWidths = 8192;

// Reports measure with few fonts, mostly the same one many times in a row: the last entry
// is checked before the table. Each thread has its own table (the fill measures while an
// output thread paints), so no lock is taken per text.
Entry &entryFor(const FontSpec &fontSpec)
{
    thread_local QHash<FontSpec, std::shared_ptr<Entry>> cache;
    thread_local Entry *last = nullptr;
    if (last && last->fontSpec == fontSpec)
        return *last;
    auto it = cache.find(fontSpec);
    if (it == cache.end()) {
        auto e = std::make_shared<Entry>();
        e->fontSpec = fontSpec;
        e->font = FontFaces::toQFont(fontSpec, fontSpec.pointSize);
        e->metrics = std::make_unique<QFontMetricsF>(e->font, device());
        e->lineHeight = e->metrics->height() * kPointsPerDot;
        e->ascent = e->metrics->ascent() * kPointsPerDot;
        it = cache.insert(fontSpec, e);
    }
    last = it->get();
    return *last;
}
} // namespace

QPaintDevice *device()
{
    static QImage image = [] {
        QImage img(1, 1, QImage::Format_ARGB32);
        const int dotsPerMeter = qRound(kDotsPerInch / 0.0254);
        img.setDotsPerMeterX(dotsPerMeter);
        img.setDotsPerMeterY(dotsPerMeter);
        return img;
    }();
    return &image;
}

double textWidth(const FontSpec &font, const QString &text)
{
    Entry &e = entryFor(font);
    const auto it = e.widths.constFind(text);
    if (it != e.widths.constEnd())
        return *it;
    if (e.widths.size() >= kMaxRememberedWidths)
        e.widths.clear();
    const double width = e.metrics->horizontalAdvance(text) * kPointsPerDot;
    e.widths.insert(text, width);
    return width;
}

double lineHeight(const FontSpec &font)
{
    return entryFor(font).lineHeight;
}

double ascent(const FontSpec &font)
{
    return entryFor(font).ascent;
}

namespace {
// The most characters laid out at once (see layoutLines).
constexpr qsizetype kLayoutPiece = 4096;
} // namespace

QStringList layoutLines(const FontSpec &font, const QString &text, double width, bool wordWrap)
{
    QStringList paragraphs;
    if (text.contains(QLatin1Char('\r')) || text.contains(QLatin1Char('\n'))) {
        QString normalized = text;
        normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
        normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        paragraphs = normalized.split(QLatin1Char('\n'));
    } else {
        paragraphs << text;
    }
    if (!wordWrap)
        return paragraphs;

    const double widthDots = qMax(0.0, width / kPointsPerDot);
    QStringList lines;
    for (const QString &paragraph : paragraphs) {
        // Most texts fit their box: no layout needed for them.
        if (paragraph.isEmpty() || (paragraph.size() <= kLayoutPiece && textWidth(font, paragraph) <= width)) {
            lines << paragraph;
            continue;
        }
        // Laid out a piece at a time: one layout of a whole long paragraph takes time that
        // grows faster than its length. Breaking is greedy, so laying the last line of a
        // piece out again with what follows gives the lines one layout would.
        qsizetype start = 0;
        while (start < paragraph.size()) {
            qsizetype end = qMin(paragraph.size(), start + kLayoutPiece);
            if (end < paragraph.size()) {
                // End the piece after a blank, so that no word is cut by the piece's end:
                // a word longer than the piece's second half goes whole into it.
                const qsizetype blank = paragraph.lastIndexOf(u' ', end - 1);
                if (blank > start + kLayoutPiece / 2) {
                    end = blank + 1;
                } else {
                    const qsizetype next = paragraph.indexOf(u' ', end);
                    end = next < 0 ? paragraph.size() : next + 1;
                }
            }
            const QString piece = paragraph.mid(start, end - start);
            QTextLayout layout(piece, entryFor(font).font, device());
            QTextOption option;
            option.setWrapMode(QTextOption::WordWrap);
            option.setUseDesignMetrics(true);
            layout.setTextOption(option);
            layout.beginLayout();
            QList<std::pair<qsizetype, qsizetype>> pieceLines;   // start and length in the piece
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(widthDots);
                pieceLines.append({line.textStart(), line.textLength()});
            }
            layout.endLayout();
            const bool last = end >= paragraph.size();
            // The piece's last line may go on with the next piece's words: it is laid out
            // again there (unless it is the only line, which then stands as it is).
            const qsizetype keep = last || pieceLines.size() <= 1 ? pieceLines.size() : pieceLines.size() - 1;
            for (qsizetype i = 0; i < keep; ++i) {
                QString text = piece.mid(pieceLines[i].first, pieceLines[i].second);
                while (text.endsWith(QLatin1Char(' ')))
                    text.chop(1);
                lines << text;
            }
            start = keep < pieceLines.size() ? start + pieceLines[keep].first : end;
        }
    }
    return lines;
}

} // namespace ReferenceMetrics
