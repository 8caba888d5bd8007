// The window of records a dataset holds: a table's records come in batches as navigation
// reaches them, and those far behind the current record are dropped and read again when
// navigation returns to them.
#include "dataset.h"

#include "dataerror.h"
#include "filterexpression.h"

#include <algorithm>

namespace {

// The first batch is a screenful, so the first record shows at once and opening a dataset
// (as loading a report does for each of its own) reads no more than a look at it needs;
// later ones double up to a size that keeps a long walk to few statements without holding
// more records than a page run needs.
constexpr int kFirstBatch = 32;
constexpr int kLargestBatch = 500;

} // namespace

// The base version adds nothing to the batch, which fetchForward takes as the end of the data; a
// dataset that reads in batches overrides it.
void TDataSet::readBatch(const Record *, bool, int, QList<Record> &)
{
}

int TDataSet::nextBatchLimit()
{
    if (m_batchSize > 0)
        return m_batchSize;
    // Without a fixed batch size the limits run 200, 400, 800, 1600 and then stay at 2000, until
    // clearWindow sets m_growingBatch back to 0.
    const int limit = m_growingBatch > 0 ? m_growingBatch : kFirstBatch;
    m_growingBatch = qMin(kLargestBatch, limit * 2);
    return limit;
}

// Three batches at most. The trims cut back to two thirds of this, so at least one more batch fits
// before the next trim.
int TDataSet::windowLimit() const
{
    return 3 * (m_batchSize > 0 ? m_batchSize : kLargestBatch);
}

void TDataSet::forgetCounts()
{
    m_count = -1;
    m_lookupRecords.clear();
    m_lookupRead = false;
}

// m_visible holds ascending indexes into m_records, and the binary searches in the trims and in
// positionOn depend on that order. m_current is an index into m_visible, not into m_records, and
// m_base counts the visible records before the window.
void TDataSet::appendVisible(int fromRecord)
{
    for (int i = fromRecord; i < m_records.size(); ++i)
        if (recordPassesFilter(m_records.at(i)))
            m_visible.append(i);
}

void TDataSet::clearWindow()
{
    forgetCounts();
    m_records.clear();
    m_visible.clear();
    m_current = -1;
    m_base = 0;
    m_headDropped = false;
    // A cleared window counts as fully read, so fetchForward does nothing until restartReading
    // resets the flag.
    m_allRead = true;
    m_growingBatch = 0;
}

void TDataSet::restartReading()
{
    clearWindow();
    m_allRead = false;
    fetchForward();
}

// Returns true when records arrived, even if the filter hides them all, so callers loop until they
// see the position they want.
bool TDataSet::fetchForward()
{
    if (m_allRead)
        return false;
    QList<Record> batch;
    const int limit = nextBatchLimit();
    batch.reserve(limit);
    readBatch(m_records.isEmpty() ? nullptr : &m_records.last(), false, limit, batch);
    // A short batch marks the end. If the data ends exactly on a batch boundary, one more read
    // comes back empty and settles it.
    m_allRead = batch.size() < limit;
    if (batch.isEmpty())
        return false;
    const int at = int(m_records.size());
    m_records.append(std::move(batch));
    appendVisible(at);
    trimFront();
    return true;
}

bool TDataSet::fetchBackward()
{
    if (!m_headDropped)
        return false;
    QList<Record> batch;
    const int limit = nextBatchLimit();
    batch.reserve(limit);
    readBatch(m_records.isEmpty() ? nullptr : &m_records.first(), true, limit, batch);
    m_headDropped = batch.size() >= limit;
    // Reading backward yields the nearest record first; the window needs them in forward order.
    std::reverse(batch.begin(), batch.end());
    const int added = int(batch.size());
    QVector<int> visible;
    for (int i = 0; i < added; ++i)
        if (recordPassesFilter(batch.at(i)))
            visible.append(i);
    const int newVisible = int(visible.size());
    // The old records move up by the number added, so their indexes shift by the same amount,
    // while m_current shifts only by the visible ones.
    for (int index : std::as_const(m_visible))
        visible.append(index + added);
    batch.append(std::move(m_records));
    m_records = std::move(batch);
    m_visible = std::move(visible);
    if (m_current >= 0)
        m_current += newVisible;
    // Other programs may have written meanwhile: at the start, the count starts again.
    m_base = m_headDropped ? qMax<qint64>(0, m_base - newVisible) : 0;
    trimBack();
    return added > 0;
}

void TDataSet::trimFront()
{
    if (m_records.size() <= windowLimit())
        return;
    // With the default sizes the first trim comes at 7000 records: 7000 - 4000 drops 3000 and
    // keeps the last 4000.
    const int drop = int(m_records.size()) - windowLimit() * 2 / 3;
    // The number of visible entries whose index is below drop. m_base grows by it, so absolute
    // positions stay the same.
    const int droppedVisible = int(std::lower_bound(m_visible.begin(), m_visible.end(), drop) - m_visible.begin());
    m_visible.remove(0, droppedVisible);
    for (int &index : m_visible)
        index -= drop;
    m_records.remove(0, drop);
    m_base += droppedVisible;
    m_headDropped = true;
    m_current = m_current >= droppedVisible ? m_current - droppedVisible : -1;
}

void TDataSet::trimBack()
{
    if (m_records.size() <= windowLimit())
        return;
    const int keep = windowLimit() * 2 / 3;
    const int keptVisible = int(std::lower_bound(m_visible.begin(), m_visible.end(), keep) - m_visible.begin());
    m_visible.resize(keptVisible);
    m_records.resize(keep);
    // The cut-off tail has to be read again, so the end no longer counts as reached.
    m_allRead = false;
    if (m_current >= keptVisible)
        m_current = -1;
}

// Takes an absolute position among the visible records, loads the window around it and returns its
// index in m_visible, or -1 if nothing is visible. A position past the end is changed to that of
// the last record.
int TDataSet::bringIntoWindow(qint64 &position)
{
    position = qMax<qint64>(0, position);
    if (position < m_base) {
        // Whichever is shorter: from the start, or back from the window.
        if (position < m_base - position)
            restartReading();
        while (position < m_base && fetchBackward()) {
        }
    }
    while (position - m_base >= m_visible.size() && fetchForward()) {
    }
    if (position - m_base >= m_visible.size()) {
        // Beyond the end: the last record, which a filter may have left behind the window.
        while (m_visible.isEmpty() && fetchBackward()) {
        }
        position = m_base + m_visible.size() - 1;
    }
    return m_visible.isEmpty() ? -1 : int(position - m_base);
}

void TDataSet::moveToFirst()
{
    qint64 position = 0;
    m_current = bringIntoWindow(position);
    m_bof = true;
    m_eof = m_current < 0;
}

// Rebuilds the window with one batch on either side of the record. A negative position means
// unknown and is worked out first; if that fails, the window is left as it was.
bool TDataSet::positionOn(const Record &record, qint64 position)
{
    if (position < 0 && !m_filterExpression)
        position = countRecords(&record);
    if (position < 0) {
        position = scanVisible([&](const Record &r) { return r.key == record.key; });
        if (position < 0)
            return false;
    }
    QList<Record> before, after;
    const int limit = m_batchSize > 0 ? m_batchSize : kFirstBatch;
    readBatch(&record, true, limit, before);
    readBatch(&record, false, limit, after);
    forgetCounts();
    std::reverse(before.begin(), before.end());
    const bool headDropped = before.size() >= limit;
    const bool allRead = after.size() < limit;
    const int at = int(before.size());
    before.append(record);
    before.append(std::move(after));
    m_records = std::move(before);
    m_headDropped = headDropped;
    m_allRead = allRead;
    m_visible.clear();
    appendVisible(0);
    const int visibleAt = int(std::lower_bound(m_visible.begin(), m_visible.end(), at) - m_visible.begin());
    // If the record is at position 500 and 120 visible records precede it in the window, the
    // window starts at 380.
    m_base = qMax<qint64>(0, position - visibleAt);
    if (!m_headDropped)
        m_base = 0;
    if (visibleAt < m_visible.size() && m_visible.at(visibleAt) == at) {
        m_current = visibleAt;
        return true;
    }
    // Not visible (a filter or range no longer takes it): the record after it stands in.
    qint64 nearest = m_base + visibleAt;
    m_current = bringIntoWindow(nearest);
    return false;
}

// Calls visit for the visible records in order and returns the position at which it first returns
// true, or -1. The window itself is not changed.
qint64 TDataSet::scanVisible(const std::function<bool(const Record &)> &visit)
{
    if (everythingRead()) {
        for (int i = 0; i < m_visible.size(); ++i)
            if (visit(m_records.at(m_visible.at(i))))
                return i;
        return -1;
    }
    qint64 position = 0;
    QList<Record> batch;
    Record last;
    bool started = false;
    const int limit = m_batchSize > 0 ? m_batchSize : kLargestBatch;
    for (;;) {
        batch.clear();
        readBatch(started ? &last : nullptr, false, limit, batch);
        for (const Record &r : std::as_const(batch)) {
            if (!recordPassesFilter(r))
                continue;
            if (visit(r))
                return position;
            ++position;
        }
        if (batch.size() < limit)
            return -1;
        // A copy, because the batch is cleared before the next read needs its starting record.
        last = batch.last();
        started = true;
    }
}

const QList<TDataSet::Record> &TDataSet::lookupRecords()
{
    if (!m_lookupRead) {
        m_lookupRecords.clear();
        // The callback returns false throughout, so the scan reaches the end; the list is then
        // kept until forgetCounts.
        scanVisible([this](const Record &r) {
            m_lookupRecords.append(r);
            return false;
        });
        m_lookupRead = true;
    }
    return m_lookupRecords;
}

bool TDataSet::isEmpty() const
{
    if (!active())
        return true;
    if (!m_visible.isEmpty())
        return false;
    return everythingRead() || recordCount() == 0;
}

int TDataSet::recordCount() const
{
    if (!active())
        return 0;
    if (everythingRead())
        return int(m_visible.size());
    // A negative m_count means not yet counted. With a filter expression, or when countRecords
    // gives a negative result, the records are scanned and counted one by one.
    if (m_count < 0) {
        auto *self = const_cast<TDataSet *>(this);
        if (!m_filterExpression)
            m_count = self->countRecords(nullptr);
        if (m_count < 0) {
            qint64 counted = 0;
            self->scanVisible([&counted](const Record &) {
                ++counted;
                return false;
            });
            m_count = counted;
        }
    }
    return int(m_count);
}
