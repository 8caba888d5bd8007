/*
 * Builds the font, colour and list tables from words and characters fed in document order, then
 * answers lookups by number. An entry under construction lives in scratch members and reaches its
 * table when a separator or an end call arrives, so the begin and end calls have to enclose the
 * words they belong to. A list style takes two lookups: override number to list id, then list id
 * to the number formats of its levels.
 */
#include "platform/rtf/rtftables.h"

namespace Rtf {
namespace {
constexpr int kMaxListLevels = 9;

// \levelnfc: 0 decimal, 1/2 upper/lower roman, 3/4 upper/lower letter, 23 bullet,
// 255 no number; the many other numbering systems read as decimal.
bool listStyleFor(int numberFormat, QTextListFormat::Style &style)
{
    // On false, style is left as the caller set it.
    switch (numberFormat) {
    case 255:
        return false;
    case 23:
        style = QTextListFormat::ListDisc;
        break;
    case 1:
        style = QTextListFormat::ListUpperRoman;
        break;
    case 2:
        style = QTextListFormat::ListLowerRoman;
        break;
    case 3:
        style = QTextListFormat::ListUpperAlpha;
        break;
    case 4:
        style = QTextListFormat::ListLowerAlpha;
        break;
    default:
        style = QTextListFormat::ListDecimal;
        break;
    }
    return true;
}
} // namespace

void Tables::fontWord(Word word, int value)
{
    if (word != Word::Font)
        return;
    // The name collected so far belongs to the old number, so it is stored before the number
    // changes.
    endFontGroup();
    m_fontNumber = value;
}

// Control characters are no part of a name (and the writer could not write them).
void Tables::fontCharacter(QChar ch)
{
    if (ch == QLatin1Char(';'))
        endFontGroup();
    else if (ch.unicode() >= 0x20 && ch != QChar::ParagraphSeparator && ch != QChar::ObjectReplacementCharacter)
        m_fontName += ch;
}

void Tables::endFontGroup()
{
    // In "{\f0 Arial;}" this runs at the ';' and again at the end of the group, where the name is
    // empty and nothing is stored. A repeated number replaces the earlier name.
    const QString name = m_fontName.trimmed();
    if (!name.isEmpty())
        m_fonts.insert(m_fontNumber, name);
    m_fontName.clear();
}

void Tables::beginColors()
{
    m_colors.clear();
    m_colorGiven = false;
    m_red = m_green = m_blue = 0;
}

void Tables::colorWord(Word word, int value)
{
    const int component = qBound(0, value, 255);
    if (word == Word::Red)
        m_red = component;
    else if (word == Word::Green)
        m_green = component;
    else if (word == Word::Blue)
        m_blue = component;
    else
        return;
    m_colorGiven = true;
}

void Tables::colorSeparator()
{
    // One component is enough: \red255; gives (255, 0, 0). An entry without any is an invalid
    // colour but still takes a place, which keeps the later indexes right.
    m_colors.append(m_colorGiven ? QColor(m_red, m_green, m_blue) : QColor());
    m_red = m_green = m_blue = 0;
    m_colorGiven = false;
}

void Tables::endColors()
{
    if (m_colorGiven)
        colorSeparator();
}

void Tables::beginList()
{
    m_levelFormats.clear();
    m_listId = 0;
}

void Tables::beginListLevel()
{
    m_levelFormat = 0;
}

void Tables::listWord(Word word, int value)
{
    if (word == Word::ListId)
        m_listId = value;
    else if (word == Word::LevelNumberFormat)
        m_levelFormat = value;
}

void Tables::endListLevel()
{
    if (m_levelFormats.size() < kMaxListLevels)
        m_levelFormats.append(m_levelFormat);
}

void Tables::endList()
{
    m_listFormats.insert(m_listId, m_levelFormats);
}

void Tables::beginOverride()
{
    m_overrideListId = 0;
    m_overrideNumber = 0;
}

void Tables::overrideWord(Word word, int value)
{
    if (word == Word::ListId)
        m_overrideListId = value;
    else if (word == Word::ListOverrideNumber)
        m_overrideNumber = value;
}

void Tables::endOverride()
{
    m_overrides.insert(m_overrideNumber, m_overrideListId);
}

QString Tables::family(int font) const
{
    return m_fonts.value(font);
}

QColor Tables::color(int index) const
{
    return index > 0 && index < m_colors.size() ? m_colors.at(index) : QColor();
}

bool Tables::listStyle(int overrideNumber, int level, QTextListFormat::Style &style) const
{
    const auto override = m_overrides.constFind(overrideNumber);
    // An unknown override number has nothing to dereference, so both kinds of miss become the same
    // end iterator.
    const auto formats = override == m_overrides.cend() ? m_listFormats.cend() : m_listFormats.constFind(*override);
    if (formats == m_listFormats.cend() || formats->isEmpty()) {
        style = QTextListFormat::ListDisc;
        return true;
    }
    // A level past the last one uses the last: with three levels, level 5 reads index 2.
    return listStyleFor(formats->at(qMin(level, int(formats->size()) - 1)), style);
}

} // namespace Rtf
