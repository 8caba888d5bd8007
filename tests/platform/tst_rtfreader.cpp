/*
 * Feeds RTF and plain bytes to Rtf::read and checks the QTextDocument that results. Small helpers
 * turn the document into short strings, so an expected result fits on one line: the texts of the
 * blocks, the character format at a piece of text, and the format of a paragraph with its list.
 * Four tests load whole files in the style of different programs; the table-driven ones put a
 * fragment into a common header of fonts, colours and lists, or pass bare bytes. Every test works
 * on a document of its own. Since the expected strings follow the helpers' notation, changing a
 * helper means changing the tables too.
 */
#include "platform/rtf/rtf.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

// The reader against RTF as word processors write it, control word by control word.
class tst_RtfReader : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void wordPadFile();
    void libreOfficeFile();
    void wordFile();
    void oldRichEditFile();
    void characterWords_data();
    void characterWords();
    void textWords_data();
    void textWords();
    void paragraphWords_data();
    void paragraphWords();
    void plainText_data();
    void plainText();
    void looksLikeRtf_data();
    void looksLikeRtf();
    void replacesContentAndHistory();
};

namespace {

// Blocks' texts joined by "|".
inline QString blockTexts(const QTextDocument &doc)
{
    // A QTextDocument has at least one block, so an empty one gives "". "a|" therefore means two
    // blocks, the second of them empty. A line break inside a paragraph stays in the text as
    // U+2028 and adds no bar.
    QStringList texts;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        texts << b.text();
    return texts.join(QLatin1Char('|'));
}

// "Family size[ b][ i][ u][ s][ fg=#rrggbb][ bg=#rrggbb]"; no family when none is set.
inline QString describe(const QTextCharFormat &f)
{
    // The parts come in a fixed order, so equal formats give equal strings. Settings that are off
    // leave nothing behind, and a plain run reads just "Arial 12".
    QStringList parts;
    // An unset property gives an empty list, and then the string starts with the size. That is how
    // a font number missing from the table shows up in the results.
    const QStringList families = f.fontFamilies().toStringList();
    if (!families.isEmpty())
        parts << families.first();
    parts << QString::number(f.fontPointSize());
    // Normal and Medium print nothing; heavier weights count as bold.
    if (f.fontWeight() > QFont::Medium)
        parts << QStringLiteral("b");
    if (f.fontItalic())
        parts << QStringLiteral("i");
    if (f.fontUnderline())
        parts << QStringLiteral("u");
    if (f.fontStrikeOut())
        parts << QStringLiteral("s");
    // Asking for the property, not the colour, keeps "no colour set" apart from black: a brush
    // that was never set reports black as well.
    if (f.hasProperty(QTextFormat::ForegroundBrush))
        parts << QStringLiteral("fg=") + f.foreground().color().name();
    if (f.hasProperty(QTextFormat::BackgroundBrush))
        parts << QStringLiteral("bg=") + f.background().color().name();
    return parts.join(QLatin1Char(' '));
}

// The format of the first character of the first occurrence of `text`.
inline QTextCharFormat formatAt(const QTextDocument &doc, const QString &text)
{
    // toPlainText() puts one character in place of each paragraph separator, so an index into it
    // is also a position in the document. The first match counts, so a probe must not occur
    // earlier in the text.
    const qsizetype at = doc.toPlainText().indexOf(text);
    // An empty format is described as "0", which no test expects, so a missing text fails the
    // comparison.
    if (at < 0)
        return QTextCharFormat();
    // QTextCursor takes a pointer to a non-const document; the cursor only reads here.
    QTextCursor c(const_cast<QTextDocument *>(&doc));
    // charFormat() describes the character before the cursor, so the cursor has to stand just
    // after the first matching one. For a match at 0 that is position 1; position 2 would describe
    // the second character.
    c.setPosition(int(at) + 1);
    return c.charFormat();
}

inline QString listStyleName(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListDisc:
        return QStringLiteral("disc");
    case QTextListFormat::ListDecimal:
        return QStringLiteral("decimal");
    case QTextListFormat::ListLowerAlpha:
        return QStringLiteral("loweralpha");
    case QTextListFormat::ListUpperAlpha:
        return QStringLiteral("upperalpha");
    case QTextListFormat::ListLowerRoman:
        return QStringLiteral("lowerroman");
    case QTextListFormat::ListUpperRoman:
        return QStringLiteral("upperroman");
    // An unexpected style appears as its number, which makes a failed comparison readable.
    default:
        return QString::number(int(style));
    }
}

// "align[ l=N][ r=N][ fi=N][ list=style/indent]" with align one of left, right,
// center, justify and the lengths in pixels.
inline QString describe(const QTextBlock &block)
{
    const QTextBlockFormat f = block.blockFormat();
    // Drops the vertical flags, which would otherwise not concern the test for left, right, centre
    // or justified below.
    const Qt::Alignment a = f.alignment() & Qt::AlignHorizontal_Mask;
    QStringList parts;
    parts << (a & Qt::AlignJustify ? QStringLiteral("justify")
              : a & Qt::AlignHCenter ? QStringLiteral("center")
              : a & Qt::AlignRight   ? QStringLiteral("right")
                                     : QStringLiteral("left"));
    // Zero lengths are left out, so an ordinary paragraph reads just "left". QString::number keeps
    // six significant digits, which is why 283 / 15 appears as 18.8667 in the expected strings.
    if (f.leftMargin() != 0)
        parts << QStringLiteral("l=") + QString::number(f.leftMargin());
    if (f.rightMargin() != 0)
        parts << QStringLiteral("r=") + QString::number(f.rightMargin());
    if (f.textIndent() != 0)
        parts << QStringLiteral("fi=") + QString::number(f.textIndent());
    // The indent is the nesting level held by the list's own format, starting at 1. It is separate
    // from the block's left margin, and the two together place the text.
    if (const QTextList *list = block.textList())
        parts << QStringLiteral("list=%1/%2").arg(listStyleName(list->format().style())).arg(list->format().indent());
    return parts.join(QLatin1Char(' '));
}

// Counts from 0. An index past the last block gives an invalid block, as next() does at the end.
inline QTextBlock blockAt(const QTextDocument &doc, int index)
{
    QTextBlock b = doc.begin();
    for (int i = 0; i < index && b.isValid(); ++i)
        b = b.next();
    return b;
}


// Fills the caller's document and returns its address; nothing is allocated. A refused input only
// prints its error here, and the comparisons that follow decide whether the test passes.
QTextDocument *load(const QByteArray &rtf, QTextDocument &doc)
{
    QString error;
    if (!Rtf::read(rtf, doc, &error))
        qWarning() << "read failed:" << error;
    return &doc;
}

// As WordPad saves it: changes of state rather than groups, old-style bullets, a
// generator tag, \sa/\sl spacing it does not matter to us, and the NUL it appends.
const char kWordPad[] = R"rtf({\rtf1\ansi\ansicpg1252\deff0\nouicompat\deflang1033{\fonttbl{\f0\fnil\fcharset0 Calibri;}{\f1\fnil\fcharset2 Symbol;}{\f2\fswiss\fprq2\fcharset0 Arial;}}
{\colortbl ;\red255\green0\blue0;\red0\green77\blue187;}
{\*\generator Riched20 10.0.19041}\viewkind4\uc1 
\pard\sa200\sl276\slmult1\f0\fs22\lang9 Plain \b bold\b0  \i italic\i0  \ul under\ulnone  \strike gone\strike0\par
\cf1 red\cf0  \cf2\f2\fs32 big blue\cf0\f0\fs22\par
\pard\sa200\sl276\slmult1\qc centred\par
\pard\sa200\sl276\slmult1\qr right\par
\pard\sa200\sl276\slmult1\qj justified\par
\pard{\pntext\f1\'B7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'B7}}\fi-360\li720\sa200\sl276\slmult1 first\par
{\pntext\f1\'B7\tab}second\par
\pard\li1440\ri720\sa200\sl276\slmult1 caf\'e9 \u8364? end\par
}
)rtf";

// As LibreOffice saves it: a style sheet, a list table with \listtext fallbacks, the
// run font given through \hich\af and \loch\f, every run in a group, \u with a \'hh
// fallback, a picture twice (with and without shape) and a hyperlink field.
const char kLibreOffice[] = R"rtf({\rtf1\ansi\deff4\adeflang1025
{\fonttbl{\f0\froman\fprq2\fcharset0 Times New Roman;}{\f1\froman\fprq2\fcharset2 Symbol;}{\f2\fswiss\fprq2\fcharset0 Arial;}{\f3\froman\fprq2\fcharset0 Liberation Serif{\*\falt Times New Roman};}{\f4\fswiss\fprq2\fcharset0 Liberation Sans{\*\falt Arial};}{\f5\fnil\fprq2\fcharset0 OpenSymbol{\*\falt Arial Unicode MS};}{\f6\fnil\fprq2\fcharset0 Noto Sans CJK SC;}}
{\colortbl;\red0\green0\blue0;\red0\green0\blue128;\red255\green255\blue0;\red197\green0\blue11;}
{\stylesheet{\s0\snext0\rtlch\af6\afs24\alang1081 \ltrch\lang1033\langfe2052\hich\af3\loch\widctlpar\hyphpar0\ltrpar\cf0\f3\fs24\lang1033\kerning1\dbch\af6\langfe2052 Normal;}
{\*\cs15\snext15\hich\af5\loch\f5 Bullets;}
{\s16\sbasedon0\snext16\loch\sl276\slmult1\sb0\sa140 Text Body;}
}{\*\listtable{\list\listtemplateid1
{\listlevel\levelnfc23\leveljc0\levelstartat1\levelfollow0{\leveltext \'01\u8226 ?;}{\levelnumbers;}\f5\fi-360\li720}
{\listlevel\levelnfc23\leveljc0\levelstartat1\levelfollow0{\leveltext \'01\u9702 ?;}{\levelnumbers;}\f5\fi-360\li1080}{\listname ;}\listid1}
{\list\listtemplateid2
{\listlevel\levelnfc0\leveljc0\levelstartat1\levelfollow0{\leveltext \'02\'00.;}{\levelnumbers\'01;}\fi-360\li720}{\listname ;}\listid2}
}{\listoverridetable{\listoverride\listid1\listoverridecount0\ls1}{\listoverride\listid2\listoverridecount0\ls2}}{\*\generator LibreOffice/7.4.7.2$Linux_X86_64 LibreOffice_project/40$Build-2}{\info{\title Fixture}{\creatim\yr2024\mo3\dy1\hr10\min5}{\revtim\yr0\mo0\dy0\hr0\min0}}{\*\userprops}\deftab709
\hyphauto1\viewscale100
{\*\pgdsctbl
{\pgdsc0\pgdscuse451\pgwsxn11906\pghsxn16838\marglsxn1134\margrsxn1134\margtsxn1134\margbsxn1134\pgdscnxt0 Default Page Style;}}
\formshade\paperh16838\paperw11906\margl1134\margr1134\margt1134\margb1134\sectd\sbknone\pgndec\sftnnar\saftnnrlc\sectunlocked1\pgwsxn11906\pghsxn16838\marglsxn1134\margrsxn1134\margtsxn1134\margbsxn1134\ftnbj\ftnstart1\ftnrstcont\ftnnar\aenddoc\aftnrstcont\aftnstart1\aftnnrlc
{\*\ftnsep\chftnsep}\pgndec\pard\plain \s16\rtlch\af6\afs24\alang1081 \ltrch\lang1033\langfe2052\hich\af3\loch\widctlpar\hyphpar0\ltrpar\cf0\f3\fs24\lang1033\kerning1\dbch\af6\langfe2052\loch\sl276\slmult1\sb0\sa140\qc\ltrpar{\loch
Title }{\hich\af4\loch\cf4\fs36\b\f4\loch
Stra\u223\'dfe}
\par \pard\plain \s16\rtlch\af6\afs24\alang1081 \ltrch\lang1033\langfe2052\hich\af3\loch\widctlpar\hyphpar0\ltrpar\cf0\f3\fs24\lang1033\kerning1\dbch\af6\langfe2052\loch\sl276\slmult1\sb0\sa140{\loch\i\loch
See }{\field{\*\fldinst HYPERLINK "https://example.org/" }{\fldrslt {\loch\cf2\ul\ulc0\loch
the site}}}{\loch\highlight3\loch
 now}{\*\shppict{\pict\picscalex100\picscaley100\picw10\pich10\pngblip
89504e470d0a1a0a0000000d49484452}}{\nonshppict{\pict\picw10\pich10\wmetafile8
0100090000035a00000000003100000000000400}}
\par \pard\plain \s16\rtlch\af6\afs24\alang1081 \ltrch\lang1033\langfe2052\hich\af3\loch\widctlpar\hyphpar0\ltrpar\cf0\f3\fs24\lang1033\kerning1\dbch\af6\langfe2052{\listtext\pard\plain \hich\af5\loch\f5 \u8226\'95\tab}\ilvl0\ls1 \li720\ri0\lin720\rin0\fi-360\loch\sl276\slmult1\sb0\sa140{\loch
Apples}
\par \pard\plain \s16\rtlch\af6\afs24\alang1081 \ltrch\lang1033\langfe2052\hich\af3\loch\widctlpar\hyphpar0\ltrpar\cf0\f3\fs24\lang1033\kerning1\dbch\af6\langfe2052{\listtext\pard\plain \hich\af5\loch\f5 \u9702\'3f\tab}\ilvl1\ls1 \li1080\ri0\lin1080\rin0\fi-360\loch\sl276\slmult1\sb0\sa140{\loch
Green ones}
\par \pard\plain \s16\rtlch\af6\afs24\alang1081 \ltrch\lang1033\langfe2052\hich\af3\loch\widctlpar\hyphpar0\ltrpar\cf0\f3\fs24\lang1033\kerning1\dbch\af6\langfe2052{\listtext\pard\plain \hich\af5\loch\f5 \u8226\'95\tab}\ilvl0\ls1 \li720\ri0\lin720\rin0\fi-360\loch\sl276\slmult1\sb0\sa140{\loch
Pears}
\par \pard\plain \s16\rtlch\af6\afs24\alang1081 \ltrch\lang1033\langfe2052\hich\af3\loch\widctlpar\hyphpar0\ltrpar\cf0\f3\fs24\lang1033\kerning1\dbch\af6\langfe2052{\listtext\pard\plain \loch 1.\tab}\ilvl0\ls2 \li720\ri0\lin720\rin0\fi-360\loch\sl276\slmult1\sb0\sa140{\loch
Step one}
\par \pard\plain \s16\rtlch\af6\afs24\alang1081 \ltrch\lang1033\langfe2052\hich\af3\loch\widctlpar\hyphpar0\ltrpar\cf0\f3\fs24\lang1033\kerning1\dbch\af6\langfe2052\li567\ri283\lin567\rin283\fi-283\qj\loch\sl276\slmult1\sb0\sa140{\loch\fs20\strike\loch
Old text}{\loch\fs20\loch
 and \u8364\'80 5}
\par })rtf";

// As Word saves it: theme and style data, revision ids, the run font through \loch\af,
// a header and a footnote, \par inside a run's group, a bookmark, a numbered list from
// the list table and a table row.
const char kWord[] = R"rtf({\rtf1\adeflang1025\ansi\ansicpg1252\uc1\adeff31507\deff0\stshfdbch31505\stshfloch31506\stshfhich31506\stshfbi31507\deflang1033\deflangfe1033\themelang1033\themelangfe0\themelangcs0{\fonttbl{\f0\fbidi \froman\fcharset0\fprq2{\*\panose 02020603050405020304}Times New Roman;}{\f3\fbidi \froman\fcharset2\fprq2{\*\panose 05050102010706020507}Symbol;}
{\f37\fbidi \fswiss\fcharset0\fprq2{\*\panose 020f0502020204030204}Calibri;}{\flomajor\f31500\fbidi \froman\fcharset0\fprq2{\*\panose 02020603050405020304}Times New Roman;}
{\fhiminor\f31506\fbidi \fswiss\fcharset0\fprq2{\*\panose 020f0502020204030204}Calibri;}{\fbiminor\f31507\fbidi \froman\fcharset0\fprq2{\*\panose 02020603050405020304}Times New Roman;}}
{\colortbl;\red0\green0\blue0;\red0\green0\blue255;\red0\green255\blue255;\red5\green99\blue193;}{\*\defchp \fs22\loch\af31506\hich\af31506\dbch\af31505 }{\*\defpap \ql \li0\ri0\sa160\sl259\slmult1
\widctlpar\wrapdefault\aspalpha\aspnum\faauto\adjustright\rin0\lin0\itap0 }\noqfpromote {\stylesheet{\ql \li0\ri0\sa160\sl259\slmult1\widctlpar\wrapdefault\aspalpha\aspnum\faauto\adjustright\rin0\lin0\itap0 \rtlch\fcs1 \af31507\afs22\alang1025 \ltrch\fcs0
\fs22\lang1033\langfe1033\loch\f31506\hich\af31506\dbch\af31505\cgrid\langnp1033\langfenp1033 \snext0 \sqformat \spriority0 Normal;}{\*\cs10 \additive \ssemihidden \sunhideused \spriority1 Default Paragraph Font;}{\*\cs15 \additive \rtlch\fcs1 \af0 \ltrch\fcs0 \ul\cf17 \sbasedon10 \sunhideused \styrsid1 Hyperlink;}}
{\*\listtable{\list\listtemplateid-1\listhybrid{\listlevel\levelnfc0\levelnfcn0\leveljc0\leveljcn0\levelfollow0\levelstartat1\levelspace0\levelindent0{\leveltext\leveltemplateid67698703\'02\'00.;}{\levelnumbers\'01;}\rtlch\fcs1 \af0 \ltrch\fcs0 \fi-360\li720\lin720 }
{\listlevel\levelnfc4\levelnfcn4\leveljc0\leveljcn0\levelfollow0\levelstartat1\levelspace0\levelindent0{\leveltext\leveltemplateid67698713\'02\'01.;}{\levelnumbers\'01;}\rtlch\fcs1 \af0 \ltrch\fcs0 \fi-360\li1440\lin1440 }{\listname ;}\listid1370756523}}
{\*\listoverridetable{\listoverride\listid1370756523\listoverridecount0\ls1}}{\*\rsidtbl \rsid1\rsid2}{\mmathPr\mmathFont34\mbrkBin0}{\info{\author Someone}{\operator Someone}{\creatim\yr2024\mo3\dy1\hr9\min0}{\version1}{\edmins1}{\nofpages1}}{\*\xmlnstbl {\xmlns1 http://schemas.microsoft.com/office/word/2003/wordml}}
\paperw12240\paperh15840\margl1440\margr1440\margt1440\margb1440\gutter0\ltrsect
\widowctrl\ftnbj\aenddoc\trackmoves0\trackformatting1\donotembedsysfont1\relyonvml0\donotembedlingdata0\grfdocevents0\validatexml1\showplaceholdtext0\ignoremixedcontent0\saveinvalidxml0\showxmlerrors1\noxlattoyen
\sectd \ltrsect\linex0\endnhere\sectlinegrid360\sectdefaultcl\sftnbj {\header \ltrpar \pard\plain \ltrpar\s17\ql \li0\ri0\widctlpar\tqc\tx4680\tqr\tx9360\wrapdefault\aspalpha\aspnum\faauto\adjustright\rin0\lin0\itap0 \rtlch\fcs1 \af31507\afs22\alang1025 \ltrch\fcs0
\fs22\lang1033\langfe1033\loch\af31506\hich\af31506\dbch\af31505\cgrid\langnp1033\langfenp1033 {\rtlch\fcs1 \af31507 \ltrch\fcs0 \insrsid1 \hich\af31506\dbch\af31505\loch\f31506 Running head}{\rtlch\fcs1 \af31507 \ltrch\fcs0 \insrsid1 \par }}
{\*\pnseclvl1\pnucrm\pnstart1\pnindent720\pnhang {\pntxta \hich .}}{\*\pnseclvl2\pnucltr\pnstart1\pnindent720\pnhang {\pntxta \hich .}}\pard\plain \ltrpar\ql \li0\ri0\sa160\sl259\slmult1\widctlpar\wrapdefault\aspalpha\aspnum\faauto\adjustright\rin0\lin0\itap0 \rtlch\fcs1 \af31507\afs22\alang1025 \ltrch\fcs0
\fs22\lang1033\langfe1033\loch\af31506\hich\af31506\dbch\af31505\cgrid\langnp1033\langfenp1033 {\rtlch\fcs1 \af31507 \ltrch\fcs0 \b\insrsid1 \hich\af31506\dbch\af31505\loch\f31506 Bold}{\rtlch\fcs1 \af31507 \ltrch\fcs0 \insrsid1 \hich\af31506\dbch\af31505\loch\f31506  and }{\*\bkmkstart here}{\field\fldedit{\*\fldinst {\rtlch\fcs1 \af31507 \ltrch\fcs0 \insrsid1 \hich\af31506\dbch\af31505\loch\f31506  HYPERLINK "https://example.org/" }{\rtlch\fcs1 \af31507 \ltrch\fcs0 \insrsid1 {\*\datafield
00d0c9ea79f9bace118c8200aa004ba90b02000000}}}{\fldrslt {\rtlch\fcs1 \af31507 \ltrch\fcs0 \cs15\ul\cf4\insrsid1 \hich\af31506\dbch\af31505\loch\f31506 a link}}}{\*\bkmkend here}\sectd \ltrsect\linex0\endnhere\sectlinegrid360\sectdefaultcl\sftnbj {\rtlch\fcs1 \af31507 \ltrch\fcs0 \insrsid1 \hich\af31506\dbch\af31505\loch\f31506 .}{\rtlch\fcs1 \af31507 \ltrch\fcs0 \cs16\super\insrsid1 \chftn {\footnote \ltrpar \pard\plain \ltrpar\s18\ql \li0\ri0\widctlpar\wrapdefault\aspalpha\aspnum\faauto\adjustright\rin0\lin0\itap0 \rtlch\fcs1 \af31507\afs20\alang1025 \ltrch\fcs0 \fs20\lang1033\langfe1033\loch\af31506\hich\af31506\dbch\af31505\cgrid\langnp1033\langfenp1033 {\rtlch\fcs1 \af31507 \ltrch\fcs0 \cs16\super\insrsid1 \chftn }{\rtlch\fcs1 \af31507 \ltrch\fcs0 \insrsid1 \hich\af31506\dbch\af31505\loch\f31506  A note.}}}{\rtlch\fcs1 \af31507 \ltrch\fcs0 \insrsid1 
\par }{\listtext\pard\plain\ltrpar \rtlch\fcs1 \af31507\afs22 \ltrch\fcs0 \insrsid1 \hich\af31506\dbch\af31505\loch\f31506 1.\tab}\pard\plain \ltrpar\s19\ql \fi-360\li720\ri0\sa160\sl259\slmult1\widctlpar\wrapdefault\aspalpha\aspnum\faauto\ls1\adjustright\rin0\lin720\itap0\pararsid1\contextualspace \rtlch\fcs1 \af31507\afs22\alang1025 \ltrch\fcs0 \fs22\lang1033\langfe1033\loch\af31506\hich\af31506\dbch\af31505\cgrid\langnp1033\langfenp1033 {\rtlch\fcs1 \af31507 \ltrch\fcs0 \i\insrsid1 \hich\af31506\dbch\af31505\loch\f31506 Item one}{\rtlch\fcs1 \af31507 \ltrch\fcs0 \insrsid1 
\par }{\listtext\pard\plain\ltrpar \rtlch\fcs1 \af31507\afs22 \ltrch\fcs0 \insrsid1 \hich\af31506\dbch\af31505\loch\f31506 a.\tab}\pard\plain \ltrpar\s19\ql \fi-360\li1440\ri0\sa160\sl259\slmult1\widctlpar\wrapdefault\aspalpha\aspnum\faauto\ls1\ilvl1\adjustright\rin0\lin1440\itap0\pararsid1\contextualspace \rtlch\fcs1 \af31507\afs22\alang1025 \ltrch\fcs0 \fs22\lang1033\langfe1033\loch\af31506\hich\af31506\dbch\af31505\cgrid\langnp1033\langfenp1033 {\rtlch\fcs1 \af31507 \ltrch\fcs0 \insrsid1 \hich\af31506\dbch\af31505\loch\f31506 Sub item}{\rtlch\fcs1 \af31507 \ltrch\fcs0 \insrsid1 
\par }\trowd \irow0\irowband0\lastrow \ltrrow\ts11\trgaph108\trleft-108\trftsWidth1\trftsWidthB3\trautofit1\tblind0\tblindtype3 \clvertalt\clbrdrt\brdrs\brdrw10 \cltxlrtb\clftsWidth3\clwWidth4675\clshdrawnil \cellx4567\clvertalt\cltxlrtb\clftsWidth3\clwWidth4675\clshdrawnil \cellx9242\pard\plain \ltrpar
\ql \li0\ri0\widctlpar\intbl\wrapdefault\aspalpha\aspnum\faauto\adjustright\rin0\lin0 \rtlch\fcs1 \af31507\afs22\alang1025 \ltrch\fcs0 \fs22\lang1033\langfe1033\loch\af31506\hich\af31506\dbch\af31505\cgrid\langnp1033\langfenp1033 {\rtlch\fcs1 \af31507 \ltrch\fcs0 \insrsid1 \hich\af31506\dbch\af31505\loch\f31506 Left cell\cell \hich\af31506\dbch\af31505\loch\f31506 Right cell\cell }\pard\plain \ltrpar\ql \li0\ri0\sa160\sl259\slmult1\widctlpar\intbl\wrapdefault\aspalpha\aspnum\faauto\adjustright\rin0\lin0 \rtlch\fcs1 \af31507\afs22\alang1025 \ltrch\fcs0 \fs22\lang1033\langfe1033\loch\af31506\hich\af31506\dbch\af31505\cgrid\langnp1033\langfenp1033 {\rtlch\fcs1 \af31507 \ltrch\fcs0 \insrsid1 \trowd \irow0\irowband0\lastrow \ltrrow\cellx4567\cellx9242\row }\pard \ltrpar\ql \li0\ri0\sa160\sl259\slmult1\widctlpar\wrapdefault\aspalpha\aspnum\faauto\adjustright\rin0\lin0\itap0 {\rtlch\fcs1 \af31507 \ltrch\fcs0 \insrsid1 \hich\af31506\dbch\af31505\loch\f31506 Caf\'e9 \u8805\'3f 3}{\*\themedata 504b030414000600080000002100e9de0f}{\*\colorschememapping 3c3f786d6c2076657273696f6e3d22312e30}
{\*\latentstyles\lsdstimax376\lsdlockeddef0\lsdsemihiddendef0{\lsdlockedexcept \lsdqformat1 \lsdpriority0 \lsdlocked0 Normal;}}{\*\datastore 01050000020000001800000057006f00720064002e0044006f00}}
)rtf";
// As the rich edit control of older Windows programs saves an element's text: no
// automatic entry in the colour table (index 0 is black), \plain before every run,
// "\par " at the start of the next line, lowercase hexadecimal, and the report's own
// markers in the text.
const char kOldRichEdit[] = R"rtf({\rtf1\ansi\deff0\deftab720{\fonttbl{\f0\fswiss MS Sans Serif;}{\f1\froman\fcharset2 Symbol;}{\f2\fswiss\fprq2 Arial;}{\f3\froman\fprq2 Times New Roman;}}
{\colortbl\red0\green0\blue0;\red255\green0\blue0;\red0\green128\blue0;}
\deflang1031\pard\plain\f2\fs20 Umsatz %%SUM(Betrag)%% \plain\f2\fs20\cf1\b rot\plain\f2\fs20 
\par \pard\qc\plain\f3\fs28\i\ul Titel
\par \pard{\pntext\f1\'b7\tab}{\*\pn\pnlvlblt\pnf1\pnindent0{\pntxtb\'b7}}\fi-200\li200\plain\f2\fs20\cf2 %DEL Zeile f\'fcr M\'e4rz
\par })rtf";
} // namespace

// Expect: WordPad's file gives its six paragraphs with their formats; the bullets form
// one list; the NUL after the last brace is ignored.
void tst_RtfReader::wordPadFile()
{
    QTextDocument doc;
    // The size has to be passed: built from the pointer alone, the QByteArray would end before the
    // NUL. sizeof counts that last byte.
    load(QByteArray(kWordPad, sizeof kWordPad), doc);   // with the trailing NUL
    QCOMPARE(blockTexts(doc),
             QStringLiteral("Plain bold italic under gone|red big blue|centred|right|justified|first|second|caf\u00e9 \u20ac end"));
    // \fs counts half points, so \fs22 is 11 points.
    QCOMPARE(describe(formatAt(doc, QStringLiteral("Plain"))), QStringLiteral("Calibri 11"));
    QCOMPARE(describe(formatAt(doc, QStringLiteral("bold"))), QStringLiteral("Calibri 11 b"));
    QCOMPARE(describe(formatAt(doc, QStringLiteral("italic"))), QStringLiteral("Calibri 11 i"));
    QCOMPARE(describe(formatAt(doc, QStringLiteral("under"))), QStringLiteral("Calibri 11 u"));
    QCOMPARE(describe(formatAt(doc, QStringLiteral("gone"))), QStringLiteral("Calibri 11 s"));
    // The colour table opens with a bare ";", which takes index 0 for the automatic colour. Index
    // 1 is therefore red, and the text after \cf0 has no colour of its own.
    QCOMPARE(describe(formatAt(doc, QStringLiteral("red"))), QStringLiteral("Calibri 11 fg=#ff0000"));
    // \cf2 has green 77 and blue 187, which are 4d and bb in hexadecimal. \fs32 halves to 16, and
    // \f2 picks Arial for this run.
    QCOMPARE(describe(formatAt(doc, QStringLiteral("big"))), QStringLiteral("Arial 16 fg=#004dbb"));
    QCOMPARE(describe(blockAt(doc, 0)), QStringLiteral("left"));
    QCOMPARE(describe(blockAt(doc, 2)), QStringLiteral("center"));
    QCOMPARE(describe(blockAt(doc, 3)), QStringLiteral("right"));
    QCOMPARE(describe(blockAt(doc, 4)), QStringLiteral("justify"));
    // 15 twips make one pixel, so \li720 is 48 px. The list's level takes 40 of them and leaves a
    // margin of 8. \fi-360 is -24 px, which the 24 px hang of the bullet cancels, so no "fi" is
    // printed.
    QCOMPARE(describe(blockAt(doc, 5)), QStringLiteral("left l=8 list=disc/1"));
    // The second item has no \pn group of its own. It stays in the list because no \pard came
    // between the two.
    QCOMPARE(describe(blockAt(doc, 6)), QStringLiteral("left l=8 list=disc/1"));
    // Compares the QTextList objects themselves: two separate lists of the same style would pass
    // the checks above but fail here.
    QCOMPARE(blockAt(doc, 5).textList(), blockAt(doc, 6).textList());
    // 1440 / 15 = 96 and 720 / 15 = 48. The \pard before this paragraph ends the list, so nothing
    // is taken off the margin.
    QCOMPARE(describe(blockAt(doc, 7)), QStringLiteral("left l=96 r=48"));
}

// Expect: LibreOffice's file gives its paragraphs with fonts from \loch\f, list items
// from the list table (nested level, numbered list), the field's result but not its
// instruction, no picture data, no style or page-style names.
void tst_RtfReader::libreOfficeFile()
{
    QTextDocument doc;
    load(kLibreOffice, doc);
    QCOMPARE(blockTexts(doc),
             QStringLiteral("Title Stra\u00dfe|See the site now|Apples|Green ones|Pears|Step one|Old text and \u20ac 5"));
    // The header's default is font 4, Liberation Sans, but the paragraph sets \f3. The \af6 after
    // \rtlch and \dbch belongs to other scripts and must not replace it.
    QCOMPARE(describe(formatAt(doc, QStringLiteral("Title"))), QStringLiteral("Liberation Serif 12"));
    // The inner group sets its own font, size, weight and colour: \fs36 is 18 points, and red 197
    // with blue 11 gives c5 and 0b.
    QCOMPARE(describe(formatAt(doc, QStringLiteral("Stra"))), QStringLiteral("Liberation Sans 18 b fg=#c5000b"));
    QCOMPARE(describe(formatAt(doc, QStringLiteral("See"))), QStringLiteral("Liberation Serif 12 i"));
    QCOMPARE(describe(formatAt(doc, QStringLiteral("the site"))), QStringLiteral("Liberation Serif 12 u fg=#000080"));
    QCOMPARE(describe(formatAt(doc, QStringLiteral(" now"))), QStringLiteral("Liberation Serif 12 bg=#ffff00"));
    QCOMPARE(describe(formatAt(doc, QStringLiteral("Old"))), QStringLiteral("Liberation Serif 10 s"));
    QCOMPARE(describe(blockAt(doc, 0)), QStringLiteral("center"));
    QCOMPARE(describe(blockAt(doc, 2)), QStringLiteral("left l=8 list=disc/1"));
    // \li1080 is 72 px, but two list levels take 80. The remainder of -8 is held at 0, so no left
    // margin is printed.
    QCOMPARE(describe(blockAt(doc, 3)), QStringLiteral("left list=disc/2"));
    QCOMPARE(describe(blockAt(doc, 4)), QStringLiteral("left l=8 list=disc/1"));
    // Apples and Pears belong to one list although a nested item stands between them; going down a
    // level and back must not start a new one.
    QCOMPARE(blockAt(doc, 2).textList(), blockAt(doc, 4).textList());
    // \ls2 leads through the override table to the second list, whose level is numbered, so the
    // style changes while the indent stays the same as for the bullets.
    QCOMPARE(describe(blockAt(doc, 5)), QStringLiteral("left l=8 list=decimal/1"));
    // 567 / 15 = 37.8 and 283 / 15 = 18.8667. Outside a list the first-line indent is passed on as
    // it is, without the 24 px that a list item adds.
    QCOMPARE(describe(blockAt(doc, 6)), QStringLiteral("justify l=37.8 r=18.8667 fi=-18.8667"));
}

// Expect: Word's file gives body text only (no header, footnote, bookmark, theme or
// data store), the run font Word gives through \loch\af, its numbered list with the
// nested level lettered, and the table row as one tab-separated paragraph.
void tst_RtfReader::wordFile()
{
    QTextDocument doc;
    load(kWord, doc);
    // A \cell becomes a tab and \row ends the paragraph, so the row keeps a tab after its last
    // cell. The \par inside a run's group still ends the paragraph outside it.
    QCOMPARE(blockTexts(doc),
             QStringLiteral("Bold and a link.|Item one|Sub item|Left cell\tRight cell\t|Caf\u00e9 \u2265 3"));
    // Font numbers are keys, not positions: 31506 names Calibri although the table has only a
    // handful of entries. Reading it as an index would find nothing.
    QCOMPARE(describe(formatAt(doc, QStringLiteral("Bold"))), QStringLiteral("Calibri 11 b"));
    QCOMPARE(describe(formatAt(doc, QStringLiteral(" and"))), QStringLiteral("Calibri 11"));
    QCOMPARE(describe(formatAt(doc, QStringLiteral("a link"))), QStringLiteral("Calibri 11 u fg=#0563c1"));
    QCOMPARE(describe(formatAt(doc, QStringLiteral("Item"))), QStringLiteral("Calibri 11 i"));
    QCOMPARE(describe(blockAt(doc, 1)), QStringLiteral("left l=8 list=decimal/1"));
    // \li1440 is 96 px, less 80 for two levels, leaves 16. The second level of the table has
    // number format 4, lower-case letters.
    QCOMPARE(describe(blockAt(doc, 2)), QStringLiteral("left l=16 list=loweralpha/2"));
    // The \pard after the row brings the paragraph back to ordinary settings.
    QCOMPARE(describe(blockAt(doc, 4)), QStringLiteral("left"));
}

// Expect: an element's text as older programs saved it reads with its markers intact,
// colour 1 as the table's second entry and the bullet item in the list.
void tst_RtfReader::oldRichEditFile()
{
    QTextDocument doc;
    load(kOldRichEdit, doc);
    // The percent signs are ordinary characters to the reader, so the markers pass through. \'fc
    // and \'e4 have lower-case digits and decode like upper-case ones.
    QCOMPARE(blockTexts(doc), QStringLiteral("Umsatz %%SUM(Betrag)%% rot|Titel|%DEL Zeile f\u00fcr M\u00e4rz"));
    QCOMPARE(describe(formatAt(doc, QStringLiteral("Umsatz"))), QStringLiteral("Arial 10"));
    // The table has no leading ";", so its first entry, black, is index 0 and red is index 1.
    // Assuming an automatic entry here would shift the colours by one.
    QCOMPARE(describe(formatAt(doc, QStringLiteral("rot"))), QStringLiteral("Arial 10 b fg=#ff0000"));
    // \plain comes after \qc: it resets the character format but leaves the paragraph's alignment
    // alone, as the check for "center" below confirms.
    QCOMPARE(describe(formatAt(doc, QStringLiteral("Titel"))), QStringLiteral("Times New Roman 14 i u"));
    QCOMPARE(describe(formatAt(doc, QStringLiteral("%DEL"))), QStringLiteral("Arial 10 fg=#008000"));
    QCOMPARE(describe(blockAt(doc, 1)), QStringLiteral("center"));
    // \li200 is 13.3 px, less than the 40 of the list level, so the margin is 0. \fi-200 is
    // -13.3333 px; adding the 24 px hang leaves 10.6667.
    QCOMPARE(describe(blockAt(doc, 2)), QStringLiteral("left fi=10.6667 list=disc/1"));
}

namespace {
// Fonts 0 Arial and 1 Courier New; colours 1 red and 2 blue; list 1 with a bullet, a
// number and a letter level, list 2 unnumbered, list 3 naming a list that is missing.
QByteArray wrap(const QByteArray &body)
{
    // A level is found in steps: \ls picks an override, its \listid picks the list, and \ilvl
    // picks the level inside it. The closing brace is added here, so a body has to balance its own
    // groups. The line break before the body is no text.
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fmodern Courier New;}}"
           "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}"
           "{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext \\'01\\u8226 ?;}}"
           "{\\listlevel\\levelnfc0{\\leveltext \\'02\\'01.;}}{\\listlevel\\levelnfc4}\\listid10}"
           "{\\list{\\listlevel\\levelnfc255}\\listid20}}"
           "{\\*\\listoverridetable{\\listoverride\\listid10\\listoverridecount0\\ls1}"
           "{\\listoverride\\listid20\\ls2}{\\listoverride\\listid99\\ls3}}\n"
           + body + "}";
}
} // namespace

// In a row with both letters, "x" is written under the earlier state and "y" after the word under
// test. The header adds no text, so the first "x" or "y" found is the body's own.
void tst_RtfReader::characterWords_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("probe");      // the text whose format is described
    QTest::addColumn<QString>("expected");
    QTest::newRow("defaults: \\deff font, 12 pt") << QByteArray("y") << "y" << "Arial 12";
    QTest::newRow("\\b on") << QByteArray("\\b y") << "y" << "Arial 12 b";
    QTest::newRow("\\b1 on") << QByteArray("\\b1 y") << "y" << "Arial 12 b";
    // A parameter of 0 switches a toggle off, while no parameter or 1 switches it on.
    QTest::newRow("\\b0 off") << QByteArray("\\b x\\b0 y") << "y" << "Arial 12";
    QTest::newRow("\\i0 off") << QByteArray("\\i x\\i0 y") << "y" << "Arial 12";
    QTest::newRow("\\ulnone off") << QByteArray("\\ul x\\ulnone y") << "y" << "Arial 12";
    QTest::newRow("\\ul0 off") << QByteArray("\\ul x\\ul0 y") << "y" << "Arial 12";
    QTest::newRow("double underline is underline") << QByteArray("\\uldb y") << "y" << "Arial 12 u";
    QTest::newRow("word underline is underline") << QByteArray("\\ulw y") << "y" << "Arial 12 u";
    QTest::newRow("underline colour is no underline") << QByteArray("\\ulc2 y") << "y" << "Arial 12";
    QTest::newRow("\\strike0 off") << QByteArray("\\strike x\\strike0 y") << "y" << "Arial 12";
    QTest::newRow("double strike-out is strike-out") << QByteArray("\\striked1 y") << "y" << "Arial 12 s";
    // Sets every character property that describe() prints, so that one left over after \plain
    // would show in the result.
    QTest::newRow("\\plain resets all") << QByteArray("\\f1\\fs40\\b\\i\\ul\\strike\\cf1\\highlight2 x\\plain y") << "y" << "Arial 12";
    // This row and the next use one body with two probes: the closing brace must undo for "y" what
    // the group set for "x".
    QTest::newRow("a group's end restores") << QByteArray("{\\b\\f1\\cf1 x}y") << "y" << "Arial 12";
    QTest::newRow("inside the group") << QByteArray("{\\b\\f1\\cf1 x}y") << "x" << "Courier New 12 b fg=#ff0000";
    // 21 half points are 10.5 points; rounding to whole points would lose the half.
    QTest::newRow("font and half-point size") << QByteArray("\\f1\\fs21 y") << "y" << "Courier New 10.5";
    // A size of 0 cannot be shown, so the size in force, 12, is kept.
    QTest::newRow("\\fs0 is ignored") << QByteArray("\\fs0 y") << "y" << "Arial 12";
    // 99999 half points would be 49999.5 points; the size stops at 1638.
    QTest::newRow("huge size is clamped") << QByteArray("\\fs99999 y") << "y" << "Arial 1638";
    // Font 7 is not in the table, so the run gets no family instead of the default font, and only
    // the size is printed.
    QTest::newRow("font missing from the table") << QByteArray("\\f7 y") << "y" << "12";
    QTest::newRow("\\deff in the body changes the default") << QByteArray("\\deff1 y") << "y" << "Courier New 12";
    // \af takes its meaning from the word before it: after \loch it sets the run's font, after
    // \dbch, as in the next row, it leaves the font unchanged.
    QTest::newRow("\\af after \\loch is the run's font") << QByteArray("\\loch\\af1 y") << "y" << "Courier New 12";
    QTest::newRow("\\af after \\dbch is not") << QByteArray("\\dbch\\af1 y") << "y" << "Arial 12";
    QTest::newRow("colour") << QByteArray("\\cf1 y") << "y" << "Arial 12 fg=#ff0000";
    QTest::newRow("\\cf0 is the automatic colour") << QByteArray("\\cf1 x\\cf0 y") << "y" << "Arial 12";
    // The table holds indexes 0 to 2. A number beyond it sets no colour, just as \cf0 does.
    QTest::newRow("colour beyond the table") << QByteArray("\\cf9 y") << "y" << "Arial 12";
    // \highlight, \cb and \chcbpat end up in the same background property, so the three rows
    // differ only in the word and the colour number.
    QTest::newRow("\\highlight is the background") << QByteArray("\\highlight2 y") << "y" << "Arial 12 bg=#0000ff";
    QTest::newRow("\\cb is the background") << QByteArray("\\cb1 y") << "y" << "Arial 12 bg=#ff0000";
    QTest::newRow("\\chcbpat is the background") << QByteArray("\\chcbpat2 y") << "y" << "Arial 12 bg=#0000ff";
    QTest::newRow("\\highlight0 is none") << QByteArray("\\highlight2 x\\highlight0 y") << "y" << "Arial 12";
}

// Expect: each character word sets, clears or keeps the format as RTF defines it.
void tst_RtfReader::characterWords()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, probe);
    QFETCH(QString, expected);
    QTextDocument doc;
    // The row's body becomes a complete file first, so the fonts, colours and lists it names can
    // be found.
    load(wrap(body), doc);
    QCOMPARE(describe(formatAt(doc, probe)), expected);
}

void tst_RtfReader::textWords_data()
{
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QString>("expected");   // blocks joined by "|"
    QTest::newRow("escaped backslash and braces") << QByteArray("a\\\\b\\{c\\}") << "a\\b{c}";
    // Bytes 80 to 9f are where Windows-1252 and Latin-1 part: 80 is the euro sign and 93 an
    // opening quote.
    QTest::newRow("\\'hh is Windows-1252") << QByteArray("caf\\'e9 \\'80\\'93") << QStringLiteral("caf\u00e9 \u20ac\u201c");
    QTest::newRow("raw high bytes are Windows-1252") << QByteArray("caf\xe9") << QStringLiteral("caf\u00e9");
    QTest::newRow("\\u skips one fallback character") << QByteArray("\\u8364? x") << QStringLiteral("\u20ac x");
    QTest::newRow("\\uc2 skips two") << QByteArray("\\uc2\\u8364 ab c") << QStringLiteral("\u20ac c");
    QTest::newRow("\\uc0 skips none") << QByteArray("\\uc0\\u8364 x") << QStringLiteral("\u20acx");
    QTest::newRow("a \\'hh fallback counts as one") << QByteArray("\\u8364\\'80x") << QStringLiteral("\u20acx");
    QTest::newRow("skipping stops at a group's end") << QByteArray("{\\uc3\\u8364}x") << QStringLiteral("\u20acx");
    QTest::newRow("\\uc belongs to its group") << QByteArray("{\\uc0 a}\\u8364?b") << QStringLiteral("a\u20acb");
    // The parameter is a signed 16-bit number: 65536 - 3913 = 61623, which is f0b7 in hexadecimal.
    QTest::newRow("negative \\u") << QByteArray("\\u-3913?") << QStringLiteral("\uf0b7");
    // 65536 - 10179 is d83d and 65536 - 8704 is de00, the two halves of U+1F600. The "?" between
    // them has to be skipped, or the halves would not meet.
    QTest::newRow("surrogate pair") << QByteArray("\\u-10179?\\u-8704?") << QStringLiteral("\U0001F600");
    QTest::newRow("\\line and \\tab") << QByteArray("a\\line b\\tab c") << QStringLiteral("a\u2028b\tc");
    QTest::newRow("typographic words") << QByteArray("\\emdash\\endash\\bullet\\lquote\\rquote\\ldblquote\\rdblquote")
                                      << QStringLiteral("\u2014\u2013\u2022\u2018\u2019\u201c\u201d");
    // block.text() keeps the no-break space that blockTexts() compares here; toPlainText() would
    // turn it into an ordinary space.
    QTest::newRow("special spaces and hyphens") << QByteArray("a\\~b\\-c\\_d") << QStringLiteral("a\u00a0b\u00adc\u2011d");
    QTest::newRow("raw line breaks are no text") << QByteArray("a\r\nb\nc") << "abc";
    QTest::newRow("backslash before a line break is \\par") << QByteArray("a\\\nb") << "a|b";
    QTest::newRow("\\par") << QByteArray("a\\par b") << "a|b";
    // \par ends a paragraph and does not itself begin one. With a second \par, as in the next row,
    // there is an empty paragraph to end, which gives "a|".
    QTest::newRow("a final \\par adds no paragraph") << QByteArray("a\\par") << "a";
    QTest::newRow("two final \\par add one") << QByteArray("a\\par\\par") << "a|";
    QTest::newRow("nothing at all is one empty paragraph") << QByteArray("") << "";
    QTest::newRow("hidden text is dropped") << QByteArray("x\\v hidden\\v0 y") << "xy";
    // Letters and digits belong to the word, and so does one space after it. "\foo42 " vanishes as
    // a whole and leaves "b" next to "a".
    QTest::newRow("unknown words are ignored") << QByteArray("a\\foo42 b\\xyz c") << "abc";
    // \* allows an unknown destination to be skipped, nested groups included; without it the
    // unknown word alone would be ignored and the text kept.
    QTest::newRow("unknown ignorable destination is skipped") << QByteArray("a{\\*\\unknown x{y}}b") << "ab";
    QTest::newRow("known destinations are skipped")
        << QByteArray("a{\\info{\\title T}}{\\header H\\par}{\\footer F}{\\stylesheet{\\s0 Normal;}}{\\footnote N}b") << "ab";
    // The three bytes after "\bin3 " are data even though they are braces. The fourth brace closes
    // the picture's group; counting the data as braces would end the file before "b".
    QTest::newRow("\\bin data in a picture") << QByteArray("a{\\pict\\bin3 }}}}b") << "ab";
    // \bin outside a picture drops its bytes too: "x" and "y" are the two counted, and "b" is text
    // again.
    QTest::newRow("\\bin data in the text") << QByteArray("a\\bin2 xyb") << "ab";
    QTest::newRow("field keeps its result") << QByteArray("{\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt link}}") << "link";
    QTest::newRow("field instruction without \\*") << QByteArray("{\\field{\\fldinst PAGE}{\\fldrslt 1}}") << "1";
    QTest::newRow("list fallback texts are skipped") << QByteArray("{\\pntext\\'B7\\tab}x{\\listtext 1.\\tab}y") << "xy";
    QTest::newRow("table cells and rows") << QByteArray("a\\cell b\\cell\\row c") << "a\tb\t|c";
    QTest::newRow("control characters are dropped") << QByteArray("a\\u0?\\u7?\\'01b\x01") << "ab";
    // 8233 is U+2029, which QTextDocument takes as the end of a block. As U+2028 it stays a line
    // break inside the paragraph.
    QTest::newRow("\\u paragraph separator is a line break") << QByteArray("a\\u8233?b") << QStringLiteral("a\u2028b");
}

// Expect: the text words and escapes give exactly these characters and paragraphs.
void tst_RtfReader::textWords()
{
    QFETCH(QByteArray, body);
    QFETCH(QString, expected);
    QTextDocument doc;
    load(wrap(body), doc);
    QCOMPARE(blockTexts(doc), expected);
}

void tst_RtfReader::paragraphWords_data()
{
    QTest::addColumn<QByteArray>("body");
    // Index for blockAt(), from 0. Rows that look at block 1 check what the first paragraph passes
    // on to the next.
    QTest::addColumn<int>("block");
    QTest::addColumn<QString>("expected");
    QTest::newRow("\\qc") << QByteArray("\\qc x") << 0 << "center";
    QTest::newRow("\\qr") << QByteArray("\\qr x") << 0 << "right";
    QTest::newRow("\\qj") << QByteArray("\\qj x") << 0 << "justify";
    QTest::newRow("\\ql after \\qc") << QByteArray("\\qc\\ql x") << 0 << "left";
    // The properties are taken when \par is reached, so \qc counts for the "x" written before it.
    QTest::newRow("properties in force at \\par count") << QByteArray("x\\qc\\par y") << 0 << "center";
    QTest::newRow("properties go on without \\pard") << QByteArray("\\qc x\\par y") << 1 << "center";
    QTest::newRow("\\pard resets") << QByteArray("\\qc\\li720 x\\par\\pard y") << 1 << "left";
    QTest::newRow("indents in twips") << QByteArray("\\li720\\ri360\\fi-360 x") << 0 << "left l=48 r=24 fi=-24";
    QTest::newRow("\\lin and \\rin") << QByteArray("\\lin1440\\rin720 x") << 0 << "left l=96 r=48";
    // The limit of 2112 px is 31680 twips, or 22 inches.
    QTest::newRow("huge indent is clamped") << QByteArray("\\li99999999999 x") << 0 << "left l=2112";
    QTest::newRow("old-style bullet") << QByteArray("{\\*\\pn\\pnlvlblt{\\pntxtb\\'B7}}\\li720\\fi-360 x") << 0 << "left l=8 list=disc/1";
    // No \fi is given, so the first-line indent starts at 0 and the 24 px hang of a list item
    // appears as "fi=24". The margin cannot go below 0.
    QTest::newRow("old-style numbers") << QByteArray("{\\*\\pn\\pnlvlbody\\pndec}x") << 0 << "left fi=24 list=decimal/1";
    QTest::newRow("old-style letters") << QByteArray("{\\*\\pn\\pnlvlbody\\pnucltr}x") << 0 << "left fi=24 list=upperalpha/1";
    // \pnlvl3 gives the nesting depth, which becomes the list's indent of 3.
    QTest::newRow("old-style outline level") << QByteArray("{\\*\\pn\\pnlvl3\\pnlcrm}x") << 0 << "left fi=24 list=lowerroman/3";
    // A continuation paragraph carries a \pn group but no bullet or number, so it must not join a
    // list.
    QTest::newRow("old-style continuation is no item") << QByteArray("{\\*\\pn\\pnlvlcont}x") << 0 << "left";
    QTest::newRow("list table bullet") << QByteArray("\\ls1\\li720\\fi-360 x") << 0 << "left l=8 list=disc/1";
    // Qt's list indent (40 px a level) takes the place of the text's RTF indent; what is
    // left is the block's margin, never below 0. The bullet hangs 360 twips (24 px).
    QTest::newRow("list table level 2") << QByteArray("\\ls1\\ilvl1\\li1080\\fi-360 x") << 0 << "left list=decimal/2";
    // The level has to be remembered until \ls names the list. \ilvl counts from 0, so 2 is the
    // third level, the one with letters.
    QTest::newRow("\\ilvl before \\ls") << QByteArray("\\ilvl2\\ls1 x") << 0 << "left fi=24 list=loweralpha/3";
    // List 1 defines three levels. Level 7 borrows the style of the last one, letters, but keeps
    // its own depth: 7 + 1 = 8.
    QTest::newRow("level beyond the list's") << QByteArray("\\ls1\\ilvl7 x") << 0 << "left fi=24 list=loweralpha/8";
    // Number format 255 stands for no number, so the paragraph is no list item even though \ls2 is
    // found.
    QTest::newRow("unnumbered list level") << QByteArray("\\ls2 x") << 0 << "left";
    // The override exists but its list does not. The item falls back to a bullet at level 1, and
    // so does a number without an override in the next row.
    QTest::newRow("override naming a missing list") << QByteArray("\\ls3 x") << 0 << "left fi=24 list=disc/1";
    QTest::newRow("\\ls missing from the overrides") << QByteArray("\\ls9 x") << 0 << "left fi=24 list=disc/1";
    QTest::newRow("\\pard ends the list") << QByteArray("\\ls1 x\\par\\pard y") << 1 << "left";
}

// Expect: paragraph words give this alignment, these indents and this list membership.
void tst_RtfReader::paragraphWords()
{
    QFETCH(QByteArray, body);
    QFETCH(int, block);
    QFETCH(QString, expected);
    QTextDocument doc;
    load(wrap(body), doc);
    QCOMPARE(describe(blockAt(doc, block)), expected);
}

void tst_RtfReader::plainText_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("expected");
    // "\r\n" counts as one break. Unlike a final \par in RTF, the last line break opens an empty
    // paragraph here.
    QTest::newRow("lines are paragraphs") << QByteArray("Hello\r\nWorld\n") << "Hello|World|";
    QTest::newRow("valid UTF-8") << QByteArray("caf\xc3\xa9") << QStringLiteral("caf\u00e9");
    QTest::newRow("UTF-8 with byte order mark") << QByteArray("\xef\xbb\xbf\xe2\x82\xac") << QStringLiteral("\u20ac");
    // e9 before a space is no valid UTF-8 sequence, so the bytes are read as Windows-1252, in
    // which 80 is the euro sign.
    QTest::newRow("not UTF-8: Windows-1252") << QByteArray("caf\xe9 \x80") << QStringLiteral("caf\u00e9 \u20ac");
    // An opening brace alone does not make a file RTF; without \rtf the braces and backslashes are
    // kept.
    QTest::newRow("braces and backslashes stay text") << QByteArray("{\\b not rtf}") << "{\\b not rtf}";
    // A lone "\r" ends a line, so two in a row enclose an empty paragraph.
    QTest::newRow("old Mac line ends") << QByteArray("a\rb\r\rc") << "a|b||c";
    QTest::newRow("control characters are dropped") << QByteArray("a\x0b\x0c\x01\tb") << "a\tb";
    QTest::newRow("empty") << QByteArray() << "";
}

// Expect: bytes that are not RTF load as plain text, successfully.
void tst_RtfReader::plainText()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, expected);
    QTextDocument doc;
    // Starts out filled, so the check for an empty text proves that a successful read clears it.
    QString error = QStringLiteral("unchanged");
    QVERIFY(Rtf::read(bytes, doc, &error));
    QVERIFY(error.isEmpty());
    QCOMPARE(blockTexts(doc), expected);
}

void tst_RtfReader::looksLikeRtf_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("expected");
    QTest::newRow("RTF") << QByteArray("{\\rtf1\\ansi x}") << true;
    // Leading white space, and in the next row a byte order mark, may come before the brace; other
    // text may not.
    QTest::newRow("after white space") << QByteArray(" \r\n\t{\\rtf1}") << true;
    QTest::newRow("after a byte order mark") << QByteArray("\xef\xbb\xbf{\\rtf1}") << true;
    // The input ends inside the word \rtf, so the test must give false without looking past the
    // last byte.
    QTest::newRow("truncated header") << QByteArray("{\\rt") << false;
    QTest::newRow("other group") << QByteArray("{\\b x}") << false;
    QTest::newRow("text first") << QByteArray("x{\\rtf1}") << false;
    QTest::newRow("empty") << QByteArray() << false;
}

void tst_RtfReader::looksLikeRtf()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, expected);
    QCOMPARE(Rtf::looksLikeRtf(bytes), expected);
}

// Expect: reading replaces what the document held, leaves no undo step and no
// modified mark.
void tst_RtfReader::replacesContentAndHistory()
{
    QTextDocument doc;
    QTextCursor c(&doc);
    // Creates the undo step whose removal is checked below; the next line makes sure that it
    // exists.
    c.insertText(QStringLiteral("old"));
    QVERIFY(doc.isUndoAvailable());
    QVERIFY(Rtf::read("{\\rtf1 new}", doc));
    QCOMPARE(blockTexts(doc), QStringLiteral("new"));
    QVERIFY(!doc.isUndoAvailable());
    QVERIFY(!doc.isModified());
    // Dropping the history must not leave undo switched off, or later edits by the user could not
    // be taken back.
    QVERIFY(doc.isUndoRedoEnabled());
}

// QTextDocument uses fonts, so a GUI application object is needed; the guiless main of the other
// kind of test would not do.
QTEST_MAIN(tst_RtfReader)
#include "tst_rtfreader.moc"
