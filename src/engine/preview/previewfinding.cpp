// The preview's ways to find a place: search, page pictures, outline, continuous
// scrolling, zoom and page keys. The window's paging lives in previewwindow.cpp.
#include "previewwindow.h"

#include "outlineview.h"
#include "pagethumbnails.h"
#include "pageview.h"
#include "previewfinder.h"
#include "whynotpanel.h"

#include "engine/page/pagemodel.h"

#include "previewtexts.h"

#include <QAction>
#include <QHBoxLayout>
#include <QKeySequence>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QScrollArea>
#include <QScrollBar>
#include <QTabWidget>
#include <QToolButton>
#include <QWheelEvent>

namespace {
// Where a hit or an outline entry is put in the viewport: a little below its top.
constexpr int kRevealMargin = 40;
} // namespace

// Returns the row with zoom label, mode buttons and search, for the constructor to add to its
// layout. The members made here must exist before connectFinding wires them.
QLayout *PreviewWindow::buildFinding()
{
    auto *tools = new QHBoxLayout;
    tools->setContentsMargins(4, 0, 4, 4);
    m_zoomLabel = new QLabel(this);
    m_zoomLabel->setObjectName(QStringLiteral("zoomLabel"));
    m_zoomLabel->setMinimumWidth(48);
    tools->addWidget(m_zoomLabel);
    m_continuous = new QToolButton(this);
    m_continuous->setObjectName(QStringLiteral("continuousButton"));
    m_continuous->setText(tr("Continuous"));
    m_continuous->setCheckable(true);
    tools->addWidget(m_continuous);
    m_whyNotButton = new QToolButton(this);
    m_whyNotButton->setObjectName(QStringLiteral("whyNotButton"));
    m_whyNotButton->setText(tr("Why not?"));
    m_whyNotButton->setToolTip(PreviewTexts::text("WhyNotHint", QStringLiteral("Fills again and tells for every band why it printed or not")));
    m_whyNotButton->setCheckable(true);
    tools->addWidget(m_whyNotButton);
    m_finder = new PreviewFinder(this);
    tools->addWidget(m_finder);
    tools->addStretch();
    return tools;
}

QWidget *PreviewWindow::buildSidePanel()
{
    auto *side = new QTabWidget(this);
    side->setObjectName(QStringLiteral("sidePanel"));
    m_thumbnails = new PageThumbnails(side);
    m_outline = new OutlineView(side);
    side->addTab(m_thumbnails, tr("Pages"));
    side->addTab(m_outline, tr("Outline"));
    m_whyNot = new WhyNotPanel(side);
    side->addTab(m_whyNot, tr("Why not?"));
    m_side = side;
    side->setMinimumWidth(PageThumbnails::kWidth + 60);
    return side;
}

// Expects the view, scroll area, finder and side panel to exist already, so the constructor calls
// it after building them all.
void PreviewWindow::connectFinding()
{
    connect(m_continuous, &QToolButton::toggled, this, &PreviewWindow::setContinuous);
    connect(m_whyNotButton, &QToolButton::toggled, this, &PreviewWindow::setWhyNotMode);
    connect(m_view, &PageView::pointClicked, this, &PreviewWindow::pageClicked);
    connect(m_finder, &PreviewFinder::nextWanted, this, [this] { m_finder->findNext(qMax(1, m_current)); });
    connect(m_finder, &PreviewFinder::previousWanted, this, [this] { m_finder->findPrevious(qMax(1, m_current)); });
    connect(m_finder, &PreviewFinder::hitChosen, this, &PreviewWindow::showHit);
    connect(m_finder, &PreviewFinder::hitsChanged, this,
            [this] { m_view->setHits(m_finder->hits(), m_finder->current()); });
    connect(m_thumbnails, &PageThumbnails::pageChosen, this, [this](int page) { showPage(page); });
    connect(m_outline, &OutlineView::entryChosen, this, &PreviewWindow::showOutlineEntry);
    connect(m_scroll->verticalScrollBar(), &QScrollBar::valueChanged, this, &PreviewWindow::followScroll);
    // Wheel events go to the viewport and not to this window, so eventFilter has to watch them
    // there.
    m_scroll->viewport()->installEventFilter(this);

    struct Key {
        const char *name;
        QKeySequence keys;
        std::function<void()> run;
    };
    // Going past either end needs no check here: showPage clamps the number, or waits for the page
    // during a fill. The last page is unknown until the fill ends, so its key waits for it.
    const Key keys[] = {
        {"nextPageKey", QKeySequence(Qt::Key_PageDown), [this] { showPage(m_current + 1); }},
        {"previousPageKey", QKeySequence(Qt::Key_PageUp), [this] { showPage(m_current - 1); }},
        {"firstPageKey", QKeySequence(Qt::CTRL | Qt::Key_Home), [this] { showPage(1); }},
        {"lastPageKey", QKeySequence(Qt::CTRL | Qt::Key_End), [this] { m_fill ? awaitPage(kLastPage) : showPage(pageCount()); }},
        {"zoomInKey", QKeySequence::ZoomIn, [this] { zoomIn(); }},
        {"zoomOutKey", QKeySequence::ZoomOut, [this] { zoomOut(); }},
        {"findKey", QKeySequence::Find, [this] { m_finder->edit()->setFocus(); m_finder->edit()->selectAll(); }},
        {"findNextKey", QKeySequence(Qt::Key_F3), [this] { m_finder->findNext(qMax(1, m_current)); }},
        {"findPreviousKey", QKeySequence(Qt::SHIFT | Qt::Key_F3), [this] { m_finder->findPrevious(qMax(1, m_current)); }},
    };
    for (const Key &k : keys) {
        auto *action = new QAction(this);
        action->setObjectName(QString::fromLatin1(k.name));
        action->setShortcut(k.keys);
        action->setShortcutContext(Qt::WindowShortcut);
        connect(action, &QAction::triggered, this, k.run);
        addAction(action);
    }
}

// Hands the new m_pages to search, thumbnails and a continuous view. Finder and view share
// ownership of the model they were given, so without this they would go on with the former one.
void PreviewWindow::resetFinding()
{
    m_finder->setPages(m_pages);
    m_thumbnails->setPages(m_pages);
    m_outline->setEntries({});
    if (continuous())
        m_view->setContinuous(m_pages);
}

void PreviewWindow::setOutline(const QList<OutlineEntry> &entries)
{
    m_outline->setEntries(entries);
}

void PreviewWindow::setProgressWatcher(std::function<void(const FillProgress &)> watcher)
{
    m_progressWatcher = std::move(watcher);
}

void PreviewWindow::findingPagesAdded()
{
    m_thumbnails->pagesAdded();
    m_finder->pagesAdded();
    m_view->pagesAdded();
}

// Brings thumbnail, zoom label and scroll position in line with m_current. setZoom calls it as
// well as showPage, since a new zoom also moves the page tops.
void PreviewWindow::findingPageShown()
{
    m_thumbnails->setCurrentPage(m_current);
    if (m_zoomLabel)
        m_zoomLabel->setText(QStringLiteral("%1 %").arg(qRound(zoom() * 100)));
    // When followScroll made the change, m_scrolling is set and the position is left alone;
    // otherwise the view would jump to the page's top while the user scrolls. Setting it here in
    // turn keeps followScroll from answering this move.
    if (continuous() && m_current > 0 && !m_scrolling) {
        m_scrolling = true;
        m_scroll->verticalScrollBar()->setValue(m_view->pageTop(m_current));
        m_scrolling = false;
    }
}

bool PreviewWindow::continuous() const
{
    return m_view->continuous();
}

void PreviewWindow::setContinuous(bool on)
{
    // The button's toggled signal and direct callers both arrive here; a call that changes nothing
    // ends at once.
    if (on == continuous())
        return;
    const int page = m_current;
    m_view->setContinuous(on ? m_pages : nullptr);
    {
        // Blocked so that a direct call can update the button without toggled calling back.
        const QSignalBlocker block(m_continuous);
        m_continuous->setChecked(on);
    }
    // With 0, showPage sees a different page and sets it in the view again, even when the number
    // is the same as before.
    m_current = 0;
    showPage(qMax(1, page));
    if (on)
        m_scroll->verticalScrollBar()->setValue(m_view->pageTop(qMax(1, page)));
}

// In continuous mode the page shown is the one at the top third of the viewport.
void PreviewWindow::followScroll()
{
    if (!continuous() || m_scrolling)
        return;
    // Scrolled to 1200 with a viewport 600 high, the page at y 1400 counts as shown.
    const int page = m_view->pageAt(m_scroll->verticalScrollBar()->value() + m_scroll->viewport()->height() / 3);
    if (page > 0 && page != m_current) {
        m_scrolling = true;
        showPage(page);
        m_scrolling = false;
    }
}

void PreviewWindow::showHit(const SearchHit &hit)
{
    showPage(hit.page);
    // Hit boxes are in points; s turns them into pixels. At 1.5 pixels per point and zoom 2 it is
    // 3, so a box 100 points down lies 300 pixels below the page's top.
    const double s = m_view->pixelsPerPoint() * zoom();
    const int top = (continuous() ? m_view->pageTop(hit.page) : 0) + qRound(hit.box.top() * s);
    // Keeps followScroll from changing m_current if the move puts another page at the top third;
    // findNext would then start from that page instead of going on from this hit.
    m_scrolling = true;
    m_scroll->ensureVisible(qRound(hit.box.center().x() * s), top, 40, kRevealMargin);
    m_scrolling = false;
    m_view->setHits(m_finder->hits(), m_finder->current());
}

void PreviewWindow::showOutlineEntry(const OutlineEntry &entry)
{
    showPage(entry.page);
    const double s = m_view->pixelsPerPoint() * zoom();
    const int top = (continuous() ? m_view->pageTop(entry.page) : 0) + qRound(entry.top * s);
    m_scrolling = true;
    // Unlike a search hit, an entry is put at a fixed height even if it is already visible: a top
    // at 300 scrolls to 260, one at 20 to 0.
    m_scroll->verticalScrollBar()->setValue(qMax(0, top - kRevealMargin));
    m_scrolling = false;
}

bool PreviewWindow::eventFilter(QObject *watched, QEvent *event)
{
    // Ctrl with the wheel zooms, as in every viewer; the plain wheel scrolls.
    if (watched == m_scroll->viewport() && event->type() == QEvent::Wheel) {
        auto *wheel = static_cast<QWheelEvent *>(event);
        if (wheel->modifiers() & Qt::ControlModifier) {
            if (wheel->angleDelta().y() > 0)
                zoomIn();
            else if (wheel->angleDelta().y() < 0)
                zoomOut();
            // Also for a purely sideways wheel, which changes no zoom; true keeps the scroll area
            // from scrolling as well.
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}
