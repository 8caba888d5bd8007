#pragma once

#include "platform/userinteraction.h"

#include <QStringList>

// What the report file commands install while they run: messages are kept (to be printed
// as one line each by the command) and every question is cancelled, since nobody is there
// to answer.
class CollectedMessages final : public UserInteraction
{
public:
    QStringList texts;

    Answer message(Kind, const QString &text, Buttons, const QString &) override
    {
        texts.append(text);
        return Answer::Cancel;
    }
    std::optional<QString> inputBox(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QString> chooseOpenFile(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QString> chooseSaveFile(const QString &, const QString &, const QString &) override { return {}; }
    std::optional<QString> chooseFolder(const QString &, const QString &) override { return {}; }
    std::optional<QFont> chooseFont(const QFont &) override { return {}; }
    std::optional<qint32> chooseColor(qint32) override { return {}; }
};
