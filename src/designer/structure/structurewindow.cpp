/*
 * Keeps a docked tree and the designer's selection in agreement. Report changes start a
 * zero-length timer that ends in rebuild(), which refills the model, restores the folding and then
 * shows the designer's selection. Selecting rows goes the other way: treeSelectionChanged() passes
 * the objects to the designer and then reads back what it took. m_syncing, set while one side is
 * copied to the other, keeps the resulting signals from starting another round.
 */
#include "structurewindow.h"

#include "structuretreemodel.h"

#include "designer/engine/qrepdesigner.h"
#include "engine/quickrep.h"
#include "widgets/language.h"

#include <QCloseEvent>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMainWindow>
#include <QTimer>
#include <QTreeView>

#include <algorithm>
#include <utility>

namespace {
// The window's texts live with the designer window's, their keys marked as its own.
QString windowText(const QString &key, const QString &builtIn)
{
    return Language::text(QStringLiteral("RepFormDB"), QStringLiteral("Structure") + key, builtIn);
}
} // namespace

StructureWindow::StructureWindow(TQRepDesigner *designer, QMainWindow *owner)
    : QDockWidget(owner), m_designer(designer), m_model(new StructureTreeModel(designer, this)),
      m_tree(new QTreeView(this)), m_rebuildTimer(new QTimer(this))
{
    setObjectName(QStringLiteral("StructureWindow"));
    setWindowTitle(QStringLiteral("Report structure"));
    setAllowedAreas(Qt::LeftDockWidgetArea | Qt::RightDockWidgetArea);
    setFeatures(QDockWidget::DockWidgetClosable | QDockWidget::DockWidgetMovable | QDockWidget::DockWidgetFloatable);
    m_model->setTextLookup(&windowText);

    m_tree->setObjectName(QStringLiteral("StructureTree"));
    // Comes before the header and selection set-up below: the two sections and the selection model
    // exist only once the model is set.
    m_tree->setModel(m_model);
    m_tree->setHeaderHidden(true);
    m_tree->setUniformRowHeights(true);
    m_tree->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tree->setDragEnabled(true);
    m_tree->setAcceptDrops(true);
    m_tree->setDropIndicatorShown(true);
    m_tree->setDragDropMode(QAbstractItemView::DragDrop);
    m_tree->setDefaultDropAction(Qt::MoveAction);
    m_tree->header()->setStretchLastSection(false);
    m_tree->header()->setSectionResizeMode(0, QHeaderView::Stretch);
    m_tree->header()->setSectionResizeMode(1, QHeaderView::Fixed);
    m_tree->header()->resizeSection(1, 22);
    setWidget(m_tree);
    setMinimumWidth(200);
    owner->addDockWidget(Qt::RightDockWidgetArea, this);

    m_rebuildTimer->setSingleShot(true);
    // Fires when control is back in the event loop, so a burst of modelChanged signals costs one
    // rebuild.
    m_rebuildTimer->setInterval(0);
    connect(m_rebuildTimer, &QTimer::timeout, this, &StructureWindow::rebuild);
    connect(m_tree->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &StructureWindow::treeSelectionChanged);
    connect(m_tree, &QTreeView::collapsed, this, [this](const QModelIndex &band) { m_folded.insert(foldKey(band)); });
    connect(m_tree, &QTreeView::expanded, this, [this](const QModelIndex &band) { m_folded.remove(foldKey(band)); });
    if (designer) {
        if (TQuickRep *report = designer->report())
            connect(report, &TQuickRep::modelChanged, this, &StructureWindow::scheduleRebuild);
        connect(designer->handle(), &TStretch_Handle::selectionChanged, this, &StructureWindow::showEngineSelection);
    }
    rebuild();
}

// An unnamed band in the third top-level row gets the key #2.
QString StructureWindow::foldKey(const QModelIndex &band) const
{
    const TQRModelObject *object = m_model->objectAt(band);
    // An unnamed band is known by its place, which is all it has.
    return object && !object->name().isEmpty() ? object->name() : QStringLiteral("#%1").arg(band.row());
}

void StructureWindow::scheduleRebuild()
{
    m_rebuildTimer->start();
}

void StructureWindow::rebuild()
{
    // A pending timer would make showEngineSelection() below return early, and would read the
    // report a second time for nothing.
    m_rebuildTimer->stop();
    // The former value is put back rather than false, so a rebuild called during a copy leaves
    // that copy's mark standing.
    const bool syncing = std::exchange(m_syncing, true);
    m_model->rebuild();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex band = m_model->index(row, 0);
        if (m_model->rowCount(band) > 0)
            m_tree->setExpanded(band, !m_folded.contains(foldKey(band)));
    }
    m_syncing = syncing;
    showEngineSelection();
}

void StructureWindow::treeSelectionChanged()
{
    if (m_syncing || !m_designer)
        return;
    QList<TQRModelObject *> chosen;
    // In the order of the rows, as the page keeps a selection from the top.
    QModelIndexList rows = m_tree->selectionModel()->selectedRows(0);
    // Sorts a band ahead of its elements and these ahead of the next band: the band in row 2 gives
    // (2, 0), its first element (2, 1), the band after it (3, 0).
    const auto place = [](const QModelIndex &row) {
        return row.parent().isValid() ? std::pair(row.parent().row(), row.row() + 1) : std::pair(row.row(), 0);
    };
    std::sort(rows.begin(), rows.end(), [&place](const QModelIndex &a, const QModelIndex &b) { return place(a) < place(b); });
    for (const QModelIndex &row : std::as_const(rows))
        if (TQRModelObject *object = m_model->objectAt(row))
            chosen << object;
    // Signals the designer sends while the calls below run are ignored; its final selection is
    // shown once at the end.
    m_syncing = true;
    if (chosen.isEmpty())
        m_designer->SelectComponent(true, nullptr);
    for (int i = 0; i < chosen.size(); ++i)
        m_designer->SelectComponent(i == 0, chosen.at(i));
    m_syncing = false;
    showEngineSelection();
}

void StructureWindow::showEngineSelection()
{
    if (m_syncing || !m_designer)
        return;
    // A change not yet read: the rebuild shows the selection when it comes.
    if (m_rebuildTimer->isActive())
        return;
    m_syncing = true;
    QItemSelection rows;
    QModelIndex first;
    for (TQRModelObject *object : m_designer->SelectionList()) {
        const QModelIndex row = m_model->indexOf(object);
        if (!row.isValid())
            continue;
        if (!first.isValid())
            first = row;
        // Both columns are selected because selectedRows() in treeSelectionChanged() reports only
        // rows that are selected across their whole width.
        rows.select(row, row.siblingAtColumn(1));
        // Opening a folded band also fires expanded, which takes it out of m_folded, so it stays
        // open at the next rebuild.
        if (row.parent().isValid())
            m_tree->expand(row.parent());
    }
    m_tree->selectionModel()->select(rows, QItemSelectionModel::ClearAndSelect);
    if (first.isValid()) {
        m_tree->selectionModel()->setCurrentIndex(first, QItemSelectionModel::NoUpdate);
        m_tree->scrollTo(first);
    }
    m_syncing = false;
}

void StructureWindow::closeEvent(QCloseEvent *event)
{
    // The base class goes first, as the event's final state decides whether the signal is sent.
    // Hiding the dock with hide() sends no close event and so no signal.
    QDockWidget::closeEvent(event);
    if (event->isAccepted())
        Q_EMIT closedByUser();
}
