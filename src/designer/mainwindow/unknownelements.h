#pragma once

#include "reportfile/reportdefinition.h"

#include <QString>
#include <QStringList>

// The elements a report file held whose class this program does not know (made by a
// newer version, or by one with more element kinds): the read skipped them, so a save
// cannot write them back. The designer keeps them from the read until the report is
// saved, replaced or cleared, and asks before a save loses them.
class UnknownElements
{
public:
    // Takes the skipped components of a read (each "Name (TClass)"; a nameless one by its
    // class); any other fault is not a loss of elements.
    void takeFrom(const ReportDefinitionFaults &faults);
    void clear() { m_names.clear(); }
    bool isEmpty() const { return m_names.isEmpty(); }
    QStringList names() const { return m_names; }

    // Asks whether to save all the same (through the user-interaction service); true
    // without anything to lose. A confirmed save no longer asks.
    bool confirmSave();

private:
    QStringList m_names;
};
