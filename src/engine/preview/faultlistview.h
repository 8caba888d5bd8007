#pragma once

#include "engine/reportfault.h"

#include <QTreeWidget>

// The faults of a run or a check as a list: severity, place (band, element, dataset,
// record) and message, one row each. Activating a row (a click, Enter) announces its
// fault, so that the designer can select the element it names.
class FaultListView : public QTreeWidget
{
    Q_OBJECT

public:
    explicit FaultListView(QWidget *parent = nullptr);

    void setFaults(const FaultList &faults);
    const FaultList &faults() const { return m_faults; }
    // "2 errors, 1 warning", translated; empty for no faults.
    static QString summary(const FaultList &faults);

Q_SIGNALS:
    void faultChosen(const ReportFault &fault);

private:
    FaultList m_faults;
};
