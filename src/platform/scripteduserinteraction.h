#pragma once

#include "userinteraction.h"

#include <QList>
#include <QVariant>

#include <functional>

// The test double: it records every question and answers from a queue that the test
// filled beforehand. A question of another type than the next answer, or a question
// when the queue is empty, is a failure: it is recorded and passed to the failure
// handler (by default a fatal error), so a test can never go on with a made-up answer.
class ScriptedUserInteraction final : public UserInteraction
{
public:
    enum class QuestionType { Message, Input, OpenFile, SaveFile, Folder, Font, Color };

    struct Question {
        QuestionType type;
        Kind kind = Kind::Information;   // for messages
        Buttons buttons = Buttons::Ok;
        QString title;
        QString text;                    // message text, input prompt, chooser's folder or file
        QString defaultValue;
    };

    ScriptedUserInteraction();

    // Queue the next answers, in the order the questions will come.
    ScriptedUserInteraction &answerMessage(Answer answer);
    ScriptedUserInteraction &answerInput(std::optional<QString> text);
    ScriptedUserInteraction &answerOpenFile(std::optional<QString> fileName);
    ScriptedUserInteraction &answerSaveFile(std::optional<QString> fileName);
    ScriptedUserInteraction &answerFolder(std::optional<QString> folder);
    ScriptedUserInteraction &answerFont(std::optional<QFont> font);
    ScriptedUserInteraction &answerColor(std::optional<qint32> color);
    // Messages of kind Information and Error with only an OK button are answered OK
    // without a queued answer when this is on (still recorded).
    void setAcknowledgeNotices(bool on) { m_acknowledge = on; }

    const QList<Question> &questions() const { return m_questions; }
    QStringList messageTexts() const;
    int pendingAnswers() const { return int(m_answers.size()); }
    const QStringList &failures() const { return m_failures; }
    void setFailureHandler(std::function<void(const QString &)> handler) { m_onFailure = std::move(handler); }

    Answer message(Kind kind, const QString &text, Buttons buttons, const QString &title) override;
    std::optional<QString> inputBox(const QString &title, const QString &prompt, const QString &defaultValue) override;
    std::optional<QString> chooseOpenFile(const QString &title, const QString &folder, const QString &filter) override;
    std::optional<QString> chooseSaveFile(const QString &title, const QString &fileName, const QString &filter) override;
    std::optional<QString> chooseFolder(const QString &title, const QString &folder) override;
    std::optional<QFont> chooseFont(const QFont &initial) override;
    std::optional<qint32> chooseColor(qint32 initial) override;

private:
    struct Scripted {
        QuestionType type;
        QVariant value;   // invalid for "cancelled"
    };
    bool take(QuestionType type, const Question &q, QVariant &value);
    void fail(const QString &why);

    QList<Scripted> m_answers;
    QList<Question> m_questions;
    QStringList m_failures;
    bool m_acknowledge = false;
    std::function<void(const QString &)> m_onFailure;
};
