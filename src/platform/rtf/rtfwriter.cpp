/*
 * Turns a QTextDocument into RTF, block by block in document order. The body is written before the
 * header, because fonts and colours get their table numbers when a run or list item first uses
 * them and the header has to list them all. A paragraph gives its alignment, its list item if it
 * is one, its indents and then its runs, with neighbouring runs of equal resolved format joined.
 * The kind and number of the last list item carry over from block to block, which is how numbering
 * continues.
 */
#include "platform/rtf/rtf.h"

#include "core/cp1252.h"
#include "platform/rtf/rtfunits.h"

#include <QFont>
#include <QList>
#include <QStringList>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextList>

namespace Rtf {
namespace {

// A run's formatting as RTF states it: every property resolved, so that a reader needs
// nothing of ours to show it.
struct RunFormat
{
    QString family;
    int halfPoints = 24;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    bool strike = false;
    QColor foreground;      // invalid: the automatic colour
    QColor background;      // invalid: none
    // paragraph() joins runs by this comparison, so a property that runFormat() writes has to be a
    // member here, or a change in it alone would be lost.
    bool operator==(const RunFormat &) const = default;
};

// An explicit NoBrush counts as no colour, just like an unset property. Converting to RGB lets
// RunFormat compare colours that were given in different colour models.
QColor brushColor(const QTextCharFormat &f, QTextFormat::Property property)
{
    if (!f.hasProperty(property))
        return QColor();
    const QBrush brush = f.brushProperty(property);
    return brush.style() == Qt::NoBrush ? QColor() : brush.color().toRgb();
}

// Properties the format leaves unset come from the document's default font.
RunFormat effectiveFormat(const QTextCharFormat &f, const QFont &defaultFont)
{
    RunFormat r;
    const QStringList families = f.fontFamilies().toStringList();
    // RTF gets one family per run, so the fallbacks after the first are dropped.
    r.family = families.isEmpty() || families.first().isEmpty() ? defaultFont.family() : families.first();
    qreal points = 12;
    // A point size wins over a pixel size, and the format wins over the default font. Pixels count
    // at 96 dpi: 16 pixels are 12 points, or 24 half-points. The 12 set above remains when neither
    // source has a size.
    if (f.hasProperty(QTextFormat::FontPointSize))
        points = f.fontPointSize();
    else if (f.hasProperty(QTextFormat::FontPixelSize))
        points = f.intProperty(QTextFormat::FontPixelSize) * 72.0 / 96.0;
    else if (defaultFont.pointSizeF() > 0)
        points = defaultFont.pointSizeF();
    else if (defaultFont.pixelSize() > 0)
        points = defaultFont.pixelSize() * 72.0 / 96.0;
    r.halfPoints = pointsToHalfPoints(points);
    // RTF's bold is on or off, so weights above Medium, DemiBold included, become bold.
    r.bold = f.hasProperty(QTextFormat::FontWeight) ? f.fontWeight() > QFont::Medium : defaultFont.bold();
    r.italic = f.hasProperty(QTextFormat::FontItalic) ? f.fontItalic() : defaultFont.italic();
    // Qt can hold an underline in either property; if one of them is set, the format decides, even
    // when it says no underline.
    r.underline = f.hasProperty(QTextFormat::TextUnderlineStyle) || f.hasProperty(QTextFormat::FontUnderline)
        ? f.fontUnderline() : defaultFont.underline();
    r.strike = f.hasProperty(QTextFormat::FontStrikeOut) ? f.fontStrikeOut() : defaultFont.strikeOut();
    r.foreground = brushColor(f, QTextFormat::ForegroundBrush);
    r.background = brushColor(f, QTextFormat::BackgroundBrush);
    return r;
}

bool isBullet(QTextListFormat::Style style)
{
    return style == QTextListFormat::ListDisc || style == QTextListFormat::ListCircle
        || style == QTextListFormat::ListSquare;
}

const char *numberingWord(QTextListFormat::Style style)
{
    switch (style) {
    case QTextListFormat::ListLowerAlpha:
        return "\\pnlcltr";
    case QTextListFormat::ListUpperAlpha:
        return "\\pnucltr";
    case QTextListFormat::ListLowerRoman:
        return "\\pnlcrm";
    case QTextListFormat::ListUpperRoman:
        return "\\pnucrm";
    default:
        return "\\pndec";
    }
}

// The n-th number (from 1) of a numbered list, as Qt shows it.
QString itemNumber(QTextListFormat::Style style, int n)
{
    switch (style) {
    case QTextListFormat::ListLowerAlpha:
    case QTextListFormat::ListUpperAlpha: {
        QString letters;
        // Letters have no zero, hence the c - 1. For 28, 27 % 26 gives 'b' and 27 / 26 leaves 1,
        // which gives 'a' in front: "ab". 26 is "z" and 27 is "aa".
        for (int c = n; c > 0; c = (c - 1) / 26)
            letters.prepend(QChar(u'a' + (c - 1) % 26));
        return style == QTextListFormat::ListUpperAlpha ? letters.toUpper() : letters;
    }
    case QTextListFormat::ListLowerRoman:
    case QTextListFormat::ListUpperRoman: {
        if (n >= 5000)
            return QString::number(n);
        // Taking the largest value that still fits needs this descending order with the
        // subtractive pairs in their places: 1994 becomes M, CM, XC, IV.
        static const struct { int value; const char *digits; } kRoman[] = {
            {1000, "M"}, {900, "CM"}, {500, "D"}, {400, "CD"}, {100, "C"}, {90, "XC"},
            {50, "L"}, {40, "XL"}, {10, "X"}, {9, "IX"}, {5, "V"}, {4, "IV"}, {1, "I"}};
        QString roman;
        for (const auto &r : kRoman)
            for (; n >= r.value; n -= r.value)
                roman += QLatin1String(r.digits);
        return style == QTextListFormat::ListUpperRoman ? roman : roman.toLower();
    }
    default:
        return QString::number(n);
    }
}

// Characters as RTF text: the code page's own bytes where it has them, \uN with a "?"
// for older readers otherwise (\uc1 is declared in the header).
void appendText(QByteArray &out, QStringView text)
{
    for (const QChar qc : text) {
        const char16_t ch = qc.unicode();
        switch (ch) {
        case u'\\':
            out += "\\\\";
            continue;
        case u'{':
            out += "\\{";
            continue;
        case u'}':
            out += "\\}";
            continue;
        case u'\t':
            // The space ends the control word; without it, a letter that follows would become part
            // of the name. A reader swallows it as the delimiter.
            out += "\\tab ";
            continue;
        case QChar::LineSeparator:
            out += "\\line ";
            continue;
        case u'\u00A0':
            out += "\\~";
            continue;
        case u'\u00AD':
            out += "\\-";
            continue;
        case u'\u2011':
            out += "\\_";
            continue;
        default:
            break;
        }
        // The tab and the line separator were dealt with in the switch, so they do not get lost
        // here.
        if (ch < 0x20 || ch == QChar::ParagraphSeparator || ch == QChar::ObjectReplacementCharacter)
            continue;   // controls and embedded objects have no RTF text
        if (ch < 0x7F) {
            out += char(ch);
            continue;
        }
        const int byte = Cp1252::unicodeToByte(ch);
        if (byte >= 0)
            out += "\\'" + QByteArray::number(byte, 16).rightJustified(2, '0');
        else
            out += "\\u" + QByteArray::number(qint16(ch)) + '?';
    }
}

class Writer
{
public:
    explicit Writer(const QTextDocument &doc) : m_doc(doc), m_defaultFont(doc.defaultFont())
    {
        // Registered before any run asks for a font, so that the default family gets index 0.
        fontIndex(m_defaultFont.family());   // \deff0
    }

    QByteArray run()
    {
        QByteArray body;
        for (QTextBlock block = m_doc.begin(); block.isValid(); block = block.next())
            paragraph(body, block);
        // The brace closes the group that header() opens.
        return header() + body + "}\r\n";
    }

private:
    int fontIndex(const QString &family)
    {
        qsizetype i = m_fonts.indexOf(family);
        if (i < 0) {
            m_fonts.append(family);
            i = m_fonts.size() - 1;
        }
        return int(i);
    }

    // Index 0 of the table is the automatic colour.
    int colorIndex(const QColor &color)
    {
        // rgb() leaves out the alpha value, so colours that differ in nothing but transparency
        // share an entry.
        qsizetype i = m_colors.indexOf(color.rgb());
        if (i < 0) {
            m_colors.append(color.rgb());
            i = m_colors.size() - 1;
        }
        return int(i) + 1;
    }

    QByteArray header() const
    {
        QByteArray out = "{\\rtf1\\ansi\\ansicpg1252\\deff0\\uc1\r\n{\\fonttbl";
        for (qsizetype i = 0; i < m_fonts.size(); ++i) {
            // Charset 2 marks a symbol font, whose bytes are glyph positions and not letters of
            // the code page; the bullet \'B7 depends on it.
            const bool symbol = m_fonts.at(i).compare(QLatin1String("Symbol"), Qt::CaseInsensitive) == 0;
            out += "{\\f" + QByteArray::number(i) + "\\fnil\\fcharset" + (symbol ? "2 " : "0 ");
            // A ';' inside the name would end the table entry early.
            appendText(out, QString(m_fonts.at(i)).remove(QLatin1Char(';')));
            out += ";}";
        }
        // The lone ';' is entry 0, the automatic colour, which is why colorIndex() adds 1.
        out += "}\r\n{\\colortbl ;";
        for (const QRgb rgb : m_colors)
            out += "\\red" + QByteArray::number(qRed(rgb)) + "\\green" + QByteArray::number(qGreen(rgb))
                + "\\blue" + QByteArray::number(qBlue(rgb)) + ';';
        out += "}\r\n";
        return out;
    }

    void paragraph(QByteArray &out, const QTextBlock &block)
    {
        const QTextBlockFormat format = block.blockFormat();
        // \pard resets the paragraph properties, so nothing carries over from the paragraph
        // before, and left alignment and zero indents need no word below.
        out += "\\pard";
        const Qt::Alignment align = format.alignment() & Qt::AlignHorizontal_Mask;
        if (align & Qt::AlignJustify)
            out += "\\qj";
        else if (align & Qt::AlignHCenter)
            out += "\\qc";
        else if (align & Qt::AlignRight)
            out += "\\qr";

        const qreal margin = format.leftMargin() + format.indent() * m_doc.indentWidth();
        int left = pixelsToTwips(margin);
        int first = pixelsToTwips(format.textIndent());
        const QTextList *list = block.textList();
        // A paragraph outside any list breaks the sequence, so the next numbered item starts at 1
        // again.
        m_previousItemKind = list ? m_previousItemKind : QTextListFormat::ListStyleUndefined;
        if (list) {
            // Old-style items carry no list identity: readers run consecutive items of
            // one kind together, and so does the numbering written here.
            const QTextListFormat::Style kind = isBullet(list->format().style()) ? QTextListFormat::ListDisc : list->format().style();
            // Decimal, decimal, bullet, decimal gives 1, 2, 1, 1. The three bullet shapes count as
            // one kind because they are all written as the same bullet.
            m_itemNumber = kind == m_previousItemKind ? m_itemNumber + 1 : 1;
            m_previousItemKind = kind;
            // With no margin or text indent, a list indent of 40 pixels gives a left indent of 600
            // twips and a first line of -360.
            const ListItemIndents item = listItemToRtf(margin, format.textIndent(), list->format().indent() * m_doc.indentWidth());
            left = item.leftTwips;
            first = item.firstTwips;
            // Needs m_itemNumber already updated for this block.
            listItem(out, block, *list);
        }
        if (left != 0)
            out += "\\li" + QByteArray::number(left);
        if (const int right = pixelsToTwips(format.rightMargin()); right != 0)
            out += "\\ri" + QByteArray::number(right);
        if (first != 0)
            out += "\\fi" + QByteArray::number(first);

        // Fragments that differ only in what RTF does not hold are one run.
        bool empty = true;
        RunFormat current;
        for (QTextBlock::iterator it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!fragment.isValid() || fragment.text().isEmpty())
                continue;
            const RunFormat run = effectiveFormat(fragment.charFormat(), m_defaultFont);
            // The test for empty makes the first run state its format even when it happens to
            // equal a default RunFormat.
            if (empty || !(run == current))
                runFormat(out, run);
            current = run;
            appendText(out, fragment.text());
            empty = false;
        }
        if (empty)   // the paragraph mark's format sets the height of an empty line
            runFormat(out, effectiveFormat(block.charFormat(), m_defaultFont));
        out += "\\par\r\n";
    }

    // The form WordPad writes, which LibreOffice and Word read as well: the item's
    // number or bullet as plain text for readers without lists, then its numbering.
    void listItem(QByteArray &out, const QTextBlock &block, const QTextList &list)
    {
        const QTextListFormat::Style style = list.format().style();
        if (isBullet(style)) {
            // Asking for the index also enters Symbol in the font table, so documents without
            // bullets do not list it.
            const QByteArray symbol = QByteArray::number(fontIndex(QStringLiteral("Symbol")));
            out += "{\\pntext\\f" + symbol + "\\'B7\\tab}{\\*\\pn\\pnlvlblt\\pnf" + symbol
                + "\\pnindent0{\\pntxtb\\'B7}}";
            return;
        }
        // The number in the font of the item's text.
        QTextCharFormat textFormat = block.charFormat();
        // The block's own format serves an item that has no text yet.
        if (QTextBlock::iterator it = block.begin(); !it.atEnd())
            textFormat = it.fragment().charFormat();
        const RunFormat item = effectiveFormat(textFormat, m_defaultFont);
        const QByteArray font = "\\f" + QByteArray::number(fontIndex(item.family));
        const QByteArray size = "\\fs" + QByteArray::number(item.halfPoints);
        out += "{\\pntext" + font + size + ' ';
        // Qt puts a "." after the number unless the list says otherwise.
        const QTextListFormat format = list.format();
        const QString suffix = format.hasProperty(QTextFormat::ListNumberSuffix) ? format.numberSuffix() : QStringLiteral(".");
        appendText(out, QString(format.numberPrefix() + itemNumber(style, m_itemNumber) + suffix));
        // mid(1) drops the backslash, so \f1 and \fs24 become \pnf1 and \pnfs24. \pnstart1 is
        // where the list starts, not this item's number, so the third item says it too.
        out += "\\tab}{\\*\\pn\\pnlvlbody\\pn" + font.mid(1) + "\\pn" + size.mid(1) + "\\pnindent0\\pnstart1";
        out += numberingWord(style);
        out += "{\\pntxta ";
        appendText(out, suffix);
        out += "}}";
    }

    void runFormat(QByteArray &out, const RunFormat &r)
    {
        // \plain clears the character formatting of the run before, so properties that are off
        // need no word.
        out += "\\plain\\f" + QByteArray::number(fontIndex(r.family)) + "\\fs" + QByteArray::number(r.halfPoints);
        if (r.bold)
            out += "\\b";
        if (r.italic)
            out += "\\i";
        if (r.underline)
            out += "\\ul";
        if (r.strike)
            out += "\\strike";
        // An invalid colour is not looked up: it takes no table entry, and \plain has already
        // restored the automatic colour.
        if (r.foreground.isValid())
            out += "\\cf" + QByteArray::number(colorIndex(r.foreground));
        if (r.background.isValid())
            out += "\\highlight" + QByteArray::number(colorIndex(r.background));
        // Without this delimiter, a run starting with "7" after \fs24 would be read as \fs247.
        out += ' ';
    }

    // Held by reference, so the document has to outlive the Writer; write() uses it up within one
    // expression.
    const QTextDocument &m_doc;
    const QFont m_defaultFont;
    QStringList m_fonts;
    QList<QRgb> m_colors;
    QTextListFormat::Style m_previousItemKind = QTextListFormat::ListStyleUndefined;
    int m_itemNumber = 0;
};

} // namespace

QByteArray write(const QTextDocument &doc)
{
    return Writer(doc).run();
}

} // namespace Rtf
