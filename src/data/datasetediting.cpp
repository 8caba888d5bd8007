// Editing records and filtering: the dataset states beyond browsing.
#include "dataset.h"

#include "dataerror.h"
#include "datasource.h"
#include "field.h"
#include "fieldconvert.h"
#include "filterexpression.h"

// --- editing ----------------------------------------------------------------------

bool TDataSet::canModify() const
{
    return true;
}

// Changes the state and tells the data sources, even while controls are disabled. Opening, closing
// and calculateFields assign m_state directly instead: the first two send their own notice, and
// the calculating state is not announced.
void TDataSet::setState(Db::TDataSetState state)
{
    if (m_state == state)
        return;
    m_state = state;
    for (TDataSource *source : std::as_const(m_dataSources))
        source->notifyStateChanged();
}

void TDataSet::append()
{
    checkActive();
    if (!canModify())
        throw EDatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(displayName()));
    // If this post raises, the earlier edit stays pending and no new record is started.
    if (m_state == Db::dsEdit || m_state == Db::dsInsert)
        post();
    m_editBuffer = Record();
    // One null per column, so slots index the buffer just as they index a stored record.
    m_editBuffer.values = QVector<QVariant>(m_fieldDefs.count());
    m_changed = QVector<bool>(m_fieldDefs.count(), false);
    m_modified = false;
    // The insert state comes before OnNewRecord because setFieldValue refuses data fields outside
    // edit and insert; the handler can then set initial values. m_current is left alone, which is
    // how cancel finds its way back.
    setState(Db::dsInsert);
    OnNewRecord(this);
    calculateFields();
}

void TDataSet::edit()
{
    checkActive();
    if (m_state == Db::dsEdit || m_state == Db::dsInsert)
        return;
    if (!canModify())
        throw EDatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(displayName()));
    // With no current record there is nothing to edit, so a new one is started.
    if (m_current < 0) {
        append();
        return;
    }
    // A reference into the window: the re-read refreshes the held copy as well, so after a cancel
    // the current database values are shown, not the older ones.
    Record &stored = m_records[m_visible.at(m_current)];
    // Another program may have changed the record since we read it: edit its current values.
    if (!rereadRecord(stored))
        throw EDatabaseError(QStringLiteral("%1: Record has been deleted by another user").arg(displayName()));
    m_editBuffer = stored;
    m_changed = QVector<bool>(m_fieldDefs.count(), false);
    m_modified = false;
    setState(Db::dsEdit);
}

void TDataSet::post()
{
    checkActive();
    if (m_state != Db::dsEdit && m_state != Db::dsInsert)
        return;
    // Comes before the required check, so a handler can still fill in missing values, or throw to
    // stop the post.
    BeforePost(this);
    for (TField *field : std::as_const(m_fields))
        if (field->required() && field->fieldKind() == Db::fkData && m_editBuffer.values.at(field->m_slot).isNull())
            throw EDatabaseError(QStringLiteral("Field '%1' must have a value").arg(field->fieldName()));
    const bool inserting = m_state == Db::dsInsert;
    // writeRecord takes its record by reference and may alter it; working on a copy keeps the
    // typed values intact if it fails.
    Record written = m_editBuffer;
    writeRecord(written, m_changed, inserting);   // raises: the state and typed values stay
    if (readsInBatches()) {
        // The record goes to its place in the order, which the window is built around.
        const qint64 position = qMax<qint64>(0, currentPosition());
        m_modified = false;
        m_editBuffer = Record();
        setState(Db::dsBrowse);
        forgetCounts();
        // False when the written record is no longer visible, for example because it fails the
        // filter. The record now at the old position becomes current then: after an edit at
        // position 7 that is the new number 7, or the last one if fewer remain.
        if (!positionOn(written)) {
            qint64 nearest = position;
            restartReading();
            m_current = bringIntoWindow(nearest);
        }
        m_bof = m_eof = m_current < 0;
        AfterPost(this);
        afterMove();
        return;
    }
    int recordIndex;
    if (inserting) {
        // A new record goes to the end of the list, so the indexes of the others stay valid.
        m_records.append(written);
        recordIndex = int(m_records.size()) - 1;
    } else {
        recordIndex = m_visible.at(m_current);
        m_records[recordIndex] = written;
    }
    m_modified = false;
    m_editBuffer = Record();
    setState(Db::dsBrowse);
    rebuildVisible();
    // The index in m_records is looked up in the rebuilt list. Say m_visible was 0, 2, 4 and
    // record 2 was edited out of the filter: the list is now 0, 4, nothing is found, and m_current
    // stays 1, which is record 4. Had record 4 been edited out, m_current would drop from 2 to 1.
    const int at = int(m_visible.indexOf(recordIndex));
    m_current = at >= 0 ? at : qMin(m_current, int(m_visible.size()) - 1);
    if (m_current < 0 && !m_visible.isEmpty())
        m_current = 0;
    m_bof = m_eof = m_visible.isEmpty();
    AfterPost(this);
    afterMove();
}

void TDataSet::cancel()
{
    if (m_state != Db::dsEdit && m_state != Db::dsInsert)
        return;
    m_editBuffer = Record();
    m_modified = false;
    // The current index has not moved since the edit or insert began, so the dataset is back on
    // that record; afterMove computes its calculated values anew.
    setState(Db::dsBrowse);
    afterMove();
}

void TDataSet::deleteRecord()
{
    checkActive();
    // A record still being inserted is not in the database yet, so deleting it means dropping it.
    if (m_state == Db::dsInsert) {
        cancel();
        return;
    }
    if (m_current < 0)
        throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(displayName()));
    if (!canModify())
        throw EDatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(displayName()));
    const int recordIndex = m_visible.at(m_current);
    // The database comes first: if this raises, the record is still in the window and the state is
    // unchanged.
    removeRecord(m_records.at(recordIndex));
    m_records.removeAt(recordIndex);
    setState(Db::dsBrowse);
    if (readsInBatches()) {
        forgetCounts();
        rebuildVisible();
        // The record after it takes its place.
        qint64 position = m_base + m_current;
        m_current = bringIntoWindow(position);
        m_eof = m_bof = m_current < 0;
        afterMove();
        return;
    }
    const int keep = m_current;
    rebuildVisible();
    // Deleting index 0 of three leaves the next record at 0; deleting index 2 moves back to 1.
    m_current = m_visible.isEmpty() ? -1 : qMin(keep, int(m_visible.size()) - 1);
    m_eof = m_visible.isEmpty();
    m_bof = m_visible.isEmpty();
    afterMove();
}

void TDataSet::writeRecord(Record &, const QVector<bool> &, bool)
{
    // The default for datasets that cannot write. canModify answers true unless overridden, so a
    // subclass that allows editing has to override this and removeRecord.
    throw EDatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(displayName()));
}

void TDataSet::removeRecord(const Record &)
{
    throw EDatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(displayName()));
}

// --- filter -----------------------------------------------------------------------

void TDataSet::setFilter(const QString &filter)
{
    if (filter == m_filter)
        return;
    const QString old = m_filter;
    m_filter = filter;
    // While closed or not filtered, the text is only stored; it is compiled, and its errors
    // raised, when the filter comes into force.
    if (active() && m_filtered)
        try {
            m_filterExpression = filter.trimmed().isEmpty() ? nullptr : FilterExpression::compile(filter, m_fieldDefs);
            filterChanged();
        } catch (...) {
            m_filter = old;
            throw;
        }
}

void TDataSet::setFiltered(bool on)
{
    if (on == m_filtered)
        return;
    if (active()) {
        // Compiled into a local first, so a text that does not parse leaves both m_filtered and
        // the filter in force as they were.
        std::shared_ptr<FilterExpression> expression;
        if (on && !m_filter.trimmed().isEmpty())
            expression = FilterExpression::compile(m_filter, m_fieldDefs);
        m_filtered = on;
        m_filterExpression = expression;
        filterChanged();
        return;
    }
    m_filtered = on;
}

void TDataSet::filterChanged()
{
    if (liveRecords() && !readsInBatches()) {
        // Cancelled before m_records is replaced: cancel ends in afterMove, which reads the
        // current record through m_visible, and those indexes belong to the old list.
        if (m_state == Db::dsEdit || m_state == Db::dsInsert)
            cancel();
        QList<Record> records;
        readRecords(m_fieldDefs, records);
        m_records = records;
    }
    resetVisibleRecords();
}
