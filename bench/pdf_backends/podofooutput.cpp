#include "backends.h"

#include <podofo/podofo.h>

#include <memory>
#include <vector>

namespace PodofoOutput {
namespace {
// PoDoFo's page coordinates are points from the bottom left corner.
struct PagePainter {
    PoDoFo::PdfStreamedDocument &document;
    PoDoFo::PdfFont *font;
    double width, height;                                   // points
    std::vector<std::unique_ptr<PoDoFo::PdfPage>> *held;    // pages not yet in the page tree
    PoDoFo::PdfPainter painter{};

    void beginPage()
    {
        const PoDoFo::PdfRect size(0, 0, width, height);
        if (held) {
            held->push_back(std::make_unique<PoDoFo::PdfPage>(size, &document));
            painter.SetPage(held->back().get());
        } else {
            painter.SetPage(document.CreatePage(size));
        }
        painter.SetFont(font);
    }
    void endPage() { painter.FinishPage(); }
    void text(double x, double y, const char *utf8)
    {
        painter.DrawText(x * 0.75, height - y * 0.75, PoDoFo::PdfString(reinterpret_cast<const PoDoFo::pdf_utf8 *>(utf8)));
    }
};

// Adding a page to PoDoFo's page tree copies the list of the pages before it, so a
// document made page by page costs the square of its pages. Holding the pages back and
// adding them in one go at the end makes that cost linear.
int write(const ListTexts &list, const char *pdf, bool holdPages)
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
        std::vector<std::unique_ptr<PoDoFo::PdfPage>> held;
        PagePainter out{document, font, list.paperWidth * 0.75, list.paperHeight * 0.75, holdPages ? &held : nullptr};
        const int pages = paintList(list, out);
        if (holdPages) {
            std::vector<PoDoFo::PdfObject *> objects;
            objects.reserve(held.size());
            for (const auto &page : held)
                objects.push_back(page->GetObject());
            document.GetPagesTree()->InsertPages(PoDoFo::ePdfPageInsertionPoint_InsertBeforeFirstPage, objects);
        }
        document.Close();
        return pages;
    } catch (const PoDoFo::PdfError &e) {
        std::fprintf(stderr, "cannot write %s: %s\n", pdf, PoDoFo::PdfError::ErrorMessage(e.GetError()));
        return -1;
    }
}
} // namespace

int painter(const ListTexts &list, const char *pdf)
{
    return write(list, pdf, false);
}

int painterPagesAtEnd(const ListTexts &list, const char *pdf)
{
    return write(list, pdf, true);
}
} // namespace PodofoOutput
