#include "backends.h"

#include "engine/page/cairopdfdocument.h"
#include "engine/page/referencemetrics.h"

#include <QFile>

namespace EngineOutput {
namespace {
// The list as the report engine prints it: text items of the page model, written by the
// engine's own PDF output (Qt's shaping, cairo's PDF surface).
struct Pages {
    CairoPdfDocument &document;
    QSizeF paper;
    PrintedPage page{};
    FontSpec font{};
    double ascent = 0;

    void beginPage()
    {
        page = PrintedPage{paper, {}};
    }
    void text(double x, double y, const char *utf8)
    {
        const QString text = QString::fromUtf8(utf8);
        page.items << DrawItem::makeText(QRectF(x * 0.75, y * 0.75 - ascent, 88, 14), text, font, 0xff000000,
                                         TextAlign::Left, false);
    }
    void endPage() { document.add(page); }
};
} // namespace

int cairoSurface(const ListTexts &list, const char *pdf)
{
    QFile file(QString::fromLocal8Bit(pdf));
    if (!file.open(QIODevice::WriteOnly)) {
        std::fprintf(stderr, "cannot write %s\n", pdf);
        return -1;
    }
    CairoPdfDocument document(file, PdfDocumentInfo{});
    FontSpec font;
    font.family = QString::fromLatin1(ListTexts::kFamily);
    font.pointSize = ListTexts::kPointSize;
    Pages out{document, QSizeF(list.paperWidth, list.paperHeight) * 0.75, {}, font, ReferenceMetrics::ascent(font)};
    const int pages = paintList(list, out);
    if (!document.finish()) {
        std::fprintf(stderr, "cannot write %s\n", pdf);
        return -1;
    }
    return pages;
}
} // namespace EngineOutput
