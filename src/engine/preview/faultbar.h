#pragma once

#include "engine/reportfault.h"

#include <QWidget>

class FaultListView;
class QLabel;
class QToolButton;

// A bar above the preview's page, shown only when the fill met faults: "2 errors,
// 1 warning" and a button that opens and closes the list of them below it.
class FaultBar : public QWidget
{
    Q_OBJECT

public:
    explicit FaultBar(QWidget *parent = nullptr);

    void setFaults(const FaultList &faults);
    const FaultList &faults() const;
    FaultListView *list() const { return m_list; }

Q_SIGNALS:
    void faultChosen(const ReportFault &fault);

private:
    QLabel *m_summary;
    QToolButton *m_toggle;
    FaultListView *m_list;
};
