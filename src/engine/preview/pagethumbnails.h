#pragma once

#include <QListWidget>

#include <memory>

class PageModel;

// Small pictures of the pages, one below the other with their numbers; a click goes to
// the page. Pictures are painted once, when a page comes (pagesAdded). Object name
// thumbnailList.
class PageThumbnails : public QListWidget
{
    Q_OBJECT

public:
    static constexpr int kWidth = 96;   // pixels

    explicit PageThumbnails(QWidget *parent = nullptr);

    void setPages(std::shared_ptr<PageModel> pages);
    void pagesAdded();
    // Marks the page shown (from 1).
    void setCurrentPage(int page);

Q_SIGNALS:
    void pageChosen(int page);

private:
    std::shared_ptr<PageModel> m_pages;
};
