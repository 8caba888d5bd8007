#pragma once

#include "core/component.h"
#include "core/event.h"
#include "datarecord.h"
#include "datatypes.h"
#include "fielddefs.h"

#include <QList>
#include <QString>
#include <QStringList>
#include <QVariant>
#include <QVector>

#include <functional>
#include <memory>

class TDataSource;
class TField;
class FilterExpression;

// The common base of tables and queries: open and close, navigation over the records,
// fields, filtering, editing and the links to data sources.
//
// A table's records come in batches, each a short statement of its own that continues
// where the last one ended, and only a window of batches around the current record is
// kept: memory does not grow with the table, and records left behind are read again when
// navigation returns to them. No read stays open between moves, so an open table holds
// no lock and other programs can write meanwhile. A query runs when it opens (and again
// on `refresh`); its result is kept beyond the window in a temporary file. Over table
// files in write-ahead mode its records are read as navigation reaches them (the rest
// between window events), the read holding a snapshot that does not stop writers;
// otherwise, and on a server, it reads the whole result when it runs. Writes (post,
// delete) go straight to the database as single statements with bound values.
//
// Errors are raised as EDatabaseError (see dataerror.h) with a text for the user; a
// failed open leaves the dataset closed, a failed post leaves it in edit state with the
// typed values kept and the database as it was.
class TDataSet : public Component
{
    Q_OBJECT
    Q_PROPERTY(bool Active READ active WRITE setActive)
    Q_PROPERTY(QString Filter READ filter WRITE setFilter)
    Q_PROPERTY(bool Filtered READ filtered WRITE setFiltered)
    Q_CLASSINFO("Default:Active", "False")
    Q_CLASSINFO("Default:Filtered", "False")

public:
    explicit TDataSet(Component *owner = nullptr);
    ~TDataSet() override;

    // Events, as published: "OnCalcFields", "BeforeOpen", "AfterOpen", "BeforeClose",
    // "AfterClose", "BeforePost", "AfterPost", "AfterScroll", "OnNewRecord".
    Event<void(TDataSet *)> OnCalcFields;
    Event<void(TDataSet *)> BeforeOpen;
    Event<void(TDataSet *)> AfterOpen;
    Event<void(TDataSet *)> BeforeClose;
    Event<void(TDataSet *)> AfterClose;
    Event<void(TDataSet *)> BeforePost;
    Event<void(TDataSet *)> AfterPost;
    Event<void(TDataSet *)> AfterScroll;
    Event<void(TDataSet *)> OnNewRecord;

    // Opening and closing. `open` on an open dataset does nothing.
    void open();
    void close();
    bool active() const { return m_state != Db::dsInactive; }
    // While the dataset is being read from a stream, `Active` is only remembered: the
    // properties that say what to open (a table name, an SQL text) may come after it.
    // loaded() opens it; a failure there leaves it closed for the reader to deal with.
    void setActive(bool on);
    bool streamedActive() const { return m_streamedActive; }
    void loaded() override;
    // Re-reads the records, keeping the position on the same record where it still exists.
    void refresh();
    Db::TDataSetState state() const { return m_state; }

    // Navigation over the visible records (after filter and master range).
    void first();
    void last();
    void next();
    void prior();
    int moveBy(int distance);
    bool eof() const { return m_eof; }
    bool bof() const { return m_bof; }
    bool isEmpty() const;
    // The visible records; a table not read to its end counts them in the database (and,
    // with a filter, reads them all); the number is kept until a write or a re-read.
    int recordCount() const;
    int recNo() const;   // 1-based; 0 when there is no current record
    void setRecNo(int recNo);
    // An opaque mark of the current record, valid until the dataset closes.
    QVariant bookmark() const;
    bool gotoBookmark(const QVariant &mark);
    // Moves to the first record whose fields (";"-separated) equal the values; false and
    // no move when none does. Text compares without regard to case when `caseInsensitive`.
    bool locate(const QString &keyFields, const QVariantList &values, bool caseInsensitive = false);
    // The result field(s) of the first record matching, without moving; null when none.
    QVariant lookup(const QString &keyFields, const QVariantList &values, const QString &resultFields);

    // Fields: persistent ones in their order, or default ones made from the field
    // definitions when the dataset opens without any.
    const QList<TField *> &fields() const { return m_fields; }
    int fieldCount() const { return int(m_fields.size()); }
    TField *field(int index) const { return m_fields.value(index); }
    TField *findField(const QString &fieldName) const;   // case-insensitive; nullptr if none
    TField *fieldByName(const QString &fieldName) const; // raises "Field 'x' not found"
    QStringList fieldNames() const;
    bool defaultFields() const { return m_defaultFields; }
    // The columns the database reports; `updateFieldDefs` reads them without opening.
    const TFieldDefs &fieldDefs() const { return m_fieldDefs; }
    void updateFieldDefs();
    // Persistent fields for every definition that has none yet, owned by `owner`.
    void createFieldsFromDefs(Component *owner);
    // Moves a field to a new position in the list.
    void moveField(TField *field, int newIndex);

    // Filtering with the engine's syntax: comparisons (=, <>, <, <=, >, >=) of field
    // names with literals ('text' with '' for a quote, numbers, TRUE/FALSE, NULL), joined
    // by AND, OR, NOT and parentheses. A text that does not parse raises EDatabaseError
    // when the filter comes into force.
    QString filter() const { return m_filter; }
    void setFilter(const QString &filter);
    bool filtered() const { return m_filtered; }
    void setFiltered(bool on);

    // Editing. `append`/`insert` start a new record, `edit` the current one (re-read from
    // the database first), `post` writes it, `cancel` drops the changes.
    void append();
    void insert() { append(); }
    void edit();
    void post();
    void cancel();
    void deleteRecord();
    bool modified() const { return m_modified; }
    bool canModify() const;

    // How many records a table reads at a time (the window keeps a few batches); 0, the
    // default, starts small for a quick first record and grows for long walks.
    int batchSize() const { return m_batchSize; }
    void setBatchSize(int records) { m_batchSize = qMax(0, records); }

    // While disabled, data sources are not told about moves (a report walks the data).
    void disableControls() { ++m_disableCount; }
    void enableControls();
    bool controlsDisabled() const { return m_disableCount > 0; }

    // Called by fields.
    const QVariant &fieldValue(const TField *field) const;
    void setFieldValue(TField *field, const QVariant &value);
    // Called by TField::setDataSet and when fields are freed.
    void addField(TField *field);
    void removeField(TField *field);

    // A stream writes the persistent fields that belong to its root as the dataset's
    // children (they are read back bound to it).
    QList<Component *> streamChildren(Component *root) const override;

    QList<TDataSource *> dataSources() const { return m_dataSources; }
    void attachDataSource(TDataSource *source);
    void detachDataSource(TDataSource *source);

protected:
    using Record = DataRecord;

    // The dataset's own work: read the field definitions and all records (throws
    // EDatabaseError); write one record; delete one. `values` has one entry per field
    // definition; `changed` says which ones the user set.
    virtual void readFieldDefs(TFieldDefs &defs) = 0;
    virtual void readRecords(const TFieldDefs &defs, QList<Record> &records) = 0;
    virtual void closeCursor() {}
    virtual void writeRecord(Record &record, const QVector<bool> &changed, bool inserting);
    virtual void removeRecord(const Record &record);
    // Datasets that read in batches (tables): `readRecords` then only prepares the read,
    // and `readBatch` gives up to `limit` records after `from` in the dataset's order, or
    // before it, nearest first, when `backward` (from the start or the end when null).
    virtual bool readsInBatches() const { return false; }
    virtual void readBatch(const Record *from, bool backward, int limit, QList<Record> &records);
    // How many records the dataset reads without its filter (all of them, or those before
    // `before`); -1 when it cannot tell.
    virtual qint64 countRecords(const Record *before) { Q_UNUSED(before); return -1; }
    // Re-reads one record before editing; false when it is gone.
    virtual bool rereadRecord(Record &record) { Q_UNUSED(record); return true; }
    // True for datasets whose records other programs change while they are open (tables):
    // a new filter then re-reads the records, so it sees what is in the database now.
    virtual bool liveRecords() const { return false; }
    // Whether a record belongs to the visible set beyond the filter.
    virtual bool acceptRecord(const Record &record) const { Q_UNUSED(record); return true; }
    // True while `open` reads field definitions and records (not for updateFieldDefs).
    bool opening() const { return m_opening; }
    // Re-applies filter and range and moves to the first visible record.
    void resetVisibleRecords();
    void notification(Component *component, Operation operation) override;
    // Throws when the dataset is open ("Cannot perform this operation on an open dataset").
    void checkInactive() const;
    void checkActive() const;
    QString displayName() const;

private:
    void doOpen();
    void bindFields();
    void clearDefaultFields();
    void rebuildVisible();
    void filterChanged();
    // The record window (datasetwindow.cpp).
    void clearWindow();
    void restartReading();
    bool fetchForward();
    bool fetchBackward();
    void trimFront();
    void trimBack();
    int nextBatchLimit();
    int windowLimit() const;
    void appendVisible(int fromRecord);
    bool everythingRead() const { return !m_headDropped && m_allRead; }
    // Brings the visible record at `position` (0-based over all) into the window, moving
    // `position` to the first or last record when beyond; its index in m_visible or -1.
    int bringIntoWindow(qint64 &position);
    // Builds the window around `record` (read with its position), the record at
    // `position` when known; false when it is no longer visible.
    bool positionOn(const Record &record, qint64 position = -1);
    // Visits the visible records in order from the first, reading a table through again
    // when its window does not hold them all; the position of the first `visit` accepts.
    qint64 scanVisible(const std::function<bool(const Record &)> &visit);
    const QList<Record> &lookupRecords();
    void moveToFirst();
    void forgetCounts();
    qint64 currentPosition() const { return m_current < 0 ? -1 : m_base + m_current; }
    void calculateFields();
    void afterMove();
    // Accepted and through the filter.
    bool recordPassesFilter(const Record &record) const;
    void setState(Db::TDataSetState state);

    Db::TDataSetState m_state = Db::dsInactive;
    TFieldDefs m_fieldDefs;
    QList<TField *> m_fields;
    bool m_defaultFields = false;
    QList<Record> m_records;         // the window: every record of a query
    QVector<int> m_visible;          // indexes into m_records
    int m_current = -1;              // index into m_visible
    qint64 m_base = 0;               // visible records before the window
    bool m_headDropped = false;      // records before the window are not held
    bool m_allRead = true;           // no records after the window
    int m_batchSize = 0;
    int m_growingBatch = 0;
    mutable qint64 m_count = -1;     // recordCount while not everything is read
    QList<Record> m_lookupRecords;   // a table's visible records, read once for lookups
    bool m_lookupRead = false;
    bool m_eof = true;
    bool m_bof = true;
    Record m_editBuffer;
    QVector<bool> m_changed;
    QVector<QVariant> m_calcValues;  // calculated and lookup values of the current record
    bool m_modified = false;
    QString m_filter;
    bool m_filtered = false;
    std::shared_ptr<FilterExpression> m_filterExpression;
    int m_disableCount = 0;
    bool m_opening = false;
    bool m_streamedActive = false;
    QList<TDataSource *> m_dataSources;
};
