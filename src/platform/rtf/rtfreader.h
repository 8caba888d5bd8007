#pragma once

#include "platform/rtf/rtfcontrolwords.h"
#include "platform/rtf/rtfdocumentbuilder.h"
#include "platform/rtf/rtftables.h"
#include "platform/rtf/rtftokenizer.h"

#include <QList>
#include <QString>
#include <QTextCharFormat>

class QTextDocument;

namespace Rtf {

// Reads RTF into a document: a stack of groups, each with its destination and its
// character and paragraph state, over the tokens of the input. See rtf.h for what is
// read and how faults are treated.
class Reader
{
public:
    Reader(QByteArrayView input, QTextDocument &doc);

    // False only for nesting beyond kMaxGroupDepth; `error` then says where.
    bool run(QString *error);

private:
    enum class Destination {
        Normal, FontTable, ColorTable, ListTable, List, ListLevel, ListOverrideTable,
        ListOverride, ParagraphNumbering
    };
    struct CharState
    {
        int font = -1;          // -1: the default font (\deff)
        int halfPoints = 24;    // RTF's default size, 12 pt
        bool bold = false;
        bool italic = false;
        bool underline = false;
        bool strike = false;
        bool hidden = false;
        int foreground = 0;     // colour table index; 0 is the automatic colour
        int background = 0;     // 0 is none
        bool operator==(const CharState &) const = default;
    };
    struct Group
    {
        Destination destination = Destination::Normal;
        bool opensDestination = false;  // its end completes the destination's entry
        bool ignorable = false;         // "\*": an unknown destination skips the group
        CharState chars;
        ParagraphSpec paragraph;
        int unicodeSkip = 1;
        bool associatedFontIsRunFont = false;   // after \loch or \hich
    };

    bool openGroup(QString *error, qsizetype position);
    void closeGroup();
    void skipRestOfGroup();
    void controlWord(const Token &token);
    void controlSymbol(char symbol);
    void enterDestination(Destination destination);
    bool destinationWord(Word word);
    void tableWord(Word word, const Token &token);
    void tableCharacter(QChar ch);
    void numberingWord(Word word, const Token &token);
    void formattingWord(Word word, const Token &token);
    void textBytes(QByteArrayView bytes);
    void character(char16_t ch);
    void flushText();
    void endParagraph();
    ParagraphSpec resolvedParagraph(const ParagraphSpec &paragraph) const;
    QTextCharFormat formatFor(const CharState &chars) const;

    Group &top() { return m_groups.last(); }

    Tokenizer m_tokens;
    DocumentBuilder m_builder;
    QList<Group> m_groups;
    bool m_finished = false;
    int m_skipAfterUnicode = 0;

    QString m_text;             // text not yet handed to the builder, all in m_textChars
    CharState m_textChars;

    Tables m_tables;
    int m_defaultFont = 0;
    ListMark m_numbering;       // the {\*\pn ...} being read
};

// The reasons a text over the limits of read() is refused for.
QString tooManyParagraphs();
QString tooManyCharacters();

} // namespace Rtf
