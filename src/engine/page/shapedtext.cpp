#include "shapedtext.h"

#include "fontfaces.h"

#include <QHash>
#include <QPaintDevice>
#include <QRawFont>
#include <QTextLayout>

#include <memory>

namespace ShapedText {
namespace {
struct FontKey {
    FontSpec fontSpec;
    int dotsPerInch = 0;
    bool operator==(const FontKey &) const = default;
};

size_t qHash(const FontKey &k, size_t seed = 0)
{
    return qHashMulti(seed, k.fontSpec, k.dotsPerInch);
}

// A font brought to its exact size (see shapeLine); each resized raw font is an engine of
// its own, so the few a font's texts shape with are shared by all its lines.
struct ExactFont {
    QRawFont shaped;
    QRawFont exact;
};

struct FontEntry {
    FontKey key;
    QFont font;
    QHash<QString, Line> lines;      // the newer generation
    QHash<QString, Line> older;
    QList<ExactFont> exactFonts;

    QRawFont exactFont(const QRawFont &shaped, double factor)
    {
        for (const ExactFont &f : std::as_const(exactFonts))
            if (f.shaped == shaped)
                return f.exact;
        QRawFont exact = shaped;
        exact.setPixelSize(shaped.pixelSize() * factor);
        exactFonts.append({shaped, exact});
        return exact;
    }
};

// The texts of a list's columns come round again and again (rooms, times, the headers),
// while dates and amounts move on: the lines shaped lately are kept in two generations of
// this many, a line used again moving to the newer one, so memory stays the same however
// long the report (a line and its runs take about 350 bytes).
constexpr qsizetype kLinesPerGeneration = 1024;

// Few fonts, mostly the same one many times in a row: the last entry is checked first.
FontEntry &entryFor(const FontSpec &fontSpec, int dotsPerInch)
{
    thread_local QHash<FontKey, std::shared_ptr<FontEntry>> entries;
    thread_local FontEntry *last = nullptr;
    const FontKey key{fontSpec, dotsPerInch};
    if (last && last->key == key)
        return *last;
    auto it = entries.find(key);
    if (it == entries.end()) {
        auto e = std::make_shared<FontEntry>();
        e->key = key;
        e->font = FontFaces::toQFont(fontSpec, fontSpec.pointSize * 72.0 / qMax(1, dotsPerInch));
        it = entries.insert(key, e);
    }
    last = it->get();
    return *last;
}

// The font engine may round a font's pixel size to whole pixels (9.75 becomes 10), which
// would print a 9.75 pt text 2.6 % larger than the fill measured it: the runs are brought
// to the exact size, glyph positions and advance scaled by the same factor.
Line shapeLine(FontEntry &entry, const QString &text, const QPaintDevice *device)
{
    const QFont &font = entry.font;
    Line line;
    QTextLayout layout(text, font, const_cast<QPaintDevice *>(device));
    QTextOption option;
    option.setWrapMode(QTextOption::NoWrap);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine textLine = layout.createLine();
    if (!textLine.isValid()) {
        layout.endLayout();
        return line;
    }
    textLine.setLineWidth(1e6);
    textLine.setPosition(QPointF(0, 0));
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    const double pixelSize = font.pointSizeF() * (device ? device->logicalDpiY() : 72) / 72.0;
    const double shapedSize = runs.isEmpty() ? 0.0 : runs.first().rawFont().pixelSize();
    const double factor = shapedSize > 0 && pixelSize > 0 ? pixelSize / shapedSize : 1.0;
    line.advance = textLine.naturalTextWidth() * factor;
    const double ascent = textLine.ascent() * factor;
    for (QGlyphRun run : runs) {
        QRawFont raw = run.rawFont();
        if (factor != 1.0) {
            raw = entry.exactFont(raw, factor);
            run.setRawFont(raw);
        }
        QList<QPointF> positions = run.positions();
        for (QPointF &p : positions)
            p = QPointF(p.x() * factor, p.y() * factor - ascent);
        run.setPositions(positions);
        const QList<quint32> glyphs = run.glyphIndexes();
        for (int i = 0; i < glyphs.size() && i < positions.size(); ++i) {
            const QRectF box = raw.boundingRect(glyphs[i]);
            if (!box.isEmpty())
                line.ink |= box.translated(positions[i]);
        }
        line.runs.append(run);
    }
    return line;
}
} // namespace

QFont deviceFont(const FontSpec &fontSpec, int dotsPerInch)
{
    return entryFor(fontSpec, dotsPerInch).font;
}

Line shape(const FontSpec &fontSpec, const QString &text, const QPaintDevice *device)
{
    FontEntry &e = entryFor(fontSpec, device ? device->logicalDpiY() : 72);
    const auto it = e.lines.constFind(text);
    if (it != e.lines.constEnd())
        return *it;
    if (e.lines.size() >= kLinesPerGeneration) {
        e.older = std::move(e.lines);
        e.lines = QHash<QString, Line>();
    }
    const auto old = e.older.constFind(text);
    const Line line = old != e.older.constEnd() ? *old : shapeLine(e, text, device);
    e.lines.insert(text, line);
    return line;
}
} // namespace ShapedText
