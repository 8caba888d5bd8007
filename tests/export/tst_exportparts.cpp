/*
 * Calls the export helpers directly with small hand-made inputs and compares what they return, so
 * a failure points at one helper and not at a whole report run. Slots ending in _data fill tables,
 * and Qt Test runs the slot of the same name once for each row. The column and data-row tests pass
 * state from one call to the next, so the order of their calls is part of what they check. The
 * tests that write files do so in a QTemporaryDir, which is removed when the test returns.
 */
#include "engine/page/pagemodel.h"
#include "export/exportoptions.h"
#include "export/pageexports.h"
#include "export/reportexport.h"
#include "export/rowexport.h"
#include "export/sheetcolumns.h"
#include "export/wholefile.h"

#include <QDir>
#include <QImage>
#include <QRegularExpression>
#include <QFile>
#include <QTemporaryDir>
#include <QTest>

// The pure parts of the exports: page ranges, display formats for a spreadsheet, columns
// from element positions, files that appear whole.
class tst_ExportParts : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void pageRanges_data();
    void pageRanges();
    void spreadsheetFormats_data();
    void spreadsheetFormats();
    void columnsFromPositions();
    void dataRowsKept();
    void wholeFilesAppearOnCommitOnly();
    void pagePaths_data();
    void pagePaths();
    void archivalPdfHasNoTransparency();
};

// In the parsed bounds 0 marks a side left open: "4-" gives 4 and 0, "-2" gives 0 and 2, and an
// empty text leaves both open.
void tst_ExportParts::pageRanges_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("first");   // -1: refused
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("pagesOfFive");   // the pages of a five-page report in the range
    QTest::newRow("empty is every page") << "" << 0 << 0 << "12345";
    QTest::newRow("one page") << "3" << 3 << 3 << "3";
    QTest::newRow("from to") << "2-4" << 2 << 4 << "234";
    QTest::newRow("spaces around the dash") << " 2 - 4 " << 2 << 4 << "234";
    QTest::newRow("to the end") << "4-" << 4 << 0 << "45";
    QTest::newRow("from the start") << "-2" << 0 << 2 << "12";
    // The parser keeps the 9 as typed, since it does not know the page count; within(5) then cuts
    // it, leaving pages 4 and 5.
    QTest::newRow("past the end is cut") << "4-9" << 4 << 9 << "45";
    // Still a valid range to the parser. It becomes empty once within(5) gives bounds the loop
    // never enters.
    QTest::newRow("beyond the report is empty") << "7-" << 7 << 0 << "";
    // Accepting a typed 0 would make it the same as an open side, and so the same as every page.
    QTest::newRow("zero") << "0" << -1 << 0 << "";
    QTest::newRow("backwards") << "4-2" << -1 << 0 << "";
    QTest::newRow("a dash alone") << "-" << -1 << 0 << "";
    QTest::newRow("text") << "two" << -1 << 0 << "";
    QTest::newRow("two numbers without a dash") << "2 4" << -1 << 0 << "";
    QTest::newRow("a list is not a range") << "1,3" << -1 << 0 << "";
}

void tst_ExportParts::pageRanges()
{
    QFETCH(QString, text);
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, pagesOfFive);
    PageRange range;
    QString error;
    const bool ok = parsePageRange(text, &range, &error);
    QCOMPARE(ok, first >= 0);
    if (!ok) {
        // The message has to quote the text exactly as typed. Refused rows stop here, so their
        // `last` and `pagesOfFive` are never compared.
        QVERIFY(error.startsWith(QStringLiteral("page range '%1': ").arg(text)));
        return;
    }
    QCOMPARE(range.first, first);
    QCOMPARE(range.last, last);
    QString pages;
    // Both bounds are inclusive, and an empty range shows as from greater than to, so the loop
    // adds nothing.
    const auto [from, to] = range.within(5);
    for (int p = from; p <= to; ++p)
        pages += QString::number(p);
    QCOMPARE(pages, pagesOfFive);
}

void tst_ExportParts::spreadsheetFormats_data()
{
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("expected");
    QTest::newRow("numbers stay") << "#,##0.00" << "#,##0.00";
    QTest::newRow("sections stay") << "0.0;-0.0;zero" << "0.0;-0.0;zero";
    // In the class library's formats n is the minute and m the month. A spreadsheet writes both as
    // m and takes it for minutes next to hours or seconds.
    QTest::newRow("minutes after the hour") << "hh:nn" << "hh:mm";
    // Both meanings in one format: the mm between day and year stays the month, while nn turns
    // into the mm after the hour.
    QTest::newRow("date and time") << "dd.mm.yyyy hh:nn:ss" << "dd.mm.yyyy hh:mm:ss";
    QTest::newRow("single minute") << "h:n" << "h:m";
    QTest::newRow("am/pm") << "h:nn am/pm" << "h:mm AM/PM";
    QTest::newRow("ampm") << "h:nn ampm" << "h:mm AM/PM";
    // Letters inside quotes must be skipped by the n to m change, or the text would come out as
    // "mights".
    QTest::newRow("quoted n is text") << "0 \"nights\"" << "0 \"nights\"";
    // Only the quote marks change; the n between them is literal text and stays n.
    QTest::newRow("single quotes become double") << "0 'n'" << "0 \"n\"";
}

// Expect: a class-library display format reads the same in the spreadsheet.
void tst_ExportParts::spreadsheetFormats()
{
    QFETCH(QString, format);
    QFETCH(QString, expected);
    QCOMPARE(spreadsheetFormat(format), expected);
}

namespace {
// Text and value start out equal, so a test can see whether joining cells updates both.
PrintedCell cellAt(double left, double width, const QString &text)
{
    PrintedCell c;
    c.left = left;
    c.width = width;
    c.text = text;
    c.value = text;
    return c;
}

// Prints a column without a cell as "-", so gaps and the length of the row show in one comparison.
QStringList texts(const QList<std::optional<PrintedCell>> &cells)
{
    QStringList out;
    for (const auto &c : cells)
        out << (c ? c->text : QStringLiteral("-"));
    return out;
}
} // namespace

// Expect: cells that overlap in x share a column, the header fixes the order, a cell that
// overlaps nothing opens a column to the right, two cells of one row in one column join.
void tst_ExportParts::columnsFromPositions()
{
    // One object places all four rows, because it remembers the columns opened by earlier ones.
    // Reordering the calls would change the expected results.
    SheetColumns columns;
    PrintedRow header;
    header.cells = {cellAt(0, 50, QStringLiteral("Room")), cellAt(60, 80, QStringLiteral("Date"))};
    QCOMPARE(texts(columns.place(header)), (QStringList{"Room", "Date"}));
    PrintedRow detail;
    // The header spans 0 to 50 and 60 to 140. A1 at 5 to 35 falls in the first, the date at 100 to
    // 160 shares 100 to 140 with the second, and 200 to 240 meets neither, so it opens the third.
    detail.cells = {cellAt(5, 30, QStringLiteral("A1")), cellAt(100, 60, QStringLiteral("2024-01-03")),
                    cellAt(200, 40, QStringLiteral("5"))};
    QCOMPARE(texts(columns.place(detail)), (QStringList{"A1", "2024-01-03", "5"}));
    QCOMPARE(columns.count(), 3);
    PrintedRow footer;
    // 210 to 220 lies within the column opened by the detail row, so the two columns before it
    // come back as gaps.
    footer.cells = {cellAt(210, 10, QStringLiteral("12"))};
    QCOMPARE(texts(columns.place(footer)), (QStringList{"-", "-", "12"}));
    PrintedRow crowded;
    // 0 to 20 and 25 to 45 do not touch each other, but both overlap the Room column at 0 to 50,
    // so they are joined with a space. The returned row ends at its last filled column: one entry
    // here, although three columns exist.
    crowded.cells = {cellAt(0, 20, QStringLiteral("A")), cellAt(25, 20, QStringLiteral("B"))};
    const auto joined = columns.place(crowded);
    QCOMPARE(texts(joined), (QStringList{"A B"}));
    QCOMPARE(joined[0]->value.toString(), QStringLiteral("A B"));
}

// Expect: the first column header is the header row; later ones, titles, page headers and
// footers and empty bands are left out.
void tst_ExportParts::dataRowsKept()
{
    // Shared by all the calls below: the first column header sets it, and that makes the second,
    // otherwise identical, header be refused.
    bool headerTaken = false;
    auto row = [](RowRole role, bool withCell = true) {
        PrintedRow r;
        r.role = role;
        if (withCell)
            r.cells << cellAt(0, 10, QStringLiteral("x"));
        return r;
    };
    QVERIFY(!keepsDataRow(row(RowRole::Title), &headerTaken));
    QVERIFY(!keepsDataRow(row(RowRole::PageHeader), &headerTaken));
    QVERIFY(keepsDataRow(row(RowRole::ColumnHeader), &headerTaken));
    QVERIFY(!keepsDataRow(row(RowRole::ColumnHeader), &headerTaken));
    for (RowRole kept : {RowRole::Detail, RowRole::SubDetail, RowRole::GroupHeader, RowRole::GroupFooter, RowRole::Summary})
        QVERIFY2(keepsDataRow(row(kept), &headerTaken), qPrintable(rowRoleName(kept)));
    // Detail was kept just above, so this refusal comes from the missing cells alone.
    QVERIFY(!keepsDataRow(row(RowRole::Detail, false), &headerTaken));
    QVERIFY(!keepsDataRow(row(RowRole::PageFooter), &headerTaken));
    QVERIFY(!keepsDataRow(row(RowRole::Overlay), &headerTaken));
}

// Expect: nothing shows at the final names before the commit; an abandoned set leaves the
// earlier file as it was and no temporary file.
void tst_ExportParts::wholeFilesAppearOnCommitOnly()
{
    QTemporaryDir dir;
    const QString final = dir.filePath(QStringLiteral("out.csv"));
    {
        QFile earlier(final);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier");
    }
    QString error;
    {
        // The block ends without a commit, so the destructor has to discard the temporary file
        // before the checks that follow.
        WholeFiles abandoned;
        const QString temporary = abandoned.add(final, &error);
        QVERIFY2(!temporary.isEmpty(), qPrintable(error));
        // The temporary file must share the target's folder: a rename can replace a file in one
        // step only within one file system.
        QCOMPARE(QFileInfo(temporary).absolutePath(), dir.path());
        QFile part(temporary);
        QVERIFY(part.open(QIODevice::WriteOnly));
        part.write("half");
    }
    QFile kept(final);
    QVERIFY(kept.open(QIODevice::ReadOnly));
    QCOMPARE(kept.readAll(), QByteArray("earlier"));
    kept.close();
    // QDir::Hidden is included so that a leftover temporary file with a leading dot would be
    // listed too.
    QCOMPARE(QDir(dir.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("out.csv")});

    WholeFiles files;
    const QString first = files.add(final, &error);
    // Nothing is written to this one by the test, yet it must exist after the commit: a set puts
    // all its names in place, even for an empty file.
    const QString second = files.add(dir.filePath(QStringLiteral("second.csv")), &error);
    {
        // The inner block closes the file, which flushes its bytes before the commit moves it.
        QFile f(first);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("whole");
    }
    QVERIFY(!QFile::exists(dir.filePath(QStringLiteral("second.csv"))));
    QVERIFY2(files.commit(&error), qPrintable(error));
    QVERIFY(QFile::exists(dir.filePath(QStringLiteral("second.csv"))));
    QFile replaced(final);
    QVERIFY(replaced.open(QIODevice::ReadOnly));
    QCOMPARE(replaced.readAll(), QByteArray("whole"));
    QVERIFY(!QFile::exists(first) && !QFile::exists(second));

    WholeFiles nowhere;
    QVERIFY(nowhere.add(dir.filePath(QStringLiteral("missing/out.csv")), &error).isEmpty());
    QVERIFY(error.contains(QStringLiteral("the folder does not exist")));
}

void tst_ExportParts::pagePaths_data()
{
    QTest::addColumn<QString>("out");
    QTest::addColumn<QString>("expected");
    QTest::newRow("before the extension") << "/tmp/report.png" << "/tmp/report-3.png";
    QTest::newRow("only the last extension") << "/tmp/report.v2.svg" << "/tmp/report.v2-3.svg";
    QTest::newRow("without an extension") << "/tmp/report" << "/tmp/report-3";
}

void tst_ExportParts::pagePaths()
{
    QFETCH(QString, out);
    QFETCH(QString, expected);
    QCOMPARE(ReportExport::pagePath(out, 3), expected);
}

// Expect: a half-transparent picture and colour go into an archival PDF opaque (PDF/A-1 has
// no soft masks and no constant alpha); a plain PDF keeps the picture's transparency.
void tst_ExportParts::archivalPdfHasNoTransparency()
{
    // Each item covers one way a PDF expresses transparency: the picture would need a soft mask,
    // the rectangle a constant alpha of 100/255, about 0.39.
    QImage picture(20, 20, QImage::Format_ARGB32);
    picture.fill(qRgba(200, 0, 0, 100));
    PageModel pages;
    PrintedPage page;
    page.size = QSizeF(200, 200);
    page.items << DrawItem::makeImage(QRectF(10, 10, 50, 50), picture)
               << DrawItem::makeRectangle(QRectF(80, 10, 50, 50), PenSpec(), BrushSpec{qRgba(0, 0, 200, 100), 1});
    pages.appendPage(page);
    pages.finish();
    QTemporaryDir dir;
    // Returns empty bytes when writing or reading fails. The check for "%PDF" below turns that
    // into a failure; without it, searching empty text for the forbidden entries would pass.
    auto bytesOf = [&](bool archival) {
        const QString path = dir.filePath(archival ? QStringLiteral("a.pdf") : QStringLiteral("plain.pdf"));
        QString error;
        if (!PageExports::writePdf(pages, PageRange(), DocumentInfo{QStringLiteral("T"), {}, {}}, archival, path, {}, &error))
            return QByteArray();
        QFile f(path);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    };
    static const QRegularExpression softMask(QStringLiteral("/SMask \\d+ 0 R"));
    // Matches only values starting with "0.", so an explicit opaque alpha of 1 is allowed.
    static const QRegularExpression constantAlpha(QStringLiteral("/(CA|ca) 0\\."));
    // Latin-1 maps each byte to one character, so the binary parts of the PDF cannot upset the
    // search.
    const QString archival = QString::fromLatin1(bytesOf(true));
    QVERIFY(archival.startsWith(QLatin1String("%PDF")));
    QVERIFY(!archival.contains(softMask));
    QVERIFY(!archival.contains(constantAlpha));
    // Also shows that the soft mask pattern does match this writer's output, which gives its
    // absence from the archival file a meaning.
    QVERIFY(QString::fromLatin1(bytesOf(false)).contains(softMask));
}

QTEST_MAIN(tst_ExportParts)
#include "tst_exportparts.moc"
