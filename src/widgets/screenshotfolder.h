#pragma once

#include <QDir>
#include <QString>
#include <QStringList>

class QWidget;

// What the programs that draw windows for the user guide share: the output folder named
// on their command line, and saving a window's picture there.
class ScreenshotFolder
{
public:
    // The folder named by the program's one argument, made when missing. Not valid (and
    // the usage printed) when the argument is missing.
    static ScreenshotFolder fromArguments(const QStringList &arguments);

    bool isValid() const { return m_valid; }
    QString filePath(const QString &name) const { return m_dir.filePath(name + QStringLiteral(".png")); }
    // Shows the window, lets it lay itself out and saves its picture as NAME.png; prints
    // the file's path. False when the picture could not be written.
    bool save(QWidget *window, const QString &name) const;

private:
    QDir m_dir;
    bool m_valid = false;
};
