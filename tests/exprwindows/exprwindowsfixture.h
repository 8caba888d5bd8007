#pragma once

// What the window tests share: the program's designer with its report over one dataset
// "Customers" (Name, City shown as "Town", Amount, and a hidden internal field), a detail
// band "Detail" with a label "Label1", and a way to act on a modal window once it is shown.

#include "core/form.h"
#include "reportfile/programclasses.h"
#include "core/stringlist.h"
#include "data/field.h"
#include "data/registerdata.h"
#include "elements/designbands.h"
#include "elements/designquickreport.h"
#include "elements/designtextelements.h"
#include "elements/registerelements.h"
#include "engine/registerengine.h"
#include "expressions/designerfunctions.h"
#include "reportfile/loader.h"
#include "reportfile/registerreportfile.h"

#include "memorydataset.h"
#include "programfixture.h"

#include <QApplication>
#include <QTimer>
#include <QWidget>

#include <functional>

namespace ExprWindowsTesting {

inline void setUp()
{
    registerProgramClasses();
}

struct ReportFixture {
    ProgramFixture program;
    Form &window;
    TQRepDesigner *loader;
    TDesignQuickReport *report;
    MemoryDataSet *customers;
    TVARazeraBand *detail;
    TVARazeraLabel *label;

    ReportFixture()
        : window(*program.document()->form()), loader(program.designer()), report(program.document()->report())
    {
        loader->setProperty("ScriptEditByUser", true);
        customers = new MemoryDataSet(&window, QStringLiteral("Customers"),
                                      {column(QStringLiteral("Name"), Db::ftString, 30),
                                       column(QStringLiteral("City"), Db::ftString, 30),
                                       column(QStringLiteral("Amount"), Db::ftInteger),
                                       column(QStringLiteral("__Key"), Db::ftInteger)},
                                      {{QStringLiteral("Ann"), QStringLiteral("Bonn"), 12, 1}});
        customers->open();
        customers->findField(QStringLiteral("City"))->setDisplayLabel(QStringLiteral("Town"));
        report->setDataSet(customers);
        detail = new TVARazeraBand(&window);
        detail->setName(QStringLiteral("Detail"));
        detail->setBandType(QR::rbDetail);
        detail->setParentPanel(report);
        label = new TVARazeraLabel(&window);
        label->setName(QStringLiteral("Label1"));
        label->setCaption(QStringLiteral("Hello"));
        label->setParentPanel(detail);
    }

    // The changes the windows announced, each an undo step of the designer.
    int changesAnnounced() const { return loader->undoCount(); }
};

// Calls `act` with the next modal window of class W once it shows. Should none come, or
// `act` leave windows open, they are closed after a while so that a failing test ends.
template <typename W>
void onModal(std::function<void(W *)> act)
{
    auto *timer = new QTimer;
    auto ticks = std::make_shared<int>(0);
    QObject::connect(timer, &QTimer::timeout, [timer, ticks, act] {
        if (auto *w = qobject_cast<W *>(QApplication::activeModalWidget())) {
            timer->stop();
            timer->deleteLater();
            act(w);
            return;
        }
        if (++*ticks > 500) {
            timer->stop();
            timer->deleteLater();
            while (QWidget *open = QApplication::activeModalWidget())
                open->close();
        }
    });
    timer->start(10);
}

} // namespace ExprWindowsTesting
