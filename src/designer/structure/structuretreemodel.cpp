/*
 * Serves a two-level tree to a view out of m_rows, a snapshot that rebuild() takes from
 * ReportStructure and the other methods only read. An index holds no pointer, just its row and an
 * id naming the band row above it, so objectAt() turns an index into an object, and the data, flag
 * and drag methods go through it. A drag travels as a list of object addresses: mimeData() writes
 * it, elementsIn() matches it against the snapshot, and dropMimeData() hands the matches to
 * ElementBandMove without touching the rows.
 */
#include "structuretreemodel.h"

#include "elementbandmove.h"
#include "structureicons.h"

#include "designer/engine/qrepdesigner.h"
#include "engine/bands.h"
#include "engine/quickrep.h"

#include <QDataStream>
#include <QIODevice>
#include <QFont>
#include <QGuiApplication>
#include <QMimeData>
#include <QPalette>

StructureTreeModel::StructureTreeModel(TQRepDesigner *designer, QObject *parent)
    : QAbstractItemModel(parent), m_designer(designer)
{
}

void StructureTreeModel::rebuild()
{
    // The reset brackets the whole refill, since old indexes hold row numbers that mean nothing
    // afterwards. A view loses its selection and its expanded rows with it, so the caller has to
    // put those back.
    beginResetModel();
    m_rows.clear();
    const TQuickRep *report = m_designer ? m_designer->report() : nullptr;
    const ReportStructure::Layout layout = ReportStructure::of(report);
    for (const ReportStructure::Band &band : layout.bands) {
        Row row{band.band, {}, layout.hidden.contains(band.band), {}};
        for (TQRModelObject *e : band.elements) {
            row.children << e;
            // children and childHidden grow in step: data() looks up the hidden mark by the
            // child's row, so an element added to one list must be added to the other.
            row.childHidden << layout.hidden.contains(e);
        }
        m_rows << row;
    }
    // Page elements become top-level rows without children, so a top-level row is not necessarily
    // a band.
    for (TQRModelObject *e : layout.onPage)
        m_rows << Row{e, {}, layout.hidden.contains(e), {}};
    endResetModel();
}

const StructureTreeModel::Row *StructureTreeModel::topRow(int row) const
{
    return row >= 0 && row < m_rows.size() ? &m_rows.at(row) : nullptr;
}

QModelIndex StructureTreeModel::index(int row, int column, const QModelIndex &parent) const
{
    if (column < 0 || column >= 2)
        return {};
    if (!parent.isValid())
        return topRow(row) ? createIndex(row, column, quintptr(0)) : QModelIndex();
    // A parent with a non-zero id is itself an element, and elements have no children: the tree
    // ends at two levels.
    if (parent.internalId() != 0)
        return {};
    const Row *band = topRow(parent.row());
    if (!band || row < 0 || row >= band->children.size())
        return {};
    // The first element of the band in row 2 becomes row 0 with id 3; the added 1 keeps elements
    // of the band in row 0 apart from top-level rows.
    return createIndex(row, column, quintptr(parent.row() + 1));
}

QModelIndex StructureTreeModel::parent(const QModelIndex &child) const
{
    if (!child.isValid() || child.internalId() == 0)
        return {};
    // Undoes the shift made in index(): id 3 leads back to the band in row 2. The parent is given
    // in column 0, since rowCount() reports children for that column alone.
    return createIndex(int(child.internalId() - 1), 0, quintptr(0));
}

int StructureTreeModel::rowCount(const QModelIndex &parent) const
{
    if (!parent.isValid())
        return int(m_rows.size());
    if (parent.internalId() != 0 || parent.column() != 0)
        return 0;
    const Row *row = topRow(parent.row());
    return row ? int(row->children.size()) : 0;
}

int StructureTreeModel::columnCount(const QModelIndex &) const
{
    return 2;
}

TQRModelObject *StructureTreeModel::objectAt(const QModelIndex &index) const
{
    if (!index.isValid() || index.model() != this)
        return nullptr;
    if (index.internalId() == 0) {
        const Row *row = topRow(index.row());
        // The guard yields null when the object was deleted since the last rebuild, so a row can
        // exist without an object.
        return row ? row->object.data() : nullptr;
    }
    const Row *band = topRow(int(index.internalId() - 1));
    return band && index.row() < band->children.size() ? band->children.at(index.row()).data() : nullptr;
}

QModelIndex StructureTreeModel::indexOf(const QObject *object) const
{
    if (!object)
        return {};
    for (int i = 0; i < m_rows.size(); ++i) {
        if (m_rows.at(i).object == object)
            return index(i, 0);
        const int child = int(m_rows.at(i).children.indexOf(const_cast<QObject *>(object)));
        if (child >= 0)
            return index(child, 0, index(i, 0));
    }
    return {};
}

TQRCustomBand *StructureTreeModel::bandAt(const QModelIndex &index) const
{
    TQRModelObject *object = objectAt(index.siblingAtColumn(0));
    if (auto *band = qobject_cast<TQRCustomBand *>(object))
        return band;
    return object ? qobject_cast<TQRCustomBand *>(object->parentPanel()) : nullptr;
}

QVariant StructureTreeModel::data(const QModelIndex &index, int role) const
{
    TQRModelObject *object = objectAt(index);
    if (!object)
        return {};
    const bool hidden = index.internalId() == 0 ? m_rows.at(index.row()).hidden
                                                : m_rows.at(int(index.internalId() - 1)).childHidden.value(index.row());
    const QStringList locks = ReportStructure::locks(object);
    const QString text = ReportStructure::rowText(object, m_texts);
    switch (role) {
    case Qt::DisplayRole:
        return index.column() == 0 ? QVariant(text) : QVariant();
    case Qt::ToolTipRole: {
        QStringList tip{text};
        const auto lookup = [this](const char *key, const char *builtIn) {
            return m_texts ? m_texts(QString::fromLatin1(key), QString::fromLatin1(builtIn)) : QString::fromLatin1(builtIn);
        };
        if (hidden)
            tip << lookup("HiddenHint", "Does not print");
        // With the built-in texts, a hidden element with the locks a and b gets three lines: its
        // row text, "Does not print" and "Protected: a, b".
        if (!locks.isEmpty())
            tip << lookup("LockedHint", "Protected: %1").arg(locks.join(QStringLiteral(", ")));
        return tip.join(u'\n');
    }
    case Qt::DecorationRole:
        if (index.column() == 1)
            return locks.isEmpty() ? QVariant() : QVariant(structureLockIcon());
        return structureKindIcon(object);
    case Qt::ForegroundRole:
        if (hidden)
            return QGuiApplication::palette().brush(QPalette::Disabled, QPalette::Text);
        return {};
    case Qt::FontRole:
        if (hidden || qobject_cast<TQRCustomBand *>(object)) {
            QFont font;
            font.setItalic(hidden);
            font.setBold(qobject_cast<TQRCustomBand *>(object) != nullptr);
            return font;
        }
        return {};
    case ObjectRole:
        return QVariant::fromValue<QObject *>(object);
    case HiddenRole:
        return hidden;
    case LockedRole:
        return !locks.isEmpty();
    default:
        return {};
    }
}

Qt::ItemFlags StructureTreeModel::flags(const QModelIndex &index) const
{
    TQRModelObject *object = objectAt(index);
    // The area outside the rows takes drops in general, but canDropMimeData() turns them down
    // there because bandAt() finds no band.
    if (!object)
        return Qt::ItemIsDropEnabled;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (qobject_cast<TQRCustomBand *>(object->parentPanel()))
        f |= Qt::ItemIsDragEnabled;
    if (bandAt(index))
        f |= Qt::ItemIsDropEnabled;
    return f;
}

QStringList StructureTreeModel::mimeTypes() const
{
    return {QString::fromLatin1(kElementsFormat)};
}

// The drag names the dragged rows' objects by address: a drop takes only those it still
// finds in the tree, so a drag from an older tree or another window moves nothing.
QMimeData *StructureTreeModel::mimeData(const QModelIndexList &indexes) const
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    QList<const TQRModelObject *> taken;
    for (const QModelIndex &index : indexes) {
        const TQRModelObject *object = objectAt(index);
        // A selected row arrives once per column, so the same object can turn up twice; taken lets
        // it through once.
        if (!object || taken.contains(object) || !(flags(index) & Qt::ItemIsDragEnabled))
            continue;
        taken << object;
        out << quint64(quintptr(object));
    }
    // Without a payload the view starts no drag; otherwise the caller becomes the owner of the
    // returned object.
    if (taken.isEmpty())
        return nullptr;
    auto *data = new QMimeData;
    data->setData(QString::fromLatin1(kElementsFormat), bytes);
    return data;
}

QList<TQRModelObject *> StructureTreeModel::elementsIn(const QMimeData *data) const
{
    QList<TQRModelObject *> elements;
    if (!data)
        return elements;
    QDataStream in(data->data(QString::fromLatin1(kElementsFormat)));
    while (!in.atEnd()) {
        quint64 address = 0;
        in >> address;
        if (in.status() != QDataStream::Ok)
            break;
        // The address is only compared, not followed. Just children are searched, so a band or a
        // page element is not found even if its address is in the list.
        for (const Row &row : m_rows)
            for (const QPointer<TQRModelObject> &child : row.children)
                if (child && quint64(quintptr(child.data())) == address)
                    elements << child.data();
    }
    return elements;
}

bool StructureTreeModel::canDropMimeData(const QMimeData *data, Qt::DropAction action, int, int,
                                         const QModelIndex &parent) const
{
    if (action != Qt::MoveAction || !data || !data->hasFormat(QString::fromLatin1(kElementsFormat)))
        return false;
    TQRCustomBand *band = bandAt(parent);
    if (!band)
        return false;
    const QList<TQRModelObject *> elements = elementsIn(data);
    // One element from another band is enough: with two dragged elements of which one already lies
    // on the target, the drop is still taken.
    return std::any_of(elements.cbegin(), elements.cend(), [band](const TQRModelObject *e) { return e->parentPanel() != band; });
}

bool StructureTreeModel::dropMimeData(const QMimeData *data, Qt::DropAction action, int row, int column,
                                      const QModelIndex &parent)
{
    if (!m_designer || !canDropMimeData(data, action, row, column, parent))
        return false;
    // The rows are rebuilt from the report once it announced the move.
    return ElementBandMove::moveToBand(*m_designer, elementsIn(data), bandAt(parent)) > 0;
}
