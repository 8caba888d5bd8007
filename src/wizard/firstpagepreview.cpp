/*
 * Fills the first page of a copy of the report, paints it into an image and shows that image
 * scaled to the widget. showFirstPageOf() leaves its result in m_page or the reason for a failure
 * in m_problem, then asks for a repaint; paintEvent() works from these two alone. Database and
 * standard exceptions end as text in m_problem instead of reaching the caller.
 */
#include "firstpagepreview.h"

#include "designer/engine/qrepdesigner.h"
#include "designer/surface/reportrun.h"

#include "data/dataerror.h"
#include "engine/fill/fillrun.h"
#include "engine/page/pagemodel.h"
#include "engine/page/pagepainter.h"

#include <QPainter>

#include <exception>

namespace {

constexpr double kRenderZoom = 0.75;   // enough to read the layout at a glance

} // namespace

FirstPagePreview::FirstPagePreview(QWidget *parent) : QWidget(parent)
{
    setMinimumSize(180, 240);
}

bool FirstPagePreview::showFirstPageOf(TQRepDesigner &designer)
{
    m_page = QImage();
    m_problem.clear();
    try {
        QString error;
        std::unique_ptr<ReportRun::Copy> copy = ReportRun::copyOf(&designer, &error);
        if (!copy) {
            m_problem = error;
        } else if (copy->report->preparePrint()) {
            // Whatever the fill raises, the copy's report is finished before it goes; a
            // dataset that fails to close then has nothing left to spoil.
            struct Finish {
                TDesignQuickReport *report;
                ~Finish()
                {
                    // An exception leaving a destructor would end the program, so a database error
                    // while finishing is dropped.
                    try {
                        report->finishPrint(false);
                    } catch (const EDatabaseError &) {
                    }
                }
            } finish{copy->report};
            PageModel pages;
            FillRun run(copy->report);
            // Returns false as soon as one page is counted, which stops the fill early.
            run.setProgressHandler([](const FillProgress &progress) { return progress.pages < 1; });
            run.run(pages);
            if (pages.pageCount() > 0) {
                const QSizeF size = pages.pageSize(0);
                // 0.75 * 96 / 72 is 1 pixel per point, so a 595 by 842 point page becomes a 595 by
                // 842 pixel image.
                const double scale = kRenderZoom * 96 / 72;
                m_page = QImage(QSize(int(size.width() * scale), int(size.height() * scale)), QImage::Format_RGB32);
                m_page.setDotsPerMeterX(3780);   // 96 dots per inch, as the page painter assumes
                m_page.setDotsPerMeterY(3780);
                m_page.fill(Qt::white);
                QPainter painter(&m_page);
                PagePainter::scaleToPoints(painter, kRenderZoom);
                PagePainter::paintPage(painter, pages.page(0));
            } else {
                m_problem = QStringLiteral("The report prints no page: the dataset has no records.");
            }
        } else {
            m_problem = QStringLiteral("The report was not printed.");
        }
    } catch (const EDatabaseError &e) {
        m_problem = e.message();
    } catch (const std::exception &e) {
        m_problem = QString::fromLocal8Bit(e.what());
    }
    update();
    return m_problem.isEmpty();
}

void FirstPagePreview::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(rect(), palette().color(QPalette::Mid).lighter(150));
    if (m_page.isNull()) {
        painter.drawText(rect().adjusted(8, 8, -8, -8), Qt::AlignCenter | Qt::TextWordWrap,
                         m_problem.isEmpty() ? QStringLiteral("No preview") : m_problem);
        return;
    }
    // A 595 by 842 image in a 260 by 360 widget is fitted into 248 by 348 and becomes 245 by 348,
    // placed at 7, 6. The margin of at least 6 pixels also holds the shadow, which is shifted by
    // 3.
    const QSize fitted = m_page.size().scaled(size() - QSize(12, 12), Qt::KeepAspectRatio);
    const QRect target(QPoint((width() - fitted.width()) / 2, (height() - fitted.height()) / 2), fitted);
    painter.fillRect(target.translated(3, 3), QColor(0, 0, 0, 60));
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(target, m_page);
}
