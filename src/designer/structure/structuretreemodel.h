#pragma once

#include "reportstructure.h"

#include <QAbstractItemModel>
#include <QPointer>

class TQRCustomBand;
class TQRModelObject;
class TQRepDesigner;

// The report's structure as an item model for a tree view: one top-level row per band in
// print order with its elements as child rows, then the elements that lie on the page
// itself (see ReportStructure). Column 0 holds the kind's picture and the row's text,
// column 1 the lock mark of a protected element or band. Hidden rows are greyed and
// italic. Nothing is kept in step by itself: whoever shows it calls rebuild() after the
// report changed (the objects of the last rebuild are only looked at through guards).
//
// Element rows can be dragged onto a band row (or onto a row of that band's elements):
// the drop moves them to that band through ElementBandMove, as one undo step.
class StructureTreeModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum Role {
        ObjectRole = Qt::UserRole + 1,   // the band or element, as QObject *
        HiddenRole,                      // bool
        LockedRole,                      // bool
    };
    static constexpr const char *kElementsFormat = "application/x-quillon-structure-elements";

    explicit StructureTreeModel(TQRepDesigner *designer, QObject *parent = nullptr);

    void setTextLookup(ReportStructure::TextLookup texts) { m_texts = std::move(texts); }
    // Reads the report again (a model reset).
    void rebuild();

    // The row of a band or element; invalid when it is not in the tree.
    QModelIndex indexOf(const QObject *object) const;
    TQRModelObject *objectAt(const QModelIndex &index) const;
    // The band a drop on `index` goes to: the band of that row, or the band its element
    // lies on; null for an element on the page or no row.
    TQRCustomBand *bandAt(const QModelIndex &index) const;

    QModelIndex index(int row, int column, const QModelIndex &parent = QModelIndex()) const override;
    QModelIndex parent(const QModelIndex &child) const override;
    int rowCount(const QModelIndex &parent = QModelIndex()) const override;
    int columnCount(const QModelIndex &parent = QModelIndex()) const override;
    QVariant data(const QModelIndex &index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex &index) const override;

    Qt::DropActions supportedDragActions() const override { return Qt::MoveAction; }
    Qt::DropActions supportedDropActions() const override { return Qt::MoveAction; }
    QStringList mimeTypes() const override;
    QMimeData *mimeData(const QModelIndexList &indexes) const override;
    bool canDropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                         const QModelIndex &parent) const override;
    bool dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                      const QModelIndex &parent) override;

private:
    struct Row {
        QPointer<TQRModelObject> object;
        QList<QPointer<TQRModelObject>> children;
        bool hidden = false;
        QList<bool> childHidden;
    };
    // Index ids: 0 for a top-level row, 1 + the band's row for an element of a band.
    const Row *topRow(int row) const;
    QList<TQRModelObject *> elementsIn(const QMimeData *data) const;

    QPointer<TQRepDesigner> m_designer;
    ReportStructure::TextLookup m_texts;
    QList<Row> m_rows;
};
