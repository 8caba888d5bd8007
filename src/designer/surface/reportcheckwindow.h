#pragma once

#include <QWidget>

class FaultListView;
class QLabel;
class TQRepDesigner;

// Report > Check report: the faults of the designer's report (see ReportCheck) in a
// window of its own beside the designer; choosing one selects its element, and Check
// again looks the report over anew after the user mended it. Object names:
// ReportCheckForm, faultList, CheckSummary, CheckAgainButton, CloseButton.
class ReportCheckWindow : public QWidget
{
    Q_OBJECT

public:
    explicit ReportCheckWindow(TQRepDesigner *designer, QWidget *parent = nullptr);

    void check();
    FaultListView *list() const { return m_list; }

    // Opens the window over `designer` and checks; it frees itself when closed.
    static ReportCheckWindow *open(TQRepDesigner *designer, QWidget *parent);

private:
    TQRepDesigner *m_designer;
    QLabel *m_summary;
    FaultListView *m_list;
};
