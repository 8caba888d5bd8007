#pragma once

#include <QByteArrayView>

// The control words the reader gives a meaning to, looked up once per word.
namespace Rtf {

enum class Word {
    Unknown,
    // destinations
    FontTable, ColorTable, ListTable, List, ListLevel, ListOverrideTable, ListOverride,
    ParagraphNumbering, SkippedDestination,
    // tables
    DefaultFont, Red, Green, Blue, ListId, LevelNumberFormat, UnicodeSkip,
    // paragraph numbering (\pn)
    NumberingBullet, NumberingBody, NumberingLevel, NumberingContinue, NumberingDecimal,
    NumberingUpperLetter, NumberingLowerLetter, NumberingUpperRoman, NumberingLowerRoman,
    // paragraph properties
    ParagraphDefault, AlignLeft, AlignRight, AlignCenter, AlignJustify, LeftIndent,
    RightIndent, FirstIndent, ListOverrideNumber, ListLevelNumber,
    // character properties
    Plain, Font, FontSize, Bold, Italic, Underline, UnderlineNone, Strike, Hidden,
    Foreground, Background, AssociatedFont, AnsiRun, OtherScriptRun,
    // text
    Paragraph, Row, Line, Tab, Cell, Unicode, Character,
};

struct WordInfo
{
    Word word = Word::Unknown;
    char16_t character = 0;     // Word::Character: the character the word stands for
};

WordInfo lookUpWord(QByteArrayView name);

} // namespace Rtf
