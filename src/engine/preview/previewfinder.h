#pragma once

#include "engine/page/pagesearch.h"

#include <QWidget>

#include <memory>

class PageModel;
class QLabel;
class QLineEdit;
class QToolButton;

// The preview's search: a text box, Previous and Next, and how many hits there are. Every
// page is searched once for the text, also while the fill goes on (pagesAdded searches the
// pages that came since); Next and Previous go through the hits in page order, from the
// page shown. Object names: searchEdit, findPreviousButton, findNextButton, searchStatus.
class PreviewFinder : public QWidget
{
    Q_OBJECT

public:
    explicit PreviewFinder(QWidget *parent = nullptr);

    void setPages(std::shared_ptr<PageModel> pages);
    void pagesAdded();
    QLineEdit *edit() const { return m_edit; }

    const QList<SearchHit> &hits() const { return m_hits; }
    const SearchHit &current() const { return m_current; }
    // The next (or previous) hit after the current one, or from `fromPage` when there is
    // none yet; wraps around at the ends. False when there are no hits.
    bool findNext(int fromPage);
    bool findPrevious(int fromPage);

Q_SIGNALS:
    // The hits or the current one changed.
    void hitsChanged();
    // A hit to show: the window goes to its page.
    void hitChosen(const SearchHit &hit);
    // Next or Previous was pressed; the window answers with findNext/findPrevious from the
    // page it shows.
    void nextWanted();
    void previousWanted();

private:
    void restart();
    void scanNewPages();
    void updateStatus();
    void choose(int index);

    std::shared_ptr<PageModel> m_pages;
    QString m_text;
    int m_scanned = 0;   // pages searched for m_text
    QList<SearchHit> m_hits;
    SearchHit m_current;
    int m_currentIndex = -1;

    QLineEdit *m_edit;
    QToolButton *m_previous;
    QToolButton *m_next;
    QLabel *m_status;
};
