#pragma once

#include <cstdio>
#include <string>
#include <vector>

// The list every back end paints: the texts of the records, read once before the clock
// starts, and the page geometry, in design pixels (96 per inch) like the report engine's.
// The pages are laid out by one function for all back ends so that they differ only in
// how a text reaches the PDF.
struct ListTexts {
    static constexpr int kColumns = 6;
    static constexpr double kColumnLeft[kColumns] = {0, 118, 236, 354, 472, 590};
    static constexpr double kHeaderHeight = 24;
    static constexpr double kDetailHeight = 18;
    static constexpr double kFooterHeight = 24;
    static constexpr double kBaseline = 14;          // from the top of a line to its baseline
    static constexpr double kPointSize = 9.75;       // 13 design pixels, as the report prints 10 pt
    static constexpr const char *kFamily = "Liberation Sans";

    double paperWidth = 0, paperHeight = 0, left = 0, top = 0, bottom = 0;
    std::vector<std::string> titles;   // the column titles of the page header
    std::string texts;                 // each record's texts, each ended by a NUL
    std::vector<size_t> starts;        // where each text starts, kColumns per record

    size_t records() const { return starts.size() / kColumns; }
    const char *text(size_t record, int column) const { return texts.data() + starts[record * kColumns + column]; }
    double limit() const { return paperHeight - bottom - kFooterHeight; }

    bool save(const std::string &fileName) const;
    bool load(const std::string &fileName);
};

// Calls out.beginPage(), out.text(x, baseline, utf8) and out.endPage() for the list's
// pages: a header line of titles, one line per record, a footer "Page N". Returns the page
// count.
template <typename Out>
int paintList(const ListTexts &list, Out &out)
{
    const double limit = list.limit();
    int page = 1;
    auto header = [&] {
        for (int i = 0; i < ListTexts::kColumns; ++i)
            out.text(list.left + ListTexts::kColumnLeft[i], list.top + ListTexts::kBaseline, list.titles[i].c_str());
    };
    auto footer = [&] {
        char number[32];
        std::snprintf(number, sizeof number, "Page %d", page);
        out.text(list.left, limit + ListTexts::kBaseline, number);
    };
    out.beginPage();
    header();
    double y = list.top + ListTexts::kHeaderHeight;
    for (size_t r = 0; r < list.records(); ++r) {
        if (y + ListTexts::kDetailHeight > limit) {
            footer();
            out.endPage();
            ++page;
            out.beginPage();
            header();
            y = list.top + ListTexts::kHeaderHeight;
        }
        for (int i = 0; i < ListTexts::kColumns; ++i)
            out.text(list.left + ListTexts::kColumnLeft[i], y + ListTexts::kBaseline, list.text(r, i));
        y += ListTexts::kDetailHeight;
    }
    footer();
    out.endPage();
    return page;
}
