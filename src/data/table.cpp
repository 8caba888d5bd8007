/*
 * Shows one database table as a dataset whose records are read in batches through a TableCursor,
 * in index order and, when a master is linked, narrowed to the master's current values. The cursor
 * is opened on first need by cursor() and dropped when the table closes or is renamed. readRecords
 * settles the order and the range columns; currentSelection then turns that state into the
 * selection that readBatch and countRecords use. The master link calls masterChanged, which
 * compares the new range values with the old ones to decide whether the visible records must be
 * reset.
 */
#include "table.h"

#include "databasestore.h"
#include "dataerror.h"
#include "field.h"
#include "fieldconvert.h"
#include "tablecursor.h"

// Forwards both master events to the same handler. It holds a bare pointer to the table, which in
// turn owns the link through m_masterLink.
class TDBISAMTable::MasterLink final : public TDataLink
{
public:
    explicit MasterLink(TDBISAMTable *table) : m_table(table) {}

protected:
    void activeChanged(bool) override { m_table->masterChanged(); }
    void recordChanged() override { m_table->masterChanged(); }

private:
    TDBISAMTable *m_table;
};

TDBISAMTable::TDBISAMTable(Component *owner)
    : TDBISAMDataSet(owner), m_masterLink(std::make_unique<MasterLink>(this))
{
}

TDBISAMTable::~TDBISAMTable()
{
    // Closing happens here because virtual calls made by close() still reach this class's
    // overrides; from the base destructor they would not.
    close();
    m_masterLink.reset();
    m_cursor.reset();
}

void TDBISAMTable::setTableName(const QString &name)
{
    if (name == m_tableName)
        return;
    checkInactive();
    m_tableName = name;
    m_cursor.reset();
    m_indexDefs.clear();
}

void TDBISAMTable::setIndexName(const QString &name)
{
    // Field names take precedence over the index name, so setting the same index name again still
    // has an effect while field names are set.
    if (name == m_indexName && m_indexFieldNames.isEmpty())
        return;
    m_indexName = name;
    m_indexFieldNames.clear();
    if (active())
        refresh();
}

void TDBISAMTable::setIndexFieldNames(const QString &names)
{
    if (names == m_indexFieldNames)
        return;
    m_indexFieldNames = names;
    // Choosing an order by fields drops the index name, but clearing the field names leaves the
    // index name as it is.
    if (!names.isEmpty())
        m_indexName.clear();
    if (active())
        refresh();
}

TDataSource *TDBISAMTable::masterSource() const
{
    return m_masterLink->dataSource();
}

void TDBISAMTable::setMasterSource(TDataSource *source)
{
    if (source && source->dataSet() == this)
        throw EDatabaseError(QStringLiteral("%1: Circular data link").arg(displayName()));
    if (TDataSource *old = masterSource())
        old->removeFreeNotification(this);
    m_masterLink->setDataSource(source);
    if (source)
        source->freeNotification(this);
    masterChanged();
}

void TDBISAMTable::setMasterFields(const QString &fields)
{
    m_masterFields = fields;
    masterChanged();
}

void TDBISAMTable::setForceBufferFlush(bool on)
{
    m_forceBufferFlush = on;
    if (m_cursor)
        m_cursor->setForceBufferFlush(on);
}

TableCursor &TDBISAMTable::cursor()
{
    if (!m_cursor) {
        if (m_tableName.trimmed().isEmpty())
            throw EDatabaseError(QStringLiteral("%1: Table name missing").arg(displayName()));
        m_cursor = databaseStore().openTable(m_tableName, lockTimeoutMs());
        m_cursor->setForceBufferFlush(m_forceBufferFlush);
    }
    return *m_cursor;
}

void TDBISAMTable::updateIndexDefs()
{
    TIndexDefs defs;
    cursor().readIndexDefs(defs);
    m_indexDefs = defs;
}

bool TDBISAMTable::exists()
{
    // A database that raises an error here counts as one without the table: the error becomes
    // false.
    try {
        return !databaseStore().resolveTableName(m_tableName).isEmpty();
    } catch (const EDatabaseError &) {
        return false;
    }
}

void TDBISAMTable::createTable(const TFieldDefs &fields, const TIndexDefs &indexes)
{
    checkInactive();
    m_cursor.reset();
    databaseStore().newTable(m_tableName, lockTimeoutMs())->create(fields, indexes);
}

void TDBISAMTable::emptyTable()
{
    cursor().empty();
    if (active())
        refresh();
}

// Field names win; otherwise the index name is looked up in m_indexDefs, where an empty name finds
// the primary index. An index that is not loaded gives an empty list, so updateIndexDefs has to
// run first, as it does in readRecords.
QStringList TDBISAMTable::currentIndexFields() const
{
    if (!m_indexFieldNames.isEmpty()) {
        QStringList list;
        for (const QString &f : m_indexFieldNames.split(u';', Qt::SkipEmptyParts))
            list.append(f.trimmed());
        return list;
    }
    if (const TIndexDef *def = m_indexDefs.find(m_indexName))
        return def->fieldList();
    return {};
}

void TDBISAMTable::readFieldDefs(TFieldDefs &defs)
{
    cursor().readFieldDefs(defs);
}

void TDBISAMTable::readRecords(const TFieldDefs &defs, QList<Record> &records)
{
    updateIndexDefs();
    if (!m_indexName.isEmpty() && !m_indexDefs.find(m_indexName))
        throw EDatabaseError(QStringLiteral("%1: Index '%2' not found").arg(displayName(), m_indexName));
    const QStringList order = currentIndexFields();
    for (const QString &f : order)
        if (defs.indexOf(f) < 0)
            throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(displayName(), f));
    Q_UNUSED(records);   // read in batches
    m_order = order;
    // In the primary index the key itself is the order (a file's integer key is its record
    // number): the batches continue after the key alone.
    const TIndexDef *primary = m_indexDefs.find(QString());
    // On a server any primary index qualifies; in a file only a single ftAutoInc column does,
    // since other keys say nothing about the rowid order. The local order stays filled because the
    // range below still needs it.
    if (primary && order == primary->fieldList()
        && (databaseStore().isServer() || (order.size() == 1 && defs.at(defs.indexOf(order.first())).dataType == Db::ftAutoInc)))
        m_order.clear();
    // The range follows the master through the index fields (or, without an index, the
    // fields of the same names).
    m_rangeColumns.clear();
    const QStringList masterNames = m_masterFields.split(u';', Qt::SkipEmptyParts);
    // With index fields OrderNo;LineNo and one master field No, OrderNo becomes the range column.
    // With fewer index fields than master fields, the master names themselves are looked up in
    // this table.
    const QStringList keys = order.size() >= masterNames.size() ? order : masterNames;
    for (int i = 0; i < masterNames.size(); ++i)
        m_rangeColumns.append(defs.indexOf(keys.at(i).trimmed()));
    if (m_rangeColumns.contains(-1))
        throw EDatabaseError(QStringLiteral("%1: the master fields do not match the index fields").arg(displayName()));
    updateRange();
}

bool TDBISAMTable::currentSelection(TableSelection &selection) const
{
    selection.orderBy = m_order;
    if (!m_rangeActive)
        return true;
    // An empty master, or range values that do not pair up with the range columns, give false,
    // which readBatch answers with no rows and countRecords with 0.
    if (m_masterEmpty || m_rangeValues.size() != m_rangeColumns.size())
        return false;
    for (int i = 0; i < m_rangeColumns.size(); ++i) {
        const TFieldDef &def = fieldDefs().at(m_rangeColumns.at(i));
        const QVariant wanted = m_rangeValues.at(i);
        QVariant typed;
        if (!wanted.isNull()) {
            try {
                typed = FieldConvert::toType(def.dataType, wanted, 0);
            } catch (const EDatabaseError &) {
                return false;   // a master value the detail's column cannot hold matches nothing
            }
        }
        selection.rangeColumns.append(def.name);
        selection.rangeValues.append(m_cursor->storageValue(def, typed));
    }
    return true;
}

void TDBISAMTable::readBatch(const Record *from, bool backward, int limit, QList<Record> &records)
{
    // cursor() must come before currentSelection, which uses m_cursor without opening it.
    TableCursor &tableCursor = cursor();
    TableSelection selection;
    if (currentSelection(selection))
        tableCursor.readBatch(fieldDefs(), selection, from, backward, limit, records);
}

qint64 TDBISAMTable::countRecords(const Record *before)
{
    TableCursor &tableCursor = cursor();
    TableSelection selection;
    if (!currentSelection(selection))
        return 0;
    return tableCursor.count(fieldDefs(), selection, before);
}

void TDBISAMTable::closeCursor()
{
    TDBISAMDataSet::closeCursor();
    m_cursor.reset();
    m_rangeActive = false;
}

bool TDBISAMTable::updateRange()
{
    TDataSet *master = m_masterLink->dataSet();
    const QStringList names = m_masterFields.split(u';', Qt::SkipEmptyParts);
    const bool wasActive = m_rangeActive;
    const bool wasEmpty = m_masterEmpty;
    const QVariantList oldValues = m_rangeValues;
    m_rangeValues.clear();
    m_rangeActive = master && master->active() && !names.isEmpty();
    m_masterEmpty = m_rangeActive && master->isEmpty();
    if (m_rangeActive) {
        for (const QString &name : names) {
            TField *f = master->findField(name.trimmed());
            if (!f)
                throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(master->name(), name.trimmed()));
            // An empty master still adds one null per field, so the values keep pairing with the
            // range columns; m_masterEmpty tells this apart from a master record whose fields are
            // null.
            m_rangeValues.append(m_masterEmpty ? QVariant() : f->value());
        }
    }
    return wasActive != m_rangeActive || wasEmpty != m_masterEmpty || oldValues != m_rangeValues;
}

void TDBISAMTable::masterChanged()
{
    const bool changed = updateRange();
    // Until readRecords has set range columns for the current master fields the counts can differ,
    // and then nothing is reset.
    if (active() && changed && m_rangeColumns.size() == m_masterFields.split(u';', Qt::SkipEmptyParts).size())
        resetVisibleRecords();
}

void TDBISAMTable::writeRecord(Record &record, const QVector<bool> &changed, bool inserting)
{
    if (m_readOnly)
        throw EDatabaseError(QStringLiteral("%1: Table is read-only").arg(displayName()));
    QVector<bool> columns = changed;
    if (inserting && m_rangeActive && !m_masterEmpty && m_rangeValues.size() == m_rangeColumns.size()) {
        // A new detail record belongs to the master's current record.
        for (int i = 0; i < m_rangeColumns.size(); ++i) {
            const int column = m_rangeColumns.at(i);
            // A value already marked as changed is kept, and a null master value is not copied.
            // With a master value of 17 and an untouched column, the new record gets 17 and the
            // column is marked, so the insert is told about it.
            if (!columns.at(column) && !m_rangeValues.at(i).isNull()) {
                record.values[column] = m_rangeValues.at(i);
                columns[column] = true;
            }
        }
    }
    if (inserting)
        cursor().insert(fieldDefs(), record, columns);
    else
        cursor().update(fieldDefs(), record, columns);
    // Read back with its place in the order, also after an insert.
    cursor().reread(fieldDefs(), record, m_order);
}

void TDBISAMTable::removeRecord(const Record &record)
{
    if (m_readOnly)
        throw EDatabaseError(QStringLiteral("%1: Table is read-only").arg(displayName()));
    cursor().remove(record);
}

bool TDBISAMTable::rereadRecord(Record &record)
{
    return cursor().reread(fieldDefs(), record, m_order);
}
