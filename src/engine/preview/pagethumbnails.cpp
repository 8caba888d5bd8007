/*
 * Lists pages as numbered thumbnails that are painted on demand. An item holds only its page
 * number and asks the list for the picture when the view wants its decoration. picture answers
 * from a bounded cache or paints the page anew. Rows count from 0 and pages from 1, so the two are
 * converted at each crossing.
 */
#include "pagethumbnails.h"

#include "engine/page/pagemodel.h"
#include "engine/page/pagepainter.h"

#include <QImage>
#include <QPainter>

namespace {
// Asks the list for its picture only when the view paints it.
class ThumbnailItem : public QListWidgetItem
{
public:
    ThumbnailItem(const PageThumbnails *owner, int page)
        : QListWidgetItem(QString::number(page)), m_owner(owner), m_page(page)
    {
        setTextAlignment(Qt::AlignHCenter);
    }
    QVariant data(int role) const override
    {
        if (role == Qt::DecorationRole)
            return QIcon(m_owner->picture(m_page));
        return QListWidgetItem::data(role);
    }

private:
    const PageThumbnails *m_owner;
    int m_page;
};
} // namespace

PageThumbnails::PageThumbnails(QWidget *parent) : QListWidget(parent), m_pictures(kCached)
{
    setObjectName(QStringLiteral("thumbnailList"));
    setViewMode(QListView::IconMode);
    setFlow(QListView::TopToBottom);
    setWrapping(false);
    setMovement(QListView::Static);
    setUniformItemSizes(true);
    setIconSize(QSize(kWidth, qRound(kWidth * 1.5)));
    setSpacing(4);
    connect(this, &QListWidget::currentRowChanged, this, [this](int row) {
        if (row >= 0)
            emit pageChosen(row + 1);
    });
}

void PageThumbnails::setPages(std::shared_ptr<PageModel> pages)
{
    m_pages = std::move(pages);
    // Pictures are cached by page number alone, so those of the previous model would otherwise
    // appear for the new one.
    m_pictures.clear();
    clear();
    pagesAdded();
}

void PageThumbnails::pagesAdded()
{
    if (!m_pages)
        return;
    // Adding rows must not look like the user choosing a page.
    const QSignalBlocker block(this);
    for (int i = count(); i < m_pages->pageCount(); ++i)
        addItem(new ThumbnailItem(this, i + 1));
}

QPixmap PageThumbnails::picture(int number) const
{
    if (const QPixmap *kept = m_pictures.object(number))
        return *kept;
    const PrintedPage page = m_pages ? m_pages->page(number - 1) : PrintedPage();
    const QSizeF paper = page.size.isEmpty() ? QSizeF(595.28, 841.89) : page.size;
    // An A4 page gives 96 / 595.28 = 0.161, hence a picture 96 × 136 pixels.
    const double scale = kWidth / paper.width();
    QImage image(kWidth, qMax(1, qRound(paper.height() * scale)), QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        // The inner scope ends the painter before the image is converted.
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.scale(scale, scale);
        PagePainter::paintPage(painter, page);
    }
    auto *picture = new QPixmap(QPixmap::fromImage(image));
    // The cache takes ownership. Each picture costs 1, so a new one fits within the limit and can
    // still be read below.
    m_pictures.insert(number, picture);
    return *picture;
}

void PageThumbnails::setCurrentPage(int page)
{
    // Keeps marking the shown page from emitting pageChosen back to the caller.
    const QSignalBlocker block(this);
    if (page >= 1 && page <= count()) {
        setCurrentRow(page - 1);
        scrollToItem(item(page - 1));
    }
}
