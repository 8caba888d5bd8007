#include "backends.h"

#include "engine/page/drawitem.h"
#include "engine/page/fontfaces.h"
#include "engine/page/pageexport.h"
#include "engine/page/shapedtext.h"

#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace QtOutput {
namespace {
FontSpec listFont()
{
    FontSpec spec;
    spec.family = QString::fromUtf8(ListTexts::kFamily);
    spec.pointSize = ListTexts::kPointSize;
    return spec;
}

void setUp(QPdfWriter &writer, const ListTexts &list)
{
    writer.setResolution(PageExport::kPdfDotsPerInch);
    writer.setPageLayout(QPageLayout(QPageSize(QSizeF(list.paperWidth, list.paperHeight) * 0.75, QPageSize::Point),
                                     QPageLayout::Portrait, QMarginsF()));
}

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

// What the report engine does: each distinct text shaped once, its glyph runs painted.
struct GlyphPainter : Pages {
    QPainter &painter;
    FontSpec font;
    void text(double x, double y, const char *utf8)
    {
        const ShapedText::Line line = ShapedText::shape(font, QString::fromUtf8(utf8), painter.device());
        for (const QGlyphRun &run : line.runs)
            painter.drawGlyphRun(QPointF(x * 0.75, y * 0.75), run);
    }
};

int finish(QPainter &painter, int pages, const char *pdf)
{
    if (!painter.end()) {
        std::fprintf(stderr, "cannot write %s\n", pdf);
        return -1;
    }
    return pages;
}
} // namespace

int drawText(const ListTexts &list, const char *pdf)
{
    QPdfWriter writer(QString::fromLocal8Bit(pdf));
    setUp(writer, list);
    QPainter painter(&writer);
    const double scale = PageExport::kPdfDotsPerInch / 96.0;   // design pixels to device dots
    painter.scale(scale, scale);
    painter.setFont(FontFaces::toQFont(listFont(), ListTexts::kPointSize * 96.0 / PageExport::kPdfDotsPerInch));
    TextPainter out{{writer}, painter};
    return finish(painter, paintList(list, out), pdf);
}

int glyphRuns(const ListTexts &list, const char *pdf)
{
    QPdfWriter writer(QString::fromLocal8Bit(pdf));
    setUp(writer, list);
    QPainter painter(&writer);
    const double scale = PageExport::kPdfDotsPerInch / 72.0;   // points to device dots
    painter.scale(scale, scale);
    GlyphPainter out{{writer}, painter, listFont()};
    return finish(painter, paintList(list, out), pdf);
}
} // namespace QtOutput
