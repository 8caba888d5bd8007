/*
 * Judges a written PDF with command line tools: pdfinfo for the page count, pdftotext for the
 * first page's texts and pdffonts for the fonts. Each tool is run to its end before the next. If
 * pdfinfo gives no answer, qpdf decides only whether the file opens, and the remaining checks are
 * skipped.
 */
#include "outputcheck.h"

#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QStringList>

namespace {
// Returns false alike for a tool that is not installed and one that fails; `out` is then left as
// it was. The wait has no time limit.
bool runTool(const QString &tool, const QStringList &args, QString *out)
{
    const QString program = QStandardPaths::findExecutable(tool);
    if (program.isEmpty())
        return false;
    QProcess p;
    p.start(program, args);
    if (!p.waitForFinished(-1) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0)
        return false;
    *out = QString::fromUtf8(p.readAllStandardOutput());
    return true;
}

// pdffonts prints a table whose columns are as wide as the dashes under their titles.
void readFonts(const QString &listing, OutputCheck *check)
{
    const QStringList lines = listing.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    if (lines.size() < 2)
        return;
    QList<std::pair<int, int>> columns;
    static const QRegularExpression dashes(QStringLiteral("-+"));
    // Each run of dashes gives a column's start and width: a run of 17 dashes at position 37 makes
    // mid(37, 17) cut that column out of a row.
    for (auto it = dashes.globalMatch(lines[1]); it.hasNext();) {
        const auto m = it.next();
        columns.append({int(m.capturedStart()), int(m.capturedLength())});
    }
    // The fourth column is read below, so a listing with fewer is left uncounted.
    if (columns.size() < 4)
        return;
    QStringList types;
    // Rows begin after the titles and the dashes. A type is listed once however many fonts have
    // it.
    for (int i = 2; i < lines.size(); ++i) {
        const QString type = lines[i].mid(columns[1].first, columns[1].second).trimmed();
        const QString embedded = lines[i].mid(columns[3].first, columns[3].second).trimmed();
        ++check->fonts;
        if (embedded == QLatin1String("yes"))
            ++check->embeddedFonts;
        if (!types.contains(type))
            types << type;
    }
    check->fontTypes = types.join(QStringLiteral(", "));
}
} // namespace

OutputCheck OutputCheck::of(const QString &pdf, const QStringList &firstPageTexts)
{
    OutputCheck check;
    // QFileInfo gives size 0 for a missing file, so this one test covers both cases.
    if (QFileInfo(pdf).size() < 1024) {
        check.problem = QStringLiteral("file missing or too small");
        return check;
    }
    QString info;
    if (!runTool(QStringLiteral("pdfinfo"), {pdf}, &info)) {
        QString ignored;
        if (runTool(QStringLiteral("qpdf"), {QStringLiteral("--check"), pdf}, &ignored))
            check.opened = true;
        else
            check.problem = QStringLiteral("pdfinfo and qpdf missing or failed");
        return check;
    }
    check.opened = true;
    static const QRegularExpression pagesLine(QStringLiteral("^Pages:\\s+(\\d+)"), QRegularExpression::MultilineOption);
    // Without a "Pages:" line the capture is empty and the count becomes 0, for which the caller
    // skips comparing page numbers.
    check.pages = pagesLine.match(info).captured(1).toInt();
    QString text;
    if (runTool(QStringLiteral("pdftotext"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"), QStringLiteral("1"),
                                              pdf, QStringLiteral("-")}, &text)) {
        // One expected text not found on page 1 is enough to turn this false.
        check.headerFound = true;
        for (const QString &t : firstPageTexts)
            check.headerFound = check.headerFound && text.contains(t);
    }
    QString fonts;
    if (runTool(QStringLiteral("pdffonts"), {pdf}, &fonts))
        readFonts(fonts, &check);
    return check;
}
