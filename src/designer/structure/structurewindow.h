#pragma once

#include <QDockWidget>
#include <QPointer>
#include <QSet>

class QMainWindow;
class QTreeView;
class QTimer;
class StructureTreeModel;
class TQRepDesigner;

// The designer's "Report structure" window: a dock beside the page with the report's
// bands in print order and their elements (StructureTreeModel). It follows the report by
// itself (a change is shown once the events of the moment are done) and the selection
// both ways: choosing rows selects those elements on the page (Ctrl and Shift choose
// several; the page keeps a selection to the elements of one band, and the rows then
// show what the page took), and the page's selection is shown in the rows. Bands the user
// folded stay folded when the tree is read again, by their names. Element rows dragged
// onto a band row move to that band.
//
// Closing it by its own button says so (closedByUser), so the View menu's tick follows.
class StructureWindow : public QDockWidget
{
    Q_OBJECT

public:
    StructureWindow(TQRepDesigner *designer, QMainWindow *owner);

    QTreeView *tree() const { return m_tree; }
    StructureTreeModel *model() const { return m_model; }
    // Reads the report again now (the window does it by itself after each change).
    void rebuild();

Q_SIGNALS:
    void closedByUser();

protected:
    void closeEvent(QCloseEvent *event) override;

private:
    void scheduleRebuild();
    void treeSelectionChanged();
    void showEngineSelection();
    QString foldKey(const QModelIndex &band) const;

    QPointer<TQRepDesigner> m_designer;
    StructureTreeModel *m_model;
    QTreeView *m_tree;
    QTimer *m_rebuildTimer;
    QSet<QString> m_folded;    // bands the user folded, by foldKey
    bool m_syncing = false;    // the selection is being copied from one side to the other
};
