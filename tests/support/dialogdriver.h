#pragma once

#include <QApplication>
#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>

// Drives the next modal dialog: `drive` runs on it once it is shown. A dialog that is
// still open after many tries is rejected, so a test that fails cannot hang.
inline void whenModal(std::function<void(QDialog *)> drive)
{
    auto tries = std::make_shared<int>(0);
    auto timer = new QTimer;
    timer->setInterval(10);
    QObject::connect(timer, &QTimer::timeout, [timer, tries, drive] {
        auto *dialog = qobject_cast<QDialog *>(QApplication::activeModalWidget());
        if (dialog && dialog->isVisible()) {
            timer->stop();
            timer->deleteLater();
            drive(dialog);
            if (dialog->isVisible())
                QTimer::singleShot(3000, dialog, &QDialog::reject);
            return;
        }
        if (++*tries > 500) {
            timer->stop();
            timer->deleteLater();
        }
    });
    timer->start();
}

// With QUILLON_SCREENSHOT_DIR set, saves what `widget` shows there as <name>.png, so a
// person can look at it.
inline void saveScreenshot(QWidget *widget, const QString &name)
{
    const QString folder = qEnvironmentVariable("QUILLON_SCREENSHOT_DIR");
    if (!folder.isEmpty())
        widget->grab().save(folder + QLatin1Char('/') + name + QStringLiteral(".png"));
}
