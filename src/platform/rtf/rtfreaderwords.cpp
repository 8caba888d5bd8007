/*
 * Carries out control words and symbols on the state of the innermost group. A word is tried as a
 * destination first, then as part of Unicode handling, and only then passed to the handler for the
 * current destination: body formatting, paragraph numbering or one of the tables. Most words just
 * change fields that a later paragraph end or text run picks up, while paragraph ends and words
 * that stand for characters act at once. Numbers from the input are bounded where they are stored
 * as indents, levels, sizes or skip counts.
 */
#include "platform/rtf/rtfreader.h"

#include "platform/rtf/rtfunits.h"

// What each control word does to the reader's state, by destination.
namespace Rtf {
namespace {
// Indents beyond 22 inches are no layout; the bound also keeps the arithmetic safe.
constexpr int kMaxIndentTwips = 31680;
constexpr int kMaxListLevel = 8;   // \ilvl counts from 0
constexpr int kMaxUnicodeSkip = 16;

// A toggle without a number switches on: \b and \b1 give true, \b0 gives false.
bool isOn(const Token &t) { return !t.hasParameter || t.parameter != 0; }
int indentTwips(const Token &t) { return qBound(-kMaxIndentTwips, t.parameter, kMaxIndentTwips); }

} // namespace

void Reader::controlWord(const Token &token)
{
    const WordInfo info = lookUpWord(token.text);
    // "\*" counts only for the word right after it, so the flag is read and cleared here. This has
    // to happen before destinationWord(), which may remove this group from the stack.
    const bool ignorable = top().ignorable;
    top().ignorable = false;
    if (destinationWord(info.word))
        return;
    // The size test keeps a stray "\*" in the outermost group from skipping the whole document.
    if (ignorable && m_groups.size() > 1) {
        skipRestOfGroup();   // "\*" before a destination we do not know
        return;
    }
    if (info.word == Word::UnicodeSkip) {
        top().unicodeSkip = qBound(0, token.parameter, kMaxUnicodeSkip);
        return;
    }
    if (info.word == Word::Unicode) {
        const int code = token.parameter < 0 ? token.parameter + 0x10000 : token.parameter;
        const char16_t ch = char16_t(qBound(0, code, 0xFFFF));
        if (top().destination == Destination::Normal)
            character(ch);
        else
            tableCharacter(QChar(ch));
        m_skipAfterUnicode = top().unicodeSkip;
        return;
    }
    switch (top().destination) {
    case Destination::Normal:
        formattingWord(info.word, token);
        break;
    case Destination::ParagraphNumbering:
        numberingWord(info.word, token);
        break;
    default:
        tableWord(info.word, token);
        break;
    }
}

void Reader::tableWord(Word word, const Token &token)
{
    switch (top().destination) {
    case Destination::FontTable:
        m_tables.fontWord(word, token.parameter);
        break;
    case Destination::ColorTable:
        m_tables.colorWord(word, token.parameter);
        break;
    case Destination::List:
    case Destination::ListLevel:
        m_tables.listWord(word, token.parameter);
        break;
    case Destination::ListOverride:
        m_tables.overrideWord(word, token.parameter);
        break;
    default:
        break;
    }
}

// Text inside a table: font names and the separators of colour entries.
void Reader::tableCharacter(QChar ch)
{
    // Characters in the remaining destinations, such as a list or a \pn group, match neither
    // branch and are dropped.
    if (top().destination == Destination::FontTable)
        m_tables.fontCharacter(ch);
    else if (top().destination == Destination::ColorTable && ch == QLatin1Char(';'))
        m_tables.colorSeparator();
}

void Reader::numberingWord(Word word, const Token &token)
{
    switch (word) {
    case Word::NumberingBullet:
        m_numbering.kind = ListMark::Legacy;
        m_numbering.style = QTextListFormat::ListDisc;
        m_numbering.level = 0;
        break;
    case Word::NumberingBody:
        // Unlike the bullet case, this leaves the style alone, so a style word may come before or
        // after it.
        m_numbering.kind = ListMark::Legacy;
        m_numbering.level = 0;
        break;
    case Word::NumberingLevel:
        m_numbering.kind = ListMark::Legacy;
        // \pnlvl counts from 1 and the level from 0: \pnlvl3 gives 2, and \pnlvl0 is raised from
        // -1 to 0.
        m_numbering.level = qBound(0, token.parameter - 1, kMaxListLevel);
        break;
    case Word::NumberingContinue:
        m_numbering.kind = ListMark::None;   // an unnumbered paragraph inside a list
        break;
    case Word::NumberingDecimal:
        m_numbering.style = QTextListFormat::ListDecimal;
        break;
    case Word::NumberingUpperLetter:
        m_numbering.style = QTextListFormat::ListUpperAlpha;
        break;
    case Word::NumberingLowerLetter:
        m_numbering.style = QTextListFormat::ListLowerAlpha;
        break;
    case Word::NumberingUpperRoman:
        m_numbering.style = QTextListFormat::ListUpperRoman;
        break;
    case Word::NumberingLowerRoman:
        m_numbering.style = QTextListFormat::ListLowerRoman;
        break;
    default:
        break;
    }
}

void Reader::formattingWord(Word word, const Token &token)
{
    // The references below point into the stack's last entry and stay valid because no case here
    // opens or closes a group.
    Group &g = top();
    CharState &c = g.chars;
    ParagraphSpec &p = g.paragraph;
    switch (word) {
    case Word::DefaultFont:
        // Held by the reader and not by the group, so it outlasts the group that sets it.
        m_defaultFont = token.parameter;
        break;
    case Word::ParagraphDefault:
        // Clears the list mark along with alignment and indents, so list membership has to be
        // stated again after \pard.
        p = ParagraphSpec();
        break;
    case Word::AlignLeft:
        p.alignment = Qt::AlignLeft;
        break;
    case Word::AlignRight:
        p.alignment = Qt::AlignRight;
        break;
    case Word::AlignCenter:
        p.alignment = Qt::AlignHCenter;
        break;
    case Word::AlignJustify:
        p.alignment = Qt::AlignJustify;
        break;
    case Word::LeftIndent:
        p.leftTwips = indentTwips(token);
        break;
    case Word::RightIndent:
        p.rightTwips = indentTwips(token);
        break;
    case Word::FirstIndent:
        p.firstTwips = indentTwips(token);
        break;
    case Word::ListOverrideNumber:
        // \ls0 takes the paragraph out of its list. The level is not touched, so \ilvl and \ls
        // work in either order.
        if (token.parameter > 0) {
            p.list.kind = ListMark::Table;
            p.list.table = token.parameter;
        } else {
            p.list.kind = ListMark::None;
        }
        break;
    case Word::ListLevelNumber:
        p.list.level = qBound(0, token.parameter, kMaxListLevel);
        break;
    case Word::Plain:
        // The \loch or \hich flag is part of the group and not of CharState, so \plain does not
        // reset it.
        c = CharState();
        break;
    case Word::Font:
        if (token.hasParameter)
            c.font = token.parameter;
        break;
    case Word::AssociatedFont:
        // In \hich\af5\dbch\af6 the first \af sets font 5 and the second is ignored, because \dbch
        // has cleared the flag.
        if (token.hasParameter && g.associatedFontIsRunFont)
            c.font = token.parameter;
        break;
    case Word::AnsiRun:
        g.associatedFontIsRunFont = true;
        break;
    case Word::OtherScriptRun:
        g.associatedFontIsRunFont = false;
        break;
    case Word::FontSize:
        if (token.parameter > 0)
            c.halfPoints = qMin(token.parameter, pointsToHalfPoints(kMaxPointSize));
        break;
    case Word::Bold:
        c.bold = isOn(token);
        break;
    case Word::Italic:
        c.italic = isOn(token);
        break;
    case Word::Underline:
        c.underline = isOn(token);
        break;
    case Word::UnderlineNone:
        c.underline = false;
        break;
    case Word::Strike:
        c.strike = isOn(token);
        break;
    case Word::Hidden:
        c.hidden = isOn(token);
        break;
    case Word::Foreground:
        c.foreground = qMax(0, token.parameter);
        break;
    case Word::Background:
        c.background = qMax(0, token.parameter);
        break;
    case Word::Paragraph:
    case Word::Row:
        // Table cells end in a tab and rows in a paragraph end, so a row with cells a and b
        // becomes one paragraph of "a", tab, "b", tab.
        endParagraph();
        break;
    case Word::Line:
        character(QChar::LineSeparator);
        break;
    case Word::Tab:
    case Word::Cell:
        character(u'\t');
        break;
    case Word::Character:
        // Only the Word was passed in, so the character is fetched by looking the name up again.
        character(lookUpWord(token.text).character);
        break;
    default:
        break;
    }
}

void Reader::controlSymbol(char symbol)
{
    char16_t ch = 0;
    switch (symbol) {
    case '*':
        top().ignorable = true;
        return;
    case '\\':
    case '{':
    case '}':
        ch = char16_t(symbol);
        break;
    case '~':
        ch = u'\u00A0';
        break;
    case '-':
        ch = u'\u00AD';
        break;
    case '_':
        ch = u'\u2011';
        break;
    // A backslash before a line break means the same as \par, but in a table or numbering group it
    // must not end a body paragraph.
    case '\n':
    case '\r':
        if (top().destination == Destination::Normal)
            endParagraph();
        return;
    default:
        return;
    }
    if (top().destination == Destination::Normal)
        character(ch);
    else
        tableCharacter(QChar(ch));
}

} // namespace Rtf
