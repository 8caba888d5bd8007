/*
 * Checks that a QTextDocument written as RTF and read into a second document keeps its text,
 * character formats, paragraph formats and lists. Most cases build a document with a cursor, pass
 * it through roundTrip(), and compare the result with formatOf(), blockTexts() or the blocks
 * themselves. Because a matching error in writer and reader would cancel out there, writtenForm()
 * also pins the exact bytes, and a few other cases look for fragments of them. The unit
 * conversions are tested directly, without a document.
 */
#include "platform/rtf/rtf.h"
#include "platform/rtf/rtfunits.h"

#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

// Write then read must give back every format the rich-text editor sets.
class tst_RtfRoundTrip : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs each private slot as a test; a slot ending in _data fills the table for its
    // namesake, which then runs once per row and takes the values by column name with QFETCH.
    void characterFormats_data();
    void characterFormats();
    void paragraphFormats_data();
    void paragraphFormats();
    void lists_data();
    void lists();
    void adjacentListsOfOneKindRunTogether();
    void writtenForm();
    void texts_data();
    void texts();
    void unsetFormatsTakeTheDefaultFont();
    void emptyParagraphKeepsItsSize();
    void units_data();
    void units();
};

namespace {
// Sets family and size explicitly, so that tests using it do not depend on the default font of the
// machine they run on.
QTextCharFormat base()
{
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Arial")});
    f.setFontPointSize(10);
    return f;
}

// The format of the first character of `text` in the document.
QTextCharFormat formatOf(const QTextDocument &doc, const QString &text)
{
    // Positions in the plain text match cursor positions, since a paragraph break counts as one
    // character in both. A text that is not found gives a format without properties.
    const qsizetype at = doc.toPlainText().indexOf(text);
    if (at < 0)
        return QTextCharFormat();
    // QTextCursor takes a non-const document, though this one is only used to read.
    QTextCursor c(const_cast<QTextDocument *>(&doc));
    // A cursor reports the format of the character before it, so it has to stand one past the
    // match: for "word" in "plain word", found at 6, position 7 gives the format of "w".
    c.setPosition(int(at) + 1);
    return c.charFormat();
}

// Returns the RTF so that callers can show it when a check fails. A failed read only prints a
// warning here; it is the caller's comparison of `out` that fails the test.
QByteArray roundTrip(const QTextDocument &in, QTextDocument &out)
{
    const QByteArray rtf = Rtf::write(in);
    QString error;
    if (!Rtf::read(rtf, out, &error))
        qWarning() << "read failed:" << error;
    return rtf;
}

// Joins the raw block texts instead of using toPlainText(), which turns no-break spaces into plain
// spaces and line separators into newlines and so would hide their loss. An empty paragraph shows
// as nothing between two bars: "a||b" is three blocks.
QString blockTexts(const QTextDocument &doc)
{
    QStringList texts;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        texts << b.text();
    return texts.join(QLatin1Char('|'));
}
} // namespace

void tst_RtfRoundTrip::characterFormats_data()
{
    QTest::addColumn<QTextCharFormat>("format");
    // One variable serves all rows, so each row starts again from base(); otherwise the properties
    // of earlier rows would pile up.
    QTextCharFormat f = base();
    QTest::newRow("family and size") << f;
    f = base(); f.setFontFamilies({QStringLiteral("Times New Roman")}); f.setFontPointSize(24);
    QTest::newRow("other family, large size") << f;
    // RTF gives font sizes in half points, so 10.5 pt is exactly \fs21 and must not be rounded to
    // a whole point.
    f = base(); f.setFontPointSize(10.5);
    QTest::newRow("half point size") << f;
    f = base(); f.setFontWeight(QFont::Bold);
    QTest::newRow("bold") << f;
    f = base(); f.setFontItalic(true);
    QTest::newRow("italic") << f;
    f = base(); f.setFontUnderline(true);
    QTest::newRow("underline") << f;
    f = base(); f.setFontStrikeOut(true);
    QTest::newRow("strike-out") << f;
    // Three different channel values, so that swapped or dropped channels show up.
    f = base(); f.setForeground(QColor(0x12, 0x34, 0x56));
    QTest::newRow("colour, exact") << f;
    // An unset foreground also reports black as its colour; only the presence of the property
    // tells the two apart, which is why the test compares hasProperty() as well.
    f = base(); f.setForeground(QColor(Qt::black));
    QTest::newRow("explicit black stays explicit") << f;
    f = base(); f.setBackground(QColor(255, 255, 0));
    QTest::newRow("background") << f;
    // Braces delimit groups in RTF, so inside the font table they have to be escaped like the
    // accented letter, or the entry would be cut short.
    f = base(); f.setFontFamilies({QStringLiteral("Caf\u00e9 {Sans}")});
    QTest::newRow("family with code page letter and braces") << f;
    f = base(); f.setFontWeight(QFont::Bold); f.setFontItalic(true); f.setFontUnderline(true);
    f.setFontStrikeOut(true); f.setForeground(QColor(200, 0, 0)); f.setFontPointSize(7);
    QTest::newRow("all at once") << f;
}

// Expect: the formatted word reads back with the same family, size, styles and colours,
// and the plain text around it keeps the plain format.
void tst_RtfRoundTrip::characterFormats()
{
    QFETCH(QTextCharFormat, format);
    QTextDocument in;
    QTextCursor c(&in);
    c.insertText(QStringLiteral("plain "), base());
    c.insertText(QStringLiteral("word"), format);
    c.insertText(QStringLiteral(" tail"), base());

    QTextDocument out;
    const QByteArray rtf = roundTrip(in, out);
    QCOMPARE(out.toPlainText(), QStringLiteral("plain word tail"));
    const QTextCharFormat got = formatOf(out, QStringLiteral("word"));
    QVERIFY2(got.isValid(), rtf.constData());
    QCOMPARE(got.fontFamilies().toStringList(), format.fontFamilies().toStringList());
    QCOMPARE(got.fontPointSize(), format.fontPointSize());
    // RTF's \b is only on or off, so weights are compared as bold or not bold, with Medium as the
    // border.
    QCOMPARE(got.fontWeight() > QFont::Medium, format.fontWeight() > QFont::Medium);
    QCOMPARE(got.fontItalic(), format.fontItalic());
    QCOMPARE(got.fontUnderline(), format.fontUnderline());
    QCOMPARE(got.fontStrikeOut(), format.fontStrikeOut());
    QCOMPARE(got.hasProperty(QTextFormat::ForegroundBrush), format.hasProperty(QTextFormat::ForegroundBrush));
    QCOMPARE(got.foreground().color(), format.foreground().color());
    QCOMPARE(got.hasProperty(QTextFormat::BackgroundBrush), format.hasProperty(QTextFormat::BackgroundBrush));
    QCOMPARE(got.background().color(), format.background().color());

    // The match starts at the space directly after "word", so a format running even one character
    // too far is caught.
    const QTextCharFormat tail = formatOf(out, QStringLiteral(" tail"));
    QCOMPARE(tail.fontWeight(), int(QFont::Normal));
    QVERIFY(!tail.fontItalic() && !tail.fontUnderline() && !tail.hasProperty(QTextFormat::ForegroundBrush));
}

void tst_RtfRoundTrip::paragraphFormats_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<qreal>("left");
    QTest::addColumn<qreal>("right");
    QTest::addColumn<qreal>("first");
    QTest::newRow("left") << int(Qt::AlignLeft) << 0.0 << 0.0 << 0.0;
    QTest::newRow("right") << int(Qt::AlignRight) << 0.0 << 0.0 << 0.0;
    QTest::newRow("centre") << int(Qt::AlignHCenter) << 0.0 << 0.0 << 0.0;
    QTest::newRow("justified") << int(Qt::AlignJustify) << 0.0 << 0.0 << 0.0;
    // Pixels become twips at 15 to the pixel (1440 twips and 96 pixels to the inch), so whole
    // pixels convert without rounding: 48 is 720 twips.
    QTest::newRow("indents in whole pixels") << int(Qt::AlignLeft) << 48.0 << 24.0 << 16.0;
    QTest::newRow("hanging first line") << int(Qt::AlignLeft) << 48.0 << 0.0 << -24.0;
    // Each value is a whole number of twips but not of pixels: 10.2 is 153, 0.4 is 6 and 1/15 is a
    // single twip. Rounding to pixels on the way would lose them.
    QTest::newRow("indents at twip resolution") << int(Qt::AlignHCenter) << 10.2 << 0.4 << 1.0 / 15;
}

// Expect: alignment and the three indents come back as they were (to the twip).
void tst_RtfRoundTrip::paragraphFormats()
{
    QFETCH(int, alignment);
    QFETCH(qreal, left);
    QFETCH(qreal, right);
    QFETCH(qreal, first);
    QTextDocument in;
    QTextCursor c(&in);
    c.insertText(QStringLiteral("before"), base());
    QTextBlockFormat b;
    b.setAlignment(Qt::Alignment(alignment));
    b.setLeftMargin(left);
    b.setRightMargin(right);
    b.setTextIndent(first);
    c.insertBlock(b);
    c.insertText(QStringLiteral("the paragraph"), base());
    // A fresh block format ends the indents and alignment; the checks on the last block show that
    // they do not leak into the next paragraph.
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("after"), base());

    QTextDocument out;
    roundTrip(in, out);
    QCOMPARE(blockTexts(out), QStringLiteral("before|the paragraph|after"));
    const QTextBlockFormat got = out.begin().next().blockFormat();
    QCOMPARE(int(got.alignment() & Qt::AlignHorizontal_Mask), alignment);
    // QCOMPARE allows for rounding in floating-point values, so 153 / 15 need not match 10.2 to
    // the last bit.
    QCOMPARE(got.leftMargin(), left);
    QCOMPARE(got.rightMargin(), right);
    QCOMPARE(got.textIndent(), first);
    const QTextBlockFormat after = out.lastBlock().blockFormat();
    QCOMPARE(after.alignment(), Qt::AlignLeft);
    QCOMPARE(after.leftMargin(), 0.0);
}

void tst_RtfRoundTrip::lists_data()
{
    QTest::addColumn<int>("style");
    // The label expected on the second item, which tells the styles apart where a first item would
    // only show the start. It is empty for bullets, and the test then skips the label check.
    QTest::addColumn<QString>("number");
    QTest::newRow("bullets") << int(QTextListFormat::ListDisc) << "";
    QTest::newRow("decimal") << int(QTextListFormat::ListDecimal) << "2.";
    QTest::newRow("lower letters") << int(QTextListFormat::ListLowerAlpha) << "b.";
    QTest::newRow("upper letters") << int(QTextListFormat::ListUpperAlpha) << "B.";
    QTest::newRow("lower roman") << int(QTextListFormat::ListLowerRoman) << "ii.";
    QTest::newRow("upper roman") << int(QTextListFormat::ListUpperRoman) << "II.";
}

// Expect: consecutive items stay one list of the same style, a paragraph after the list
// is no item, a later list is a list of its own, and item indents survive.
void tst_RtfRoundTrip::lists()
{
    QFETCH(int, style);
    QFETCH(QString, number);
    QTextDocument in;
    QTextCursor c(&in);
    c.insertText(QStringLiteral("intro"), base());
    QTextListFormat lf;
    lf.setStyle(QTextListFormat::Style(style));
    // insertList() starts a new block and makes it the first item, so "intro" stays outside the
    // list.
    c.insertList(lf);
    c.insertText(QStringLiteral("one"), base());
    // Without arguments insertBlock() copies the current block format, list membership included,
    // which makes "two" an item as well.
    c.insertBlock();
    c.insertText(QStringLiteral("two"), base());
    QTextBlockFormat indented = c.blockFormat();   // still an item of the list
    indented.setLeftMargin(12);
    c.insertBlock(indented);
    c.insertText(QStringLiteral("three"), base());
    // An empty block format carries no list membership, so this paragraph leaves the list.
    c.insertBlock(QTextBlockFormat());
    c.insertText(QStringLiteral("plain"), base());
    // The same list format again, but each insertList() creates a new list object.
    c.insertList(lf);
    c.insertText(QStringLiteral("again"), base());

    QTextDocument out;
    const QByteArray rtf = roundTrip(in, out);
    QCOMPARE(blockTexts(out), QStringLiteral("intro|one|two|three|plain|again"));
    const QTextBlock one = out.begin().next();
    const QTextBlock two = one.next();
    const QTextBlock three = two.next();
    QVERIFY2(one.textList(), rtf.constData());
    QCOMPARE(int(one.textList()->format().style()), style);
    // Blocks of one list return the same QTextList object, so comparing pointers tests membership
    // and not just equal style.
    QCOMPARE(two.textList(), one.textList());
    QCOMPARE(three.textList(), one.textList());
    if (!number.isEmpty())
        QCOMPARE(one.textList()->itemText(two), number);
    QCOMPARE(three.blockFormat().leftMargin(), 12.0);
    // The writer adds the list's own indent to each item, \li600\fi-360 for an item without
    // margins. Zero here shows that the reader takes it off again instead of leaving it in the
    // paragraph's margins.
    QCOMPARE(one.blockFormat().leftMargin(), 0.0);
    QCOMPARE(one.blockFormat().textIndent(), 0.0);
    QVERIFY(!out.begin().textList());
    QVERIFY(!three.next().textList());
    QVERIFY(out.lastBlock().textList());
    QVERIFY(out.lastBlock().textList() != one.textList());
}

// Expect: two lists of one kind, one right after the other, cannot be told apart in the
// old-style form; the written numbers go on as every reader will show them.
void tst_RtfRoundTrip::adjacentListsOfOneKindRunTogether()
{
    QTextDocument in;
    QTextCursor c(&in);
    QTextListFormat lf;
    lf.setStyle(QTextListFormat::ListUpperRoman);
    // createList() turns the current block into an item, unlike insertList() below, which adds a
    // block. No paragraph lies between the two lists.
    c.createList(lf);
    c.insertText(QStringLiteral("a"), base());
    c.insertBlock();
    c.insertText(QStringLiteral("b"), base());
    c.insertList(lf);
    c.insertText(QStringLiteral("c"), base());
    // In the source document the second list counts from one; after the round trip the same
    // paragraph is the third item of a single list.
    QCOMPARE(in.lastBlock().textList()->itemText(in.lastBlock()), QStringLiteral("I."));

    QTextDocument out;
    const QByteArray rtf = roundTrip(in, out);
    QVERIFY2(rtf.contains("{\\pntext\\f1\\fs20 III.\\tab}"), rtf.constData());
    QCOMPARE(out.lastBlock().textList(), out.begin().textList());
    QCOMPARE(out.lastBlock().textList()->itemText(out.lastBlock()), QStringLiteral("III."));
}

// Expect: the writer's exact form: a code page header, the font and colour tables, then
// per paragraph \pard with its properties, list items as WordPad writes them, every run
// with \plain and all its properties, and \par.
void tst_RtfRoundTrip::writtenForm()
{
    QTextDocument in;
    QFont font(QStringLiteral("Arial"));
    font.setPointSize(10);
    // Fixes the default font, so that the runs without a font of their own come out as \f0\fs20 on
    // every machine.
    in.setDefaultFont(font);
    QTextCursor c(&in);
    QTextCharFormat bold;
    bold.setFontWeight(QFont::Bold);
    bold.setForeground(QColor(255, 0, 0));
    // Passed explicitly to each insertion below, because the cursor would otherwise carry the bold
    // red format on into the following text.
    const QTextCharFormat unset;
    c.insertText(QStringLiteral("Hi "), unset);
    c.insertText(QStringLiteral("there"), bold);
    QTextBlockFormat centred;
    centred.setAlignment(Qt::AlignHCenter);
    centred.setLeftMargin(48);
    c.insertBlock(centred, unset);
    c.insertText(QStringLiteral("mid"), unset);
    c.insertBlock(QTextBlockFormat(), unset);
    QTextListFormat bullets;
    bullets.setStyle(QTextListFormat::ListDisc);
    c.createList(bullets);
    c.insertText(QStringLiteral("item"), unset);
    c.insertBlock(QTextBlockFormat(), unset);
    QTextListFormat numbers;
    numbers.setStyle(QTextListFormat::ListDecimal);
    c.createList(numbers);
    c.insertText(QStringLiteral("first"), unset);

    QCOMPARE(Rtf::write(in),
             QByteArray("{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n"
                        "{\\fonttbl{\\f0\\fnil\\fcharset0 Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}\r\n"
                        "{\\colortbl ;\\red255\\green0\\blue0;}\r\n"
                        "\\pard\\plain\\f0\\fs20 Hi \\plain\\f0\\fs20\\b\\cf1 there\\par\r\n"
                        "\\pard\\qc\\li720\\plain\\f0\\fs20 mid\\par\r\n"
                        "\\pard{\\pntext\\f1\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf1\\pnindent0{\\pntxtb\\'B7}}"
                        "\\li600\\fi-360\\plain\\f0\\fs20 item\\par\r\n"
                        "\\pard{\\pntext\\f0\\fs20 1.\\tab}{\\*\\pn\\pnlvlbody\\pnf0\\pnfs20\\pnindent0\\pnstart1\\pndec{\\pntxta .}}"
                        "\\li600\\fi-360\\plain\\f0\\fs20 first\\par\r\n"
                        "}\r\n"));
}

void tst_RtfRoundTrip::texts_data()
{
    QTest::addColumn<QString>("text");   // blocks separated by "|"
    // The literal \par must come back as four characters and not as a paragraph break.
    QTest::newRow("RTF's own characters") << QStringLiteral("a\\b{c}d\\par");
    QTest::newRow("tab and line break") << QStringLiteral("a\tb\u2028c");
    // The euro sign and the oe ligature have code page bytes that differ from their Unicode values
    // (0x80 for U+20AC), so a plain cast to a byte would not do.
    QTest::newRow("code page letters") << QStringLiteral("caf\u00e9 \u20ac \u0153 \u00ff");
    QTest::newRow("beyond the code page") << QStringLiteral("\u03b1\u03b2 \u4e2d\u6587 \u0416");
    QTest::newRow("surrogate pair") << QStringLiteral("smile \U0001F600!");
    QTest::newRow("special spaces and hyphens") << QStringLiteral("a\u00a0b\u00adc\u2011d");
    // A digit or letter straight after a control word would be read as part of it, as in \tab1st,
    // so the writer has to end the word first.
    QTest::newRow("digits and letters after words") << QStringLiteral("\t1st\u2028x \u00e91");
    QTest::newRow("leading and trailing spaces") << QStringLiteral("  a  ");
    QTest::newRow("empty document") << QString();
    QTest::newRow("empty paragraphs between") << QStringLiteral("a|||b");
    QTest::newRow("trailing empty paragraph") << QStringLiteral("a|");
    QTest::newRow("leading empty paragraph") << QStringLiteral("|a");
}

// Expect: the text, paragraph by paragraph, comes back character for character.
void tst_RtfRoundTrip::texts()
{
    QFETCH(QString, text);
    QTextDocument in;
    QTextCursor c(&in);
    const QStringList blocks = text.split(QLatin1Char('|'));
    for (int i = 0; i < blocks.size(); ++i) {
        // A new document already holds one empty block, so only the second and later texts need a
        // new one. "a|||b" makes three insertBlock() calls and four blocks.
        if (i > 0)
            c.insertBlock();
        c.insertText(blocks.at(i), base());
    }
    QTextDocument out;
    const QByteArray rtf = roundTrip(in, out);
    // The cast matters where char is signed: a byte such as 0xE9 would be negative there and pass
    // the comparison.
    QVERIFY2(rtf.size() > 0 && std::all_of(rtf.begin(), rtf.end(), [](char ch) { return uchar(ch) < 0x80; }),
             "RTF is 7-bit text");
    QCOMPARE(blockTexts(out), text);
}

// Expect: text without a family or size of its own is written in the document's default
// font, so that another program shows what we show.
void tst_RtfRoundTrip::unsetFormatsTakeTheDefaultFont()
{
    QTextDocument in;
    QFont font(QStringLiteral("Courier New"));
    font.setPointSizeF(9);
    font.setBold(true);
    in.setDefaultFont(font);
    in.setPlainText(QStringLiteral("default"));
    QTextDocument out;
    const QByteArray rtf = roundTrip(in, out);
    QVERIFY2(rtf.contains("{\\f0\\fnil\\fcharset0 Courier New;}"), rtf.constData());
    const QTextCharFormat got = formatOf(out, QStringLiteral("default"));
    QCOMPARE(got.fontFamilies().toStringList(), QStringList{QStringLiteral("Courier New")});
    QCOMPARE(got.fontPointSize(), 9.0);
    QCOMPARE(got.fontWeight(), int(QFont::Bold));
}

// Expect: an empty paragraph keeps the size of its paragraph mark (its line height).
void tst_RtfRoundTrip::emptyParagraphKeepsItsSize()
{
    QTextDocument in;
    QTextCursor c(&in);
    c.insertText(QStringLiteral("a"), base());
    QTextCharFormat big = base();
    big.setFontPointSize(30);
    // The second argument is the format of the paragraph mark, the only place where a paragraph
    // without text can hold a size.
    c.insertBlock(QTextBlockFormat(), big);
    c.insertBlock(QTextBlockFormat(), base());
    c.insertText(QStringLiteral("b"), base());
    QTextDocument out;
    roundTrip(in, out);
    QCOMPARE(blockTexts(out), QStringLiteral("a||b"));
    QCOMPARE(out.begin().next().charFormat().fontPointSize(), 30.0);
}

void tst_RtfRoundTrip::units_data()
{
    QTest::addColumn<qreal>("points");
    QTest::addColumn<int>("halfPoints");
    QTest::addColumn<qreal>("readBack");
    QTest::newRow("whole points") << 12.0 << 24 << 12.0;
    QTest::newRow("half points stay") << 10.5 << 21 << 10.5;
    // 10.25 pt is 20.5 half points and goes up to 21, while 10.2 pt is 20.4 and goes down to 20.
    // The way back only halves the number, so it gives 10.5 and 10.
    QTest::newRow("quarter point rounds up to the half") << 10.25 << 21 << 10.5;
    QTest::newRow("below a quarter rounds down") << 10.2 << 20 << 10.0;
    // The limits apply in half points: at least 2 and at most 3276.
    QTest::newRow("zero is clamped to 1 pt") << 0.0 << 2 << 1.0;
    QTest::newRow("huge is clamped to 1638 pt") << 1e9 << 3276 << 1638.0;
}

// Expect: sizes go to the nearest half point and stay within what word processors take.
void tst_RtfRoundTrip::units()
{
    QFETCH(qreal, points);
    QFETCH(int, halfPoints);
    QFETCH(qreal, readBack);
    QCOMPARE(Rtf::pointsToHalfPoints(points), halfPoints);
    QCOMPARE(Rtf::halfPointsToPoints(halfPoints), readBack);
}

// Creates a GUI application object, which the fonts of a QTextDocument need.
QTEST_MAIN(tst_RtfRoundTrip)
#include "tst_rtfroundtrip.moc"
