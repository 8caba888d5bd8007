#pragma once

#include <QCache>
#include <QListWidget>
#include <QPixmap>

#include <memory>

class PageModel;

// Small pictures of the pages, one below the other with their numbers; a click goes to
// the page. A picture is painted when its page comes into view and the last kCached are
// kept, so a report of thousands of pages costs no more than a few hundred pictures.
// Object name thumbnailList.
class PageThumbnails : public QListWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 96;   // pixels
    static constexpr int kCached = 200;

    explicit PageThumbnails(QWidget *parent = nullptr);

    void setPages(std::shared_ptr<PageModel> pages);
    void pagesAdded();
    // Marks the page shown (from 1).
    void setCurrentPage(int page);
    // The picture of page `page` (from 1).
    QPixmap picture(int page) const;

Q_SIGNALS:
    void pageChosen(int page);

private:
    std::shared_ptr<PageModel> m_pages;
    mutable QCache<int, QPixmap> m_pictures;
};
