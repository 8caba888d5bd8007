/*
 * Finds a text in the pages of a growing model and steps through the hits. A changed text or a new
 * model goes through restart, which forgets all hits and scans from the first page; pagesAdded
 * continues at m_scanned, so hits stay in page order and m_currentIndex stays valid. Stepping ends
 * in choose, which emits hitsChanged before hitChosen. The buttons only emit signals; the window
 * calls findNext or findPrevious with the page it shows.
 */
#include "previewfinder.h"

#include "previewtexts.h"

#include "engine/page/pagemodel.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QToolButton>

PreviewFinder::PreviewFinder(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("previewFinder"));
    m_edit = new QLineEdit(this);
    m_edit->setObjectName(QStringLiteral("searchEdit"));
    m_edit->setPlaceholderText(PreviewTexts::text("FindPlaceholder", QStringLiteral("Find in the report")));
    m_edit->setClearButtonEnabled(true);
    m_edit->setMinimumWidth(160);
    m_previous = new QToolButton(this);
    m_previous->setObjectName(QStringLiteral("findPreviousButton"));
    m_previous->setText(tr("Previous hit"));
    m_next = new QToolButton(this);
    m_next->setObjectName(QStringLiteral("findNextButton"));
    m_next->setText(tr("Next hit"));
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("searchStatus"));
    auto *line = new QHBoxLayout(this);
    line->setContentsMargins(0, 0, 0, 0);
    line->addWidget(m_edit);
    line->addWidget(m_previous);
    line->addWidget(m_next);
    line->addWidget(m_status);
    connect(m_edit, &QLineEdit::textChanged, this, &PreviewFinder::restart);
    connect(m_edit, &QLineEdit::returnPressed, this, &PreviewFinder::nextWanted);
    connect(m_next, &QToolButton::clicked, this, &PreviewFinder::nextWanted);
    connect(m_previous, &QToolButton::clicked, this, &PreviewFinder::previousWanted);
    updateStatus();
}

void PreviewFinder::setPages(std::shared_ptr<PageModel> pages)
{
    m_pages = std::move(pages);
    restart();
}

void PreviewFinder::restart()
{
    // Later scans use this copy, so pages that arrive during a fill are searched for the same text
    // as the earlier ones.
    m_text = m_edit->text();
    m_scanned = 0;
    m_hits.clear();
    m_current = SearchHit();
    m_currentIndex = -1;
    scanNewPages();
}

void PreviewFinder::pagesAdded()
{
    if (!m_text.isEmpty() && m_pages && m_scanned < m_pages->pageCount())
        scanNewPages();
}

void PreviewFinder::scanNewPages()
{
    if (m_pages && !m_text.isEmpty()) {
        const int count = m_pages->pageCount();
        for (; m_scanned < count; ++m_scanned)
            m_hits << PageSearch::find(m_pages->page(m_scanned), m_scanned + 1, m_text);
    }
    // Reached without a scan too: emptying the text must take the old marks off the view.
    updateStatus();
    emit hitsChanged();
}

void PreviewFinder::choose(int index)
{
    m_currentIndex = index;
    m_current = m_hits.at(index);
    updateStatus();
    emit hitsChanged();
    emit hitChosen(m_current);
}

// Steps on from the current hit only while its page is still the one shown; otherwise takes the
// first hit at or after fromPage. With hits on pages 2, 2 and 5, page 3 gives the hit on 5 and
// page 6 wraps to the first.
bool PreviewFinder::findNext(int fromPage)
{
    if (m_hits.isEmpty())
        return false;
    int index = 0;
    if (m_currentIndex >= 0 && m_current.page == fromPage) {
        index = (m_currentIndex + 1) % int(m_hits.size());
    } else {
        while (index < m_hits.size() && m_hits[index].page < fromPage)
            ++index;
        if (index == m_hits.size())
            index = 0;
    }
    choose(index);
    return true;
}

// The mirror of findNext: from page 3 the same hits give the second one on page 2, and page 1
// wraps to the hit on 5.
bool PreviewFinder::findPrevious(int fromPage)
{
    if (m_hits.isEmpty())
        return false;
    const int count = int(m_hits.size());
    int index = count - 1;
    if (m_currentIndex >= 0 && m_current.page == fromPage) {
        // Adding count keeps the left side of % from going negative: index 0 of 3 gives 2.
        index = (m_currentIndex + count - 1) % count;
    } else {
        while (index >= 0 && m_hits[index].page > fromPage)
            --index;
        if (index < 0)
            index = count - 1;
    }
    choose(index);
    return true;
}

void PreviewFinder::updateStatus()
{
    const bool any = !m_hits.isEmpty();
    m_next->setEnabled(any);
    m_previous->setEnabled(any);
    if (m_text.isEmpty())
        m_status->clear();
    else if (!any)
        m_status->setText(PreviewTexts::text("NotFound", QStringLiteral("Not found")));
    else if (m_currentIndex >= 0)
        m_status->setText(PreviewTexts::text("HitOf", QStringLiteral("Hit %1 of %2")).arg(m_currentIndex + 1).arg(m_hits.size()));
    else
        m_status->setText(PreviewTexts::text("Hits", QStringLiteral("%1 hits")).arg(m_hits.size()));
}
