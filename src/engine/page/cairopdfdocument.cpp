/*
 * Turns printed pages into a PDF that cairo streams to a QIODevice. The constructor opens the
 * surface and records the metadata, add() draws one page after another, and finish() writes the
 * bookmarks and closes the stream. Surface, context, painter and page count sit in Private; errors
 * stick in cairo's status, which ok() reads. The device has to outlive the object, because cairo
 * can still write to it while the surface is being closed.
 */
#include "cairopdfdocument.h"

#include "cairopagepainter.h"

#include <cairo-pdf.h>

#include <QIODevice>
#include <QTimeZone>

namespace {
// A4 in points: 210 / 25.4 * 72 = 595.28 and 297 / 25.4 * 72 = 841.89.
constexpr QSizeF kDefaultPaper(595.28, 841.89);

// A short write counts as a failure too: 100 of 4096 bytes taken puts the surface into its error
// state, which ok() then sees.
cairo_status_t writeTo(void *closure, const unsigned char *data, unsigned int length)
{
    auto *out = static_cast<QIODevice *>(closure);
    return out->write(reinterpret_cast<const char *>(data), length) == qint64(length) ? CAIRO_STATUS_SUCCESS
                                                                                       : CAIRO_STATUS_WRITE_ERROR;
}

// Appends the offset by hand: -12600 seconds becomes "-03:30", and 0 becomes "Z".
QByteArray isoDate(const QDateTime &when)
{
    const int offset = when.offsetFromUtc();
    QString zone = QStringLiteral("Z");
    if (offset != 0)
        zone = QStringLiteral("%1%2:%3")
                   .arg(offset < 0 ? u'-' : u'+')
                   .arg(qAbs(offset) / 3600, 2, 10, QLatin1Char('0'))
                   .arg(qAbs(offset) / 60 % 60, 2, 10, QLatin1Char('0'));
    return (when.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss")) + zone).toLatin1();
}
} // namespace

struct CairoPdfDocument::Private {
    cairo_surface_t *surface = nullptr;
    cairo_t *cr = nullptr;
    std::unique_ptr<CairoPagePainter> painter;
    QList<OutlineEntry> outline;
    int painted = 0;

    bool ok() const { return cairo_surface_status(surface) == CAIRO_STATUS_SUCCESS && cairo_status(cr) == CAIRO_STATUS_SUCCESS; }

    void writeOutline()
    {
        QList<int> openAtLevel;
        for (const OutlineEntry &e : std::as_const(outline)) {
            // A level may go at most one deeper than the entry before it: levels 0, 1, 3 are taken
            // as 0, 1, 2, so a parent id exists for each entry.
            const int level = qBound(0, e.level, int(openAtLevel.size()));
            const int parent = level == 0 ? CAIRO_PDF_OUTLINE_ROOT : openAtLevel[level - 1];
            const QByteArray target = QByteArray("page=") + QByteArray::number(qBound(1, e.page, painted))
                                      + " pos=[0 " + QByteArray::number(qMax(0.0, e.top), 'f', 2) + "]";
            const int id = cairo_pdf_surface_add_outline(surface, parent, e.title.toUtf8().constData(),
                                                         target.constData(), cairo_pdf_outline_flags_t(0));
            // Shrinking forgets the deeper entries of the previous branch, so a later child cannot
            // attach to them.
            openAtLevel.resize(level + 1);
            openAtLevel[level] = id;
        }
    }
};

CairoPdfDocument::CairoPdfDocument(QIODevice &out, const PdfDocumentInfo &info) : d(std::make_unique<Private>())
{
    d->surface = cairo_pdf_surface_create_for_stream(writeTo, &out, kDefaultPaper.width(), kDefaultPaper.height());
    const auto meta = [&](cairo_pdf_metadata_t key, const QString &value) {
        if (!value.isEmpty())
            cairo_pdf_surface_set_metadata(d->surface, key, value.toUtf8().constData());
    };
    meta(CAIRO_PDF_METADATA_TITLE, info.title);
    meta(CAIRO_PDF_METADATA_AUTHOR, info.author);
    meta(CAIRO_PDF_METADATA_SUBJECT, info.subject);
    meta(CAIRO_PDF_METADATA_CREATOR, QStringLiteral("Tavora Reporter"));
    cairo_pdf_surface_set_metadata(d->surface, CAIRO_PDF_METADATA_CREATE_DATE, isoDate(creationTime()).constData());
    d->cr = cairo_create(d->surface);
    d->painter = std::make_unique<CairoPagePainter>(d->cr);
}

CairoPdfDocument::~CairoPdfDocument()
{
    d->painter.reset();
    if (d->cr)
        cairo_destroy(d->cr);
    if (d->surface)
        cairo_surface_destroy(d->surface);
}

bool CairoPdfDocument::add(const PrintedPage &page)
{
    // After finish() both pointers are null, which cairo reports as an error status, so this
    // returns before the destroyed painter is used.
    if (!d->ok())
        return false;
    const QSizeF size = page.size.isEmpty() ? kDefaultPaper : page.size;
    cairo_pdf_surface_set_size(d->surface, size.width(), size.height());
    d->painter->paintPage(page);
    cairo_show_page(d->cr);
    ++d->painted;
    return d->ok();
}

void CairoPdfDocument::setOutline(const QList<OutlineEntry> &entries)
{
    d->outline = entries;
}

bool CairoPdfDocument::finish()
{
    if (!d->surface)
        return false;
    // The blank sheet is not counted in painted, so the outline is skipped below; its page clamp
    // needs at least one page.
    if (d->painted == 0 && d->ok()) {
        cairo_pdf_surface_set_size(d->surface, kDefaultPaper.width(), kDefaultPaper.height());
        cairo_set_source_rgb(d->cr, 1, 1, 1);
        cairo_paint(d->cr);
        cairo_show_page(d->cr);
    }
    if (d->painted > 0)
        d->writeOutline();
    // Read while the context still exists; the status after cairo_surface_finish() then covers the
    // bytes written on closing.
    const bool drawn = d->ok();
    d->painter.reset();
    cairo_destroy(d->cr);
    d->cr = nullptr;
    cairo_surface_finish(d->surface);
    const bool written = cairo_surface_status(d->surface) == CAIRO_STATUS_SUCCESS;
    cairo_surface_destroy(d->surface);
    d->surface = nullptr;
    return drawn && written;
}

int CairoPdfDocument::pagesPainted() const
{
    return d->painted;
}

QDateTime CairoPdfDocument::creationTime()
{
    bool ok = false;
    // An unset, non-numeric or negative value falls back to the current time.
    const qint64 epoch = qEnvironmentVariable("SOURCE_DATE_EPOCH").toLongLong(&ok);
    if (ok && epoch >= 0)
        return QDateTime::fromSecsSinceEpoch(epoch, QTimeZone::utc());
    return QDateTime::currentDateTime();
}
