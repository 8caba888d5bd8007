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

QString fontKey(const FontSpec &f)
{
    return QStringLiteral("%1|%2|%3%4%5%6").arg(f.family).arg(f.pointSize).arg(int(f.bold))
        .arg(int(f.italic)).arg(int(f.underline)).arg(int(f.strikeOut));
}

struct Entry {
    QFont font;
    std::unique_ptr<QFontMetricsF> metrics;
};

Entry &entryFor(const FontSpec &spec)
{
    static QHash<QString, std::shared_ptr<Entry>> cache;
    const QString key = fontKey(spec);
    auto it = cache.find(key);
    if (it == cache.end()) {
        auto e = std::make_shared<Entry>();
        e->font = FontFaces::toQFont(spec, spec.pointSize);
        e->metrics = std::make_unique<QFontMetricsF>(e->font, device());
        it = cache.insert(key, e);
    }
    return **it;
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
    return entryFor(font).metrics->horizontalAdvance(text) * kPointsPerDot;
}

double lineHeight(const FontSpec &font)
{
    return entryFor(font).metrics->height() * kPointsPerDot;
}

double ascent(const FontSpec &font)
{
    return entryFor(font).metrics->ascent() * kPointsPerDot;
}

QStringList layoutLines(const FontSpec &font, const QString &text, double width, bool wordWrap)
{
    QString normalized = text;
    normalized.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    normalized.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    const QStringList paragraphs = normalized.split(QLatin1Char('\n'));
    if (!wordWrap)
        return paragraphs;

    Entry &e = entryFor(font);
    const double widthDots = qMax(0.0, width / kPointsPerDot);
    QStringList lines;
    for (const QString &paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            lines << QString();
            continue;
        }
        QTextLayout layout(paragraph, e.font, device());
        QTextOption option;
        option.setWrapMode(QTextOption::WordWrap);
        option.setUseDesignMetrics(true);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(widthDots);
            QString piece = paragraph.mid(line.textStart(), line.textLength());
            while (piece.endsWith(QLatin1Char(' ')))
                piece.chop(1);
            lines << piece;
        }
        layout.endLayout();
    }
    return lines;
}

} // namespace ReferenceMetrics
