/*
 * Writes the list to a text file and reads it back, so that another process can paint the same
 * texts without the database. The two directions must agree on separators and order. Loading
 * rebuilds the NUL-ended texts and their start offsets together; when it returns false, the list
 * may be partly filled.
 */
#include "listpages.h"

#include <fstream>
#include <sstream>

// One line of geometry, one of titles, then one line per record; fields are separated by
// tabs, which none of the list's texts hold.
bool ListTexts::save(const std::string &fileName) const
{
    std::ofstream out(fileName, std::ios::binary);
    // Seventeen significant digits bring a double back unchanged.
    out.precision(17);
    out << paperWidth << ' ' << paperHeight << ' ' << left << ' ' << top << ' ' << bottom << '\n';
    for (int i = 0; i < kColumns; ++i)
        out << titles[i] << (i + 1 < kColumns ? '\t' : '\n');
    for (size_t r = 0; r < records(); ++r)
        for (int i = 0; i < kColumns; ++i)
            out << text(r, i) << (i + 1 < kColumns ? '\t' : '\n');
    // Flushing first lets a failed write, such as a full disk, show in the result.
    return bool(out.flush());
}

namespace {
std::vector<std::string> splitFields(const std::string &line)
{
    std::vector<std::string> fields;
    std::string field;
    std::istringstream in(line);
    while (std::getline(in, field, '\t'))
        fields.push_back(field);
    // getline reports no empty field after a final tab, so it is added here: "a", tab, "b", tab
    // gives three fields, the last one empty.
    if (!line.empty() && line.back() == '\t')
        fields.emplace_back();
    return fields;
}
} // namespace

bool ListTexts::load(const std::string &fileName)
{
    std::ifstream in(fileName, std::ios::binary);
    std::string line;
    if (!std::getline(in, line))
        return false;
    std::istringstream geometry(line);
    if (!(geometry >> paperWidth >> paperHeight >> left >> top >> bottom))
        return false;
    if (!std::getline(in, line) || (titles = splitFields(line)).size() != kColumns)
        return false;
    texts.clear();
    starts.clear();
    while (std::getline(in, line)) {
        const std::vector<std::string> fields = splitFields(line);
        if (fields.size() != kColumns)
            return false;
        for (const std::string &f : fields) {
            starts.push_back(texts.size());
            texts += f;
            texts += '\0';
        }
    }
    return true;
}
