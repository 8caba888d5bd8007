#pragma once

#include <QHash>
#include <QList>
#include <QString>

// How bad a fault is: a warning leaves the output right but worth a look (an overlap, a
// clipped element); an error means the output is wrong or incomplete.
enum class FaultSeverity : quint8 { Warning, Error };

// One fault of a report with the place it was found. Names are the components' names as
// the designer shows them; each is empty when the fault has no such place. `record` is the
// record number within the report's dataset (from 1), 0 when the fault belongs to none.
struct ReportFault {
    FaultSeverity severity = FaultSeverity::Error;
    QString band;
    QString element;
    QString dataSet;
    int record = 0;
    QString message;
    int repeats = 0;   // further times the same fault came, at later records

    // "band Detail, element Total, dataset bookings, record 12"; empty without a place.
    QString place() const;
    // "error: band Detail, element Total: <message>" (" (and 4 more times)" when repeated).
    QString describe() const;
    // The component to select in the designer: the element, else the band, else the dataset.
    QString componentName() const;
};

// The faults of one run or one check, in the order they came. The same fault at later
// records (an expression that fails on every record) is counted on the first one rather
// than listed again, and the list keeps at most kMaxFaults, so a long run stays bounded.
class FaultList
{
public:
    static constexpr int kMaxFaults = 500;

    void add(const ReportFault &fault);
    void add(FaultSeverity severity, const QString &message, const QString &band = QString(),
             const QString &element = QString(), const QString &dataSet = QString(), int record = 0);
    void append(const FaultList &other);
    void clear();

    const QList<ReportFault> &faults() const { return m_faults; }
    bool isEmpty() const { return m_faults.isEmpty(); }
    int size() const { return int(m_faults.size()); }
    int count(FaultSeverity severity) const;
    bool hasErrors() const { return count(FaultSeverity::Error) > 0; }
    // Faults not kept because the list was full.
    int dropped() const { return m_dropped; }
    // One line per fault, as describe() gives them.
    QStringList lines() const;

private:
    QList<ReportFault> m_faults;
    QHash<QString, int> m_index;   // place and message -> position in m_faults
    int m_dropped = 0;
};
