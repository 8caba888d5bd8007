/*
 * Feeds broken, oversized and odd input to Rtf::read and checks the return value, the error text
 * and what landed in the QTextDocument. Table-driven tests take their rows from a slot with the
 * same name plus _data; the others build their input from a document made by the writer and from a
 * constant holding parts the writer does not produce. Size checks tie the document to the input
 * length or to the Rtf limits, so runaway growth shows up as a failure. The last test adds
 * Rtf::write and compares two successive writes. Tests share no state: each read goes into a fresh
 * document.
 */
#include "platform/rtf/rtf.h"

#include <QRandomGenerator>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTextDocument>
#include <QTextList>

// Broken RTF gives a clear error or a best-effort document: never a crash, a hang or
// more memory than the input warrants.
class tst_RtfMalformed : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    // Qt Test runs private slots as tests, except that a slot ending in _data supplies the rows
    // for the slot named without that suffix. Rename the two together, or the test loses its rows.
    void malformed_data();
    void beyondTheLimits_data();
    void beyondTheLimits();
    void malformed();
    void errorKeepsWhatWasRead();
    void everyPrefixOfAFileLoads();
    void mutatedFilesLoad();
    void oddInputWritesStably_data();
    void oddInputWritesStably();
};

namespace {
// Joining blocks with "|" makes paragraph borders part of the comparison: two paragraphs give
// "first|before". A document always has at least one block, so an empty one gives "" and not a
// missing value.
QString blockTexts(const QTextDocument &doc)
{
    QStringList texts;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        texts << b.text();
    return texts.join(QLatin1Char('|'));
}

// A document with every kind of formatting, as the writer writes it.
QByteArray writtenFile()
{
    QTextDocument doc;
    QTextCursor c(&doc);
    QTextCharFormat f;
    f.setFontFamilies({QStringLiteral("Arial")});
    f.setFontPointSize(10.5);
    // Braces and the backslash are RTF syntax and must be escaped by the writer; the accented and
    // Greek letters force non-ASCII output. Cutting or mutating the result therefore also hits the
    // middle of escapes.
    c.insertText(QStringLiteral("Plain {braces} \\ caf\u00e9 \u03b1 "), f);
    f.setFontWeight(QFont::Bold);
    f.setFontItalic(true);
    f.setFontUnderline(true);
    f.setFontStrikeOut(true);
    f.setForeground(QColor(1, 2, 3));
    f.setBackground(QColor(250, 250, 0));
    // U+2028 is a line break inside a block, unlike insertBlock(), which starts a new paragraph.
    c.insertText(QStringLiteral("all\tof\u2028it"), f);
    QTextBlockFormat b;
    b.setAlignment(Qt::AlignHCenter);
    b.setLeftMargin(30);
    b.setRightMargin(10);
    // A negative indent gives a hanging first line, so the written file also holds a negative
    // parameter.
    b.setTextIndent(-5);
    c.insertBlock(b);
    c.insertText(QStringLiteral("centred"));
    QTextListFormat list;
    list.setStyle(QTextListFormat::ListDisc);
    c.insertList(list);
    c.insertText(QStringLiteral("bullet"));
    list.setStyle(QTextListFormat::ListDecimal);
    c.insertList(list);
    c.insertText(QStringLiteral("number"));
    return Rtf::write(doc);
}

// Parts of the files word processors write that the writer does not: tables, fields,
// pictures, list tables, \u with fallbacks.
const QByteArray kForeignParts =
    "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0\\fswiss Arial;}{\\f1\\fnil\\fcharset2 Symbol;}}"
    "{\\colortbl;\\red255\\green0\\blue0;}{\\stylesheet{\\s0 Normal;}}"
    "{\\*\\listtable{\\list{\\listlevel\\levelnfc23{\\leveltext \\'01\\u8226 ?;}}\\listid1}}"
    "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}}{\\info{\\title T}}"
    "\\pard\\plain\\f0\\fs24 {\\field{\\*\\fldinst HYPERLINK \"x\"}{\\fldrslt {\\ul link}}}"
    "{\\pict\\pngblip\\bin4 \x89PNG}\\uc1\\u8364\\'80 \\cell x\\row "
    "{\\listtext\\'B7\\tab}\\ls1\\li720\\fi-360 item\\par}";
} // namespace

void tst_RtfMalformed::malformed_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");   // blocks joined by "|"; "*" when not checked
    QTest::newRow("closing brace missing") << QByteArray("{\\rtf1 abc") << true << "abc";
    QTest::newRow("several closing braces missing") << QByteArray("{\\rtf1 {\\b a{\\i b") << true << "ab";
    // The first closing brace ends the document, so the surplus braces and " more" are ignored and
    // cause no error.
    QTest::newRow("closing braces too many") << QByteArray("{\\rtf1 abc}}}} more") << true << "abc";
    QTest::newRow("text after the document") << QByteArray("{\\rtf1 abc} {\\rtf1 def}") << true << "abc";
    QTest::newRow("backslash at the end") << QByteArray("{\\rtf1 abc\\") << true << "abc";
    QTest::newRow("truncated control word") << QByteArray("{\\rtf1 abc\\pa") << true << "abc";
    QTest::newRow("truncated \\u") << QByteArray("{\\rtf1 abc\\u") << true << "abc";
    QTest::newRow("truncated hexadecimal escape") << QByteArray("{\\rtf1 abc\\'4") << true << "abc";
    // Only the escape itself is dropped. The two characters that are no hexadecimal digits stay as
    // text, hence "azzb".
    QTest::newRow("escape with no hexadecimal digits") << QByteArray("{\\rtf1 a\\'zzb}") << true << "azzb";
    // The values lie at or beyond the edge of a 32-bit integer: -2147483648 is its minimum, and
    // 4294967296 is 2 to the power 32, which would wrap to 0.
    QTest::newRow("huge parameters") << QByteArray("{\\rtf1\\fs99999999999999999999\\li-99999999999999\\fi-2147483648\\cf4294967296\\f-99999999999 x}")
                                     << true << "x";
    QTest::newRow("\\u beyond 16 bits") << QByteArray("{\\rtf1\\uc0\\u99999999999 x}") << true << QStringLiteral("\uffffx");
    // The count exceeds what is left, so the rest of the input, closing brace included, is taken
    // as binary data and only "a" remains.
    QTest::newRow("\\bin longer than the input") << QByteArray("{\\rtf1 a\\bin99999999999 bcd}") << true << "a";
    QTest::newRow("negative \\bin") << QByteArray("{\\rtf1 a\\bin-5 b}") << true << "ab";
    QTest::newRow("huge \\uc is bounded") << QByteArray("{\\rtf1\\uc99999999\\u8364 abcdefghijklmnopqrstuvwxyz}")
                                          << true << QStringLiteral("\u20acqrstuvwxyz");
    QTest::newRow("very long control word") << QByteArray("{\\rtf1 a\\") + QByteArray(100000, 'x') + " b}" << true << "ab";
    QTest::newRow("very long parameter") << QByteArray("{\\rtf1 a\\li") + QByteArray(100000, '9') + " b}" << true << "ab";
    // The explicit length is needed because a QByteArray built from a bare literal stops at the
    // first NUL.
    QTest::newRow("NUL and control bytes") << QByteArray("{\\rtf1 a\0\x01\x02\x7f b}", 14) << true << "a b";
    // A destination word normally turns its group into a table or skips it. In the outermost group
    // that would lose the whole document, so here "abc" must remain text.
    QTest::newRow("destination word in the outermost group") << QByteArray("{\\rtf1\\fonttbl abc}") << true << "abc";
    QTest::newRow("skipped destination word in the outermost group") << QByteArray("{\\rtf1\\info abc}") << true << "abc";
    QTest::newRow("\\* at the end") << QByteArray("{\\rtf1 a{\\*") << true << "a";
    QTest::newRow("skipped group never closed") << QByteArray("{\\rtf1 a{\\header b") << true << "a";
    QTest::newRow("font table never closed") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial") << true << "";
    QTest::newRow("font names without semicolons") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial}{\\f1 Times}}\\f1 x}") << true << "x";
    QTest::newRow("colour table junk") << QByteArray("{\\rtf1{\\colortbl;\\red999\\green-5;;junk;}\\cf1 x\\cf2 y\\cf-1 z}") << true << "xyz";
    QTest::newRow("list table junk") << QByteArray("{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc23}{\\listlevel}}}"
                                                   "{\\listoverridetable{\\listoverride\\ls1}}\\ls1\\ilvl99999 x\\ls-4 y}")
                                     << true << "xy";
    QTest::newRow("\\pn never closed") << QByteArray("{\\rtf1{\\*\\pn\\pnlvlblt x") << true << "";
    QTest::newRow("empty document") << QByteArray("{\\rtf}") << true << "";
    // The outermost group counts as a level, so kMaxGroupDepth - 1 inner braces reach the limit
    // exactly. The next row opens one more and is refused before its "x" is read.
    QTest::newRow("nesting just within the limit")
        << QByteArray("{\\rtf1") + QByteArray(Rtf::kMaxGroupDepth - 1, '{') + "x" + QByteArray(Rtf::kMaxGroupDepth - 1, '}') + "}"
        << true << "x";
    QTest::newRow("nesting one beyond the limit") << QByteArray("{\\rtf1") + QByteArray(Rtf::kMaxGroupDepth, '{') + "x" << false << "";
    QTest::newRow("a million open braces") << QByteArray("{\\rtf1 ") + QByteArray(1000000, '{') << false << "";
    // Groups inside a skipped destination do not count towards the refusal: 100000 levels pass,
    // and reading resumes at "b" only if the braces were matched correctly.
    QTest::newRow("deep nesting inside a skipped group")
        << QByteArray("{\\rtf1 a{\\*\\foo") + QByteArray(100000, '{') + QByteArray(100000, '}') + "}b}" << true << "ab";
}

void tst_RtfMalformed::beyondTheLimits_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("inError");   // empty: read whole
    // Three times the limit, so the refusal has to come midway through the input.
    const QByteArray paragraphs = QByteArray("x\\par ").repeated(3 * Rtf::kMaxParagraphs);
    QTest::newRow("RTF of many paragraphs") << "{\\rtf1 " + paragraphs + "}" << "more than 10000 paragraphs (at byte";
    // Paragraphs without any text count as well, so the limit cannot depend on characters being
    // inserted.
    QTest::newRow("RTF of many short paragraphs") << "{\\rtf1 " + QByteArray("\\par ").repeated(3 * Rtf::kMaxParagraphs) + "}"
                                                  << "more than 10000 paragraphs";
    QTest::newRow("RTF of many characters") << "{\\rtf1 " + QByteArray(2 * Rtf::kMaxCharacters, 'a') + "}"
                                            << "more than 1000000 characters";
    // Input that does not start with an RTF header is read as plain text, and the same limits hold
    // there.
    QTest::newRow("plain text of many lines") << QByteArray("line\n").repeated(3 * Rtf::kMaxParagraphs)
                                              << "more than 10000 paragraphs";
    QTest::newRow("plain text of many characters") << QByteArray(2 * Rtf::kMaxCharacters, 'a') << "more than 1000000 characters";
    // Two fewer marks than the limit leaves room for the block that follows the last \par.
    QTest::newRow("RTF just within") << "{\\rtf1 " + QByteArray("x\\par ").repeated(Rtf::kMaxParagraphs - 2) + "}" << "";
    QTest::newRow("plain text just within") << QByteArray("line\n").repeated(Rtf::kMaxParagraphs - 2) << "";
}

// Expect: a text beyond what a rich text element may lay out is refused with the limit
// it passed, and the document keeps no more than the limits allow.
void tst_RtfMalformed::beyondTheLimits()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, inError);
    QTextDocument doc;
    QString error;
    QCOMPARE(Rtf::read(bytes, doc, &error), inError.isEmpty());
    // Any string contains the empty string, so this line constrains only the refused rows; for the
    // others the return value above decides.
    QVERIFY2(error.contains(inError), qPrintable(error));
    QVERIFY(doc.blockCount() <= Rtf::kMaxParagraphs + 1);
    // characterCount() includes one separator for each block, so the bound adds the largest block
    // count allowed above to the character limit.
    QVERIFY(doc.characterCount() <= Rtf::kMaxCharacters + Rtf::kMaxParagraphs + 1);
}

// Expect: the result, the error's presence and the text read are as stated.
void tst_RtfMalformed::malformed()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, ok);
    QFETCH(QString, text);
    QTextDocument doc;
    QString error;
    QCOMPARE(Rtf::read(bytes, doc, &error), ok);
    QCOMPARE(error.isEmpty(), ok);
    // Nesting depth is the only reason for refusal in this table. A row refused for something else
    // needs this check widened.
    if (!ok)
        QVERIFY2(error.contains(QStringLiteral("nested deeper than")), qPrintable(error));
    if (text != QLatin1String("*"))
        QCOMPARE(blockTexts(doc), text);
}

// Expect: a refused file says where it failed, and the document has what came before.
void tst_RtfMalformed::errorKeepsWhatWasRead()
{
    QTextDocument doc;
    QString error;
    const QByteArray bytes = "{\\rtf1 first\\par before" + QByteArray(300, '{') + "after";
    QVERIFY(!Rtf::read(bytes, doc, &error));
    // The outermost group and 199 more fill the 200 levels: the 200th brace of the run,
    // at byte 23 + 199, is refused.
    QCOMPARE(error, QStringLiteral("RTF groups nested deeper than 200 levels at byte 222"));
    // "after" stands behind the refused brace and must be absent, while the unfinished paragraph
    // "before" is kept.
    QCOMPARE(blockTexts(doc), QStringLiteral("first|before"));
}

// Expect: a file cut off anywhere still loads, and never yields more characters than
// it has bytes.
void tst_RtfMalformed::everyPrefixOfAFileLoads()
{
    for (const QByteArray &file : {writtenFile(), kForeignParts}) {
        // Both ends are included: n = 0 tests empty input, and n = file.size() the complete file.
        for (qsizetype n = 0; n <= file.size(); ++n) {
            const QByteArray prefix = file.left(n);
            QTextDocument doc;
            QString error;
            QVERIFY2(Rtf::read(prefix, doc, &error), qPrintable(error));
            // The extra 1 is the separator of the block that even an empty document has: a prefix
            // of 0 bytes gives a count of 1.
            QVERIFY(doc.characterCount() <= prefix.size() + 1);
        }
    }
}

// Expect: files with bytes replaced, inserted and removed at random (a fixed seed, so
// that a failure repeats) load or are refused, within the same bound.
void tst_RtfMalformed::mutatedFilesLoad()
{
    static const char kInteresting[] = "{}\\';0123456789-* \r\nabuv\x80\xff";
    // All choices come from this one sequence. Adding, removing or reordering a draw below changes
    // every later mutation, so an earlier failure would no longer repeat.
    QRandomGenerator random(20240301);
    const QList<QByteArray> files{writtenFile(), kForeignParts};
    for (int round = 0; round < 3000; ++round) {
        // Rounds alternate between the two files. The copy detaches on its first edit, so each
        // round starts from the unchanged file.
        QByteArray bytes = files.at(round % files.size());
        const int edits = 1 + random.bounded(8);
        // Removals can empty the array, and picking a position needs at least one byte, hence the
        // second condition.
        for (int e = 0; e < edits && !bytes.isEmpty(); ++e) {
            const qsizetype at = random.bounded(int(bytes.size()));
            // The array ends in a terminating NUL, which the - 1 keeps out of the choice.
            const char ch = kInteresting[random.bounded(int(sizeof kInteresting - 1))];
            switch (random.bounded(3)) {
            case 0:
                bytes[at] = ch;
                break;
            case 1:
                bytes.insert(at, ch);
                break;
            default:
                // Removes 1 to 4 bytes; near the end, only as many as are left.
                bytes.remove(at, 1 + random.bounded(4));
                break;
            }
        }
        QTextDocument doc;
        QString error;
        const bool ok = Rtf::read(bytes, doc, &error);
        // Either outcome is accepted, but a refusal without a message is not.
        QVERIFY2(ok || !error.isEmpty(), bytes.constData());
        QVERIFY2(doc.characterCount() <= bytes.size() + 1, bytes.constData());
    }
}

// Inputs on which writing what was read, reading that and writing again once gave other
// bytes (found by fuzzing).
void tst_RtfMalformed::oddInputWritesStably_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("control character in a font name") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}{\\f1 \\'01;}}\\f1 x}");
    QTest::newRow("no-break space in a font name") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Noto\\~Sans;}}x}");
    // Both lists have the same numbering style and differ only in their id, so "a" and "b" are
    // adjacent items that the style alone cannot tell apart.
    QTest::newRow("two numbered lists one after the other")
        << QByteArray("{\\rtf1{\\*\\listtable{\\list{\\listlevel\\levelnfc0}\\listid1}{\\list{\\listlevel\\levelnfc0}\\listid2}}"
                      "{\\*\\listoverridetable{\\listoverride\\listid1\\ls1}{\\listoverride\\listid2\\ls2}}"
                      "\\ls1 a\\par\\ls2 b\\par\\ls2 c\\par}");
    // "b" has no family (font 5 is missing), so it is written in the default font, Arial.
    QTest::newRow("runs that differ only in a missing font") << QByteArray("{\\rtf1{\\fonttbl{\\f0 Arial;}}\\f0 a\\f5 b}");
    QTest::newRow("plain text with control characters") << QByteArray("a\x0b\x0c\x1b b");
}

// Expect: after one write the written form is settled: reading and writing it again gives
// the same bytes.
void tst_RtfMalformed::oddInputWritesStably()
{
    QFETCH(QByteArray, bytes);
    // Runs without a family are written in the document's default font, so both documents need the
    // same one for their bytes to be comparable.
    const QFont arial(QStringLiteral("Arial"), 12);
    QTextDocument first;
    first.setDefaultFont(arial);
    QVERIFY(Rtf::read(bytes, first));
    const QByteArray written = Rtf::write(first);
    QTextDocument second;
    second.setDefaultFont(arial);
    QVERIFY(Rtf::read(written, second));
    // Guards the first write: if it lost text, the second write could still repeat the damaged
    // form byte for byte.
    QCOMPARE(second.toPlainText(), first.toPlainText());
    // The comparison is with the first written form and not with the input, since odd input need
    // not come back as it was.
    QCOMPARE(Rtf::write(second), written);
}

// The class is declared in a source file, so the moc output has to be included here, after its
// definition.
QTEST_MAIN(tst_RtfMalformed)
#include "tst_rtfmalformed.moc"
