/*
 * Plays the user for a command-line run. Message boxes and input boxes draw from one queue of
 * prepared answers in the order the questions come, while plain notices go to standard error
 * without using one. The first question that finds no fitting answer is remembered and the run
 * goes on with a refusal, so the caller has to check unanswered() afterwards.
 */
#include "cliuserinteraction.h"

#include <cstdio>

// Only the first question is kept when the queue is empty; later ones are refused without
// replacing it.
bool CliUserInteraction::take(const QString &question, QString &answer)
{
    if (m_answers.isEmpty()) {
        if (m_unanswered.isEmpty())
            m_unanswered = question;
        return false;
    }
    answer = m_answers.takeFirst();
    return true;
}

UserInteraction::Answer CliUserInteraction::message(Kind kind, const QString &text, Buttons buttons, const QString &)
{
    // A confirmation needs an answer even when OK is its only button.
    if (buttons == Buttons::Ok && kind != Kind::Confirmation) {
        std::fprintf(stderr, "%s\n", text.toUtf8().constData());
        return Answer::Ok;
    }
    // The refusal has to be a button the box has: a yes/no box has no Cancel, so it gets No.
    const Answer refused = buttons == Buttons::YesNo ? Answer::No : Answer::Cancel;
    QString a;
    if (!take(text, a))
        return refused;
    a = a.toLower();
    if (a == QLatin1String("ok") && buttons != Buttons::YesNo && buttons != Buttons::YesNoCancel)
        return Answer::Ok;
    if (a == QLatin1String("yes") && (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel))
        return Answer::Yes;
    if (a == QLatin1String("no") && (buttons == Buttons::YesNo || buttons == Buttons::YesNoCancel))
        return Answer::No;
    if (a == QLatin1String("cancel") && buttons != Buttons::YesNo)
        return Answer::Cancel;
    // The unfitting answer is already used up, so the next question gets the one after it.
    if (m_unanswered.isEmpty())
        m_unanswered = QStringLiteral("%1 (the answer '%2' does not fit its buttons)").arg(text, a);
    return refused;
}

std::optional<QString> CliUserInteraction::inputBox(const QString &title, const QString &prompt, const QString &)
{
    QString a;
    if (!take(title.isEmpty() ? prompt : title + QStringLiteral(": ") + prompt, a))
        return std::nullopt;
    // The rest is taken as typed: "text=A=B" enters "A=B", and "text=" enters an empty string,
    // which differs from cancelling.
    if (a.startsWith(QLatin1String("text=")))
        return a.mid(5);
    if (a.compare(QLatin1String("cancel"), Qt::CaseInsensitive) != 0 && m_unanswered.isEmpty())
        m_unanswered = QStringLiteral("%1 (an input box takes text=... or cancel, not '%2')").arg(prompt, a);
    return std::nullopt;
}

// This and the choosers below decline without taking an answer or recording a question.
std::optional<QString> CliUserInteraction::chooseOpenFile(const QString &, const QString &, const QString &)
{
    return std::nullopt;
}
std::optional<QString> CliUserInteraction::chooseSaveFile(const QString &, const QString &, const QString &)
{
    return std::nullopt;
}
std::optional<QString> CliUserInteraction::chooseFolder(const QString &, const QString &)
{
    return std::nullopt;
}
std::optional<QFont> CliUserInteraction::chooseFont(const QFont &)
{
    return std::nullopt;
}
std::optional<qint32> CliUserInteraction::chooseColor(qint32)
{
    return std::nullopt;
}
