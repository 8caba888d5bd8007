/*
 * Paints the list to PDF with cairo in two ways that share one drawing setup and differ in how
 * often Pango shapes a text: at each drawing, or once per distinct text. paintList drives a
 * painter through its pages, then finish closes the file and turns a cairo error into -1. The
 * surface, the drawing context and a single Pango layout are shared by all text calls, so a
 * painter serves one document. Nothing can be drawn after finish, which gives up the drawing
 * context.
 */
#include "backends.h"

#include <cairo-pdf.h>
#include <pango/pangocairo.h>

#include <string>
#include <unordered_map>
#include <vector>

namespace CairoOutput {
namespace {
// A cairo PDF surface with its unit one design pixel, and a Pango context set up as Qt
// paints text into a PDF: no hinting, glyph positions not rounded to whole units.
class Document {
public:
    Document(const ListTexts &list, const char *pdf)
        : m_pdf(pdf)
    {
        // Cairo measures PDF pages in points, 72 per inch, and the list in pixels, 96 per inch,
        // hence 0.75: a width of 800 becomes 600 points. The same scale on the context lets all
        // later coordinates stay in design pixels.
        m_surface = cairo_pdf_surface_create(pdf, list.paperWidth * 0.75, list.paperHeight * 0.75);
        m_cr = cairo_create(m_surface);
        cairo_scale(m_cr, 0.75, 0.75);
        cairo_set_source_rgb(m_cr, 0, 0, 0);
        // Made after cairo_scale, because Pango takes over the transformation the cairo context
        // has at this moment.
        m_context = pango_cairo_create_context(m_cr);
        cairo_font_options_t *options = cairo_font_options_create();
        cairo_font_options_set_hint_style(options, CAIRO_HINT_STYLE_NONE);
        cairo_font_options_set_hint_metrics(options, CAIRO_HINT_METRICS_OFF);
        pango_cairo_context_set_font_options(m_context, options);
        cairo_font_options_destroy(options);
        pango_context_set_round_glyph_positions(m_context, FALSE);
        m_layout = pango_layout_new(m_context);
        PangoFontDescription *font = pango_font_description_new();
        pango_font_description_set_family(font, ListTexts::kFamily);
        // Pango wants the size in 1/1024 point: 9.75 becomes 9984. At its default 96 dots per inch
        // that is 13 units, the design pixels of the list.
        pango_font_description_set_size(font, int(ListTexts::kPointSize * PANGO_SCALE));
        pango_layout_set_font_description(m_layout, font);
        pango_font_description_free(font);
    }
    ~Document()
    {
        g_object_unref(m_layout);
        g_object_unref(m_context);
        // Null once finish has run; a painter destroyed without finish still releases its context
        // here.
        if (m_cr)
            cairo_destroy(m_cr);
        cairo_surface_destroy(m_surface);
    }
    Document(const Document &) = delete;
    Document &operator=(const Document &) = delete;

    // Cairo begins the first page by itself and a fresh one after each cairo_show_page, so there
    // is nothing to open.
    void beginPage() {}
    void endPage() { cairo_show_page(m_cr); }

    // The list's single line of `utf8`, shaped by Pango.
    PangoLayoutLine *shape(const char *utf8)
    {
        // The line returned belongs to the one layout, and the next text set replaces it. Callers
        // draw it or copy its glyphs before shaping again.
        pango_layout_set_text(m_layout, utf8, -1);
        return pango_layout_get_line_readonly(m_layout, 0);
    }

    int finish(int pages)
    {
        cairo_destroy(m_cr);
        m_cr = nullptr;
        cairo_surface_finish(m_surface);
        // Finishing writes the rest of the file, so the status is read afterwards to include
        // errors from that last writing.
        const cairo_status_t status = cairo_surface_status(m_surface);
        if (status != CAIRO_STATUS_SUCCESS) {
            std::fprintf(stderr, "cannot write %s: %s\n", m_pdf, cairo_status_to_string(status));
            return -1;
        }
        return pages;
    }

protected:
    const char *m_pdf;
    cairo_surface_t *m_surface = nullptr;
    cairo_t *m_cr = nullptr;
    PangoContext *m_context = nullptr;
    PangoLayout *m_layout = nullptr;
};

// Every text laid out and shaped by Pango as it is drawn, as Qt's drawText does.
class LayoutPainter : public Document {
public:
    using Document::Document;
    void text(double x, double y, const char *utf8)
    {
        PangoLayoutLine *line = shape(utf8);
        cairo_move_to(m_cr, x, y);
        pango_cairo_show_layout_line(m_cr, line);
    }
};

// Each distinct text shaped by Pango once; its glyphs are then shown by cairo directly.
class GlyphPainter : public Document {
public:
    using Document::Document;
    // Gives back the font references taken in runsOf, one per cached run, before the base class
    // takes down the surface.
    ~GlyphPainter()
    {
        for (auto &entry : m_shaped)
            for (Run &run : entry.second)
                cairo_scaled_font_destroy(run.font);
    }

    void text(double x, double y, const char *utf8)
    {
        // The text alone is enough as key, since the font stays the same for the whole document.
        auto it = m_shaped.find(utf8);
        if (it == m_shaped.end())
            it = m_shaped.emplace(utf8, runsOf(shape(utf8))).first;
        for (const Run &run : it->second) {
            m_glyphs.resize(run.glyphs.size());
            // Cached positions start at the baseline's origin; adding x and y to a copy leaves the
            // cache usable for the next place.
            for (size_t i = 0; i < run.glyphs.size(); ++i)
                m_glyphs[i] = {run.glyphs[i].index, run.glyphs[i].x + x, run.glyphs[i].y + y};
            // Sets the font only when it changes. m_current owns nothing, as the cached runs keep
            // their fonts alive.
            if (run.font != m_current) {
                cairo_set_scaled_font(m_cr, run.font);
                m_current = run.font;
            }
            cairo_show_glyphs(m_cr, m_glyphs.data(), int(m_glyphs.size()));
        }
    }

private:
    struct Run {
        cairo_scaled_font_t *font;
        std::vector<cairo_glyph_t> glyphs;   // from the start of the baseline
    };

    // Copies the shaped line into runs of one font each. x goes on from run to run, so a later run
    // keeps its distance from the start: after widths of 6144 and 5120 the next glyph stands at
    // 11264 / 1024 = 11.
    static std::vector<Run> runsOf(PangoLayoutLine *line)
    {
        std::vector<Run> runs;
        int x = 0;   // Pango units
        for (GSList *item = line->runs; item; item = item->next) {
            const auto *glyphItem = static_cast<PangoGlyphItem *>(item->data);
            // The scaled font belongs to the Pango font, so the cache takes a reference of its own
            // to outlast the line.
            Run run{cairo_scaled_font_reference(pango_cairo_font_get_scaled_font(PANGO_CAIRO_FONT(glyphItem->item->analysis.font))),
                    {}};
            const PangoGlyphString *glyphs = glyphItem->glyphs;
            for (int i = 0; i < glyphs->num_glyphs; ++i) {
                const PangoGlyphInfo &g = glyphs->glyphs[i];
                // Empty and unknown glyphs have nothing to show by index, but their width below
                // still moves the following glyphs.
                if (g.glyph != PANGO_GLYPH_EMPTY && !(g.glyph & PANGO_GLYPH_UNKNOWN_FLAG))
                    run.glyphs.push_back({g.glyph, double(x + g.geometry.x_offset) / PANGO_SCALE,
                                          double(g.geometry.y_offset) / PANGO_SCALE});
                x += g.geometry.width;
            }
            runs.push_back(std::move(run));
        }
        return runs;
    }

    std::unordered_map<std::string, std::vector<Run>> m_shaped;
    std::vector<cairo_glyph_t> m_glyphs;
    cairo_scaled_font_t *m_current = nullptr;
};
} // namespace

int pangoLayouts(const ListTexts &list, const char *pdf)
{
    LayoutPainter out(list, pdf);
    // paintList runs to its end as the argument, so all pages are drawn before finish closes the
    // document.
    return out.finish(paintList(list, out));
}

int cachedGlyphs(const ListTexts &list, const char *pdf)
{
    GlyphPainter out(list, pdf);
    return out.finish(paintList(list, out));
}
} // namespace CairoOutput
