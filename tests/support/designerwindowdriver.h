#pragma once

#include "designer/mainwindow/reportdesignerform.h"

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>

// Acts as the user on the designer window that the program's start-up runs modally: a
// report wizard that comes up first is cancelled, `act` runs on the window once it is
// shown, and the window is then closed (unless `thenClose` is false: `act` ends the
// program another way). A window still open after a while is closed, so a failing test
// ends. Make it before the start-up runs.
class DesignerWindowDriver
{
public:
    explicit DesignerWindowDriver(std::function<void(TReportDesignerForm *)> act, bool thenClose = true)
        : m_act(std::move(act)), m_thenClose(thenClose)
    {
        m_poll.setInterval(20);
        QObject::connect(&m_poll, &QTimer::timeout, [this] { step(); });
        m_poll.start();
        m_deadline.setSingleShot(true);
        QObject::connect(&m_deadline, &QTimer::timeout, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (qobject_cast<TReportDesignerForm *>(w))
                    w->close();
        });
        m_deadline.start(20000);
    }

private:
    void step()
    {
        if (auto *wizard = qobject_cast<QDialog *>(QApplication::activeModalWidget())) {
            wizard->reject();
            return;
        }
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *window = qobject_cast<TReportDesignerForm *>(w);
            if (!window || !window->isVisible())
                continue;
            m_poll.stop();
            m_act(window);
            if (m_thenClose)
                window->close();
            return;
        }
    }

    std::function<void(TReportDesignerForm *)> m_act;
    bool m_thenClose = true;
    QTimer m_poll;
    QTimer m_deadline;
};
