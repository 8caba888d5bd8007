#include "dataset.h"

#include "dataerror.h"
#include "datasource.h"
#include "field.h"
#include "fieldconvert.h"
#include "filterexpression.h"

TDataSet::TDataSet(Component *owner) : Component(owner)
{
    publishEvent("OnCalcFields", OnCalcFields);
    publishEvent("BeforeOpen", BeforeOpen);
    publishEvent("AfterOpen", AfterOpen);
    publishEvent("BeforeClose", BeforeClose);
    publishEvent("AfterClose", AfterClose);
    publishEvent("BeforePost", BeforePost);
    publishEvent("AfterPost", AfterPost);
    publishEvent("AfterScroll", AfterScroll);
    publishEvent("OnNewRecord", OnNewRecord);
}

TDataSet::~TDataSet()
{
    // Subclasses have closed their cursors; only our own state is left.
    m_records.clear();
    // From here active() is false, so code reached from the fields or data sources below finds a
    // closed dataset.
    m_state = Db::dsInactive;
    clearDefaultFields();
    for (TField *field : std::as_const(m_fields))
        field->m_dataSet = nullptr;
    m_fields.clear();
    // A copy, so the loop holds even if a source detaches itself and m_dataSources shrinks
    // meanwhile.
    const QList<TDataSource *> sources = m_dataSources;
    for (TDataSource *source : sources)
        source->setDataSet(nullptr);
}

QString TDataSet::displayName() const
{
    return name().isEmpty() ? className() : name();
}

void TDataSet::checkInactive() const
{
    if (active())
        throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on an open dataset").arg(displayName()));
}

void TDataSet::checkActive() const
{
    if (!active())
        throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on a closed dataset").arg(displayName()));
}

void TDataSet::setActive(bool on)
{
    if (hasState(Component::Loading)) {
        m_streamedActive = on;
        return;
    }
    if (on)
        open();
    else
        close();
}

void TDataSet::loaded()
{
    Component::loaded();
    if (!m_streamedActive)
        return;
    m_streamedActive = false;
    try {
        open();
    } catch (const EDatabaseError &) {
        // Closed: whoever read the stream sees it inactive and reports it.
    }
}

void TDataSet::open()
{
    if (active())
        return;
    // Raised outside the try block: a handler that throws stops the opening before anything has
    // been changed.
    BeforeOpen(this);
    m_opening = true;
    try {
        doOpen();
        m_opening = false;
    } catch (...) {
        // Undoes a partial open in whatever step it failed. Persistent fields survive with slot
        // -1, which fieldValue answers with null; default fields are deleted and made again at the
        // next open.
        m_opening = false;
        clearWindow();
        m_state = Db::dsInactive;
        for (TField *field : std::as_const(m_fields))
            field->m_slot = -1;
        clearDefaultFields();
        closeCursor();
        throw;
    }
    // The dataset is already browsing its first record here, so an exception from the handler
    // leaves it open. Calculated values are filled by afterMove further down.
    AfterOpen(this);
    for (TDataSource *source : std::as_const(m_dataSources))
        source->notifyActiveChanged(true);
    afterMove();
}

// The order matters: fields are made and bound from the definitions, the filter is compiled
// against them, and records are read last, so a missing column or a bad filter fails before any
// record is fetched.
void TDataSet::doOpen()
{
    m_fieldDefs.clear();
    readFieldDefs(m_fieldDefs);
    if (m_fields.isEmpty()) {
        // Set before the loop so that clearDefaultFields also frees the fields made so far when a
        // later one throws.
        m_defaultFields = true;
        for (const TFieldDef &def : m_fieldDefs.list()) {
            // The members are filled directly instead of through setDataSet: addField would take
            // the new field for a persistent one and delete the default fields already made.
            TField *field = createFieldFor(def.dataType, this);
            field->m_fieldName = def.name;
            field->m_size = FieldConvert::isTextType(def.dataType) || FieldConvert::isBinaryType(def.dataType) ? def.size : field->m_size;
            field->m_required = def.required;
            field->m_dataSet = this;
            m_fields.append(field);
        }
    }
    bindFields();
    m_filterExpression.reset();
    if (m_filtered && !m_filter.trimmed().isEmpty())
        m_filterExpression = FilterExpression::compile(m_filter, m_fieldDefs);
    clearWindow();
    readRecords(m_fieldDefs, m_records);
    m_state = Db::dsBrowse;
    // For these datasets readRecords has only prepared the read, so the window is started and its
    // first record found here.
    if (readsInBatches()) {
        restartReading();
        moveToFirst();
        return;
    }
    rebuildVisible();
    // An empty result has no current record (-1) and is at both ends at once.
    m_current = m_visible.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_visible.isEmpty();
}

// Gives each field its slot. For a data field that is the column's index in the definitions, which
// also indexes Record::values; the other kinds are numbered separately for m_calcValues. Data
// fields on columns 2 and 0 with a calculated field after each get slots 2, 0, 0, 1, so a slot
// means nothing without the field's kind.
void TDataSet::bindFields()
{
    int calcSlots = 0;
    for (TField *field : std::as_const(m_fields)) {
        if (field->fieldKind() == Db::fkData) {
            const int column = m_fieldDefs.indexOf(field->fieldName());
            if (column < 0)
                throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(displayName(), field->fieldName()));
            field->m_slot = column;
        } else {
            field->m_slot = calcSlots++;
        }
    }
    m_calcValues = QVector<QVariant>(calcSlots);
}

void TDataSet::clearDefaultFields()
{
    if (!m_defaultFields)
        return;
    m_defaultFields = false;
    // The list is emptied and each field unlinked before its delete, so a dying field has no
    // dataset left to call removeField on.
    const QList<TField *> fields = m_fields;
    m_fields.clear();
    for (TField *field : fields) {
        field->m_dataSet = nullptr;
        delete field;
    }
}

void TDataSet::close()
{
    if (!active())
        return;
    // Still open here: a handler can read the current record, or throw to keep the dataset open. A
    // pending edit is not posted by closing; its values are dropped.
    BeforeClose(this);
    m_state = Db::dsInactive;
    clearWindow();
    m_eof = m_bof = true;
    m_modified = false;
    m_filterExpression.reset();
    closeCursor();
    // Default fields go first, so the loop below only touches persistent ones.
    clearDefaultFields();
    for (TField *field : std::as_const(m_fields))
        field->m_slot = -1;
    AfterClose(this);
    for (TDataSource *source : std::as_const(m_dataSources))
        source->notifyActiveChanged(false);
}

void TDataSet::refresh()
{
    checkActive();
    if (m_state == Db::dsEdit || m_state == Db::dsInsert)
        post();
    // The key is remembered rather than the index, because the same record may sit elsewhere after
    // the read.
    const QVariant key = m_current >= 0 ? m_records.at(m_visible.at(m_current)).key : QVariant();
    if (readsInBatches()) {
        QList<Record> none;
        readRecords(m_fieldDefs, none);
        restartReading();
        bool placed = false;
        // Looks in the freshly read window first. Only when the key is not there is the record
        // read again by its key, checked against the filter and given a window of its own; if any
        // of that fails, the first record becomes current.
        for (int i = 0; i < m_visible.size() && key.isValid() && !placed; ++i)
            if (m_records.at(m_visible.at(i)).key == key) {
                m_current = i;
                placed = true;
            }
        if (!placed && key.isValid()) {
            Record record;
            record.key = key;
            placed = rereadRecord(record) && recordPassesFilter(record) && positionOn(record);
        }
        if (!placed)
            moveToFirst();
        m_bof = currentPosition() <= 0;
        m_eof = m_current < 0;
        afterMove();
        return;
    }
    // Read into a local list: if the read throws, m_records and m_visible still belong together.
    QList<Record> records;
    readRecords(m_fieldDefs, records);
    m_records = records;
    rebuildVisible();
    m_current = m_visible.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_visible.size() && key.isValid(); ++i)
        if (m_records.at(m_visible.at(i)).key == key) {
            m_current = i;
            break;
        }
    m_bof = m_current <= 0;
    m_eof = m_visible.isEmpty();
    afterMove();
}

void TDataSet::resetVisibleRecords()
{
    if (!active())
        return;
    // A pending edit is cancelled here, not posted, unlike on a move or a refresh.
    if (m_state == Db::dsEdit || m_state == Db::dsInsert)
        cancel();
    if (readsInBatches()) {
        restartReading();
        moveToFirst();
        afterMove();
        return;
    }
    rebuildVisible();
    m_current = m_visible.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_visible.isEmpty();
    afterMove();
}

// A null expression means no filter is in force. The filter sees the stored column values, so
// calculated and lookup fields take no part in it.
bool TDataSet::recordPassesFilter(const Record &record) const
{
    return acceptRecord(record) && (!m_filterExpression || m_filterExpression->matches(record.values));
}

// With five records of which 1 and 3 are rejected, m_visible becomes 0, 2, 4. The old m_current
// may then point at another record or past the end, so callers set it again afterwards.
void TDataSet::rebuildVisible()
{
    m_visible.clear();
    m_visible.reserve(m_records.size());
    for (int i = 0; i < m_records.size(); ++i) {
        if (recordPassesFilter(m_records.at(i)))
            m_visible.append(i);
    }
}

// --- fields -----------------------------------------------------------------------

TField *TDataSet::findField(const QString &fieldName) const
{
    for (TField *field : m_fields)
        if (field->fieldName().compare(fieldName, Qt::CaseInsensitive) == 0)
            return field;
    return nullptr;
}

TField *TDataSet::fieldByName(const QString &fieldName) const
{
    TField *field = findField(fieldName);
    if (!field)
        throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(displayName(), fieldName));
    return field;
}

QStringList TDataSet::fieldNames() const
{
    QStringList names;
    for (TField *field : m_fields)
        names.append(field->fieldName());
    return names;
}

void TDataSet::updateFieldDefs()
{
    if (active())
        return;
    // Read into a local object, so a failing read keeps the previous definitions.
    TFieldDefs defs;
    readFieldDefs(defs);
    m_fieldDefs = defs;
}

void TDataSet::createFieldsFromDefs(Component *owner)
{
    checkInactive();
    if (m_fieldDefs.count() == 0)
        updateFieldDefs();
    for (const TFieldDef &def : m_fieldDefs.list()) {
        // Columns that already have a field are skipped, so calling this again adds only the
        // missing ones.
        if (findField(def.name))
            continue;
        TField *field = createFieldFor(def.dataType, owner);
        field->setFieldName(def.name);
        if (FieldConvert::isTextType(def.dataType) || FieldConvert::isBinaryType(def.dataType))
            field->setSize(def.size);
        field->setRequired(def.required);
        field->setDataSet(this);
    }
}

void TDataSet::addField(TField *field)
{
    if (m_fields.contains(field))
        return;
    if (m_defaultFields) {
        // A persistent field replaces the default ones, as the class library does.
        checkInactive();
        clearDefaultFields();
    }
    m_fields.append(field);
    field->m_dataSet = this;
}

void TDataSet::removeField(TField *field)
{
    if (active() && !m_defaultFields && field->m_slot >= 0 && m_state != Db::dsInactive) {
        // Freeing a field of an open dataset closes it first so no slot dangles.
        close();
    }
    m_fields.removeAll(field);
    field->m_dataSet = nullptr;
}

void TDataSet::moveField(TField *field, int newIndex)
{
    const int from = int(m_fields.indexOf(field));
    if (from < 0)
        return;
    // Out-of-range positions are clamped: with three fields, 10 becomes 2 and -1 becomes 0. Only
    // the list order changes; slots stay, so values are still found in an open dataset.
    const int to = qBound(0, newIndex, int(m_fields.size()) - 1);
    m_fields.move(from, to);
}

// Returns a reference into the window, the edit buffer or the calculated values, with a shared
// null where there is no value. The reference does not outlive a move, a write or a close, so a
// caller that needs the value longer has to copy it.
const QVariant &TDataSet::fieldValue(const TField *field) const
{
    static const QVariant null;
    // Browsing a stored field comes first: a report reads every field of every record.
    if (m_state == Db::dsBrowse && field->m_slot >= 0 && field->fieldKind() == Db::fkData)
        return m_current < 0 ? null : m_records.at(m_visible.at(m_current)).values.at(field->m_slot);
    if (field->m_slot < 0 || m_state == Db::dsInactive)
        return null;
    if (field->fieldKind() != Db::fkData)
        return field->m_slot < m_calcValues.size() ? m_calcValues.at(field->m_slot) : null;
    if (m_state == Db::dsEdit || m_state == Db::dsInsert)
        return m_editBuffer.values.at(field->m_slot);
    if (m_current < 0)
        return null;
    return m_records.at(m_visible.at(m_current)).values.at(field->m_slot);
}

void TDataSet::setFieldValue(TField *field, const QVariant &value)
{
    checkActive();
    if (field->fieldKind() != Db::fkData) {
        // Calculated values may also be set while OnCalcFields runs. They leave m_changed and
        // m_modified alone, since they are not written to the database.
        if (m_state != Db::dsCalcFields && m_state != Db::dsEdit && m_state != Db::dsInsert)
            throw EDatabaseError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(displayName()));
        m_calcValues[field->m_slot] = value;
        return;
    }
    if (m_state != Db::dsEdit && m_state != Db::dsInsert)
        throw EDatabaseError(QStringLiteral("%1: Dataset not in edit or insert mode").arg(displayName()));
    if (field->readOnly())
        throw EDatabaseError(QStringLiteral("Field '%1' cannot be modified").arg(field->fieldName()));
    m_editBuffer.values[field->m_slot] = value;
    // Marks the column for writeRecord, which is told which values were set, even when the new
    // value equals the old one.
    m_changed[field->m_slot] = true;
    m_modified = true;
    if (m_disableCount == 0)
        for (TDataSource *source : std::as_const(m_dataSources))
            source->OnDataChange(source, field);
}

// --- data sources -----------------------------------------------------------------

QList<Component *> TDataSet::streamChildren(Component *root) const
{
    QList<Component *> children;
    // Default fields are owned by the dataset itself, so they are left out when the root is
    // another component.
    for (TField *field : m_fields)
        if (field->owner() == root)
            children.append(field);
    return children;
}

void TDataSet::attachDataSource(TDataSource *source)
{
    if (!m_dataSources.contains(source))
        m_dataSources.append(source);
}

void TDataSet::detachDataSource(TDataSource *source)
{
    m_dataSources.removeAll(source);
}

void TDataSet::notification(Component *component, Operation operation)
{
    Component::notification(component, operation);
}
