#include "textplacement.h"

#include "referencemetrics.h"

namespace TextPlacement {
namespace {
// Whether a clip to the item's box would cut anything: most texts fit their box, and a
// clip costs a PDF a saved state and a clip path per item.
bool inkFits(const DrawItem &d, const Placed &placed)
{
    if (d.font.underline || d.font.strikeOut)
        return false;
    for (int i = 0; i < placed.lines.size(); ++i)
        if (!placed.lines[i].ink.isEmpty() && !d.rect.contains(placed.lines[i].ink.translated(placed.origins[i])))
            return false;
    return true;
}
} // namespace

Placed place(const DrawItem &d, const QPaintDevice *device)
{
    Placed placed;
    const double ascent = ReferenceMetrics::ascent(d.font);
    const double pitch = ReferenceMetrics::lineHeight(d.font);
    double y = d.rect.top() + ascent;
    const auto addLine = [&](const QString &text) {
        const ShapedText::Line line = ShapedText::shape(d.font, text, device);
        double x = d.rect.left();
        if (d.align != TextAlign::Left) {
            const double free = d.rect.width() - line.advance;
            x += d.align == TextAlign::Right ? free : free / 2;
        }
        placed.lines.append(line);
        placed.origins.append(QPointF(x, y));
        y += pitch;
    };
    if (d.text.contains(QLatin1Char('\n'))) {
        for (const QString &text : d.text.split(QLatin1Char('\n')))
            addLine(text);
    } else if (!d.text.isEmpty()) {
        addLine(d.text);
    }
    placed.clipped = d.clip && !inkFits(d, placed);
    return placed;
}
} // namespace TextPlacement
