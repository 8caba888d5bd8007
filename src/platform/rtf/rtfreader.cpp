/*
 * Walks the tokens of an RTF text with a stack of groups: an opening brace copies the current
 * state, a closing brace returns to the earlier one. Characters gather in a pending run while
 * their formatting stays equal; a change, a paragraph end or the end of the input flushes it to
 * the builder. Inside other destinations they go to tableCharacter() instead, and closing the
 * group that opened a destination completes its entry. Fonts, colours and list styles are looked
 * up at the handover, so the tables must be read before the text that uses them.
 */
#include "platform/rtf/rtfreader.h"

#include "core/cp1252.h"
#include "platform/rtf/rtf.h"
#include "platform/rtf/rtfunits.h"

#include <QFont>

namespace Rtf {

Reader::Reader(QByteArrayView input, QTextDocument &doc) : m_tokens(input), m_builder(doc)
{
}

bool Reader::run(QString *error)
{
    bool ok = true;
    // Keeps the outermost group's state past its closing brace, for a last paragraph that has no
    // \par.
    Group last;
    while (!m_finished) {
        const Token t = m_tokens.next();
        if (t.kind == Token::End)
            break;
        if (m_groups.isEmpty() && t.kind != Token::GroupStart)
            continue;   // nothing counts before the outermost group opens
        switch (t.kind) {
        case Token::GroupStart:
            m_skipAfterUnicode = 0;
            if (!openGroup(error, t.position)) {
                ok = false;
                m_finished = true;
            }
            break;
        case Token::GroupEnd:
            m_skipAfterUnicode = 0;
            if (m_groups.size() == 1)
                last = m_groups.last();
            closeGroup();
            m_finished = m_groups.isEmpty();
            break;
        case Token::ControlWord:
            if (m_skipAfterUnicode > 0)
                --m_skipAfterUnicode;
            else
                controlWord(t);
            break;
        case Token::ControlSymbol:
            if (m_skipAfterUnicode > 0)
                --m_skipAfterUnicode;
            else
                controlSymbol(t.symbol);
            break;
        case Token::HexByte:
            if (m_skipAfterUnicode > 0)
                --m_skipAfterUnicode;
            else if (top().destination == Destination::Normal)
                character(Cp1252::byteToUnicode(t.byte));
            else
                tableCharacter(QChar(Cp1252::byteToUnicode(t.byte)));
            break;
        case Token::Text: {
            QByteArrayView bytes = t.text;
            if (m_skipAfterUnicode > 0) {
                // In plain text each byte counts as one replacement character, as a whole control
                // word, symbol or \'hh does above: with 1 left to skip, "?abc" loses the "?" and
                // "abc" is read.
                const qsizetype n = qMin<qsizetype>(m_skipAfterUnicode, bytes.size());
                bytes = bytes.sliced(n);
                m_skipAfterUnicode -= int(n);
            }
            textBytes(bytes);
            break;
        }
        case Token::End:
            break;
        }
        // Text is cut only when a run is flushed, so the position given is that of the token that
        // caused the flush, not of the first character too many.
        if (ok && (m_builder.paragraphsEnded() >= kMaxParagraphs || m_builder.textCut())) {
            if (error)
                *error = (m_builder.textCut() ? tooManyCharacters() : tooManyParagraphs())
                    + QStringLiteral(" (at byte %1)").arg(t.position);
            ok = false;
            m_finished = true;
        }
    }
    flushText();
    if (ok && m_builder.textCut()) {
        if (error)
            *error = tooManyCharacters();
        ok = false;
    }
    // An input that ends with groups still open takes the innermost one's state. The builder
    // finishes even after a failure, so the document keeps what was read so far.
    const Group &state = m_groups.isEmpty() ? last : m_groups.last();
    m_builder.finish(resolvedParagraph(state.paragraph), formatFor(state.chars));
    return ok;
}

bool Reader::openGroup(QString *error, qsizetype position)
{
    if (m_groups.size() >= kMaxGroupDepth) {
        if (error)
            *error = QStringLiteral("RTF groups nested deeper than %1 levels at byte %2").arg(kMaxGroupDepth).arg(position);
        return false;
    }
    // The new group inherits the destination too, so braces inside a font table still feed the
    // font table. The two flags belong to one group only: a copied opensDestination would complete
    // the same entry twice.
    Group g = m_groups.isEmpty() ? Group() : m_groups.last();
    g.opensDestination = false;
    g.ignorable = false;
    m_groups.append(g);
    return true;
}

void Reader::closeGroup()
{
    const Group closed = m_groups.takeLast();
    // Every group that ends in the font table, nested or not, ends a font entry, so this comes
    // before the test of opensDestination.
    if (closed.destination == Destination::FontTable)
        m_tables.endFontGroup();
    if (!closed.opensDestination)
        return;
    switch (closed.destination) {
    case Destination::ColorTable:
        m_tables.endColors();
        break;
    case Destination::List:
        m_tables.endList();
        break;
    case Destination::ListLevel:
        m_tables.endListLevel();
        break;
    case Destination::ListOverride:
        m_tables.endOverride();
        break;
    case Destination::ParagraphNumbering:
        // The numbering group is already off the stack, so the last group is the one around it,
        // whose paragraphs become the items.
        if (!m_groups.isEmpty())
            m_groups.last().paragraph.list = m_numbering;
        break;
    default:
        break;
    }
}

// Passes over the rest of the group, nested groups and all, without keeping state.
void Reader::skipRestOfGroup()
{
    // The group's own opening brace is already read, so counting starts at 1: for a rest of
    // "{a}b}" the depth goes 1, 2, 1, 0.
    int depth = 1;
    while (depth > 0) {
        const Token t = m_tokens.next();
        if (t.kind == Token::End)
            break;
        if (t.kind == Token::GroupStart)
            ++depth;
        else if (t.kind == Token::GroupEnd)
            --depth;
    }
    // The closing brace was consumed here and run() will not see it, so the group is popped in its
    // stead. Without closeGroup() no table entry is completed.
    m_groups.removeLast();
    m_finished = m_groups.isEmpty();
}

void Reader::enterDestination(Destination destination)
{
    top().destination = destination;
    top().opensDestination = true;
}

// Destinations start a group of their own; one named in the outermost group is taken as
// a stray word, so that it cannot swallow the document.
bool Reader::destinationWord(Word word)
{
    if (m_groups.size() < 2)
        return false;
    const Destination current = top().destination;
    switch (word) {
    case Word::SkippedDestination:
        skipRestOfGroup();
        return true;
    case Word::FontTable:
        enterDestination(Destination::FontTable);
        return true;
    case Word::ColorTable:
        enterDestination(Destination::ColorTable);
        m_tables.beginColors();
        return true;
    case Word::ListTable:
        enterDestination(Destination::ListTable);
        return true;
    case Word::List:
        if (current != Destination::ListTable)
            return false;
        enterDestination(Destination::List);
        m_tables.beginList();
        return true;
    case Word::ListLevel:
        if (current != Destination::List)
            return false;
        enterDestination(Destination::ListLevel);
        m_tables.beginListLevel();
        return true;
    case Word::ListOverrideTable:
        enterDestination(Destination::ListOverrideTable);
        return true;
    case Word::ListOverride:
        if (current != Destination::ListOverrideTable)
            return false;
        enterDestination(Destination::ListOverride);
        m_tables.beginOverride();
        return true;
    case Word::ParagraphNumbering:
        if (current != Destination::Normal)
            return false;
        enterDestination(Destination::ParagraphNumbering);
        // A fresh mark, so that nothing carries over from an earlier \pn: level 0 and decimal
        // numbers until words in the group say otherwise.
        m_numbering = ListMark();
        m_numbering.kind = ListMark::Legacy;
        m_numbering.style = QTextListFormat::ListDecimal;
        return true;
    default:
        return false;
    }
}

void Reader::textBytes(QByteArrayView bytes)
{
    const bool normal = top().destination == Destination::Normal;
    for (const char b : bytes) {
        const char16_t ch = Cp1252::byteToUnicode(static_cast<unsigned char>(b));
        if (normal)
            character(ch);
        else
            tableCharacter(QChar(ch));
    }
}

// Control characters other than the tab, and the characters QTextDocument takes for
// block or frame boundaries, never enter the text: a paragraph ends only at \par.
void Reader::character(char16_t ch)
{
    if (top().chars.hidden)
        return;
    if (ch == QChar::ParagraphSeparator)
        ch = QChar::LineSeparator;
    if ((ch < 0x20 && ch != u'\t') || ch == 0x7F || ch == 0xFDD0 || ch == 0xFDD1 || ch == QChar::ObjectReplacementCharacter)
        return;
    // States are compared by value, so a group that changes nothing does not split a run: "a{b}c"
    // reaches the builder as one text, "a{\b b}c" as three.
    if (!m_text.isEmpty() && !(m_textChars == top().chars))
        flushText();
    if (m_text.isEmpty())
        m_textChars = top().chars;
    m_text += QChar(ch);
}

void Reader::flushText()
{
    if (m_text.isEmpty())
        return;
    m_builder.addText(m_text, formatFor(m_textChars));
    m_text.clear();
}

void Reader::endParagraph()
{
    // The pending text belongs to this paragraph; flushed after the builder closes the block, it
    // would open the next one.
    flushText();
    m_builder.endParagraph(resolvedParagraph(top().paragraph), formatFor(top().chars));
}

// A list-table item takes its style from the list its \ls names.
ParagraphSpec Reader::resolvedParagraph(const ParagraphSpec &paragraph) const
{
    ParagraphSpec p = paragraph;
    // A level that shows no number or bullet makes the copy a plain paragraph, while the group
    // keeps its \ls for the paragraphs after it.
    if (p.list.kind == ListMark::Table && !m_tables.listStyle(p.list.table, p.list.level, p.list.style))
        p.list = ListMark();
    return p;
}

QTextCharFormat Reader::formatFor(const CharState &chars) const
{
    QTextCharFormat f;
    const QString family = m_tables.family(chars.font < 0 ? m_defaultFont : chars.font);
    if (!family.isEmpty())
        f.setFontFamilies({family});
    f.setFontPointSize(halfPointsToPoints(chars.halfPoints));
    f.setFontWeight(chars.bold ? QFont::Bold : QFont::Normal);
    f.setFontItalic(chars.italic);
    f.setFontUnderline(chars.underline);
    f.setFontStrikeOut(chars.strike);
    if (const QColor fg = m_tables.color(chars.foreground); fg.isValid())
        f.setForeground(fg);
    if (const QColor bg = m_tables.color(chars.background); bg.isValid())
        f.setBackground(bg);
    return f;
}

} // namespace Rtf
