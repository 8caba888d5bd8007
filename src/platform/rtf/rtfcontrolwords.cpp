/*
 * Maps the name of an RTF control word to the meaning the reader acts on and, for words that stand
 * for a single character, to that character. A constant array of rows is the source; the first
 * lookup turns it into a hash, and later lookups share that hash unchanged. Many names may lead to
 * one meaning, so a caller sees what to do and not which spelling was used. A name without a row
 * comes back as Word::Unknown, which callers have to expect as a normal answer.
 */
#include "platform/rtf/rtfcontrolwords.h"

#include <QHash>

namespace Rtf {
namespace {

// Names are spelled without the backslash and without the number: \fs24 is looked up as "fs", and
// the 24 stays in the token's parameter. Supporting another spelling of a known meaning takes just
// one more row; a new meaning also needs a Word value and a case in the reader.
struct Row
{
    // Must point to text that lives as long as the program, as the string literals below do,
    // because the hash keys refer to these bytes instead of copying them.
    const char *name;
    // Names that act alike share a value: "qj" and "qd" both give AlignJustify, and the two cannot
    // be told apart after the lookup.
    Word word;
    // Filled in only by the Word::Character rows; the others leave it at 0. It is one UTF-16 unit,
    // so a character beyond U+FFFF would not fit here.
    char16_t character = 0;
};

// One row per control word the reader knows. Every other word is ignored, which is what
// RTF asks of a reader.
const Row kWords[] = {
    {"fonttbl", Word::FontTable},
    {"colortbl", Word::ColorTable},
    {"listtable", Word::ListTable},
    {"list", Word::List},
    {"listlevel", Word::ListLevel},
    {"listoverridetable", Word::ListOverrideTable},
    {"listoverride", Word::ListOverride},
    {"pn", Word::ParagraphNumbering},

    // Destinations whose text is not part of the body: document properties, styles,
    // pictures, headers and footers, notes, field instructions (the field's result is
    // read), the fallback texts of list items, index and bookmark entries.
    {"info", Word::SkippedDestination},
    {"stylesheet", Word::SkippedDestination},
    {"pict", Word::SkippedDestination},
    {"nonshppict", Word::SkippedDestination},
    {"shprslt", Word::SkippedDestination},
    {"do", Word::SkippedDestination},
    {"header", Word::SkippedDestination},
    {"headerl", Word::SkippedDestination},
    {"headerr", Word::SkippedDestination},
    {"headerf", Word::SkippedDestination},
    {"footer", Word::SkippedDestination},
    {"footerl", Word::SkippedDestination},
    {"footerr", Word::SkippedDestination},
    {"footerf", Word::SkippedDestination},
    {"footnote", Word::SkippedDestination},
    {"annotation", Word::SkippedDestination},
    {"atnid", Word::SkippedDestination},
    {"atnauthor", Word::SkippedDestination},
    {"fldinst", Word::SkippedDestination},
    {"pntext", Word::SkippedDestination},
    {"pntxta", Word::SkippedDestination},
    {"pntxtb", Word::SkippedDestination},
    {"listtext", Word::SkippedDestination},
    {"leveltext", Word::SkippedDestination},
    {"levelnumbers", Word::SkippedDestination},
    {"listname", Word::SkippedDestination},
    {"lfolevel", Word::SkippedDestination},
    {"xe", Word::SkippedDestination},
    {"tc", Word::SkippedDestination},
    {"txe", Word::SkippedDestination},
    {"rxe", Word::SkippedDestination},
    {"bkmkstart", Word::SkippedDestination},
    {"bkmkend", Word::SkippedDestination},
    {"template", Word::SkippedDestination},
    {"revtbl", Word::SkippedDestination},
    {"rsidtbl", Word::SkippedDestination},
    {"filetbl", Word::SkippedDestination},
    {"private", Word::SkippedDestination},
    {"userprops", Word::SkippedDestination},
    {"ftnsep", Word::SkippedDestination},
    {"ftnsepc", Word::SkippedDestination},
    {"ftncn", Word::SkippedDestination},
    {"aftnsep", Word::SkippedDestination},
    {"aftnsepc", Word::SkippedDestination},
    {"aftncn", Word::SkippedDestination},
    {"author", Word::SkippedDestination},
    {"operator", Word::SkippedDestination},
    {"title", Word::SkippedDestination},
    {"subject", Word::SkippedDestination},
    {"keywords", Word::SkippedDestination},
    {"comment", Word::SkippedDestination},
    {"doccomm", Word::SkippedDestination},

    {"deff", Word::DefaultFont},
    {"red", Word::Red},
    {"green", Word::Green},
    {"blue", Word::Blue},
    {"listid", Word::ListId},
    {"levelnfc", Word::LevelNumberFormat},
    {"levelnfcn", Word::LevelNumberFormat},
    {"uc", Word::UnicodeSkip},

    {"pnlvlblt", Word::NumberingBullet},
    {"pnlvlbody", Word::NumberingBody},
    {"pnlvl", Word::NumberingLevel},
    {"pnlvlcont", Word::NumberingContinue},
    {"pndec", Word::NumberingDecimal},
    {"pnucltr", Word::NumberingUpperLetter},
    {"pnlcltr", Word::NumberingLowerLetter},
    {"pnucrm", Word::NumberingUpperRoman},
    {"pnlcrm", Word::NumberingLowerRoman},

    {"pard", Word::ParagraphDefault},
    {"ql", Word::AlignLeft},
    {"qr", Word::AlignRight},
    {"qc", Word::AlignCenter},
    {"qj", Word::AlignJustify},
    {"qd", Word::AlignJustify},
    {"li", Word::LeftIndent},
    {"lin", Word::LeftIndent},
    {"ri", Word::RightIndent},
    {"rin", Word::RightIndent},
    {"fi", Word::FirstIndent},
    {"ls", Word::ListOverrideNumber},
    {"ilvl", Word::ListLevelNumber},

    {"plain", Word::Plain},
    {"f", Word::Font},
    {"fs", Word::FontSize},
    {"b", Word::Bold},
    {"i", Word::Italic},
    {"ul", Word::Underline},
    {"uld", Word::Underline},
    {"uldash", Word::Underline},
    {"uldashd", Word::Underline},
    {"uldashdd", Word::Underline},
    {"uldb", Word::Underline},
    {"ulhwave", Word::Underline},
    {"ulldash", Word::Underline},
    {"ulth", Word::Underline},
    {"ulthd", Word::Underline},
    {"ulthdash", Word::Underline},
    {"ulthdashd", Word::Underline},
    {"ulthdashdd", Word::Underline},
    {"ulthldash", Word::Underline},
    {"ululdbwave", Word::Underline},
    {"ulw", Word::Underline},
    {"ulwave", Word::Underline},
    {"ulnone", Word::UnderlineNone},
    {"strike", Word::Strike},
    {"striked", Word::Strike},
    {"v", Word::Hidden},
    {"cf", Word::Foreground},
    {"highlight", Word::Background},
    {"cb", Word::Background},
    {"chcbpat", Word::Background},
    // LibreOffice and newer Word give a run's font as \loch\afN or \hich\afN.
    {"af", Word::AssociatedFont},
    {"loch", Word::AnsiRun},
    {"hich", Word::AnsiRun},
    {"dbch", Word::OtherScriptRun},
    {"rtlch", Word::OtherScriptRun},
    {"ltrch", Word::OtherScriptRun},

    {"par", Word::Paragraph},
    {"row", Word::Row},
    {"nestrow", Word::Row},
    {"line", Word::Line},
    {"tab", Word::Tab},
    {"cell", Word::Cell},
    {"nestcell", Word::Cell},
    {"u", Word::Unicode},
    {"emdash", Word::Character, u'\u2014'},
    {"endash", Word::Character, u'\u2013'},
    {"bullet", Word::Character, u'\u2022'},
    {"lquote", Word::Character, u'\u2018'},
    {"rquote", Word::Character, u'\u2019'},
    {"ldblquote", Word::Character, u'\u201C'},
    {"rdblquote", Word::Character, u'\u201D'},
    {"emspace", Word::Character, u'\u2003'},
    {"enspace", Word::Character, u'\u2002'},
    {"qmspace", Word::Character, u'\u2005'},
    {"zwj", Word::Character, u'\u200D'},
    {"zwnj", Word::Character, u'\u200C'},
    {"zwbo", Word::Character, u'\u200B'},
};

// Builds the hash on the first call and returns the same object from then on. Initialization of a
// local static runs once even if several threads arrive together, and since nothing changes the
// hash afterwards, they can all read it without a lock.
const QHash<QByteArrayView, WordInfo> &table()
{
    static const QHash<QByteArrayView, WordInfo> words = [] {
        QHash<QByteArrayView, WordInfo> h;
        // Row order does not matter as long as names are unique. For a repeated name insert()
        // replaces the earlier value, so the later row would silently win.
        for (const Row &row : kWords)
            h.insert(QByteArrayView(row.name), WordInfo{row.word, row.character});
        return h;
    }();
    return words;
}

} // namespace

// Compares the whole name, byte by byte and case-sensitively, with no prefix matching: "ul" and
// "uldb" are separate keys that happen to share a meaning. "emdash" gives Word::Character with
// U+2014, "par" gives Word::Paragraph with 0.
WordInfo lookUpWord(QByteArrayView name)
{
    // value() returns a default WordInfo for a missing key and inserts nothing, so odd words in
    // the input cannot make the table grow. The result is a copy, and the caller holds no
    // reference into the hash.
    return table().value(name);
}

} // namespace Rtf
