#include "pagethumbnails.h"

#include "engine/page/pagemodel.h"
#include "engine/page/pagepainter.h"

#include <QImage>
#include <QPainter>

PageThumbnails::PageThumbnails(QWidget *parent) : QListWidget(parent)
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
    clear();
    pagesAdded();
}

void PageThumbnails::pagesAdded()
{
    if (!m_pages)
        return;
    const QSignalBlocker block(this);
    for (int i = count(); i < m_pages->pageCount(); ++i) {
        const PrintedPage page = m_pages->page(i);
        const QSizeF paper = page.size.isEmpty() ? QSizeF(595.28, 841.89) : page.size;
        const double scale = kWidth / paper.width();
        QImage picture(kWidth, qMax(1, qRound(paper.height() * scale)), QImage::Format_RGB32);
        picture.fill(Qt::white);
        {
            QPainter painter(&picture);
            painter.setRenderHint(QPainter::Antialiasing);
            painter.scale(scale, scale);
            PagePainter::paintPage(painter, page);
        }
        auto *item = new QListWidgetItem(QIcon(QPixmap::fromImage(picture)), QString::number(i + 1));
        item->setTextAlignment(Qt::AlignHCenter);
        addItem(item);
    }
}

void PageThumbnails::setCurrentPage(int page)
{
    const QSignalBlocker block(this);
    if (page >= 1 && page <= count()) {
        setCurrentRow(page - 1);
        scrollToItem(item(page - 1));
    }
}
