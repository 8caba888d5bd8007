#pragma once

#include "platform/userinteraction.h"

#include <QStringList>

// Answers a run's questions from --answer options, in order: "ok", "cancel", "yes", "no"
// for message boxes, "text=<entry>" (or "cancel") for input boxes. Notices with only an
// OK button need no answer; they are printed to standard error. A question without an
// answer is recorded, cancelled, and makes the command fail afterwards.
class CliUserInteraction final : public UserInteraction
{
public:
    explicit CliUserInteraction(QStringList answers) : m_answers(std::move(answers)) {}

    // The first question nobody answered; empty when all were answered.
    QString unanswered() const { return m_unanswered; }
    int remainingAnswers() const { return int(m_answers.size()); }

    Answer message(Kind kind, const QString &text, Buttons buttons, const QString &title) override;
    std::optional<QString> inputBox(const QString &title, const QString &prompt, const QString &defaultValue) override;
    std::optional<QString> chooseOpenFile(const QString &, const QString &, const QString &) override;
    std::optional<QString> chooseSaveFile(const QString &, const QString &, const QString &) override;
    std::optional<QString> chooseFolder(const QString &, const QString &) override;
    std::optional<QFont> chooseFont(const QFont &) override;
    std::optional<qint32> chooseColor(qint32) override;

private:
    bool take(const QString &question, QString &answer);

    QStringList m_answers;
    QString m_unanswered;
};
