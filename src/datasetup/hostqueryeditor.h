#pragma once

class TDataSet;
class TDBISAMQuery;
class TQRepDesigner;

// The host program's own query editor: the designer's OnEditQuery, which the data setup
// windows call in place of (or before) their own query editing.
enum class HostQueryEdit {
    NoEditor,    // no handler: the windows edit the query themselves
    Cancelled,   // the handler set its cancel flag: the query is as it was
    Edited,      // the handler returned without cancelling: the query may have changed
    Failed,      // the handler raised an error (shown to the user); the query may be half changed
};

// Hands `query` to the handler with a cancel flag that starts false.
HostQueryEdit EditInHostEditor(TQRepDesigner &designer, TDBISAMQuery *query);

// The designer's display labels put on the fields of a dataset someone else changed;
// when that fails every field object goes and the labels are applied once more, a
// second failure ignored. Never raises.
void ReapplyFieldDisplayLabels(const TQRepDesigner &designer, TDataSet &dataset);
