/*
 * Looks up export formats in one static table, by enum value or by command-line name, and turns
 * page range text into a PageRange. parsePageRange() checks the text without knowing the document;
 * within() later fits the result to the real number of pages. A format that has no row in the
 * table yields an empty string.
 */
#include "exportoptions.h"

#include <QRegularExpression>

namespace {
// One row per format: its name on the command line, the extension of its files and the
// filter of a file chooser.
struct FormatName {
    ExportFormat format;
    const char *name;
    const char *extension;
    const char *filter;
};
// Pdf and PdfA share extension and filter, so only the name column tells them apart.
const FormatName kFormats[] = {
    {ExportFormat::Pdf, "pdf", "pdf", "PDF (*.pdf)"},
    {ExportFormat::PdfA, "pdfa", "pdf", "PDF (*.pdf)"},
    {ExportFormat::Xlsx, "xlsx", "xlsx", "Excel (*.xlsx)"},
    {ExportFormat::Csv, "csv", "csv", "CSV (*.csv)"},
    {ExportFormat::Html, "html", "html", "HTML (*.html *.htm)"},
    {ExportFormat::Png, "png", "png", "PNG (*.png)"},
    {ExportFormat::Svg, "svg", "svg", "SVG (*.svg)"},
};

const FormatName *entryOf(ExportFormat format)
{
    for (const FormatName &f : kFormats)
        if (f.format == format)
            return &f;
    return nullptr;
}
} // namespace

QString exportFormatName(ExportFormat format)
{
    const FormatName *f = entryOf(format);
    return f ? QString::fromLatin1(f->name) : QString();
}

QString exportFormatExtension(ExportFormat format)
{
    const FormatName *f = entryOf(format);
    return f ? QString::fromLatin1(f->extension) : QString();
}

QString exportFormatFilter(ExportFormat format)
{
    const FormatName *f = entryOf(format);
    return f ? QString::fromLatin1(f->filter) : QString();
}

bool exportFormatFromName(const QString &name, ExportFormat *format)
{
    for (const FormatName &f : kFormats)
        if (name.compare(QLatin1String(f.name), Qt::CaseInsensitive) == 0) {
            *format = f.format;
            return true;
        }
    return false;
}

std::pair<int, int> PageRange::within(int pageCount) const
{
    // An open start becomes page 1 and an end past the document is cut back. "4-" on a report of 3
    // pages gives {4, 3}, over which a loop from first to last runs zero times.
    const int from = qMax(1, first);
    const int to = last == 0 ? pageCount : qMin(last, pageCount);
    return {from, to};
}

bool parsePageRange(const QString &text, PageRange *range, QString *error)
{
    const QString t = text.trimmed();
    *range = PageRange();
    if (t.isEmpty())
        return true;
    // Nine digits at most keep toInt() within range, as 999999999 fits an int.
    static const QRegularExpression pattern(QStringLiteral("^(\\d{0,9})\\s*(-?)\\s*(\\d{0,9})$"));
    const QRegularExpressionMatch m = pattern.match(t);
    const bool dash = m.hasMatch() && !m.captured(2).isEmpty();
    // The pattern alone also lets through "-", "2 5" and a number of ten digits, which it splits
    // into nine and one. They are refused here: no number at all, or a second number without a
    // dash.
    if (!m.hasMatch() || (m.captured(1).isEmpty() && m.captured(3).isEmpty()) || (!dash && !m.captured(3).isEmpty())) {
        *error = QStringLiteral("page range '%1': give N, N-M, N- or -M").arg(text);
        return false;
    }
    const int from = m.captured(1).isEmpty() ? 0 : m.captured(1).toInt();
    // Without a dash the one number is both ends: "3" gives 3 and 3, while "3-" gives 3 and 0.
    const int to = dash ? (m.captured(3).isEmpty() ? 0 : m.captured(3).toInt()) : from;
    // A typed 0 and a missing number both arrive as 0, so the captured text has to tell them
    // apart.
    if ((!m.captured(1).isEmpty() && from < 1) || (!m.captured(3).isEmpty() && to < 1)) {
        *error = QStringLiteral("page range '%1': pages count from 1").arg(text);
        return false;
    }
    if (to != 0 && from > to) {
        *error = QStringLiteral("page range '%1': the first page comes after the last").arg(text);
        return false;
    }
    range->first = from;
    range->last = to;
    return true;
}
