/*
 * Shows the outcome of a QueryPreviewRun in a grid with a status line and a stop button. show()
 * empties the grid and starts the run; present() receives the result and fills the grid or reports
 * the stop or the error. A request made during a run waits in m_pending while that run is
 * cancelled, and present() then starts it instead of showing the old result. The view's own
 * finished() is therefore emitted only for a result that is shown.
 */
#include "querypreviewview.h"

#include <QDate>
#include <QDateTime>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QTableWidget>
#include <QTime>
#include <QVBoxLayout>

namespace {

// Null gives an empty cell, and binary data only its size, such as "(3 bytes)". Fifteen
// significant digits hide the rounding noise of doubles: 0.1 + 0.2 reads 0.3, with the decimal
// sign of the locale.
QString cellText(const QVariant &v)
{
    if (v.isNull())
        return QString();
    const QLocale locale;
    switch (v.typeId()) {
    case QMetaType::QDate: return locale.toString(v.toDate(), QLocale::ShortFormat);
    case QMetaType::QDateTime: return locale.toString(v.toDateTime(), QLocale::ShortFormat);
    case QMetaType::QTime: return v.toTime().toString(QStringLiteral("HH:mm:ss"));
    case QMetaType::Double: return locale.toString(v.toDouble(), 'g', 15);
    case QMetaType::QByteArray: return QStringLiteral("(%1 bytes)").arg(v.toByteArray().size());
    default: return v.toString();
    }
}

} // namespace

// The run is a child of the view, so it is destroyed with it. Its destructor waits for the thread,
// which means that closing the view can block until the query has stopped.
QueryPreviewView::QueryPreviewView(QWidget *parent) : QWidget(parent), m_run(new QueryPreviewRun(this))
{
    m_grid = new QTableWidget(this);
    m_grid->setObjectName(QStringLiteral("DBGrid1"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->verticalHeader()->setDefaultSectionSize(m_grid->fontMetrics().height() + 6);
    m_status = new QLabel(this);
    m_status->setObjectName(QStringLiteral("PreviewStatusLabel"));
    m_status->setWordWrap(true);
    m_status->setTextInteractionFlags(Qt::TextSelectableByMouse);
    m_cancel = new QPushButton(QStringLiteral("Stop"), this);
    m_cancel->setObjectName(QStringLiteral("PreviewCancelButton"));
    m_cancel->setEnabled(false);

    auto *bottom = new QHBoxLayout;
    bottom->addWidget(m_status, 1);
    bottom->addWidget(m_cancel);
    auto *layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_grid, 1);
    layout->addLayout(bottom);

    connect(m_cancel, &QPushButton::clicked, this, &QueryPreviewView::cancel);
    connect(m_run, &QueryPreviewRun::finished, this, &QueryPreviewView::present);
}

void QueryPreviewView::show(const QueryPreviewRun::Request &request)
{
    m_grid->clear();
    m_grid->setRowCount(0);
    m_grid->setColumnCount(0);
    if (m_run->isRunning()) {
        // The new run starts once the old one has stopped.
        m_pending = request;
        // Only one request waits: a further show() before the old run has ended overwrites it, so
        // the latest one wins.
        m_hasPending = true;
        m_run->cancel();
        return;
    }
    m_status->setText(QStringLiteral("Running the query..."));
    m_cancel->setEnabled(true);
    m_run->start(request);
}

void QueryPreviewView::cancel()
{
    // Cleared first; otherwise present() would answer the stopped run by starting the waiting
    // request.
    m_hasPending = false;
    m_run->cancel();
}

bool QueryPreviewView::isRunning() const
{
    return m_run->isRunning() || m_hasPending;
}

void QueryPreviewView::present(const PreviewRows &rows)
{
    if (m_hasPending) {
        m_hasPending = false;
        show(m_pending);
        return;
    }
    // On a stop or an error the grid keeps the empty state that show() gave it; just the status
    // line tells what happened.
    m_rows = rows;
    m_cancel->setEnabled(false);
    if (rows.cancelled) {
        m_status->setText(QStringLiteral("The query was stopped."));
    } else if (!rows.error.isEmpty()) {
        m_status->setText(rows.error);
    } else {
        m_grid->setColumnCount(int(rows.columns.size()));
        m_grid->setHorizontalHeaderLabels(rows.columns);
        m_grid->setRowCount(int(rows.rows.size()));
        for (int r = 0; r < rows.rows.size(); ++r)
            for (int c = 0; c < rows.rows.at(r).size(); ++c)
                m_grid->setItem(r, c, new QTableWidgetItem(cellText(rows.rows.at(r).at(c))));
        m_grid->resizeColumnsToContents();
        m_status->setText(rows.more ? QStringLiteral("The first %1 records.").arg(rows.rows.size())
                                    : QStringLiteral("%1 records.").arg(rows.rows.size()));
    }
    emit finished();
}
