// Moving over the visible records, finding records and the work done after each move.
#include "dataset.h"

#include "dataerror.h"
#include "datasource.h"
#include "field.h"
#include "fieldconvert.h"
#include "filterexpression.h"

#include <limits>
#include <optional>

// --- navigation -------------------------------------------------------------------

void TDataSet::first()
{
    checkActive();
    // A pending edit is written before the move. If that raises, the move does not happen and the
    // typed values stay; last and moveBy do the same.
    if (m_state == Db::dsEdit || m_state == Db::dsInsert)
        post();
    moveToFirst();
    afterMove();
}

void TDataSet::last()
{
    checkActive();
    if (m_state == Db::dsEdit || m_state == Db::dsInsert)
        post();
    // The shortcut needs a dataset without a filter, because countRecords ignores the filter and
    // its total would not match the visible records. With a filter, the end is reached through
    // bringIntoWindow below.
    if (!m_allRead && readsInBatches() && !m_filterExpression) {
        // Straight to the end: the last batch read backwards, its place counted.
        const qint64 total = countRecords(nullptr);
        clearWindow();
        // Tells fetchBackward that there are records before the empty window, so it reads from the
        // end.
        m_headDropped = true;
        fetchBackward();
        m_allRead = true;
        // With 1000 records and 50 in the batch, the base is 950 and the last record's position
        // 950 + 49 = 999. If the batch reached the start, nothing lies before the window and the
        // base is 0.
        m_base = m_headDropped ? qMax<qint64>(0, total - m_visible.size()) : 0;
    }
    // A position beyond any table, which bringIntoWindow turns into the last one; half the maximum
    // leaves room for arithmetic on it.
    qint64 position = std::numeric_limits<qint64>::max() / 2;
    m_current = bringIntoWindow(position);
    m_eof = true;
    m_bof = m_current < 0;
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

// Returns how far it really moved, negative when backward. bringIntoWindow lowers or raises
// `target` to an existing record, and comparing that with `wanted` shows whether an end was hit.
// With ten records, moving 5 from position 8 wants 13, gets 9, sets eof and returns 1.
int TDataSet::moveBy(int distance)
{
    checkActive();
    if (m_state == Db::dsEdit || m_state == Db::dsInsert)
        post();
    const qint64 from = currentPosition();
    if (distance == 0 || from < 0)
        return 0;
    const qint64 wanted = from + distance;
    qint64 target = wanted;
    try {
        m_current = bringIntoWindow(target);
    } catch (...) {
        // A later batch failed: stay on a record still held, if any.
        m_current = m_visible.isEmpty() ? -1 : qBound(0, int(from - m_base), int(m_visible.size()) - 1);
        throw;
    }
    m_eof = wanted > target;
    m_bof = wanted < 0;
    const int moved = int(target - from);
    // Moving on from the last record lands here: eof is set, so a loop over the records ends, but
    // no scroll event is raised because the record is the same.
    if (moved == 0)
        return 0;
    afterMove();
    return moved;
}

int TDataSet::recNo() const
{
    // A new record has no number until it is posted.
    if (m_state == Db::dsInsert)
        return 0;
    return int(currentPosition() + 1);
}

void TDataSet::setRecNo(int recNo)
{
    checkActive();
    const qint64 from = currentPosition();
    if (recNo < 1 || from < 0)
        return;
    if (m_state == Db::dsEdit || m_state == Db::dsInsert)
        post();
    qint64 target = recNo - 1;
    const int at = bringIntoWindow(target);
    // A changed `target` means the number was too high. The window may have been moved while
    // looking, so the old position has to be brought back, not just kept.
    if (target != recNo - 1) {
        // No such record: stay where we were.
        qint64 back = from;
        m_current = bringIntoWindow(back);
        return;
    }
    m_current = at;
    if (target == from)
        return;
    m_bof = m_eof = false;
    afterMove();
}

QVariant TDataSet::bookmark() const
{
    if (!active() || m_current < 0)
        return QVariant();
    const Record &record = m_records.at(m_visible.at(m_current));
    // Indexes shift as the window moves, so a batched dataset marks the record by its key, wrapped
    // in a one-element list. Otherwise the mark is the index in m_records, not the place among the
    // visible records.
    if (readsInBatches())
        return QVariantList{record.key};
    return m_visible.at(m_current);
}

bool TDataSet::gotoBookmark(const QVariant &mark)
{
    checkActive();
    if (!mark.isValid())
        return false;
    if (!readsInBatches()) {
        // A record hidden by the filter is not in m_visible, so its mark is refused and the
        // position kept.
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
    const QVariantList parts = mark.toList();
    // Accepts just the shape that bookmark() makes: one valid key in a list.
    if (parts.size() != 1 || !parts.at(0).isValid())
        return false;
    if (m_state == Db::dsEdit || m_state == Db::dsInsert)
        post();
    int at = -1;
    for (int i = 0; i < m_visible.size() && at < 0; ++i)
        if (m_records.at(m_visible.at(i)).key == parts.at(0))
            at = i;
    if (at < 0) {
        // Left behind the window: read it again by its key and the window around it.
        Record record;
        record.key = parts.at(0);
        // False when the record is gone or no longer passes the filter; the current record is
        // unchanged in that case.
        if (!rereadRecord(record) || !recordPassesFilter(record))
            return false;
        if (!positionOn(record))
            return false;
        at = m_current;
    }
    m_current = at;
    m_bof = m_eof = false;
    afterMove();
    return true;
}

namespace {

// Compares a stored value with a wanted one in the field's own type. Null equals only null, and a
// wanted value that does not convert counts as no match instead of raising, so a search with
// unsuitable input simply finds nothing.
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
    // Values that cannot be ordered against each other are not equivalent and so do not match.
    return QVariant::compare(a, b) == QPartialOrdering::Equivalent;
}

} // namespace

bool TDataSet::locate(const QString &keyFields, const QVariantList &values, bool caseInsensitive)
{
    checkActive();
    const QStringList names = keyFields.split(u';', Qt::SkipEmptyParts);
    QVector<int> columns;
    for (const QString &n : names) {
        // Names are looked up among the columns, not the field objects: a column without a field
        // can be searched, a calculated field cannot.
        const int c = m_fieldDefs.indexOf(n.trimmed());
        if (c < 0)
            throw EDatabaseError(QStringLiteral("%1: Field '%2' not found").arg(displayName(), n.trimmed()));
        columns.append(c);
    }
    if (columns.size() != values.size())
        return false;
    // A pending edit is written first: it may move records.
    if (m_state == Db::dsEdit || m_state == Db::dsInsert)
        post();
    // All columns have to match, in the order of the names. With no names and no values the first
    // visible record matches.
    auto matches = [&](const Record &r) {
        for (int k = 0; k < columns.size(); ++k)
            if (!sameValue(r.values.at(columns.at(k)), m_fieldDefs.at(columns.at(k)).dataType, values.at(k), caseInsensitive))
                return false;
        return true;
    };
    int at = -1;
    Record found;
    qint64 position = -1;
    // With every record in the window the search stays in memory; otherwise scanVisible reads
    // through the table. Both start at the first record, not the current one, so repeating a call
    // finds the same record again.
    if (everythingRead()) {
        for (int i = 0; i < m_visible.size() && at < 0; ++i)
            if (matches(m_records.at(m_visible.at(i))))
                at = i;
    } else {
        position = scanVisible([&](const Record &r) {
            if (!matches(r))
                return false;
            // Copied, because the window is rebuilt around this record after the scan.
            found = r;
            return true;
        });
    }
    if (at < 0 && position < 0)
        return false;
    if (at < 0) {
        positionOn(found, position);
        at = m_current;
    }
    m_current = at;
    m_bof = m_eof = false;
    afterMove();
    return true;
}

// Unlike locate, this does not move, and a closed dataset or an unknown name gives null instead of
// an error. calculateFields relies on that when a lookup dataset is not open.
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
    // The optional keeps "no match" apart from a match whose result is null: the first continues
    // the search, the second ends it.
    auto resultOf = [&](const Record &r) -> std::optional<QVariant> {
        for (int k = 0; k < columns.size(); ++k)
            if (!sameValue(r.values.at(columns.at(k)), m_fieldDefs.at(columns.at(k)).dataType, values.at(k), false))
                return std::nullopt;
        QVariantList out;
        for (const QString &res : results) {
            const int c = m_fieldDefs.indexOf(res.trimmed());
            out.append(c < 0 ? QVariant() : FieldConvert::fromStorage(m_fieldDefs.at(c).dataType, r.values.at(c)));
        }
        // One result field gives the bare value, several give a list in the order they were named.
        return out.size() == 1 ? out.first() : QVariant(out);
    };
    if (everythingRead()) {
        for (int index : std::as_const(m_visible))
            if (const auto result = resultOf(m_records.at(index)))
                return *result;
        return QVariant();
    }
    // A table larger than its window is read once for lookups, not once per lookup.
    for (const Record &r : lookupRecords())
        if (const auto result = resultOf(r))
            return *result;
    return QVariant();
}

// Callers set m_current and the bof and eof flags first. Calculated values come before the event
// and the notices, so handlers and controls see those of the new record. AfterScroll is raised
// even while controls are disabled; only the data sources are kept quiet.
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
    // Disabling nests: after two calls, the first enable brings the count to 1 and the second to
    // 0, and only that one sends a single notice for all the moves in between. A surplus call
    // leaves the count at 0.
    if (m_disableCount > 0 && --m_disableCount == 0 && active())
        for (TDataSource *source : std::as_const(m_dataSources))
            source->notifyRecordChanged();
}

void TDataSet::calculateFields()
{
    if (m_calcValues.isEmpty())
        return;
    // Cleared first, so nothing from the previous record remains when a lookup or the handler sets
    // no value.
    m_calcValues.fill(QVariant());
    // A record being inserted needs its calculated values even when the dataset is empty.
    if (m_current < 0 && m_state != Db::dsInsert)
        return;
    // Lookups are filled before OnCalcFields, so the handler can use them.
    for (TField *field : std::as_const(m_fields)) {
        if (!field->isLookup() || !field->lookupDataSet())
            continue;
        QVariantList keys;
        for (const QString &k : field->keyFields().split(u';', Qt::SkipEmptyParts)) {
            TField *keyField = findField(k.trimmed());
            // A key field that does not exist still adds a null, which keeps the keys paired by
            // position with the lookup key fields.
            keys.append(keyField ? keyField->value() : QVariant());
        }
        m_calcValues[field->m_slot] = field->lookupDataSet()->lookup(field->lookupKeyFields(), keys, field->lookupResultField());
    }
    if (OnCalcFields.isAssigned()) {
        const Db::TDataSetState saved = m_state;
        // In this state setFieldValue accepts calculated fields and refuses data fields. The old
        // state is put back on both ways out, or an exception in the handler would leave the
        // dataset stuck here.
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
