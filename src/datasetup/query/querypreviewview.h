#pragma once

#include "querypreview.h"

#include <QWidget>

class QLabel;
class QPushButton;
class QTableWidget;

// The first records of a query in a read-only grid, with a line that says how the run
// went and a button that stops a run that takes long.
//
// Object names: DBGrid1 (the grid), PreviewStatusLabel, PreviewCancelButton.
class QueryPreviewView : public QWidget
{
    Q_OBJECT

public:
    static constexpr int kRowLimit = 100;

    explicit QueryPreviewView(QWidget *parent = nullptr);

    // Empties the grid and starts the run; a run still going is stopped first.
    void show(const QueryPreviewRun::Request &request);
    void cancel();
    bool isRunning() const;
    // What the last run gave (for tests).
    const PreviewRows &lastRows() const { return m_rows; }

signals:
    void finished();

private:
    void present(const PreviewRows &rows);

    QueryPreviewRun *m_run;
    QTableWidget *m_grid;
    QLabel *m_status;
    QPushButton *m_cancel;
    PreviewRows m_rows;
    QueryPreviewRun::Request m_pending;
    bool m_hasPending = false;
};
