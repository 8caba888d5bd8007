#include "backends.h"

#include <podofo/podofo.h>

namespace PodofoOutput {
namespace {
// PoDoFo's page coordinates are points from the bottom left corner.
struct PagePainter {
    PoDoFo::PdfStreamedDocument &document;
    PoDoFo::PdfFont *font;
    double width, height;   // points
    PoDoFo::PdfPainter painter;

    void beginPage()
    {
        painter.SetPage(document.CreatePage(PoDoFo::PdfRect(0, 0, width, height)));
        painter.SetFont(font);
    }
    void endPage() { painter.FinishPage(); }
    void text(double x, double y, const char *utf8)
    {
        painter.DrawText(x * 0.75, height - y * 0.75, PoDoFo::PdfString(reinterpret_cast<const PoDoFo::pdf_utf8 *>(utf8)));
    }
};
} // namespace

int painter(const ListTexts &list, const char *pdf)
{
    try {
        PoDoFo::PdfStreamedDocument document(pdf);
        // Unicode text needs the identity encoding; the TrueType font is embedded as a
        // subset of the glyphs used.
        PoDoFo::PdfFont *font = document.CreateFontSubset(ListTexts::kFamily, false, false, false,
                                                          PoDoFo::PdfEncodingFactory::GlobalIdentityEncodingInstance());
        if (!font) {
            std::fprintf(stderr, "no font %s\n", ListTexts::kFamily);
            return -1;
        }
        font->SetFontSize(float(ListTexts::kPointSize));
        PagePainter out{document, font, list.paperWidth * 0.75, list.paperHeight * 0.75, {}};
        const int pages = paintList(list, out);
        document.Close();
        return pages;
    } catch (const PoDoFo::PdfError &e) {
        std::fprintf(stderr, "cannot write %s: %s\n", pdf, PoDoFo::PdfError::ErrorMessage(e.GetError()));
        return -1;
    }
}
} // namespace PodofoOutput
