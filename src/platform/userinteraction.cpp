/*
 * Answers the program's questions while no service is installed, and keeps the one pointer that
 * decides who answers. userInteraction() looks at that pointer on each call, so a reference taken
 * from it still names the old service after a later setUserInteraction().
 */
#include "userinteraction.h"

#include <cstdio>

namespace {

class NonInteractive final : public UserInteraction
{
public:
    Answer message(Kind kind, const QString &text, Buttons buttons, const QString &) override
    {
        const char *label = kind == Kind::Error ? "error" : kind == Kind::Warning ? "warning" : "message";
        std::fprintf(stderr, "%s: %s\n", label, qPrintable(text));
        // Picks the refusing answer wherever the buttons offer one, so confirm(), which asks with
        // YesNo, gets No and returns false.
        switch (buttons) {
        case Buttons::Ok: return Answer::Ok;
        case Buttons::OkCancel: return Answer::Cancel;
        case Buttons::YesNo: return Answer::No;
        case Buttons::YesNoCancel: return Answer::Cancel;
        }
        return Answer::Cancel;
    }
    std::optional<QString> inputBox(const QString &, const QString &, const QString &) override { return std::nullopt; }
    std::optional<QString> chooseOpenFile(const QString &, const QString &, const QString &) override { return std::nullopt; }
    std::optional<QString> chooseSaveFile(const QString &, const QString &, const QString &) override { return std::nullopt; }
    std::optional<QString> chooseFolder(const QString &, const QString &) override { return std::nullopt; }
    std::optional<QFont> chooseFont(const QFont &) override { return std::nullopt; }
    std::optional<qint32> chooseColor(qint32) override { return std::nullopt; }
};

// Built on first use, so it is ready even when another static object asks during start-up.
NonInteractive &fallback()
{
    static NonInteractive service;
    return service;
}

UserInteraction *g_service = nullptr;
QString g_title = QStringLiteral("Tavora Reporter");

} // namespace

UserInteraction &userInteraction()
{
    return g_service ? *g_service : fallback();
}

// A returned nullptr means the fallback was active. Passing it back restores that state, which
// lets UserInteractionScope objects nest.
UserInteraction *setUserInteraction(UserInteraction *service)
{
    UserInteraction *previous = g_service;
    g_service = service;
    return previous;
}

QString UserInteraction::applicationTitle()
{
    return g_title;
}

void UserInteraction::setApplicationTitle(const QString &title)
{
    g_title = title;
}
