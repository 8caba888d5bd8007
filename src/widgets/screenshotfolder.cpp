/*
 * Makes an output folder from the command line and writes pictures of windows into it. Check
 * isValid() before save(), which does not test it itself.
 */
#include "screenshotfolder.h"

#include <QApplication>
#include <QFileInfo>
#include <QTextStream>
#include <QWidget>

ScreenshotFolder ScreenshotFolder::fromArguments(const QStringList &arguments)
{
    ScreenshotFolder folder;
    // The program's own name counts as the first argument.
    if (arguments.size() != 2) {
        QTextStream(stderr) << "usage: " << QFileInfo(arguments.value(0)).fileName() << " OUTPUT_FOLDER\n";
        return folder;
    }
    folder.m_dir = QDir(arguments.at(1));
    // mkpath() also succeeds when the folder already exists.
    folder.m_valid = QDir().mkpath(folder.m_dir.path());
    if (!folder.m_valid)
        QTextStream(stderr) << "cannot make the folder " << QDir::toNativeSeparators(arguments.at(1)) << '\n';
    return folder;
}

bool ScreenshotFolder::save(QWidget *window, const QString &name) const
{
    window->show();
    // Handles the pending layout and paint events before the picture is taken.
    QApplication::processEvents();
    const QString file = filePath(name);
    const bool ok = window->grab().save(file);
    QTextStream(stdout) << (ok ? "wrote " : "could not write ") << QDir::toNativeSeparators(file) << '\n';
    return ok;
}
