/*
 * Works on the whole PDF as bytes in memory. The trailer leads to the catalogue and on to the page
 * list, the entries become a tree of nodes, and the new objects, a cross-reference section and a
 * trailer gather in one buffer. The helpers find objects and references by matching text rather
 * than by parsing PDF in general. Every check of the file's structure comes before it is opened
 * for appending, so a file that is turned down has not been touched.
 */
#include "pdfbookmarks.h"

#include <QFile>
#include <QRegularExpression>

namespace {
// Returns false so that a caller can report and leave in one statement; a null `error` just drops
// the reason.
bool fail(QString *error, const QString &why)
{
    if (error)
        *error = why;
    return false;
}

// The text of object `number` ("N 0 obj ... endobj"), from the last definition in the file.
QByteArray objectText(const QByteArray &pdf, int number)
{
    const QByteArray head = QByteArray::number(number) + " 0 obj";
    qsizetype at = -1;
    // The number has to start a line, or a search for "2 0 obj" would also stop at "12 0 obj". The
    // last hit counts because an incremental update replaces an object by writing it again further
    // on.
    for (qsizetype from = 0; (from = pdf.indexOf(head, from)) >= 0; from += head.size())
        if (from == 0 || pdf[from - 1] == '\n' || pdf[from - 1] == '\r')
            at = from;
    if (at < 0)
        return QByteArray();
    const qsizetype end = pdf.indexOf("endobj", at);
    return end < 0 ? QByteArray() : pdf.mid(at + head.size(), end - at - head.size());
}

// The object number in "/key N 0 R", or -1 when the key is absent or its value is not such a
// reference.
int reference(const QByteArray &text, const char *key)
{
    const QRegularExpression re(QStringLiteral("/%1\\s+(\\d+)\\s+0\\s+R").arg(QLatin1String(key)));
    const QRegularExpressionMatch m = re.match(QString::fromLatin1(text));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// A text as PDF reads any script: UTF-16 big-endian with its byte-order mark, in hex.
QByteArray pdfText(const QString &text)
{
    // Four digits per UTF-16 unit: "A" gives <FEFF0041>, and a character outside the basic plane
    // gives its two surrogates. In hex, brackets and backslashes need no escaping.
    QByteArray hex = "<FEFF";
    for (const QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return hex + QByteArray(">");
}

// A node has the same index as its entry, and its object number is computed from that index.
struct Node {
    int entry = -1;
    int parent = -1;   // index into nodes; -1 the root
    QList<int> children;
    int descendants = 0;
};
} // namespace

namespace PdfBookmarks {
bool add(const QString &fileName, const QList<OutlineEntry> &entries, const QList<QSizeF> &pageSizes, QString *error)
{
    // Nothing to add counts as success, and the code below relies on there being a first top-level
    // entry.
    if (entries.isEmpty())
        return true;
    QFile file(fileName);
    if (!file.open(QIODevice::ReadOnly))
        return fail(error, file.errorString());
    const QByteArray pdf = file.readAll();
    file.close();

    const qsizetype startxref = pdf.lastIndexOf("startxref");
    const qsizetype trailerAt = pdf.lastIndexOf("trailer");
    if (startxref < 0 || trailerAt < 0 || trailerAt > startxref)
        return fail(error, QStringLiteral("no cross-reference table the bookmarks can follow"));
    const QByteArray trailer = pdf.mid(trailerAt, startxref - trailerAt);
    const QRegularExpressionMatch size = QRegularExpression(QStringLiteral("/Size\\s+(\\d+)")).match(QString::fromLatin1(trailer));
    const int root = reference(trailer, "Root");
    const int info = reference(trailer, "Info");
    // Skips the nine letters of "startxref" and reads the number on the next line; text that is no
    // number gives 0 and is rejected below.
    const qlonglong previous = pdf.mid(startxref + 9, 32).trimmed().split('\n').value(0).trimmed().toLongLong();
    if (!size.hasMatch() || root < 0 || previous <= 0)
        return fail(error, QStringLiteral("the trailer names no catalogue"));
    // Object numbers run from 0 to Size - 1, so Size itself is the first unused one.
    const int firstFree = size.captured(1).toInt();

    const QByteArray catalog = objectText(pdf, root);
    const int pagesObject = reference(catalog, "Pages");
    const QByteArray pagesText = objectText(pdf, pagesObject);
    const qsizetype kidsAt = pagesText.indexOf("/Kids");
    const qsizetype open = pagesText.indexOf('[', kidsAt), close = pagesText.indexOf(']', open);
    // A catalogue that already names an outline is refused too, since a second /Outlines key would
    // clash with it.
    if (catalog.isEmpty() || kidsAt < 0 || open < 0 || close < 0 || catalog.contains("/Outlines"))
        return fail(error, QStringLiteral("the page list cannot be followed"));
    QList<int> pages;
    const QRegularExpression kid(QStringLiteral("(\\d+)\\s+0\\s+R"));
    for (auto it = kid.globalMatch(QString::fromLatin1(pagesText.mid(open, close - open))); it.hasNext();)
        pages << it.next().captured(1).toInt();
    // Bookmarks find their page by its position in /Kids, which only works when each kid is a page
    // and not another list.
    for (int p : std::as_const(pages))
        if (objectText(pdf, p).contains("/Type /Pages"))
            return fail(error, QStringLiteral("the page list is a tree"));

    // The tree: an entry one level deeper than the one before hangs below it.
    QList<Node> nodes(entries.size());
    QList<int> top;
    QList<int> openAtLevel;
    for (int i = 0; i < entries.size(); ++i) {
        // A level may go at most one deeper than the entry before: levels 0, 2 are treated as 0,
        // 1.
        const int level = qBound(0, entries[i].level, int(openAtLevel.size()));
        nodes[i].entry = i;
        nodes[i].parent = level == 0 ? -1 : openAtLevel[level - 1];
        if (nodes[i].parent < 0)
            top << i;
        else
            nodes[nodes[i].parent].children << i;
        // Forgets the deeper levels of the previous branch. After levels 0, 1, 0, a following 1
        // hangs below the second 0, not the first.
        openAtLevel.resize(level + 1);
        openAtLevel[level] = i;
    }
    // Children come after their parent, so going backwards each node's own total is complete
    // before it is added. Levels 0, 1, 2 give 2, 1 and 0 descendants.
    for (int i = int(nodes.size()) - 1; i >= 0; --i)
        if (nodes[i].parent >= 0)
            nodes[nodes[i].parent].descendants += 1 + nodes[i].descendants;

    const int outlines = firstFree;
    // The outline root takes the first free number and the nodes follow: with 20 free, node 0 is
    // object 21.
    const auto objectOf = [outlines](int node) { return outlines + 1 + node; };
    const auto ref = [](int object) -> QByteArray { return QByteArray::number(object) + " 0 R"; };
    QByteArray update = "\n";
    QList<QPair<int, qlonglong>> offsets;
    const auto write = [&](int object, const QByteArray &body) {
        // The offset is taken before the object is added, and counts from the start of the old
        // file because the update lands right behind it.
        offsets << qMakePair(object, qlonglong(pdf.size() + update.size()));
        update += QByteArray::number(object) + " 0 obj\n" + body + "\nendobj\n";
    };

    write(outlines, "<<\n/Type /Outlines\n/First " + ref(objectOf(top.first())) + "\n/Last " + ref(objectOf(top.last()))
                        + "\n/Count " + QByteArray::number(entries.size()) + "\n>>");
    for (int i = 0; i < nodes.size(); ++i) {
        const OutlineEntry &e = entries[i];
        const QList<int> &siblings = nodes[i].parent < 0 ? top : nodes[nodes[i].parent].children;
        const qsizetype at = siblings.indexOf(i);
        const int page = qBound(1, e.page, int(pages.size()));
        const double height = page - 1 < pageSizes.size() ? pageSizes[page - 1].height() : 842.0;
        QByteArray body = "<<\n/Title " + pdfText(e.title) + "\n/Parent "
                          + ref(nodes[i].parent < 0 ? outlines : objectOf(nodes[i].parent));
        if (at > 0)
            body += "\n/Prev " + ref(objectOf(siblings[at - 1]));
        if (at + 1 < siblings.size())
            body += "\n/Next " + ref(objectOf(siblings[at + 1]));
        if (!nodes[i].children.isEmpty())
            body += "\n/First " + ref(objectOf(nodes[i].children.first())) + "\n/Last "
                    + ref(objectOf(nodes[i].children.last())) + "\n/Count " + QByteArray::number(nodes[i].descendants);
        // PDF measures upwards from the bottom edge: a top of 100 on a page 842 high becomes 742.
        // The nulls leave the reader's horizontal position and zoom as they are.
        body += "\n/Dest [" + ref(pages[page - 1]) + " /XYZ null " + QByteArray::number(qMax(0.0, height - e.top), 'f', 2)
                + " null]\n>>";
        write(objectOf(i), body);
    }
    // The catalogue again, now naming the outline and opening with it shown.
    QByteArray dictionary = catalog.trimmed();
    const qsizetype end = dictionary.lastIndexOf(">>");
    if (!dictionary.startsWith("<<") || end < 0)
        return fail(error, QStringLiteral("the catalogue cannot be read"));
    // Goes in before the closing brackets, so the catalogue's other keys stay. Written under its
    // old number, it replaces the earlier definition.
    dictionary.insert(end, "/Outlines " + ref(outlines) + "\n/PageMode /UseOutlines\n");
    write(root, dictionary);

    const qlonglong xref = pdf.size() + update.size();
    // The catalogue was written last but has a lower number than the new objects; the runs below
    // need ascending numbers.
    std::sort(offsets.begin(), offsets.end());
    update += "xref\n";
    for (int i = 0; i < offsets.size();) {
        int j = i;
        // One subsection per run of consecutive numbers: catalogue 1 and new objects 20 to 22 give
        // "1 1" and "20 3".
        while (j + 1 < offsets.size() && offsets[j + 1].first == offsets[j].first + 1)
            ++j;
        update += QByteArray::number(offsets[i].first) + " " + QByteArray::number(j - i + 1) + "\n";
        // Each row must be exactly 20 bytes, hence the padding to ten digits and the blank before
        // the line end.
        for (int k = i; k <= j; ++k)
            update += QByteArray::number(offsets[k].second).rightJustified(10, '0') + " 00000 n \n";
        i = j + 1;
    }
    update += "trailer\n<<\n/Size " + QByteArray::number(outlines + 1 + nodes.size()) + "\n/Root " + ref(root);
    if (info >= 0)
        update += "\n/Info " + ref(info);
    // /Prev points to the old table, through which the unchanged objects are still found.
    update += "\n/Prev " + QByteArray::number(previous) + "\n>>\nstartxref\n" + QByteArray::number(xref) + "\n%%EOF\n";

    if (!file.open(QIODevice::Append))
        return fail(error, file.errorString());
    if (file.write(update) != update.size())
        return fail(error, file.errorString());
    // Buffered bytes may fail only when they reach the disk, so success waits for the flush.
    return file.flush() || fail(error, file.errorString());
}
} // namespace PdfBookmarks
