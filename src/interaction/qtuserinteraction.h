#pragma once

#include "platform/userinteraction.h"

// The production face of the user-interaction service: Qt's message boxes, input dialog
// and common choosers, titled with the application's title.
class QtUserInteraction final : public UserInteraction
{
public:
    Answer message(Kind kind, const QString &text, Buttons buttons, const QString &title) override;
    std::optional<QString> inputBox(const QString &title, const QString &prompt, const QString &defaultValue) override;
    std::optional<QString> chooseOpenFile(const QString &title, const QString &folder, const QString &filter) override;
    std::optional<QString> chooseSaveFile(const QString &title, const QString &fileName, const QString &filter) override;
    std::optional<QString> chooseFolder(const QString &title, const QString &folder) override;
    std::optional<QFont> chooseFont(const QFont &initial) override;
    std::optional<qint32> chooseColor(qint32 initial) override;
};
