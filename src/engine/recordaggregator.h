#pragma once

class Component;

// A printable that gathers the records printed, as calculated fields do for their
// aggregates (a chart over the report's records). The report calls it where it calls its
// calculated fields: after a record of `master` prints (the report, or a sub-detail band),
// and on a reset (null: the start of a run).
class RecordAggregator
{
public:
    virtual ~RecordAggregator() = default;
    virtual void aggregateRecord(Component *master) = 0;
    virtual void resetRecords(Component *master) = 0;
};
