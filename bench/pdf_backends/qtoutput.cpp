#include "backends.h"

#include "engine/page/drawitem.h"
#include "engine/page/fontfaces.h"
#include "engine/page/pageexport.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <QTextLayout>

#include <string>
#include <unordered_map>

namespace QtOutput {
namespace {
// The writer starts on its first page; each further page is asked for.
struct Pages {
    QPdfWriter &writer;
    bool first = true;
    void beginPage()
    {
        if (!first)
            writer.newPage();
        first = false;
    }
    void endPage() {}
};

// What a program does that paints texts by hand: QPainter::drawText, shaping every text.
struct TextPainter : Pages {
    QPainter &painter;
    void text(double x, double y, const char *utf8) { painter.drawText(QPointF(x, y), QString::fromUtf8(utf8)); }
};

// As the report engine paints: each distinct text shaped once, its glyph runs painted.
// The cache is the benchmark's own so that the font is exactly drawText's.
struct GlyphPainter : Pages {
    QPainter &painter;
    std::unordered_map<std::string, QList<QGlyphRun>> shaped{};

    void text(double x, double y, const char *utf8)
    {
        auto it = shaped.find(utf8);
        if (it == shaped.end())
            it = shaped.emplace(utf8, shape(QString::fromUtf8(utf8))).first;
        for (const QGlyphRun &run : it->second)
            painter.drawGlyphRun(QPointF(x, y), run);
    }

    // The runs of one line, positioned from the start of its baseline.
    QList<QGlyphRun> shape(const QString &text) const
    {
        QTextLayout layout(text, painter.font(), painter.device());
        layout.beginLayout();
        QTextLine line = layout.createLine();
        if (!line.isValid()) {
            layout.endLayout();
            return {};
        }
        line.setPosition(QPointF(0, 0));
        layout.endLayout();
        QList<QGlyphRun> runs = layout.glyphRuns();
        for (QGlyphRun &run : runs) {
            QList<QPointF> positions = run.positions();
            for (QPointF &p : positions)
                p.ry() -= line.ascent();
            run.setPositions(positions);
        }
        return runs;
    }
};

template <typename Painter>
int paintPdf(const ListTexts &list, const char *pdf)
{
    QPdfWriter writer(QString::fromLocal8Bit(pdf));
    writer.setResolution(PageExport::kPdfDotsPerInch);
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(list.paperWidth, list.paperHeight) * 0.75, QPageSize::Point),
                                     QPageLayout::Portrait, QMarginsF()));
    QPainter painter(&writer);
    if (!painter.isActive()) {
        std::fprintf(stderr, "cannot write %s\n", pdf);
        return -1;
    }
    const double scale = PageExport::kPdfDotsPerInch / 96.0;   // design pixels to device dots
    painter.scale(scale, scale);
    FontSpec font;
    font.family = QString::fromUtf8(ListTexts::kFamily);
    // The size in device units, so that the font is kPointSize on paper.
    painter.setFont(FontFaces::toQFont(font, ListTexts::kPointSize * 96.0 / PageExport::kPdfDotsPerInch));
    Painter out{{writer}, painter};
    const int pages = paintList(list, out);
    if (!painter.end()) {
        std::fprintf(stderr, "cannot write %s\n", pdf);
        return -1;
    }
    return pages;
}
} // namespace

int drawText(const ListTexts &list, const char *pdf)
{
    return paintPdf<TextPainter>(list, pdf);
}

int glyphRuns(const ListTexts &list, const char *pdf)
{
    return paintPdf<GlyphPainter>(list, pdf);
}
} // namespace QtOutput
