#include "tst_fill_fixture.h"

#include "engine/page/pageexport.h"
#include "engine/page/pdfbookmarks.h"

#include <poppler-qt6.h>

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The outline of a grouped report: the group headers as they printed, the same in the
// fill's outline and in the PDF's bookmarks (read back by poppler).
class tst_PdfBookmarks : public QObject
{
    Q_OBJECT

private:
    // "title@page" for each bookmark, children in brackets.
    static QString tree(const QList<Poppler::OutlineItem> &items)
    {
        QStringList parts;
        for (const Poppler::OutlineItem &item : items) {
            QString part = item.name() + QLatin1Char('@') + QString::number(item.destination()->pageNumber());
            if (item.hasChildren())
                part += QLatin1Char('[') + tree(item.children()) + QLatin1Char(']');
            parts << part;
        }
        return parts.join(QLatin1Char(' '));
    }
    static QString tree(const QList<OutlineEntry> &entries)
    {
        // The same notation from the fill's entries (levels 0 and 1).
        QString out;
        for (int i = 0; i < entries.size(); ++i) {
            const OutlineEntry &e = entries[i];
            const bool nextDeeper = i + 1 < entries.size() && entries[i + 1].level > e.level;
            const bool lastChild = e.level == 1 && (i + 1 == entries.size() || entries[i + 1].level == 0);
            out += e.title + QLatin1Char('@') + QString::number(e.page) + (nextDeeper ? QStringLiteral("[") : QString())
                   + (lastChild ? QStringLiteral("]") : QString())
                   + (i + 1 < entries.size() && !nextDeeper ? QStringLiteral(" ") : QString());
        }
        return out;
    }

private Q_SLOTS:
    // Expect: rooms with their "more than two hours" groups inside, over several pages; the
    // PDF's bookmarks are the same tree with the same pages, and the file still reads.
    void bookmarksAreTheGroups()
    {
        ReportFixture f;
        f.roomsAndHours(18);
        PageModel pages;
        FillRun run(f.report);
        run.run(pages);
        const QList<OutlineEntry> outline = run.outline().entries();
        QCOMPARE(tree(outline), QStringLiteral(
            "A1@1[False@1 True@2] B2@3[True@3 False@3] C3@4[False@4 True@5 False@6] A1@7[False@7 True@7] "
            "B2@8[False@9] C3@10[True@10 False@11]"));

        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("groups.pdf"));
        QString error;
        QVERIFY2(PageExport::writePdf(pages, file, &error), qPrintable(error));
        QList<QSizeF> sizes;
        for (int i = 0; i < pages.pageCount(); ++i)
            sizes << pages.pageSize(i);
        QVERIFY2(PdfBookmarks::add(file, outline, sizes, &error), qPrintable(error));
        const auto doc = Poppler::Document::load(file);
        QVERIFY(doc && !doc->isLocked());
        QCOMPARE(doc->numPages(), pages.pageCount());
        QCOMPARE(tree(doc->outline()), tree(outline));
        // A bookmark opens its page at the header's height.
        const Poppler::OutlineItem second = doc->outline().at(1);
        QVERIFY(second.destination()->top() > 0);
    }

    // Expect: a file that is not a PDF is refused with its reason and left as it was; no
    // entries leave any file alone.
    void unreadableFileIsLeftAlone()
    {
        QTemporaryDir dir;
        const QString file = dir.filePath(QStringLiteral("not.pdf"));
        QFile out(file);
        QVERIFY(out.open(QIODevice::WriteOnly));
        out.write("hello");
        out.close();
        QString error;
        QVERIFY(PdfBookmarks::add(file, {}, {}, &error));
        QVERIFY(!PdfBookmarks::add(file, {OutlineEntry{0, QStringLiteral("A1"), 1, 0}}, {}, &error));
        QCOMPARE(error, QStringLiteral("no cross-reference table the bookmarks can follow"));
        QVERIFY(out.open(QIODevice::ReadOnly));
        QCOMPARE(out.readAll(), QByteArray("hello"));
    }
};

QTEST_MAIN(tst_PdfBookmarks)
#include "tst_pdfbookmarks.moc"
