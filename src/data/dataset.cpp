#include "dataset.h"

#include "dataerror.h"
#include "datasource.h"
#include "field.h"
#include "fieldconvert.h"
#include "filterexpression.h"

namespace {

// Restores the dataset state when a calculation or a failed step leaves early.
template <typename T>
class ValueRestorer
{
public:
    ValueRestorer(T &ref, T value) : m_ref(ref), m_saved(ref) { m_ref = value; }
    ~ValueRestorer() { m_ref = m_saved; }
private:
    T &m_ref;
    T m_saved;
};

} // namespace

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
    m_state = Db::dsInactive;
    clearDefaultFields();
    for (TField *field : std::as_const(m_fields))
        field->m_dataSet = nullptr;
    m_fields.clear();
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
    if (on)
        open();
    else
        close();
}

void TDataSet::open()
{
    if (active())
        return;
    BeforeOpen(this);
    try {
        doOpen();
    } catch (...) {
        m_records.clear();
        m_visible.clear();
        m_current = -1;
        m_state = Db::dsInactive;
        for (TField *field : std::as_const(m_fields))
            field->m_slot = -1;
        clearDefaultFields();
        closeCursor();
        throw;
    }
    AfterOpen(this);
    for (TDataSource *source : std::as_const(m_dataSources))
        source->notifyActiveChanged(true);
    afterMove();
}

void TDataSet::doOpen()
{
    m_fieldDefs.clear();
    readFieldDefs(m_fieldDefs);
    if (m_fields.isEmpty()) {
        m_defaultFields = true;
        for (const TFieldDef &def : m_fieldDefs.list()) {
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
    m_records.clear();
    readRecords(m_fieldDefs, m_records);
    m_state = Db::dsBrowse;
    rebuildVisible();
    m_current = m_visible.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_visible.isEmpty();
}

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
    BeforeClose(this);
    m_state = Db::dsInactive;
    m_records.clear();
    m_visible.clear();
    m_current = -1;
    m_eof = m_bof = true;
    m_modified = false;
    m_filterExpression.reset();
    closeCursor();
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
    const QVariant key = m_current >= 0 ? m_records.at(m_visible.at(m_current)).key : QVariant();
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
    if (m_state == Db::dsEdit || m_state == Db::dsInsert)
        cancel();
    rebuildVisible();
    m_current = m_visible.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_visible.isEmpty();
    afterMove();
}

bool TDataSet::recordPassesFilter(const Record &record) const
{
    return !m_filterExpression || m_filterExpression->matches(record.values);
}

void TDataSet::rebuildVisible()
{
    m_visible.clear();
    m_visible.reserve(m_records.size());
    for (int i = 0; i < m_records.size(); ++i) {
        const Record &r = m_records.at(i);
        if (acceptRecord(r) && recordPassesFilter(r))
            m_visible.append(i);
    }
}

// --- navigation -------------------------------------------------------------------

void TDataSet::first()
{
    checkActive();
    if (m_state == Db::dsEdit || m_state == Db::dsInsert)
        post();
    m_current = m_visible.isEmpty() ? -1 : 0;
    m_bof = true;
    m_eof = m_visible.isEmpty();
    afterMove();
}

void TDataSet::last()
{
    checkActive();
    if (m_state == Db::dsEdit || m_state == Db::dsInsert)
        post();
    m_current = int(m_visible.size()) - 1;
    m_eof = true;
    m_bof = m_visible.isEmpty();
    afterMove();
}

void TDataSet::next()
{
    moveBy(1);
}

void TDataSet::prior()
{
    moveBy(-1);
}

int TDataSet::moveBy(int distance)
{
    checkActive();
    if (m_state == Db::dsEdit || m_state == Db::dsInsert)
        post();
    if (distance == 0 || m_visible.isEmpty())
        return 0;
    const int target = m_current + distance;
    const int count = int(m_visible.size());
    const int clamped = qBound(0, target, count - 1);
    const int moved = clamped - m_current;
    m_eof = target >= count;
    m_bof = target < 0;
    if (moved == 0)
        return 0;
    m_current = clamped;
    afterMove();
    return moved;
}

int TDataSet::recordCount() const
{
    return active() ? int(m_visible.size()) : 0;
}

int TDataSet::recNo() const
{
    if (m_state == Db::dsInsert)
        return 0;
    return m_current + 1;
}

void TDataSet::setRecNo(int recNo)
{
    checkActive();
    if (recNo < 1 || recNo > m_visible.size())
        return;
    moveBy(recNo - 1 - m_current);
}

QVariant TDataSet::bookmark() const
{
    if (!active() || m_current < 0)
        return QVariant();
    return m_visible.at(m_current);
}

bool TDataSet::gotoBookmark(const QVariant &mark)
{
    checkActive();
    if (!mark.isValid())
        return false;
    const int at = int(m_visible.indexOf(mark.toInt()));
    if (at < 0)
        return false;
    if (m_state == Db::dsEdit || m_state == Db::dsInsert)
        post();
    m_current = at;
    m_bof = m_eof = false;
    afterMove();
    return true;
}

namespace {

bool sameValue(const QVariant &stored, Db::TFieldType type, const QVariant &wanted, bool caseInsensitive)
{
    const QVariant a = FieldConvert::fromStorage(type, stored);
    if (a.isNull() || wanted.isNull())
        return a.isNull() && wanted.isNull();
    QVariant b;
    try {
        b = FieldConvert::toType(type, wanted, 0);
    } catch (const EDatabaseError &) {
        return false;
    }
    if (a.typeId() == QMetaType::QString)
        return QString::compare(a.toString(), b.toString(), caseInsensitive ? Qt::CaseInsensitive : Qt::CaseSensitive) == 0;
    return QVariant::compare(a, b) == QPartialOrdering::Equivalent;
}

} // namespace

bool TDataSet::locate(const QString &keyFields, const QVariantList &values, bool caseInsensitive)
{
    checkActive();
    const QStringList names = keyFields.split(u';', Qt::SkipEmptyParts);
    QVector<int> columns;
    for (const QString &n : names) {
        const int c = m_fieldDefs.indexOf(n.trimmed());
        if (c < 0)
            throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(displayName(), n.trimmed()));
        columns.append(c);
    }
    if (columns.size() != values.size())
        return false;
    for (int i = 0; i < m_visible.size(); ++i) {
        const Record &r = m_records.at(m_visible.at(i));
        bool all = true;
        for (int k = 0; k < columns.size() && all; ++k)
            all = sameValue(r.values.at(columns.at(k)), m_fieldDefs.at(columns.at(k)).dataType, values.at(k), caseInsensitive);
        if (all) {
            if (m_state == Db::dsEdit || m_state == Db::dsInsert)
                post();
            m_current = i;
            m_bof = m_eof = false;
            afterMove();
            return true;
        }
    }
    return false;
}

QVariant TDataSet::lookup(const QString &keyFields, const QVariantList &values, const QString &resultFields)
{
    if (!active())
        return QVariant();
    const QStringList names = keyFields.split(u';', Qt::SkipEmptyParts);
    QVector<int> columns;
    for (const QString &n : names) {
        const int c = m_fieldDefs.indexOf(n.trimmed());
        if (c < 0)
            return QVariant();
        columns.append(c);
    }
    const QStringList results = resultFields.split(u';', Qt::SkipEmptyParts);
    if (columns.size() != values.size() || results.isEmpty())
        return QVariant();
    for (int index : std::as_const(m_visible)) {
        const Record &r = m_records.at(index);
        bool all = true;
        for (int k = 0; k < columns.size() && all; ++k)
            all = sameValue(r.values.at(columns.at(k)), m_fieldDefs.at(columns.at(k)).dataType, values.at(k), false);
        if (!all)
            continue;
        QVariantList out;
        for (const QString &res : results) {
            const int c = m_fieldDefs.indexOf(res.trimmed());
            out.append(c < 0 ? QVariant() : FieldConvert::fromStorage(m_fieldDefs.at(c).dataType, r.values.at(c)));
        }
        return out.size() == 1 ? out.first() : QVariant(out);
    }
    return QVariant();
}

void TDataSet::afterMove()
{
    calculateFields();
    AfterScroll(this);
    if (m_disableCount == 0)
        for (TDataSource *source : std::as_const(m_dataSources))
            source->notifyRecordChanged();
}

void TDataSet::enableControls()
{
    if (m_disableCount > 0 && --m_disableCount == 0 && active())
        for (TDataSource *source : std::as_const(m_dataSources))
            source->notifyRecordChanged();
}

void TDataSet::calculateFields()
{
    if (m_calcValues.isEmpty())
        return;
    m_calcValues.fill(QVariant());
    if (m_current < 0 && m_state != Db::dsInsert)
        return;
    for (TField *field : std::as_const(m_fields)) {
        if (!field->isLookup() || !field->lookupDataSet())
            continue;
        QVariantList keys;
        for (const QString &k : field->keyFields().split(u';', Qt::SkipEmptyParts)) {
            TField *keyField = findField(k.trimmed());
            keys.append(keyField ? keyField->value() : QVariant());
        }
        m_calcValues[field->m_slot] = field->lookupDataSet()->lookup(field->lookupKeyFields(), keys, field->lookupResultField());
    }
    if (OnCalcFields.isAssigned()) {
        const Db::TDataSetState saved = m_state;
        m_state = Db::dsCalcFields;
        try {
            OnCalcFields(this);
        } catch (...) {
            m_state = saved;
            throw;
        }
        m_state = saved;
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
    const int to = qBound(0, newIndex, int(m_fields.size()) - 1);
    m_fields.move(from, to);
}

const QVariant &TDataSet::fieldValue(const TField *field) const
{
    static const QVariant null;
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
    m_changed[field->m_slot] = true;
    m_modified = true;
    if (m_disableCount == 0)
        for (TDataSource *source : std::as_const(m_dataSources))
            source->OnDataChange(source, field);
}

// --- editing ----------------------------------------------------------------------

bool TDataSet::canModify() const
{
    return true;
}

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
    if (m_state == Db::dsEdit || m_state == Db::dsInsert)
        post();
    m_editBuffer = Record();
    m_editBuffer.values = QVector<QVariant>(m_fieldDefs.count());
    m_changed = QVector<bool>(m_fieldDefs.count(), false);
    m_modified = false;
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
    if (m_current < 0) {
        append();
        return;
    }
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
    BeforePost(this);
    for (TField *field : std::as_const(m_fields))
        if (field->required() && field->fieldKind() == Db::fkData && m_editBuffer.values.at(field->m_slot).isNull())
            throw EDatabaseError(QStringLiteral("Field '%1' must have a value").arg(field->fieldName()));
    const bool inserting = m_state == Db::dsInsert;
    Record written = m_editBuffer;
    writeRecord(written, m_changed, inserting);   // raises: the state and typed values stay
    int recordIndex;
    if (inserting) {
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
    setState(Db::dsBrowse);
    afterMove();
}

void TDataSet::deleteRecord()
{
    checkActive();
    if (m_state == Db::dsInsert) {
        cancel();
        return;
    }
    if (m_current < 0)
        throw EDatabaseError(QStringLiteral("%1: Cannot perform this operation on an empty dataset").arg(displayName()));
    if (!canModify())
        throw EDatabaseError(QStringLiteral("%1: Cannot modify a read-only dataset").arg(displayName()));
    const int recordIndex = m_visible.at(m_current);
    removeRecord(m_records.at(recordIndex));
    m_records.removeAt(recordIndex);
    setState(Db::dsBrowse);
    const int keep = m_current;
    rebuildVisible();
    m_current = m_visible.isEmpty() ? -1 : qMin(keep, int(m_visible.size()) - 1);
    m_eof = m_visible.isEmpty();
    m_bof = m_visible.isEmpty();
    afterMove();
}

void TDataSet::writeRecord(Record &, const QVector<bool> &, bool)
{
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
    if (liveRecords()) {
        if (m_state == Db::dsEdit || m_state == Db::dsInsert)
            cancel();
        QList<Record> records;
        readRecords(m_fieldDefs, records);
        m_records = records;
    }
    resetVisibleRecords();
}

// --- data sources -----------------------------------------------------------------

QList<Component *> TDataSet::streamChildren(Component *root) const
{
    QList<Component *> children;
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
