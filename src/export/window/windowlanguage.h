#pragma once

#include <QString>

#include <functional>

class QWidget;

// How a window that the preview opens is put into the user's language. The language file
// is read in a layer above the preview, so the designer hands these in; without them the
// built-in texts show.
struct WindowLanguage {
    // The captions, hints and list items of `window` from its section.
    std::function<void(QWidget *window, const QString &section)> apply;
    // A text the window builds while it runs: the file's text of `key`, or `builtIn`.
    std::function<QString(const QString &section, const QString &key, const QString &builtIn)> text;

    QString textOf(const QString &section, const QString &key, const QString &builtIn) const
    {
        return text ? text(section, key, builtIn) : builtIn;
    }
};
