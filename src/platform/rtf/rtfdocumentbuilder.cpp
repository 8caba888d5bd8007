/*
 * Turns runs of text and paragraph properties into blocks of a QTextDocument through one cursor.
 * Text goes into the open block at once, or into a new one when none is open; the end of the
 * paragraph then sets the block's format and list and marks it closed. Lists are created on first
 * use and kept for later items.
 */
#include "platform/rtf/rtfdocumentbuilder.h"

#include "platform/rtf/rtf.h"
#include "platform/rtf/rtfunits.h"

#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextDocument>
#include <QTextList>

namespace Rtf {

DocumentBuilder::DocumentBuilder(QTextDocument &doc) : m_doc(doc), m_cursor(&doc)
{
}

void DocumentBuilder::startParagraphIfNeeded()
{
    if (m_paragraphOpen)
        return;
    // A fresh format, so that the new block does not join the previous block's list.
    m_cursor.insertBlock(QTextBlockFormat(), QTextCharFormat());
    m_paragraphOpen = true;
    m_hasContent = false;
}

void DocumentBuilder::addText(const QString &text, const QTextCharFormat &format)
{
    if (text.isEmpty())
        return;
    // Never more than the reader allows (it stops at the limit).
    if (text.size() > kMaxCharacters - m_charactersAdded) {
        m_textCut = true;
        // The piece passed on fits exactly, so the recursion ends there: with 10 characters left,
        // a text of 25 adds its first 10.
        if (m_charactersAdded < kMaxCharacters)
            addText(text.left(kMaxCharacters - m_charactersAdded), format);
        return;
    }
    m_charactersAdded += text.size();
    startParagraphIfNeeded();
    m_cursor.insertText(text, format);
    m_hasContent = true;
}

void DocumentBuilder::endParagraph(const ParagraphSpec &paragraph, const QTextCharFormat &mark)
{
    ++m_paragraphsEnded;
    startParagraphIfNeeded();
    QTextBlockFormat block;
    block.setAlignment(paragraph.alignment);
    block.setRightMargin(twipsToPixels(paragraph.rightTwips));
    if (paragraph.list.kind == ListMark::None) {
        block.setLeftMargin(twipsToPixels(paragraph.leftTwips));
        block.setTextIndent(twipsToPixels(paragraph.firstTwips));
    } else {
        // At level 0 with an indent width of 40, \li720 is 48 pixels and leaves a margin of 8, and
        // \fi-360 leaves a text indent of 0.
        const qreal listIndent = (paragraph.list.level + 1) * m_doc.indentWidth();
        block.setLeftMargin(listItemMargin(paragraph.leftTwips, listIndent));
        block.setTextIndent(listItemTextIndent(paragraph.firstTwips));
    }
    m_cursor.setBlockFormat(block);
    m_cursor.setBlockCharFormat(mark);
    // A block's list is part of its block format, so setBlockFormat() after this would take the
    // block out of the list again.
    applyList(paragraph.list);
    m_paragraphOpen = false;
    m_anyParagraphEnded = true;
}

void DocumentBuilder::finish(const ParagraphSpec &paragraph, const QTextCharFormat &mark)
{
    // When no paragraph has ended, the document's first block still needs its format, even if it
    // is empty.
    if ((m_paragraphOpen && m_hasContent) || !m_anyParagraphEnded)
        endParagraph(paragraph, mark);
}

void DocumentBuilder::applyList(const ListMark &list)
{
    // Any other paragraph ends the run, so the next legacy item starts a new list with its own
    // numbering.
    if (list.kind != ListMark::Legacy)
        m_legacyList = nullptr;
    if (list.kind == ListMark::None)
        return;

    QTextList *target = nullptr;
    if (list.kind == ListMark::Legacy) {
        if (m_legacyList && m_legacyMark.style == list.style && m_legacyMark.level == list.level)
            target = m_legacyList;
    } else {
        target = m_tableLists.value({list.table, list.level});
    }
    if (target) {
        target->add(m_cursor.block());
        return;
    }
    QTextListFormat format;
    format.setStyle(list.style);
    format.setIndent(list.level + 1);
    QTextList *created = m_cursor.createList(format);
    if (list.kind == ListMark::Legacy) {
        m_legacyList = created;
        m_legacyMark = list;
    } else {
        m_tableLists.insert({list.table, list.level}, created);
    }
}

} // namespace Rtf
