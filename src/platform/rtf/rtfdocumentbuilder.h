#pragma once

#include <QHash>
#include <QPair>
#include <QTextCursor>
#include <QTextListFormat>

class QTextDocument;
class QTextList;
class QString;
class QTextCharFormat;

namespace Rtf {

// The list a paragraph belongs to, as RTF marks it: old-style paragraph numbering
// ({\*\pn ...}, as WordPad writes) or an entry of the list table (\lsN\ilvlN, as Word
// and LibreOffice write), with the style the reader resolved for it.
struct ListMark
{
    enum Kind { None, Legacy, Table };
    Kind kind = None;
    QTextListFormat::Style style = QTextListFormat::ListDisc;
    int level = 0;          // 0 for the outermost level
    int table = 0;          // Table: the \ls number
};

// Paragraph properties in RTF's own units (twips).
struct ParagraphSpec
{
    Qt::Alignment alignment = Qt::AlignLeft;
    int leftTwips = 0;
    int rightTwips = 0;
    int firstTwips = 0;
    ListMark list;
};

// Puts paragraphs into a QTextDocument as the reader finds them. Text goes into the
// current block; a paragraph's properties are known only at its end (RTF applies those
// in force at \par), so they are set then. Consecutive old-style items of one style and
// level share a list; table items share theirs for the whole document, as the list
// table says.
class DocumentBuilder
{
public:
    explicit DocumentBuilder(QTextDocument &doc);

    void addText(const QString &text, const QTextCharFormat &format);
    void endParagraph(const ParagraphSpec &paragraph, const QTextCharFormat &mark);
    // Closes the last paragraph, unless nothing follows a final \par: a word processor
    // ends its last paragraph with \par too, and that gives no empty block.
    void finish(const ParagraphSpec &paragraph, const QTextCharFormat &mark);

    int paragraphsEnded() const { return m_paragraphsEnded; }
    // Whether text beyond kMaxCharacters was left out.
    bool textCut() const { return m_textCut; }

private:
    void startParagraphIfNeeded();
    void applyList(const ListMark &list);

    QTextDocument &m_doc;
    QTextCursor m_cursor;
    bool m_paragraphOpen = true;    // the document's first block is there from the start
    bool m_anyParagraphEnded = false;
    bool m_hasContent = false;
    int m_paragraphsEnded = 0;
    qsizetype m_charactersAdded = 0;
    bool m_textCut = false;
    QHash<QPair<int, int>, QTextList *> m_tableLists;   // (\ls, level) -> list
    QTextList *m_legacyList = nullptr;
    ListMark m_legacyMark;
};

} // namespace Rtf
