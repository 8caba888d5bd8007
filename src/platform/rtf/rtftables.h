#pragma once

#include "platform/rtf/rtfcontrolwords.h"

#include <QColor>
#include <QHash>
#include <QList>
#include <QString>
#include <QTextListFormat>

namespace Rtf {

// The tables an RTF header declares and the body refers to by number: fonts (\fonttbl),
// colours (\colortbl) and lists (\listtable with \listoverridetable). The reader feeds
// them word by word while it is inside them and looks entries up afterwards.
class Tables
{
public:
    // \fonttbl: "\fN ... Name;" entries, with or without a group each.
    void fontWord(Word word, int value);
    void fontCharacter(QChar ch);   // a ';' completes the entry
    void endFontGroup();            // an entry without ';' ends with its group

    // \colortbl: "\redR\greenG\blueB;" entries; an empty entry is the automatic colour.
    void beginColors();
    void colorWord(Word word, int value);
    void colorSeparator();
    void endColors();               // a last entry without ';'

    // \listtable: {\list {\listlevel \levelnfcN ...}... \listidN} and
    // \listoverridetable: {\listoverride \listidN \lsN}.
    void beginList();
    void beginListLevel();
    void listWord(Word word, int value);
    void endListLevel();
    void endList();
    void beginOverride();
    void overrideWord(Word word, int value);
    void endOverride();

    // The family of font N, or empty when the table has none.
    QString family(int font) const;
    // Colour N, invalid for 0 (automatic), an empty entry or a number beyond the table.
    QColor color(int index) const;
    // The style of level `level` of the list \lsN; false when that level shows no number
    // or bullet. An \ls the tables do not know is a bullet.
    bool listStyle(int overrideNumber, int level, QTextListFormat::Style &style) const;

private:
    QHash<int, QString> m_fonts;
    int m_fontNumber = 0;
    QString m_fontName;

    QList<QColor> m_colors;
    int m_red = 0, m_green = 0, m_blue = 0;
    bool m_colorGiven = false;

    QHash<int, QList<int>> m_listFormats;   // \listid -> \levelnfc per level
    QList<int> m_levelFormats;              // of the list being read
    int m_listId = 0;
    int m_levelFormat = 0;
    QHash<int, int> m_overrides;            // \ls -> \listid
    int m_overrideListId = 0;
    int m_overrideNumber = 0;
};

} // namespace Rtf
