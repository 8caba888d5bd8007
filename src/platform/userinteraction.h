#pragma once

#include <QFont>
#include <QString>
#include <QStringList>

#include <optional>

// Every question the program asks a person goes through this one service: message
// boxes, input boxes and the common choosers. Production installs the Qt dialogs;
// tests install a scripted double; command-line runs install one that answers from
// options. Nothing below the windows opens a dialog of its own.
class UserInteraction
{
public:
    enum class Kind { Information, Warning, Error, Confirmation };
    enum class Buttons { Ok, OkCancel, YesNo, YesNoCancel };
    enum class Answer { Ok, Cancel, Yes, No };

    virtual ~UserInteraction() = default;

    // An empty title means the application's title.
    virtual Answer message(Kind kind, const QString &text, Buttons buttons = Buttons::Ok,
                           const QString &title = QString()) = 0;
    // The text entered, or nothing when the user cancelled.
    virtual std::optional<QString> inputBox(const QString &title, const QString &prompt,
                                            const QString &defaultValue) = 0;
    virtual std::optional<QString> chooseOpenFile(const QString &title, const QString &folder,
                                                  const QString &filter) = 0;
    virtual std::optional<QString> chooseSaveFile(const QString &title, const QString &fileName,
                                                  const QString &filter) = 0;
    virtual std::optional<QString> chooseFolder(const QString &title, const QString &folder) = 0;
    virtual std::optional<QFont> chooseFont(const QFont &initial) = 0;
    // Colours as the class library's integers (red in the low byte).
    virtual std::optional<qint32> chooseColor(qint32 initial) = 0;

    void showInformation(const QString &text) { message(Kind::Information, text); }
    void showError(const QString &text) { message(Kind::Error, text); }
    bool confirm(const QString &text) { return message(Kind::Confirmation, text, Buttons::YesNo) == Answer::Yes; }

    static QString applicationTitle();
    static void setApplicationTitle(const QString &title);
};

// The installed service. Until one is installed, a non-interactive one answers: it
// prints messages to standard error and cancels every question.
UserInteraction &userInteraction();
// Installs `service` (not owned; nullptr restores the non-interactive one) and returns
// the one that was installed before.
UserInteraction *setUserInteraction(UserInteraction *service);

// Installs a service for the lifetime of a scope and restores the previous one.
class UserInteractionScope
{
public:
    explicit UserInteractionScope(UserInteraction &service) : m_previous(setUserInteraction(&service)) {}
    ~UserInteractionScope() { setUserInteraction(m_previous); }
    UserInteractionScope(const UserInteractionScope &) = delete;
    UserInteractionScope &operator=(const UserInteractionScope &) = delete;

private:
    UserInteraction *m_previous;
};
