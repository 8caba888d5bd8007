/*
 * Lists the faults of the designer's report with a summary beneath, and passes a chosen fault on
 * so that its element is selected. The constructor leaves the list empty; check() fills list and
 * summary together, and open() calls it before showing the window.
 */
#include "reportcheckwindow.h"

#include "reportrun.h"

#include "designer/engine/qrepdesigner.h"

#include "engine/preview/faultlistview.h"
#include "engine/preview/previewtexts.h"
#include "reportfile/reportcheck.h"
#include "widgets/language.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
const QString kSection = QStringLiteral("ReportCheckForm");
}

ReportCheckWindow::ReportCheckWindow(TQRepDesigner *designer, QWidget *parent)
    : QWidget(parent), m_designer(designer)
{
    // Set before the list is built, so texts it asks for while being made already go through the
    // language lookup.
    PreviewTexts::setLookup(&Language::text);
    setObjectName(kSection);
    setWindowFlag(Qt::Window);
    setWindowTitle(QStringLiteral("Check report"));
    m_summary = new QLabel(this);
    m_summary->setObjectName(QStringLiteral("CheckSummary"));
    m_list = new FaultListView(this);
    auto *again = new QPushButton(QStringLiteral("Check &again"), this);
    again->setObjectName(QStringLiteral("CheckAgainButton"));
    auto *close = new QPushButton(QStringLiteral("&Close"), this);
    close->setObjectName(QStringLiteral("CloseButton"));
    connect(again, &QPushButton::clicked, this, &ReportCheckWindow::check);
    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The guarded copy turns null when the designer is destroyed; choosing a fault then does
    // nothing.
    QPointer<TQRepDesigner> design(designer);
    connect(m_list, &FaultListView::faultChosen, this, [design](const ReportFault &fault) {
        if (design)
            ReportRun::selectFaultPlace(design, fault);
    });

    auto *buttons = new QHBoxLayout;
    buttons->addWidget(m_summary, 1);
    buttons->addWidget(again);
    buttons->addWidget(close);
    auto *layout = new QVBoxLayout(this);
    layout->addWidget(m_list, 1);
    layout->addLayout(buttons);
    resize(720, 320);
    // Comes after the English captions above, which would otherwise overwrite the translated ones.
    applyLanguage(this, kSection);
}

void ReportCheckWindow::check()
{
    const FaultList faults = m_designer ? ReportCheck::check(m_designer, m_designer->report()) : FaultList();
    m_list->setFaults(faults);
    m_summary->setText(faults.isEmpty()
                           ? Language::text(kSection, QStringLiteral("NoFaults"), QStringLiteral("No faults found."))
                           : FaultListView::summary(faults));
}

ReportCheckWindow *ReportCheckWindow::open(TQRepDesigner *designer, QWidget *parent)
{
    auto *window = new ReportCheckWindow(designer, parent);
    // Closing frees the window, so a caller that keeps the returned pointer needs a guarded one.
    window->setAttribute(Qt::WA_DeleteOnClose);
    window->check();
    window->show();
    return window;
}
