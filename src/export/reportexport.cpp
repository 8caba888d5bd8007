/*
 * Drives one export from `begin` to `finish`. When the format reads rows, `begin` opens a writer,
 * `rowHandler` passes the fill's rows to it and `finish` closes it; otherwise `finish` paints the
 * pages itself, into one file or one per page. The writers get temporary paths from `m_whole`,
 * whose `commit` at the end of `finish` puts the files under their final names.
 */
#include "reportexport.h"

#include "pagebatches.h"
#include "rowexport.h"

#include "engine/page/pagemodel.h"

#include <QFileInfo>

ReportExport::ReportExport(const ExportOptions &options, const QString &out) : m_options(options), m_out(out) {}

// Defined here, where `RowExport` is a complete type, which `std::unique_ptr` needs to delete it.
ReportExport::~ReportExport() = default;

QString ReportExport::pagePath(const QString &out, int page)
{
    const QFileInfo info(out);
    const QString suffix = info.suffix();
    // The suffix comes from the file name alone, so a dot in a folder does not count: "a.b/out"
    // and page 2 give "a.b/out-2".
    const QString base = suffix.isEmpty() ? out : out.left(out.size() - suffix.size() - 1);
    return QStringLiteral("%1-%2%3").arg(base).arg(page).arg(suffix.isEmpty() ? QString() : u'.' + suffix);
}

bool ReportExport::begin(QString *error)
{
    m_rows = RowExport::create(m_options);
    if (!m_rows)
        return true;
    m_rowPath = m_whole.add(m_out, error);
    return !m_rowPath.isEmpty() && m_rows->open(m_rowPath, m_options, error);
}

PrintedRowHandler ReportExport::rowHandler()
{
    if (!m_rows)
        return {};
    // Uses `m_rows` through `this`, so it must not be called after `finish`, which resets the
    // writer. The result of `addRow` is dropped because `close` reports a failed write.
    return [this](const PrintedRow &row) { m_rows->addRow(row); };
}

bool ReportExport::finish(const PageModel &pages, const ExportProgress &progress, QString *error)
{
    error->clear();
    const ExportOptions &o = m_options;
    bool ok = true;
    if (m_rows) {
        ok = m_rows->close(error);
        m_rows.reset();
    } else if (o.filePerPage()) {
        const auto [from, to] = o.pages.within(pages.pageCount());
        if (from > to) {
            *error = QStringLiteral("no pages in the range to write");
            return false;
        }
        const auto place = [&](int p, QString *why) { return m_whole.add(pagePath(m_out, p), why); };
        const auto write = [&](int p, const QString &path, QString *why) {
            return o.format == ExportFormat::Png ? PageExports::writePng(pages.page(p - 1), o.dotsPerInch, path, why)
                                                 : PageExports::writeSvg(pages.page(p - 1), o.info, path, why);
        };
        // Pictures are painted and compressed on every core; SVG pages one after another.
        const QSizeF paper = pages.pageSize(from - 1);
        // Reckoned from the first page of the range: 595 x 842 points at 150 dpi give 1240 x 1755
        // pixels, about 8.7 million bytes at 4 a pixel.
        const qint64 pixels = qint64(paper.width() * o.dotsPerInch / 72.0 + 1) * qint64(paper.height() * o.dotsPerInch / 72.0 + 1);
        const int threads = o.format == ExportFormat::Png ? PageBatches::threadsFor(pixels * 4) : 1;
        ok = PageBatches::write(from, to, place, write, progress, error, threads);
    } else {
        const QString path = m_whole.add(m_out, error);
        ok = !path.isEmpty();
        if (ok) {
            switch (o.format) {
            case ExportFormat::Pdf: case ExportFormat::PdfA:
                ok = PageExports::writePdf(pages, o.pages, o.info, o.format == ExportFormat::PdfA, path, progress, error);
                break;
            case ExportFormat::Html:
                ok = PageExports::writeHtml(pages, o.pages, o.info, o.continuousPage, path, progress, error);
                break;
            case ExportFormat::Xlsx:
                ok = PageExports::writeSheetLayout(pages, o.pages, o.info, path, progress, error);
                break;
            default:
                break;
            }
        }
    }
    if (!ok)
        return false;
    // Read before `commit`, which takes the entries out of the list.
    const QStringList finals = m_whole.finalPaths();
    if (!m_whole.commit(error))
        return false;
    m_files = finals;
    return true;
}
